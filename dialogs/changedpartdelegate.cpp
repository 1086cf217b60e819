// SPDX-License-Identifier: MIT
#include "changedpartdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// The name as its row can hold it, and where its changed part lies then.
struct FittedName
{
    QString text;
    ChangedPart changed;
};

// Shortens the name around its changed part: that part keeps up to two thirds of the width,
// and what comes before and after share the rest, each shortened in its middle so that the
// beginning of the name and its extension stay.
FittedName fitted(const QString &name, ChangedPart changed, const QFontMetrics &plain,
                  const QFontMetrics &bold, int width)
{
    QString before = name.left(changed.start);
    QString middle = name.mid(changed.start, changed.length);
    QString after = name.mid(changed.start + changed.length);
    const int whole = plain.horizontalAdvance(before) + bold.horizontalAdvance(middle) +
                      plain.horizontalAdvance(after);
    if (whole > width) {
        middle = bold.elidedText(middle, Qt::ElideMiddle, width * 2 / 3);
        const int left = width - bold.horizontalAdvance(middle);
        const int afterWidth = std::min(plain.horizontalAdvance(after), left / 2);
        before = plain.elidedText(before, Qt::ElideMiddle, left - afterWidth);
        after = plain.elidedText(after, Qt::ElideMiddle, left - plain.horizontalAdvance(before));
    }
    return {before + middle + after, {before.size(), middle.size()}};
}

} // namespace

ChangedPart changedPart(QStringView oldName, QStringView newName)
{
    const qsizetype shorter = std::min(oldName.size(), newName.size());
    qsizetype prefix = 0;
    while (prefix < shorter && oldName[prefix] == newName[prefix])
        ++prefix;
    if (prefix > 0 && prefix < newName.size() && newName[prefix].isLowSurrogate())
        --prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           oldName[oldName.size() - 1 - suffix] == newName[newName.size() - 1 - suffix])
        ++suffix;
    if (suffix > 0 && newName[newName.size() - suffix].isLowSurrogate())
        --suffix;
    return {prefix, newName.size() - prefix - suffix};
}

namespace {

// Where the run of digits that holds `at` begins and ends in the name.
ChangedPart digitsAround(QStringView name, qsizetype at)
{
    qsizetype begin = at;
    while (begin > 0 && name[begin - 1].isDigit())
        --begin;
    qsizetype end = at;
    while (end < name.size() && name[end].isDigit())
        ++end;
    return {begin, end - begin};
}

bool hasNumber(QStringView name, QStringView number)
{
    for (qsizetype at = name.indexOf(number); at >= 0; at = name.indexOf(number, at + 1)) {
        if (digitsAround(name, at) == ChangedPart{at, number.size()})
            return true;
    }
    return false;
}

} // namespace

QList<ChangedPart> changedParts(QStringView oldName, QStringView newName)
{
    const ChangedPart whole = changedPart(oldName, newName);
    QList<ChangedPart> parts;
    qsizetype from = whole.start;
    const qsizetype end = whole.start + whole.length;
    for (qsizetype at = from; at < end; ++at) {
        if (!newName[at].isDigit())
            continue;
        const ChangedPart number = digitsAround(newName, at);
        const qsizetype numberEnd = number.start + number.length;
        if (hasNumber(oldName, newName.mid(number.start, number.length))) {
            if (at > from)
                parts.append({from, at - from});
            from = std::min(numberEnd, end);
        }
        at = numberEnd - 1;
    }
    if (end > from)
        parts.append({from, end - from});
    return parts;
}

ChangedPartDelegate::ChangedPartDelegate(int comparedColumn, QObject *parent)
    : QStyledItemDelegate(parent), comparedColumn(comparedColumn)
{
}

// As wide as the list makes it: the name is shortened to fit, never scrolled sideways. As tall
// as a row of either list can need, whatever its script, so that rows side by side stay level.
QSize ChangedPartDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    const int text = item.fontMetrics.lineSpacing();
    const int check = style->pixelMetric(QStyle::PM_IndicatorHeight, &item, item.widget);
    const int icon = style->pixelMetric(QStyle::PM_SmallIconSize, &item, item.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameVMargin, &item, item.widget) + 1;
    return {0, std::max({text, check, icon}) + 2 * margin};
}

void ChangedPartDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString name = item.text;
    const QString compared = index.siblingAtColumn(comparedColumn).data().toString();
    const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget)
                           .adjusted(margin, 0, -margin, 0);
    // The row's background, selection, focus, check and warning as every other row has them,
    // then the name.
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    QFont boldFont = item.font;
    boldFont.setBold(true);
    const FittedName shown = fitted(name, changedPart(compared, name), QFontMetrics(item.font),
                                    QFontMetrics(boldFont), room.width());

    QTextLayout layout(shown.text, item.font);
    QTextOption textOption;
    textOption.setTextDirection(Qt::LeftToRight);
    textOption.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(textOption);
    // Shortened, the name shows its change as one part.
    const QList<ChangedPart> parts =
        shown.text == name ? changedParts(compared, name) : QList<ChangedPart>{shown.changed};
    QList<QTextLayout::FormatRange> emphasis;
    for (const ChangedPart &part : parts) {
        QTextLayout::FormatRange range;
        range.start = int(part.start);
        range.length = int(part.length);
        range.format.setFontWeight(QFont::Bold);
        emphasis.append(range);
    }
    layout.setFormats(emphasis);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(room.width());
    layout.endLayout();

    // A file left out is greyed in both lists.
    const QVariant check = index.siblingAtColumn(0).data(Qt::CheckStateRole);
    const bool leftOut = check.isValid() && check.toInt() == Qt::Unchecked;
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) || leftOut
                                           ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const QPalette::ColorRole role =
        (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setPen(item.palette.color(group, role));
    layout.draw(painter, QPointF(room.left(), room.top() + (room.height() - line.height()) / 2));
    painter->restore();
}
