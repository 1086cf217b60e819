// SPDX-License-Identifier: MIT
#include "preview.h"

#include "changedpartdelegate.h"
#include "namepairsmodel.h"
#include "screenfit.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>

#include <algorithm>

namespace {

// What the lists show at first: enough rows and characters to check a batch at a glance.
constexpr int shownRows = 20;
constexpr int shownNameCharacters = 60;

const QString sizeKey = QStringLiteral("preview/size");

// Made anew for each use and built directly in the caller's place, since a QSettings cannot be
// copied. The names are given here, so the stored size does not depend on what the application
// object is called.
QSettings settings()
{
    return QSettings(QStringLiteral("moltavo"), QStringLiteral("moltavo"));
}

} // namespace

// With nothing else to check than the names themselves.
Preview::Preview(const NameList &oldNames, const NameList &newNames, QWidget *parent)
    : QDialog(parent), ownChecks(std::make_unique<RowChecks>(oldNames, newNames)),
      names(new NamePairsModel(oldNames, newNames, *ownChecks, this))
{
    // The class declares ownChecks before names, so the checks exist by the time the model is
    // given a reference to them. Swapping the two declarations would break that.
    build();
}

// ownChecks stays null here. Nothing else may rely on it: checks() asks the model, which knows the
// set in use.
Preview::Preview(const NameList &oldNames, const NameList &newNames, RowChecks &checks,
                 QWidget *parent)
    : QDialog(parent), names(new NamePairsModel(oldNames, newNames, checks, this))
{
    build();
}

// Shared by both constructors, and needs the model to be there already. The views come first, as
// the layouts, the connections and the first size all build on them.
void Preview::build()
{
    oldNamesView = namesView(NamePairsModel::OldName);
    newNamesView = namesView(NamePairsModel::NewName);
    oldNamesView->setItemDelegate(new ChangedPartDelegate(NamePairsModel::NewName, oldNamesView));
    newNamesView->setItemDelegate(new ChangedPartDelegate(NamePairsModel::OldName, newNamesView));
    // Rows side by side belong together: the lists move and select as one.
    newNamesView->setSelectionModel(oldNamesView->selectionModel());
    QScrollBar *oldBar = oldNamesView->verticalScrollBar();
    QScrollBar *newBar = newNamesView->verticalScrollBar();
    // The two connections do not chase each other, because a scroll bar signals only a value that
    // changes: the old list goes to 7, sets the new one to 7, and that one's signal finds the
    // first already at 7.
    connect(oldBar, &QScrollBar::valueChanged, newBar, &QScrollBar::setValue);
    connect(newBar, &QScrollBar::valueChanged, oldBar, &QScrollBar::setValue);

    listsLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    listsLayout->addLayout(labelled(new QLabel(tr("Nome a&ttuale")), oldNamesView));
    listsLayout->addLayout(labelled(new QLabel(tr("&Nuovo nome")), newNamesView));

    okButton = new QPushButton(tr("&Ok"));
    okButton->setDefault(true);
    manualButton = new QPushButton(tr("&Seleziona manualmente"));
    cancelButton = new QPushButton(tr("&Annulla"));

    buttonsLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    buttonsLayout->addWidget(okButton);
    buttonsLayout->addWidget(manualButton);
    buttonsLayout->addWidget(cancelButton);

    connect(okButton, &QPushButton::clicked, this, &Preview::on_okButton_clicked);
    connect(manualButton, &QPushButton::clicked, this, &Preview::on_manualButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &Preview::on_cancelButton_clicked);

    // Space, Delete and a click on a row's box leave its file out or take it back.
    oldNamesView->installEventFilter(this);
    // Keys go to whichever list has the focus, so both are watched.
    newNamesView->installEventFilter(this);
    connect(names, &NamePairsModel::checksChanged, this, &Preview::checksChanged);
    // F2 or a double click corrects a new name; the answer comes once the editor is closed.
    newNamesView->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::DoubleClicked);
    // The model emits this from setData, while the editor is still handing over its text. A direct
    // call could let a receiver replace the lists in the middle of that.
    connect(names, &NamePairsModel::correctionAsked, this, &Preview::correctionAsked,
            Qt::QueuedConnection);
    checkAllButton = new QPushButton(tr("Seleziona t&utto"));
    uncheckAllButton = new QPushButton(tr("&Deseleziona tutto"));
    // In a dialog, a push button with auto-default takes over Enter when it gets the focus. Turned
    // off here, so Enter stays with the default button.
    for (QPushButton *button : {checkAllButton, uncheckAllButton})
        button->setAutoDefault(false);
    connect(checkAllButton, &QPushButton::clicked, this, &Preview::on_checkAllButton_clicked);
    connect(uncheckAllButton, &QPushButton::clicked, this, &Preview::on_uncheckAllButton_clicked);

    auto *mainLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    // Counted once, at opening: showNames leaves this line alone, so a caller whose count changes
    // has to use setCountLine.
    countLine = tr("%Ln file da rinominare", nullptr, names->rowCount());
    countLabel = new QLabel(countLine);
    countLabel->setObjectName(QStringLiteral("countLabel"));
    countLabel->setTextFormat(Qt::PlainText);
    auto *countLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    countLayout->addWidget(countLabel, 1);
    countLayout->addWidget(checkAllButton);
    countLayout->addWidget(uncheckAllButton);
    mainLayout->addLayout(countLayout);
    mainLayout->addLayout(listsLayout);
    mainLayout->addLayout(buttonsLayout);

    // From the lists to what is done with them; choosing every file or none comes last.
    QWidget *const chain[] = {oldNamesView, newNamesView,   okButton,        manualButton,
                              cancelButton, checkAllButton, uncheckAllButton};
    // Each call places one widget after the one before it, so the pairs run from the front. This
    // has to follow the layouts above: the buttons become children of the dialog only when their
    // layouts join mainLayout, and a tab order needs its widgets in one window.
    for (size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    // Comes before initialSize, which bounds its result by maximumSize and would miss a limit set
    // afterwards.
    keepWithinScreen(this);
    // Kept so that rememberSize can tell a size the user chose from the one given here.
    shownSize = initialSize();
    resize(shownSize);
    // The signal comes with each way of ending the dialog, the three buttons and Escape alike, so
    // none of them has to save the size itself.
    connect(this, &QDialog::finished, this, &Preview::rememberSize);
}

