#include "preview.h"

#include <QBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

namespace {

// Uniform item sizes spare the view from measuring every row: it opens at once on long lists.
QListView *namesView(const QStringList &names, QWidget *parent)
{
    auto *view = new QListView(parent);
    view->setUniformItemSizes(true);
    view->setModel(new QStringListModel(names, view));
    return view;
}

} // namespace

Preview::Preview(const QList<TokenizedName> &files, const QStringList &newNames,
                 QWidget *parent)
    : QDialog(parent), oldNames(namesOf(files))
{
    oldNamesView = namesView(oldNames, this);
    newNamesView = namesView(newNames, this);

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
