// SPDX-License-Identifier: MIT
#include "namepairsmodel.h"

#include "shownname.h"
#include "visiblename.h"

#include <algorithm>

NamePairsModel::NamePairsModel(const NameList &oldNames, const NameList &newNames, QObject *parent)
    : QAbstractTableModel(parent), m_oldNames(oldNames), m_newNames(newNames)
{
}

int NamePairsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::min(m_oldNames.size(), m_newNames.size()));
}

int NamePairsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant NamePairsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const NameList &names = index.column() == OldName ? m_oldNames : m_newNames;
    const QString name = visibleName(names.at(index.row()));
    // A long name is shortened in its list; the tooltip has all of it.
    return role == Qt::ToolTipRole ? plainToolTip(name) : name;
}
