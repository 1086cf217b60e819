// SPDX-License-Identifier: MIT
#include "newname.h"

#include "screenfit.h"
#include "shownname.h"
#include "visiblename.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// How many characters of a name the label shows, and the field has room for, before the
// window grows.
constexpr int shownNameCharacters = 60;
constexpr int typedNameCharacters = 40;

// How much of the name comes before its extension: all of a name without one, and of a
// hidden-style name (".bashrc"); an archive's ".tar" belongs to its extension.
qsizetype lengthBeforeExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return name.size();
    const QStringView base = QStringView(name).left(dot);
    const QLatin1String tar(".tar");
    if (base.size() > tar.size() && base.endsWith(tar, Qt::CaseInsensitive))
        return dot - tar.size();
    return dot;
}

} // namespace

NewName::NewName(const QString &exampleName, QWidget *parent) : QDialog(parent)
{
    auto *mainLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    mainLayout->addWidget(createOldNameLabel(exampleName));
    auto *prompt = new QLabel(tr("&Inserisci un nuovo nome:"));
    mainLayout->addWidget(prompt);
    nameEdit = createNameEdit(exampleName);
    prompt->setBuddy(nameEdit);
    mainLayout->addWidget(nameEdit);

    buttonsLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    okButton = new QPushButton(tr("&Ok"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("&Annulla"));
    buttonsLayout->addWidget(okButton);
    buttonsLayout->addWidget(cancelButton);
    mainLayout->addLayout(buttonsLayout);

    connect(okButton, &QPushButton::clicked, this, &NewName::on_okButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &NewName::on_cancelButton_clicked);
    keepWithinScreen(this);
}

// The example's name as it is, in plain text so that runs of spaces stay, and upright: an
// italic face may lack the glyphs of its script. A longer name loses its middle, keeping its
// beginning and its end (number, extension), so that the window fits the screen; the tooltip
// has all of it.
QLabel *NewName::createOldNameLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    const QString text = tr("Vecchio nome: \"%1\"");
    const QFontMetrics metrics = label->fontMetrics();
    const int room = roomForContents() - metrics.horizontalAdvance(text.arg(QString()));
    const int width = std::min(room, metrics.averageCharWidth() * shownNameCharacters);
    const QString visible = visibleName(name);
    label->setText(text.arg(leftToRight(metrics.elidedText(visible, Qt::ElideMiddle, width))));
    label->setToolTip(plainToolTip(visible));
    return label;
}

// How wide the window's contents can be on its screen.
int NewName::roomForContents() const
{
    const QMargins margins = layout()->contentsMargins();
    return roomOnScreen(this).width() - margins.left() - margins.right();
}

// Typing replaces the name before its extension, as when renaming in a file manager.
QLineEdit *NewName::createNameEdit(const QString &name)
{
    auto *edit = new QLineEdit(name);
    edit->setLayoutDirection(Qt::LeftToRight);
    // A field takes its text's direction from its script, not from its layout direction; the
    // key that a user would press to set it left to right sets it for good.
    QKeyEvent leftToRight(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &leftToRight);
    const int room = roomForContents();
    const int width = edit->fontMetrics().averageCharWidth() * typedNameCharacters +
                      edit->minimumSizeHint().width();
    edit->setMinimumWidth(std::min(room, width));
    edit->setSelection(0, lengthBeforeExtension(name));
    return edit;
}

std::optional<QString> NewName::askName(const Taker &taker)
{
    this->taker = taker;
    if (asked)
        selectTypedName();
    asked = true;
    nameEdit->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return nameEdit->text();
}

void NewName::selectTypedName()
{
    nameEdit->selectAll();
    nameEdit->setFocus();
}

void NewName::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void NewName::on_okButton_clicked()
{
    if (!taker || taker(nameEdit->text()))
        accept();
    else
        selectTypedName();
}

void NewName::on_cancelButton_clicked()
{
    reject();
}
