// SPDX-License-Identifier: MIT
#include "newname.h"

#include "backgroundwork.h"
#include "exclusionreason.h"
#include "failurebox.h"
#include "preview.h"
#include "readingtext.h"
#include "renameoutcome.h"
#include "renameplan.h"
#include "screenfit.h"
#include "shownname.h"
#include "visiblename.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <optional>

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

NewName::NewName(const QFileInfo &exampleFile, QWidget *parent)
    : QDialog(parent), examplePath(exampleFile.absoluteFilePath()),
      files(collect(examplePath, collectionCancelled))
{
    const QString name = files.example().name();
    auto *mainLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    mainLayout->addWidget(createOldNameLabel(name));
    auto *prompt = new QLabel(tr("&Inserisci un nuovo nome:"));
    mainLayout->addWidget(prompt);
    nameEdit = createNameEdit(name);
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

FileSet NewName::collect(const QString &examplePath, bool &cancelled)
{
    std::optional<FileSet> files;
    cancelled =
        !BackgroundWork::run(nullptr, tr("Lettura dei file…"), [&](const WorkProgress &progress) {
            files = FileSet::byPattern(examplePath, &progress);
        });
    return std::move(*files);
}

int NewName::exec()
{
    if (collectionCancelled)
        return Finished;
    return QDialog::exec();
}

void NewName::closeEvent(QCloseEvent *)
{
    done(Finished);
}

void NewName::on_cancelButton_clicked()
{
    done(Finished);
}

QString NewName::renameFailedText()
{
    return tr("Uno o più nomi non sono stati ritenuti validi, quindi\n"
              "l'operazione di rinominazione dei file è stata annullata.\n"
              "Sorry!");
}

void NewName::on_okButton_clicked()
{
    std::optional<RenamePlan> plan;
    const QString typedName = nameEdit->text();
    if (!BackgroundWork::run(
            this, tr("Preparazione dei nuovi nomi…"),
            [&](const WorkProgress &progress) { plan.emplace(files, typedName, &progress); }))
        return;
    if (plan->isReady())
        showPreview(*plan);
    else
        refuse(plan->verdict());
}

// Says what stands in the way, before any file is touched, and ends the run where the user
// cannot go on from here.
void NewName::refuse(const PlanVerdict &verdict)
{
    using Problem = PlanVerdict::Problem;
    switch (verdict.problem) {
    case Problem::NothingToRename:
        showFailure(this, tr("Non c'è nessun file da rinominare. Sorry!"),
                    exclusionReason(verdict.why) + u'.');
        return;
    case Problem::OutsideDirectory:
        showFailure(this, tr("Questi file non sono nella cartella del file d'esempio,\n"
                             "quindi nessun file è stato rinominato:\n%1\nSorry!")
                              .arg(verdict.names.join(u'\n')));
        done(Finished);
        return;
    case Problem::ProcedureDoesNotFit:
        showFailure(nullptr,
                    tr("Il programma ha incontrato dei problemi\n"
                       "nella fase di indentificazione della procedura\n"
                       "di rinominazione. Sorry!"),
                    tr("Il nuovo nome non si può ricavare per «%1».").arg(verdict.names.at(0)));
        done(ProcedureFailed);
        return;
    case Problem::DuplicateNames:
        // Most often a typo: the window stays, with the text, for the user to mend it.
        showFailure(
            this,
            tr("Il programma non è stato in grado di capire\n"
               "come rinominare correttamente i files. Sorry!"),
            tr("Più file avrebbero lo stesso nuovo nome:\n%1").arg(verdict.names.join(u'\n')));
        nameEdit->setFocus();
        return;
    case Problem::NotPlainFileName:
        showFailure(this, renameFailedText(),
                    tr("%1 → %2: il nuovo nome non è un semplice nome di file.")
                        .arg(verdict.names.at(1), verdict.names.at(0)));
        done(Finished);
        return;
    case Problem::NameHeldOutside:
        showFailure(this, renameFailedText(),
                    tr("%1 → %2: esiste già un altro file con questo nome.")
                        .arg(verdict.names.at(1), verdict.names.at(0)));
        done(Finished);
        return;
    case Problem::VolumeRefusesName:
        showFailure(this, renameFailedText(),
                    tr("%1 → %2: %3.")
                        .arg(visibleName(verdict.names.at(1)), visibleName(verdict.names.at(0)),
                             verdict.reason));
        done(Finished);
        return;
    case Problem::None:
    case Problem::Cancelled:
    case Problem::ExampleDoesNotFit: // one example: every reading gives it back
        break;
    }
}

void NewName::showPreview(const RenamePlan &plan)
{
    Preview preview(plan.oldNames(), plan.newNames(), this);
    preview.showReading(shapeLine(plan.reading()) + u'\n' + ruleLine(plan.reading()));
    preview.setWindowIcon(moltavoIcon());
    hide();
    switch (preview.exec()) {
    case Preview::Rename: {
        const RenameOutcome outcome = carryOut(plan);
        if (outcome.succeeded) {
            QMessageBox confirmation;
            confirmation.setWindowIcon(moltavoIcon());
            confirmation.setText(tr("I files sono stati rinominati come indicato."));
            confirmation.exec();
        } else {
            reportFailure(outcome);
        }
        done(Finished);
        break;
    }
    case Preview::SelectManually:
        selectManually();
        break;
    default:
        break;
    }
}

// The batch has been undone by now: the boxes tell what happened and what could not be mended.
void NewName::reportFailure(const RenameOutcome &outcome)
{
    showFailure(
        this, renameFailedText(),
        outcome.oldName.isEmpty()
            ? outcome.reason
            : QStringLiteral("%1 → %2: %3").arg(outcome.oldName, outcome.newName, outcome.reason));
    if (!outcome.kept.isEmpty()) {
        showFailure(this, tr("Non è stato possibile ridare il vecchio nome a questi file,\n"
                             "che hanno tenuto quello nuovo:\n%1\nSorry!")
                              .arg(outcome.kept.join(u'\n')));
    }
}

void NewName::selectManually()
{
    QFileDialog selection(nullptr, tr("Scegli i file da rinominare"), files.directory());
    selection.setFileMode(QFileDialog::ExistingFiles);
    selection.setViewMode(QFileDialog::Detail);
    selection.setWindowIcon(moltavoIcon());
    preselectFiles(selection);
    if (selection.exec() == QDialog::Rejected) {
        done(SelectionAbandoned);
        return;
    }
    files = FileSet::fromPaths(examplePath, selection.selectedFiles());
    on_okButton_clicked();
}

// The dialog starts from the files of the preview, for the user to add to or take from.
void NewName::preselectFiles(QFileDialog &selection) const
{
    const NameList &names = files.names();
    QStringList quoted;
    quoted.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        quoted << u'"' + names.at(i).toString() + u'"';
    selection.selectFile(quoted.join(u' '));
}