Preview::~Preview() = default;

const RowChecks &Preview::checks() const
{
    return names->checks();
}

void Preview::setCountLine(const QString &line)
{
    countLine = line;
    showCountLine();
}

// An empty reason is the permission. Otherwise Enter moves to the cancel button, so that it does
// not rest on a disabled Ok, and the reason appears both in the tooltip and under the count line.
void Preview::allowRenaming(const QString &whyNot)
{
    whyNotRenaming = whyNot;
    okButton->setEnabled(whyNot.isEmpty());
    okButton->setToolTip(whyNot);
    okButton->setDefault(whyNot.isEmpty());
    cancelButton->setDefault(!whyNot.isEmpty());
    showCountLine();
}

void Preview::showCountLine()
{
    countLabel->setText(whyNotRenaming.isEmpty() ? countLine : countLine + u'\n' + whyNotRenaming);
}

// Space, Delete and F2 act on the current file from either list: a file left out or taken
// back, a new name corrected.
bool Preview::eventFilter(QObject *watched, QEvent *event)
{
    // Anything but a key press in one of the two lists is passed on; this test is also what makes
    // the cast to QListView below valid.
    if (event->type() != QEvent::KeyPress || (watched != oldNamesView && watched != newNamesView))
        return QDialog::eventFilter(watched, event);
    const auto *view = static_cast<QListView *>(watched);
    const int row = view->currentIndex().row();
    const int key = static_cast<QKeyEvent *>(event)->key();
    // With no current row, or with another key, the list handles the event itself, so the arrows
    // still move through it.
    if (row < 0 || (key != Qt::Key_Space && key != Qt::Key_Delete && key != Qt::Key_F2))
        return QDialog::eventFilter(watched, event);
    if (key == Qt::Key_Space) {
        names->toggle(row);
    } else if (key == Qt::Key_Delete) {
        // Delete only leaves out: pressed twice it changes nothing more, while Space takes the
        // file back.
        names->setChecked(row, false);
    } else {
        // F2 may have been pressed in the list of old names, but the editor opens in the other
        // one, which therefore gets the focus first.
        newNamesView->setFocus();
        newNamesView->edit(names->index(row, NamePairsModel::NewName));
    }
    // Stops the key here. Passed on, Space could reach the view's own handling of check boxes and
    // flip the row a second time.
    return true;
}

void Preview::on_checkAllButton_clicked()
{
    names->setAllChecked(true);
}

void Preview::on_uncheckAllButton_clicked()
{
    names->setAllChecked(false);
}

void Preview::showReading(const QString &shapeAndRule)
{
    // The label is made at the first call and placed at the top, above the count; later calls only
    // change its text. The cast holds because build gives the dialog a QBoxLayout.
    if (!readingLabel) {
        readingLabel = new QLabel;
        readingLabel->setObjectName(QStringLiteral("readingLabel"));
        readingLabel->setTextFormat(Qt::PlainText);
        static_cast<QBoxLayout *>(layout())->insertWidget(0, readingLabel);
    }
    readingLabel->setText(shapeAndRule);
}

