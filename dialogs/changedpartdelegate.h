// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QStringView>
#include <QStyledItemDelegate>

// Where a new name differs from the old one: what lies between their common beginning and
// their common end, never splitting a character made of two code units.
struct ChangedPart
{
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(ChangedPart a, ChangedPart b)
    {
        return a.start == b.start && a.length == b.length;
    }
};
ChangedPart changedPart(QStringView oldName, QStringView newName);
// The same part less the numbers in it that the old name has as well: a number kept where the
// text around it changed is not part of the change.
QList<ChangedPart> changedParts(QStringView oldName, QStringView newName);

// Paints a name with the part that differs from its counterpart in the other column in bold,
// so that a wrong result stands out. A name too long for its row is shortened around that
// part, which stays in sight, instead of running past the list; names read left to right
// whatever their script.
class ChangedPartDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ChangedPartDelegate(int comparedColumn, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int comparedColumn;
};
