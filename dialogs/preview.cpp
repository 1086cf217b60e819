// SPDX-License-Identifier: MIT
#include "preview.h"

#include "changedpartdelegate.h"
#include "namepairsmodel.h"
#include "screenfit.h"

#include <QBoxLayout>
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

QSettings settings()
{
    return QSettings(QStringLiteral("moltavo"), QStringLiteral("moltavo"));
}

} // namespace

Preview::Preview(const NameList &oldNames, const NameList &newNames, QWidget *parent)
    : QDialog(parent), names(new NamePairsModel(oldNames, newNames, this))
{
    oldNamesView = namesView(NamePairsModel::OldName);
    newNamesView = namesView(NamePairsModel::NewName);
    oldNamesView->setItemDelegate(new ChangedPartDelegate(NamePairsModel::NewName, oldNamesView));
    newNamesView->setItemDelegate(new ChangedPartDelegate(NamePairsModel::OldName, newNamesView));
    // Rows side by side belong together: the lists move and select as one.
    newNamesView->setSelectionModel(oldNamesView->selectionModel());
    QScrollBar *oldBar = oldNamesView->verticalScrollBar();
    QScrollBar *newBar = newNamesView->verticalScrollBar();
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

    auto *mainLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    countLabel = new QLabel(tr("%Ln file da rinominare", nullptr, names->rowCount()));
    countLabel->setTextFormat(Qt::PlainText);
    mainLayout->addWidget(countLabel);
    mainLayout->addLayout(listsLayout);
    mainLayout->addLayout(buttonsLayout);

    keepWithinScreen(this);
    shownSize = initialSize();
    resize(shownSize);
    connect(this, &QDialog::finished, this, &Preview::rememberSize);
}

void Preview::setCountLine(const QString &line)
{
    countLabel->setText(line);
}

void Preview::disableRenaming(const QString &why)
{
    okButton->setEnabled(false);
    okButton->setToolTip(why);
    countLabel->setText(countLabel->text() + u'\n' + why);
    cancelButton->setDefault(true);
}

void Preview::showReading(const QString &shapeAndRule)
{
    if (!readingLabel) {
        readingLabel = new QLabel;
        readingLabel->setObjectName(QStringLiteral("readingLabel"));
        readingLabel->setTextFormat(Qt::PlainText);
        static_cast<QBoxLayout *>(layout())->insertWidget(0, readingLabel);
    }
    readingLabel->setText(shapeAndRule);
}

QBoxLayout *Preview::labelled(QLabel *label, QListView *view)
{
    label->setBuddy(view);
    auto *column = new QBoxLayout(QBoxLayout::TopToBottom);
    column->addWidget(label);
    column->addWidget(view);
    return column;
}

QSize Preview::defaultSize() const
{
    const QFontMetrics metrics = oldNamesView->fontMetrics();
    const int rowHeight = std::max(oldNamesView->sizeHintForRow(0), metrics.height());
    const int frame = 2 * oldNamesView->frameWidth();
    const int scrollBar = oldNamesView->verticalScrollBar()->sizeHint().width();
    const QSize wanted(metrics.averageCharWidth() * shownNameCharacters + frame + scrollBar,
                       rowHeight * shownRows + frame);
    const QSize growth = (wanted - oldNamesView->sizeHint()).expandedTo(QSize(0, 0));
    return sizeHint() + QSize(2 * growth.width(), growth.height());
}

// The size the user last left the preview at, else the default; never beyond the screen.
QSize Preview::initialSize() const
{
    const QSize chosen = settings().value(sizeKey).toSize();
    const QSize size = chosen.isValid() ? chosen : defaultSize();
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
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setLayoutDirection(Qt::LeftToRight);
    view->setModel(names);
    view->setModelColumn(column);
    return view;
}

void Preview::setRenaming(std::function<bool()> rename)
{
    renaming = std::move(rename);
}

void Preview::on_okButton_clicked()
{
    if (!renaming || renaming())
        done(Rename);
}

void Preview::on_manualButton_clicked()
{
    done(SelectManually);
}

void Preview::on_cancelButton_clicked()
{
    done(Cancel);
}
