// SPDX-License-Identifier: MIT
#include "newname.h"

#include "backgroundwork.h"
#include "exclusionreason.h"
#include "failurebox.h"
#include "preview.h"
#include "renameoutcome.h"
#include "renameplan.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <optional>

NewName::NewName(const QFileInfo &exampleFile, QWidget *parent)
    : QDialog(parent), examplePath(exampleFile.absoluteFilePath()),
      files(collect(examplePath, collectionCancelled))
{
    const QString name = files.example().name();
    auto *mainLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    // Rich text would fold runs of spaces into one: the name keeps them, so it shows as it is.
    auto *oldNameLabel =
        new QLabel(tr("Vecchio nome: <i>\"") + QStringLiteral("<span style=\"white-space:pre\">") +
                   name.toHtmlEscaped() + QStringLiteral("</span>\"</i>"));
    oldNameLabel->setTextFormat(Qt::RichText);
    mainLayout->addWidget(oldNameLabel);
    mainLayout->addWidget(new QLabel(tr("Inserisci un nuovo nome:")));
    nameEdit = new QLineEdit(name);
    mainLayout->addWidget(nameEdit);

    buttonsLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    okButton = new QPushButton(tr("Ok"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Annulla"));
    buttonsLayout->addWidget(okButton);
    buttonsLayout->addWidget(cancelButton);
    mainLayout->addLayout(buttonsLayout);

    connect(okButton, &QPushButton::clicked, this, &NewName::on_okButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &NewName::on_cancelButton_clicked);
}

FileSet NewName::collect(const QString &examplePath, bool &cancelled)
{
    std::optional<FileSet> files;
    cancelled = !BackgroundWork::run(nullptr, tr("Lettura dei file…"),
                                     [&](const WorkProgress &progress) {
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
    if (!BackgroundWork::run(this, tr("Preparazione dei nuovi nomi…"),
                             [&](const WorkProgress &progress) {
                                 plan.emplace(files, typedName, &progress);
                             }))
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
        showFailure(
            this,
            tr("Il programma non è stato in grado di capire\n"
               "come rinominare correttamente i files. Sorry!"),
            tr("Più file avrebbero lo stesso nuovo nome:\n%1").arg(verdict.names.join(u'\n')));
        done(Finished);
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
    case Problem::None:
    case Problem::Cancelled:
        break;
    }
}

void NewName::showPreview(const RenamePlan &plan)
{
    Preview preview(plan.oldNames(), plan.newNames(), this);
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
        QStringLiteral("%1 → %2: %3").arg(outcome.oldName, outcome.newName, outcome.reason));
    if (!outcome.kept.isEmpty()) {
        showFailure(this, tr("Non è stato possibile ridare il vecchio nome a questi file,\n"
                             "che hanno tenuto quello nuovo:\n%1\nSorry!")
                              .arg(outcome.kept.join(u'\n')));
    }
}

void NewName::selectManually()
{
    QFileDialog selection(nullptr, QString(), files.directory());
    selection.setFileMode(QFileDialog::ExistingFiles);
    selection.setViewMode(QFileDialog::Detail);
    selection.setWindowIcon(moltavoIcon());
    if (selection.exec() == QDialog::Rejected) {
        done(SelectionAbandoned);
        return;
    }
    files = FileSet::fromPaths(examplePath, selection.selectedFiles());
    on_okButton_clicked();
}
