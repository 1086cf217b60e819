// SPDX-License-Identifier: MIT
#pragma once

#include "fileset.h"

#include <QDialog>
#include <QFileInfo>
#include <QString>

class QBoxLayout;
class QCloseEvent;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class RenamePlan;
struct PlanVerdict;
struct RenameOutcome;

// The main window: shows the example's name, takes its new name and renames every file of
// the same shape the same way.
class NewName : public QDialog
{
    Q_OBJECT

public:
    // How a run of the dialog ends. ShowAgain leaves the decision to a new run.
    enum Result { ShowAgain = 0, Finished = 1, SelectionAbandoned = 2, ProcedureFailed = 3 };

    // Collects the files of the example's shape first, saying so when that takes long.
    explicit NewName(const QFileInfo &exampleFile, QWidget *parent = nullptr);

public slots:
    // Ends at once as Finished when the user cancelled the collection.
    int exec() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    static QString renameFailedText();
    QLabel *createOldNameLabel(const QString &name);
    QLineEdit *createNameEdit(const QString &name);
    int roomForContents() const;
    void refuse(const PlanVerdict &verdict);
    void showPreview(const RenamePlan &plan);
    void reportFailure(const RenameOutcome &outcome);
    void selectManually();
    void preselectFiles(QFileDialog &selection) const;
    static FileSet collect(const QString &examplePath, bool &cancelled);

    QString examplePath;
    bool collectionCancelled = false;
    FileSet files;
    QLineEdit *nameEdit;
    QBoxLayout *buttonsLayout;
    QPushButton *okButton;
    QPushButton *cancelButton;
};
