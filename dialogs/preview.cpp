// SPDX-License-Identifier: MIT
#include "preview.h"

#include "namepairsmodel.h"

#include <QBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

Preview::Preview(const NameList &oldNames, const NameList &newNames, QWidget *parent)
    : QDialog(parent), names(new NamePairsModel(oldNames, newNames, this))
{
    oldNamesView = namesView(NamePairsModel::OldName);
    newNamesView = namesView(NamePairsModel::NewName);
    // Rows side by side belong together: the lists move and select as one.
    newNamesView->setSelectionModel(oldNamesView->selectionModel());
    QScrollBar *oldBar = oldNamesView->verticalScrollBar();
    QScrollBar *newBar = newNamesView->verticalScrollBar();
    connect(oldBar, &QScrollBar::valueChanged, newBar, &QScrollBar::setValue);
    connect(newBar, &QScrollBar::valueChanged, oldBar, &QScrollBar::setValue);

    listsLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    listsLayout->addWidget(oldNamesView);
    listsLayout->addWidget(newNamesView);

    okButton = new QPushButton(tr("Ok"));
    okButton->setDefault(true);
    manualButton = new QPushButton(tr("Seleziona manualmente"));
    cancelButton = new QPushButton(tr("Annulla"));

    buttonsLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    buttonsLayout->addWidget(okButton);
    buttonsLayout->addWidget(manualButton);
    buttonsLayout->addWidget(cancelButton);

    connect(okButton, &QPushButton::clicked, this, &Preview::on_okButton_clicked);
    connect(manualButton, &QPushButton::clicked, this, &Preview::on_manualButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &Preview::on_cancelButton_clicked);

    auto *mainLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    mainLayout->addLayout(listsLayout);
    mainLayout->addLayout(buttonsLayout);
}

// Uniform item sizes spare the view from measuring every row: it opens at once on long lists.
QListView *Preview::namesView(int column)
{
    auto *view = new QListView(this);
    view->setUniformItemSizes(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setModel(names);
    view->setModelColumn(column);
    return view;
}

void Preview::on_okButton_clicked()
{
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
