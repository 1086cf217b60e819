// SPDX-License-Identifier: MIT
#pragma once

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

// Paints a new name with the part that differs from the old name (the model's first column)
// in bold, so that a wrong result stands out. A name too long for its row is shortened around
// that part, which stays in sight; names read left to right whatever their script.
class ChangedPartDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
