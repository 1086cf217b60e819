#pragma once

#include "tokenizedname.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringList>

class QBoxLayout;
class QCloseEvent;
class QLineEdit;
class QPushButton;

// The main window: shows the example's name, takes its new name and renames every file of
// the same shape the same way.
class NewName : public QDialog
{
    Q_OBJECT

public:
    // How a run of the dialog ends. ShowAgain leaves the decision to a new run.
    enum Result { ShowAgain = 0, Finished = 1, SelectionAbandoned = 2, ProcedureFailed = 3 };

    explicit NewName(const QFileInfo &exampleFile, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    QStringList collectFiles(const QStringList *paths = nullptr);
    bool renameAll(const QStringList &newNames);
    void selectManually();

    TokenizedName example;
    QDir directory;
    QList<TokenizedName> files;
    QLineEdit *nameEdit;
    QBoxLayout *buttonsLayout;
    QPushButton *okButton;
    QPushButton *cancelButton;
};
