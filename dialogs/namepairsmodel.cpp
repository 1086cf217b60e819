// SPDX-License-Identifier: MIT
#include "namepairsmodel.h"

#include "shownname.h"
#include "usermessage.h"
#include "visiblename.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

#include <algorithm>

namespace {

// Beyond this many rows touched at once, the lists are told of a change anywhere.
constexpr size_t rowsToldOneByOne = 64;

// Every role that `data` answers.
constexpr int shownRoles[] = {Qt::DisplayRole, Qt::ToolTipRole,    Qt::EditRole,
                              Qt::FontRole,    Qt::CheckStateRole, Qt::DecorationRole};

} // namespace

// The lists and checks are kept as pointers, not references, because replace has to point the
// model at others later. The warning icon is fetched from the style once, as data hands it out for
// each row in trouble.
NamePairsModel::NamePairsModel(const NameList &oldNames, const NameList &newNames,
                               RowChecks &checks, QObject *parent)
    : QAbstractTableModel(parent), m_oldNames(&oldNames), m_newNames(&newNames), m_checks(&checks),
      m_warning(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{
}

void NamePairsModel::replace(const NameList &oldNames, const NameList &newNames, RowChecks &checks,
                             const QSet<QString> &corrected)
{
    beginResetModel();
    m_oldNames = &oldNames;
    m_newNames = &newNames;
    m_checks = &checks;
    m_corrected = corrected;
    // Refused texts are keyed by row number: kept under new lists, they would stick to whatever
    // file now has that row.
    m_refused.clear();
    // Ends a hold, so that rows and data read the lists again. It comes before endResetModel,
    // since the views ask for the row count as soon as that is called.
    m_held.reset();
    endResetModel();
    emit checksChanged();
}

// Fills the copy by asking data itself for each cell and role, so held rows answer exactly what
// they answered before. No signal is sent, as the kept rows look the same.
void NamePairsModel::holdRows(int first, int last)
{
    HeldRows held;
    held.count = rows();
    // The first clamp lets first reach the count, and the second lets last fall one short of
    // first, so an empty range stays valid. With 10 rows, -5 to 25 becomes 0 to 9; 0 to -1 stays
    // as it is and the loop keeps nothing, as it does with no rows at all.
    held.first = std::clamp(first, 0, held.count);
    last = std::clamp(last, held.first - 1, held.count - 1);
    for (int row = held.first; row <= last; ++row) {
        auto &shown = held.shown.emplace_back();
        for (const int column : {OldName, NewName}) {
            for (const int role : shownRoles) {
                // Roles without an answer are not stored: looking them up later gives an invalid
                // QVariant, the same answer.
                if (QVariant value = data(index(row, column), role); value.isValid())
                    shown[size_t(column)].insert(role, std::move(value));
            }
        }
    }
    // Set only once the copy is complete: from here on data and rows answer from it, and the loop
    // above needs them to read the source.
    m_held = std::move(held);
}

// The shorter list decides, so that a row has a name in both: 5 old and 3 new names make 3 rows.
// While held, the lists may be gone and the count noted by holdRows stands in.
int NamePairsModel::rows() const
{
    return m_held ? m_held->count : int(std::min(m_oldNames->size(), m_newNames->size()));
}

int NamePairsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int NamePairsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

// The views ask for every row's index as they lay the rows out: asked of the lists' size alone.
QModelIndex NamePairsModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || column > NewName || row >= rows())
        return {};
    return createIndex(row, column);
}

// A hold is answered first, before anything touches the lists or the checks. After that a refused
// correction takes precedence over the planned name, in the text, the tooltip and the editor
// alike.
QVariant NamePairsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (m_held)
        return heldData(index, role);
    const int row = index.row();
    const bool isNew = index.column() == NewName;
    // For an old name this is the end iterator, so the tests below read it as not refused without
    // asking for the column again.
    const auto refused = isNew ? m_refused.constFind(row) : m_refused.constEnd();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const QString name = refused != m_refused.constEnd()
                                 ? visibleName(*refused)
                                 : visibleName((isNew ? m_newNames : m_oldNames)->at(row));
        // A long name is shortened in its list; the tooltip has all of it.
        return role == Qt::DisplayRole ? name : toolTip(isNew ? row : -1, name);
    }
    // The editor opens on the refused text when there is one, so that the user mends it rather
    // than typing it anew.
    case Qt::EditRole:
        if (!isNew)
            return {};
        return refused != m_refused.constEnd() ? *refused : m_newNames->at(row).toString();
    case Qt::FontRole:
        if (isNew && isCorrected(row)) {
            QFont corrected;
            corrected.setItalic(true);
            return corrected;
        }
        return {};
    case Qt::CheckStateRole:
        if (isNew)
            return {};
        return m_checks->isChecked(row) ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        if (isNew && (m_checks->problems(row) || refused != m_refused.constEnd()))
            return m_warning;
        return {};
    default:
        return {};
    }
}

