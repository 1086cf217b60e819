// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"
#include "rowchecks.h"

#include <QDialog>
#include <QSet>

#include <functional>
#include <memory>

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

    // The lists must outlive the dialog, and so must the checks of its rows when given.
    Preview(const NameList &oldNames, const NameList &newNames, QWidget *parent = nullptr);
    Preview(const NameList &oldNames, const NameList &newNames, RowChecks &checks,
            QWidget *parent = nullptr);
    ~Preview() override;

    // Which rows the user left to be renamed, and what stands in the way of each.
    const RowChecks &checks() const;

    // The line above the lists: how many files, found how, and which were left out.
    void setCountLine(const QString &line);
    // Ok is enabled when `whyNot` is empty; else it is disabled, and says why.
    void allowRenaming(const QString &whyNot);
    // What Ok does while the preview stays on screen: true when the dialog is then over,
    // false when it stays (the renaming was stopped, and the folder is as it was).
    void setRenaming(std::function<bool()> rename);
    // What was learned from the example, above the lists: why these files and these names.
    void showReading(const QString &shapeAndRule);
    // The lists of a new plan of the same files, the view kept where the user was, and the
    // files whose new names the user corrected.
    void showNames(const NameList &oldNames, const NameList &newNames, RowChecks &checks,
                   const QSet<QString> &corrected);
    // Keeps the rows on screen as they are, and no more, until the next `showNames`: the
    // lists and checks behind them may go meanwhile. The rows take no input until then.
    void holdShownRows();
    // The files whose new names the user corrected, by old name.
    void markCorrected(const QSet<QString> &oldNames);
    // A correction that could not be taken stays in its row, which says so.
    void refuseCorrection(int row, const QString &typed);

signals:
    // A row was left out or taken back in.
    void checksChanged();
    // The user corrected the new name of a row, which asks for a plan with that example.
    void correctionAsked(int row, const QString &newName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_okButton_clicked();
    void on_manualButton_clicked();
    void on_cancelButton_clicked();
    void on_checkAllButton_clicked();
    void on_uncheckAllButton_clicked();
    void rememberSize();

private:
    void build();
    QListView *namesView(int column);
    QBoxLayout *labelled(QLabel *label, QListView *view);
    QSize defaultSize() const;
    QSize initialSize() const;
    void showCountLine();

    std::unique_ptr<RowChecks> ownChecks;
    NamePairsModel *names;
    QLabel *countLabel;
    QString countLine;
    QString whyNotRenaming;
    QLabel *readingLabel = nullptr;
    QBoxLayout *listsLayout;
    QBoxLayout *buttonsLayout;
    QPushButton *okButton;
    QPushButton *manualButton;
    QPushButton *cancelButton;
    QPushButton *checkAllButton;
    QPushButton *uncheckAllButton;
    QListView *oldNamesView;
    QListView *newNamesView;
    QSize shownSize;
    std::function<bool()> renaming;
};
