#pragma once

#include "tokenizedname.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QBoxLayout;
class QListView;
class QPushButton;

// Shows old and new names side by side and asks what to do with them.
class Preview : public QDialog
{
    Q_OBJECT

public:
    enum Result { Cancel = 0, Rename = 1, SelectManually = 2 };

    Preview(const QList<TokenizedName> &files, const QStringList &newNames,
            QWidget *parent = nullptr);

private slots:
    void on_okButton_clicked();
    void on_manualButton_clicked();
    void on_cancelButton_clicked();

private:
    QBoxLayout *listsLayout;
    QBoxLayout *buttonsLayout;
    QPushButton *okButton;
    QPushButton *manualButton;
    QPushButton *cancelButton;
    QStringList oldNames;
    QListView *oldNamesView;
    QListView *newNamesView;
};
