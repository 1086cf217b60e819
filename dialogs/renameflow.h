// SPDX-License-Identifier: MIT
#pragma once

#include "reading.h"

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class FileSet;
class NewName;
class Preview;
class QWidget;

// The steps of renaming by example, one after another in one loop: read the files of the
// example's shape, ask the new name, plan, preview, rename, report. A refusal or a failure is
// told in its box and leads back to the name window, with the typed text selected, or to the
// preview where the user was; only a renaming that cannot be learned on hand-picked files
// ends the program.
class RenameFlow
{
    Q_DECLARE_TR_FUNCTIONS(RenameFlow)

public:
    enum class End { Finished, LearningFailed };

    // `handPicked`: the files to rename instead of those of the example's shape, if any.
    explicit RenameFlow(const QString &examplePath, const QStringList &handPicked = {});
    ~RenameFlow();
    RenameFlow(const RenameFlow &) = delete;
    RenameFlow &operator=(const RenameFlow &) = delete;

    End run();

private:
    struct Planned;
    enum class Step { AskName, ShowPreview, ChooseFiles, Quit, LearningFailed };

    Step collect();
    Step askName();
    bool takeName(const QString &name);
    Step showPreview();
    bool rename();
    Step chooseFiles();
    bool offerUndo(qsizetype renamed);
    bool undo(QWidget *shown);
    std::unique_ptr<Planned> plan(QWidget *shown, std::shared_ptr<const FileSet> files);
    void showPreviewOf(std::unique_ptr<Planned> plan);
    void showChecks();
    void correct(int row, const QString &newName);
    void showPlanned(std::unique_ptr<Planned> made);
    int rowOf(const QString &oldName, int likely) const;
    QList<RenameExample> examples() const;
    QSet<QString> correctedNames() const;
    QString countLine() const;
    QString whyNotRenaming() const;

    QString examplePath;
    QStringList handPicked;
    std::shared_ptr<const FileSet> files;
    std::unique_ptr<NewName> nameWindow;
    QString typedName;
    // The new names the user corrected in the preview: examples beside the typed name.
    QList<RenameExample> corrections;
    // Where the flow goes once the window that took the user's choice closes.
    Step next = Step::AskName;
    std::unique_ptr<Planned> planned;
    std::unique_ptr<Preview> preview;
};
