// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"

#include <QAbstractTableModel>

// Old names in the first column, new names in the second, one file a row, read where they lie:
// a million names cost no item each.
class NamePairsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { OldName = 0, NewName = 1 };

    // The lists must outlive the model.
    NamePairsModel(const NameList &oldNames, const NameList &newNames, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const NameList &m_oldNames;
    const NameList &m_newNames;
};