// Turns a row number into a place in the copy. With rows 40 to 42 kept, row 41 is entry 1, while
// rows 39 and 43 lie outside and show nothing, though rowCount still counts them.
QVariant NamePairsModel::heldData(const QModelIndex &index, int role) const
{
    const size_t shown = size_t(index.row() - m_held->first);
    if (index.row() < m_held->first || shown >= m_held->shown.size())
        return {};
    return m_held->shown[shown][size_t(index.column())].value(role);
}

// The whole name, and below it what stands in the way of renaming the file, if anything.
QString NamePairsModel::toolTip(int row, const QString &name) const
{
    QStringList lines{name};
    if (row >= 0) {
        // A refused row is not also called corrected, even if an earlier correction of it was
        // taken; its problems follow in either case.
        if (m_refused.contains(row))
            lines << correctionRefusedText();
        else if (isCorrected(row))
            lines << correctedText();
        lines << rowProblemTexts(*m_checks, row);
    }
    return plainToolTip(lines.join(u'\n'));
}

// Looked up by old name, not by row, so a mark follows its file when the lists are replaced. The
// test for an empty set spares making a string of the name when nothing was corrected.
bool NamePairsModel::isCorrected(int row) const
{
    return !m_corrected.isEmpty() && m_corrected.contains(m_oldNames->at(row).toString());
}

// Held rows keep the base flags, so they can still be selected, but lose the check and the
// editing.
Qt::ItemFlags NamePairsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && !m_held)
        flags |= index.column() == OldName ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

// A check is applied at once and answers true. A typed name is only passed on through
// correctionAsked and answers false, because the model's own text has not changed.
bool NamePairsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || m_held)
        return false;
    if (role == Qt::CheckStateRole && index.column() == OldName) {
        setChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole || index.column() != NewName)
        return false;
    const QString typed = value.toString();
    // Compared with what the editor opened on, refused text included: closing it unchanged asks
    // for nothing.
    if (typed != data(index, Qt::EditRole).toString())
        emit correctionAsked(index.row(), typed);
    return false;
}

void NamePairsModel::setCorrected(const QSet<QString> &oldNames)
{
    if (oldNames == m_corrected)
        return;
    m_corrected = oldNames;
    // Without rows, the last index would be row -1, which index turns into an invalid one.
    if (rowCount() > 0)
        emit dataChanged(index(0, NewName), index(rowCount() - 1, NewName));
}

// A second refusal of the same row replaces the first text. The old name's cell is told as well,
// because Preview gives each list's delegate the column of the other list.
void NamePairsModel::refuseCorrection(int row, const QString &typed)
{
    m_refused.insert(row, typed);
    emit dataChanged(index(row, OldName), index(row, NewName));
}

// One check can change more rows than its own: the checks return the rows touched, and each must
// be redrawn. If none was touched, no signal goes out.
void NamePairsModel::setChecked(int row, bool checked)
{
    if (m_held)
        return;
    const std::vector<qsizetype> touched = m_checks->setChecked(row, checked);
    if (touched.empty())
        return;
    // 64 touched rows make 64 signals, 65 make a single one that spans the whole table.
    if (touched.size() > rowsToldOneByOne) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
    } else {
        for (const qsizetype each : touched)
            emit dataChanged(index(int(each), 0), index(int(each), 1));
    }
    emit checksChanged();
}

void NamePairsModel::toggle(int row)
{
    // Returns before reading the checks, which may be gone during a hold; the test in setChecked
    // would come too late for that.
    if (m_held)
        return;
    setChecked(row, !m_checks->isChecked(row));
}

void NamePairsModel::setAllChecked(bool checked)
{
    if (m_held)
        return;
    m_checks->setAllChecked(checked);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
    emit checksChanged();
}
