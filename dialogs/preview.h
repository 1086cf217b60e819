// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"

#include <QDialog>

#include <functional>

class QBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class NamePairsModel;

// Shows old and new names side by side and asks what to do with them.
class Preview : public QDialog
{
    Q_OBJECT

public:
    enum Result { Cancel = 0, Rename = 1, SelectManually = 2 };

    // The lists must outlive the dialog.
    Preview(const NameList &oldNames, const NameList &newNames, QWidget *parent = nullptr);

    // The line above the lists: how many files, found how, and which were left out.
    void setCountLine(const QString &line);
    // Ok stays disabled, and says why, when renaming would change nothing.
    void disableRenaming(const QString &why);
    // What Ok does while the preview stays on screen: true when the dialog is then over,
    // false when it stays (the renaming was stopped, and the folder is as it was).
    void setRenaming(std::function<bool()> rename);
    // What was learned from the example, above the lists: why these files and these names.
    void showReading(const QString &shapeAndRule);

private slots:
    void on_okButton_clicked();
    void on_manualButton_clicked();
    void on_cancelButton_clicked();
    void rememberSize();

private:
    QListView *namesView(int column);
    QBoxLayout *labelled(QLabel *label, QListView *view);
    QSize defaultSize() const;
    QSize initialSize() const;

    NamePairsModel *names;
    QLabel *countLabel;
    QLabel *readingLabel = nullptr;
    QBoxLayout *listsLayout;
    QBoxLayout *buttonsLayout;
    QPushButton *okButton;
    QPushButton *manualButton;
    QPushButton *cancelButton;
    QListView *oldNamesView;
    QListView *newNamesView;
    QSize shownSize;
    std::function<bool()> renaming;
};
