#include "newname.h"

#include "batchrename.h"
#include "collectfiles.h"
#include "failurebox.h"
#include "givenpath.h"
#include "newnames.h"
#include "opendirectory.h"
#include "preview.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

NewName::NewName(const QFileInfo &exampleFile, QWidget *parent)
    : QDialog(parent),
      example(QFileInfo(exampleFile.absoluteFilePath())),
      directory(holdingDirectory(exampleFile.filePath()))
{
    collectFiles();

    auto *mainLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    // Rich text would fold runs of spaces into one: the name keeps them, so it shows as it is.
    auto *oldNameLabel = new QLabel(tr("Vecchio nome: <i>\"")
                                    + QStringLiteral("<span style=\"white-space:pre\">")
                                    + example.name().toHtmlEscaped()
                                    + QStringLiteral("</span>\"</i>"));
    oldNameLabel->setTextFormat(Qt::RichText);
    mainLayout->addWidget(oldNameLabel);
    mainLayout->addWidget(new QLabel(tr("Inserisci un nuovo nome:")));
    nameEdit = new QLineEdit(example.name());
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

void NewName::closeEvent(QCloseEvent *)
{
    done(Finished);
}

void NewName::on_cancelButton_clicked()
{
    done(Finished);
}

// Refills `files`, from the directory by the example's pattern or from the given paths. Returns
// the paths left out because they lie outside the directory, where their names mean other files.
QStringList NewName::collectFiles(const QStringList *paths)
{
    if (!paths) {
        files = collectByPattern(directory.path(), example);
        return {};
    }
    PathCollection picked = collectFromPaths(directory.path(), *paths);
    files = std::move(picked.files);
    return picked.outside;
}

void NewName::on_okButton_clicked()
{
    const std::optional<QStringList> newNames = buildNewNames(example, files, nameEdit->text());
    if (!newNames) {
        showFailure(nullptr, QObject::tr("Il programma ha incontrato dei problemi\n"
                                         "nella fase di indentificazione della procedura\n"
                                         "di rinominazione. Sorry!"));
        done(ProcedureFailed);
        return;
    }
    if (hasDuplicates(*newNames)) {
        qDebug() << "trovati duplicati";
        for (const QString &newName : *newNames)
            qDebug() << newName;
        qDebug() << "";
        showFailure(this, tr("Il programma non è stato in grado di capire\n"
                             "come rinominare correttamente i files. Sorry!"));
        done(Finished);
        return;
    }

    Preview preview(files, *newNames, this);
    preview.setWindowIcon(moltavoIcon());
    hide();
    switch (preview.exec()) {
    case Preview::Rename:
        if (renameAll(*newNames)) {
            QMessageBox confirmation;
            confirmation.setWindowIcon(moltavoIcon());
            confirmation.setText(tr("I files sono stati rinominati come indicato."));
            confirmation.exec();
        }
        done(Finished);
        break;
    case Preview::SelectManually:
        selectManually();
        break;
    default:
        break;
    }
}

void NewName::selectManually()
{
    QFileDialog selection(nullptr, QString(), directory.path());
    selection.setFileMode(QFileDialog::ExistingFiles);
    selection.setViewMode(QFileDialog::Detail);
    selection.setWindowIcon(moltavoIcon());
    if (selection.exec() == QDialog::Rejected) {
        done(SelectionAbandoned);
        return;
    }
    const QStringList picked = selection.selectedFiles();
    const QStringList outside = collectFiles(&picked);
    if (!outside.isEmpty()) {
        showFailure(this, tr("Questi file non sono nella cartella del file d'esempio,\n"
                             "quindi nessun file è stato rinominato:\n%1\nSorry!")
                              .arg(outside.join(u'\n')));
        done(Finished);
        return;
    }
    example = TokenizedName(QFileInfo(directory.absoluteFilePath(example.name())));
    on_okButton_clicked();
}

bool NewName::renameAll(const QStringList &newNames)
{
    const OpenDirectory openDirectory(directory.path());
    const QStringList oldNames = namesOf(files);
    const BatchRenameResult result = renameInOrder(openDirectory, oldNames, newNames);
    if (result.succeeded())
        return true;
    showFailure(this, tr("Uno o più nomi non sono stati ritenuti validi, quindi\n"
                         "l'operazione di rinominazione dei file è stata annullata.\n"
                         "Sorry!"));
    const QStringList kept = undoRenames(openDirectory, oldNames, newNames, result.renamed);
    if (!kept.isEmpty()) {
        showFailure(this, tr("Non è stato possibile ridare il vecchio nome a questi file,\n"
                             "che hanno tenuto quello nuovo:\n%1\nSorry!")
                              .arg(kept.join(u'\n')));
    }
    return false;
}