void Preview::showNames(const NameList &oldNames, const NameList &newNames, RowChecks &checks,
                        const QSet<QString> &corrected)
{
    // Both are read before the replacement, because a model reset clears the current row and the
    // layout behind the scroll position.
    const int top = oldNamesView->verticalScrollBar()->value();
    const int current = oldNamesView->currentIndex().row();
    names->replace(oldNames, newNames, checks, corrected);
    // Laid out at once rather than when the views get to it: until then the scroll bar lacks its
    // new range and would cut down the value set below.
    for (QListView *view : {oldNamesView, newNamesView})
        view->doItemsLayout();
    // The new lists may be shorter; a row that is no longer there leaves no current one.
    if (current >= 0 && current < names->rowCount())
        oldNamesView->setCurrentIndex(names->index(current, NamePairsModel::OldName));
    // Last, because making a row current can scroll the list to it. The connected scroll bars
    // bring the other list along.
    oldNamesView->verticalScrollBar()->setValue(top);
}

void Preview::holdShownRows()
{
    // A page on either side as well, should the window grow meanwhile.
    const QRect shown = oldNamesView->viewport()->rect();
    const int first = oldNamesView->indexAt(shown.topLeft()).row();
    const int bottom = oldNamesView->indexAt(shown.bottomLeft()).row();
    // Nothing at the top of the viewport means an empty list: the range 0 to -1 holds the row
    // count and no rows.
    if (first < 0) {
        names->holdRows(0, -1);
        return;
    }
    // No row at the bottom edge means the list ends above it, so the last row is the last one
    // shown.
    const int last = bottom >= 0 ? bottom : names->rowCount() - 1;
    // With rows 40 to 59 on screen a page is 20, and rows 20 to 79 are held. Near either end the
    // range runs over, and holdRows cuts it to the rows there are.
    const int page = last - first + 1;
    names->holdRows(first - page, last + page);
}

void Preview::markCorrected(const QSet<QString> &oldNames)
{
    names->setCorrected(oldNames);
}

void Preview::refuseCorrection(int row, const QString &typed)
{
    names->refuseCorrection(row, typed);
}

QBoxLayout *Preview::labelled(QLabel *label, QListView *view)
{
    // Makes the letter marked in the label's text move the focus to its list.
    label->setBuddy(view);
    auto *column = new QBoxLayout(QBoxLayout::TopToBottom);
    column->addWidget(label);
    column->addWidget(view);
    return column;
}

QSize Preview::defaultSize() const
{
    const QFontMetrics metrics = oldNamesView->fontMetrics();
    // An empty list has no row to measure and hints -1; the font's height then takes its place.
    const int rowHeight = std::max(oldNamesView->sizeHintForRow(0), metrics.height());
    const int frame = 2 * oldNamesView->frameWidth();
    const int scrollBar = oldNamesView->verticalScrollBar()->sizeHint().width();
    const QSize wanted(metrics.averageCharWidth() * shownNameCharacters + frame + scrollBar,
                       rowHeight * shownRows + frame);
    // Only what the lists lack is added to the dialog's own hint, the width twice as they stand
    // side by side. If 500 by 420 is wanted and a list hints 256 by 192, it lacks 244 by 228 and
    // the dialog grows by 488 by 228.
    const QSize growth = (wanted - oldNamesView->sizeHint()).expandedTo(QSize(0, 0));
    return sizeHint() + QSize(2 * growth.width(), growth.height());
}

// The size the user last left the preview at, else the default; never beyond the screen.
QSize Preview::initialSize() const
{
    // With nothing stored, the value converts to an invalid size, which selects the default.
    const QSize chosen = settings().value(sizeKey).toSize();
    const QSize size = chosen.isValid() ? chosen : defaultSize();
    // The minimum is applied last, so it wins should the two limits conflict.
    return size.boundedTo(maximumSize()).expandedTo(minimumSizeHint());
}

// Only a size the user chose is remembered: a preview merely shown writes nothing.
void Preview::rememberSize()
{
    if (size() != shownSize)
        settings().setValue(sizeKey, size());
}

// Uniform item sizes spare the view from measuring every row: it opens at once on long lists.
QListView *Preview::namesView(int column)
{
    auto *view = new QListView(this);
    view->setUniformItemSizes(true);
    // Off for both lists; build turns editing on again for the new names alone.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A horizontal bar in one list only would make its viewport lower than the other's, while
    // their vertical bars are tied value for value.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setLayoutDirection(Qt::LeftToRight);
    view->setModel(names);
    // Needs the model set first: a view accepts only a column that its model has.
    view->setModelColumn(column);
    return view;
}

void Preview::setRenaming(std::function<bool()> rename)
{
    renaming = std::move(rename);
}

void Preview::on_okButton_clicked()
{
    // Without a function set, Ok simply ends the dialog. With one, it runs while the dialog is
    // still open, and a false answer leaves the dialog there for another try.
    if (!renaming || renaming())
        done(Rename);
}

void Preview::on_manualButton_clicked()
{
    done(SelectManually);
}

void Preview::on_cancelButton_clicked()
{
    // Cancel is 0, the same as QDialog::Rejected, so Escape and closing the window give the caller
    // this result too.
    done(Cancel);
}
