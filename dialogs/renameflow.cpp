// SPDX-License-Identifier: MIT
#include "renameflow.h"

#include "backgroundwork.h"
#include "failurebox.h"
#include "fileset.h"
#include "messagebox.h"
#include "newname.h"
#include "preview.h"
#include "readingtext.h"
#include "renameoutcome.h"
#include "renameplan.h"
#include "rowchecks.h"
#include "undoplan.h"
#include "usermessage.h"

#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <atomic>
#include <optional>

// A plan with the files it was made for, and which of them the user leaves to be renamed: the
// plan reads the files, the preview shows its lists and changes the checks.
struct RenameFlow::Planned
{
    Planned(std::shared_ptr<const FileSet> fileSet, const QList<RenameExample> &examples,
            const WorkProgress *progress)
        : files(std::move(fileSet)), plan(*files, examples, progress)
    {
        using Problem = PlanVerdict::Problem;
        switch (plan.verdict().problem) {
        case Problem::None:
        case Problem::DuplicateNames:
        case Problem::NameHeldOutside:
        case Problem::VolumeRefusesName:
            checks.emplace(plan);
            break;
        case Problem::ProcedureDoesNotFit:
            // Hand-picked files that the renaming does not fit are rows to leave out.
            if (plan.files().isHandPicked())
                checks.emplace(plan);
            break;
        default:
            break;
        }
    }

    // Whether the preview shows what stands in the way, row by row, for the user to leave out
    // those files; else a box says it.
    bool showsInPreview() const { return checks && (plan.isReady() || !checks->canRename()); }

    std::shared_ptr<const FileSet> files;
    RenamePlan plan;
    std::optional<RowChecks> checks;
};

RenameFlow::RenameFlow(const QString &examplePath, const QStringList &handPicked)
    : examplePath(examplePath), handPicked(handPicked)
{
}

RenameFlow::~RenameFlow()
{
    // The preview shows the plan's lists.
    preview.reset();
}

RenameFlow::End RenameFlow::run()
{
    Step step = collect();
    while (step != Step::Quit && step != Step::LearningFailed) {
        switch (step) {
        case Step::AskName:
            step = askName();
            break;
        case Step::ShowPreview:
            step = showPreview();
            break;
        case Step::ChooseFiles:
            step = chooseFiles();
            break;
        case Step::Quit:
        case Step::LearningFailed:
            break;
        }
    }
    if (preview)
        preview->hide();
    if (nameWindow)
        nameWindow->hide();
    return step == Step::LearningFailed ? End::LearningFailed : End::Finished;
}

// The files of the example's shape, or those picked by hand; cancelling ends the program.
RenameFlow::Step RenameFlow::collect()
{
    std::optional<FileSet> found;
    if (handPicked.isEmpty()) {
        if (!BackgroundWork::run(nullptr, tr("Lettura dei file…"),
                                 [&](const WorkProgress &progress) {
                                     found = FileSet::byPattern(examplePath, &progress);
                                 }))
            return Step::Quit;
    } else {
        found = FileSet::fromPaths(examplePath, handPicked);
    }
    files = std::make_shared<const FileSet>(std::move(*found));
    nameWindow = std::make_unique<NewName>(files->example().name());
    nameWindow->setWindowIcon(moltavoIcon());
    return Step::AskName;
}

RenameFlow::Step RenameFlow::askName()
{
    next = Step::AskName;
    if (!nameWindow->askName([this](const QString &name) { return takeName(name); }))
        return Step::Quit;
    return next;
}

// Null when the user cancelled the planning. The window stays on screen meanwhile.
std::unique_ptr<RenameFlow::Planned> RenameFlow::plan(QWidget *shown,
                                                      std::shared_ptr<const FileSet> fileSet)
{
    std::unique_ptr<Planned> made;
    if (!BackgroundWork::run(shown, tr("Preparazione dei nuovi nomi…"),
                             [&](const WorkProgress &progress) {
                                 made = std::make_unique<Planned>(fileSet, examples(), &progress);
                             }))
        return nullptr;
    return made;
}

// Plans the renaming by the name given, the name window on screen; false when it stays there
// for the user to mend the name.
bool RenameFlow::takeName(const QString &name)
{
    typedName = name;
    corrections.clear();
    std::unique_ptr<Planned> made = plan(nameWindow.get(), files);
    if (!made)
        return false;
    const PlanVerdict &verdict = made->plan.verdict();
    if (verdict.problem == PlanVerdict::Problem::ProcedureDoesNotFit && !made->showsInPreview()) {
        showMessage(nullptr, describe(verdict));
        next = Step::LearningFailed;
        return true;
    }
    if (!made->showsInPreview()) {
        showMessage(nameWindow.get(), describe(verdict));
        return false;
    }
    showPreviewOf(std::move(made));
    next = Step::ShowPreview;
    return true;
}

void RenameFlow::showPreviewOf(std::unique_ptr<Planned> plan)
{
    preview.reset();
    planned = std::move(plan);
    preview = std::make_unique<Preview>(planned->plan.oldNames(), planned->plan.newNames(),
                                        *planned->checks, nameWindow.get());
    preview->setWindowIcon(moltavoIcon());
    preview->setRenaming([this] { return rename(); });
    preview->showReading(shapeLine(planned->plan.reading()) + u'\n' +
                         ruleLine(planned->plan.reading()));
    QObject::connect(preview.get(), &Preview::checksChanged, preview.get(),
                     [this] { showChecks(); });
    QObject::connect(preview.get(), &Preview::correctionAsked, preview.get(),
                     [this](int row, const QString &newName) { correct(row, newName); });
    preview->markCorrected(correctedNames());
    showChecks();
}

// The example with the typed name, then every correction.
QList<RenameExample> RenameFlow::examples() const
{
    return QList<RenameExample>{{files->example(), typedName}} + corrections;
}

QSet<QString> RenameFlow::correctedNames() const
{
    QSet<QString> names;
    for (const RenameExample &example : corrections)
        names.insert(example.old.name());
    return names;
}

// Plans again with the corrected row as one more example, the preview on screen. The new plan
// keeps the files the user left out; a correction that no reading takes stays in its row.
// Meanwhile the preview holds the rows on screen and the shown plan lets its new names go, so
// that a million of them are not held twice; the shown plan is made again if the new one is
// refused or cancelled.
void RenameFlow::correct(int row, const QString &newName)
{
    const QString oldName = planned->plan.oldNames().at(row).toString();
    const QList<RenameExample> before = corrections;
    corrections.removeIf(
        [&](const RenameExample &example) { return example.old.name() == oldName; });
    corrections.append({TokenizedName(oldName), newName});
    preview->holdShownRows();
    planned->plan.releaseNewNames();
    std::unique_ptr<Planned> made = plan(preview.get(), files);
    if (made && made->showsInPreview()) {
        showPlanned(std::move(made));
        return;
    }
    const bool refused = made != nullptr;
    made.reset();
    corrections = before;
    made = plan(preview.get(), files);
    if (!made || !made->showsInPreview()) {
        // Cancelled twice, or the folder changed meanwhile: the name is asked again.
        preview->reject();
        return;
    }
    showPlanned(std::move(made));
    if (const int shownRow = rowOf(oldName, row); refused && shownRow >= 0)
        preview->refuseCorrection(shownRow, newName);
}

// Shows a new plan of the same files in the preview, with the files left out still out.
void RenameFlow::showPlanned(std::unique_ptr<Planned> made)
{
    made->checks->leaveOutAsIn(planned->plan.oldNames(), *planned->checks);
    preview->showNames(made->plan.oldNames(), made->plan.newNames(), *made->checks,
                       correctedNames());
    planned = std::move(made);
    preview->showReading(shapeLine(planned->plan.reading()) + u'\n' +
                         ruleLine(planned->plan.reading()));
    showChecks();
}

// The row of the file in the plan shown, looked for first where it most likely is; -1 if the
// file is gone.
int RenameFlow::rowOf(const QString &oldName, int likely) const
{
    const NameList &names = planned->plan.oldNames();
    if (likely < names.size() && names.at(likely) == oldName)
        return likely;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i) == oldName)
            return int(i);
    }
    return -1;
}

// What the checks of the rows leave to rename, and whether it can be renamed.
void RenameFlow::showChecks()
{
    preview->setCountLine(countLine());
    preview->allowRenaming(whyNotRenaming());
}

QString RenameFlow::whyNotRenaming() const
{
    const RowChecks &checks = *planned->checks;
    if (checks.checkedCount() == 0)
        return tr("Nessun file è scelto per la rinomina.");
    if (!checks.canRename() && checks.changesNames())
        return tr("I file segnati non si possono rinominare così: escludili per rinominare gli "
                  "altri.");
    if (!checks.canRename())
        return nothingChangesMessage().headline;
    return {};
}

// How many files, found how, how many of them the user left to rename, what was left out and
// why, and what stands in the way of the files to rename.
QString RenameFlow::countLine() const
{
    const FileSet &set = planned->plan.files();
    const RowChecks &checks = *planned->checks;
    const qsizetype count = planned->plan.oldNames().size();
    const bool allChecked = checks.checkedCount() == count;
    QStringList problems;
    for (int bit = 0; bit < RowChecks::problemKinds; ++bit) {
        const auto problem = RowChecks::Problem(1 << bit);
        if (checks.checkedWith(problem) > 0)
            problems << rowProblemCount(problem, checks.checkedWith(problem));
    }
    const QString problemLine = problems.isEmpty() ? QString() : u'\n' + problems.join(u"; ");
    if (set.isHandPicked()) {
        if (allChecked)
            return tr("%Ln file scelti", nullptr, int(count)) + problemLine;
        return tr("%1 di %Ln file scelti", nullptr, int(count)).arg(checks.checkedCount()) +
               problemLine;
    }
    QString line =
        allChecked ? tr("%Ln file come «%1»", nullptr, int(count)).arg(set.example().namePattern())
                   : tr("%1 di %Ln file come «%2»", nullptr, int(count))
                         .arg(checks.checkedCount())
                         .arg(set.example().namePattern());
    QStringList excluded;
    if (set.notWritable() > 0)
        excluded << tr("%Ln esclusi: sola lettura", nullptr, int(set.notWritable()));
    if (set.notOwned() > 0)
        excluded << tr("%Ln esclusi: di altri utenti", nullptr, int(set.notOwned()));
    if (set.undecodable() > 0)
        excluded << tr("%Ln esclusi: nome non leggibile", nullptr, int(set.undecodable()));
    for (const QString &part : excluded)
        line += QStringLiteral("; ") + part;
    return line + problemLine;
}

RenameFlow::Step RenameFlow::showPreview()
{
    nameWindow->hide();
    next = Step::AskName;
    switch (preview->exec()) {
    case Preview::Rename:
        return next;
    case Preview::SelectManually:
        return Step::ChooseFiles;
    default:
        return Step::AskName;
    }
}

// Renames behind the preview, which stays on screen; false when the user stopped the batch
// and the folder is as the preview shows it, so that the preview stays.
bool RenameFlow::rename()
{
    std::optional<RenameOutcome> outcome;
    BackgroundWork::run(
        preview.get(), tr("Rinomina dei file…"),
        [&](const WorkProgress &progress) {
            const qint64 total = planned->checks->checkedCount();
            outcome = carryOut(
                planned->plan, *planned->checks,
                [&](qsizetype renamed) { progress.report(renamed, total); }, &progress);
        },
        BackgroundWork::Kind::Renaming);
    if (outcome->succeeded) {
        // Said, and offered to be taken back, before the preview goes: a window stays on
        // screen all the while.
        next = offerUndo(planned->checks->checkedCount()) ? Step::AskName : Step::Quit;
        return true;
    }
    showMessage(preview.get(), describe(*outcome));
    next = Step::AskName;
    return outcome->failure != RenameOutcome::Failure::Cancelled || !outcome->kept.isEmpty();
}

// Says that the batch is done and offers to take it back; true when it was taken back, so that
// the user may try another name on the same files.
bool RenameFlow::offerUndo(qsizetype renamed)
{
    QMessageBox box;
    fillBox(box, renamedMessage(renamed));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    auto *undoButton = new QPushButton(tr("&Annulla la rinomina"));
    box.addButton(undoButton, QMessageBox::ResetRole);
    // The batch is taken back with the box on screen, which stays when that cannot be done.
    QObject::disconnect(undoButton, &QPushButton::clicked, nullptr, nullptr);
    bool undone = false;
    QObject::connect(undoButton, &QPushButton::clicked, &box, [&] {
        undone = undo(&box);
        if (undone)
            box.done(QMessageBox::Ok);
    });
    box.exec();
    if (undone)
        showMessage(nullptr, undoneMessage(renamed));
    return undone;
}

// Takes the batch back as moltavo-cli --undo does; false, having said why, when it could not.
bool RenameFlow::undo(QWidget *shown)
{
    const QString directory = planned->files->directory();
    std::optional<UndoPlan> undoPlan;
    std::optional<RenameOutcome> outcome;
    BackgroundWork::run(
        shown, tr("Annullamento della rinomina…"),
        [&](const WorkProgress &progress) {
            undoPlan.emplace(directory);
            if (!undoPlan->isReady())
                return;
            const qint64 total = undoPlan->oldNames().size();
            outcome =
                carryOut(*undoPlan, [&](qsizetype renamed) { progress.report(renamed, total); });
        },
        BackgroundWork::Kind::Recovering);
    if (!undoPlan->isReady()) {
        showMessage(shown, describe(*undoPlan));
        return false;
    }
    if (!outcome->succeeded) {
        showMessage(shown, describe(*outcome));
        return false;
    }
    return true;
}

// Hand-picked files join those of the preview once they make a plan together, the files left
// out staying out; until then the preview stays as it was.
RenameFlow::Step RenameFlow::chooseFiles()
{
    // Nothing is selected at first: the user picks only the files to add.
    QFileDialog selection(nullptr, tr("Scegli i file da aggiungere"), files->directory());
    selection.setFileMode(QFileDialog::ExistingFiles);
    selection.setViewMode(QFileDialog::Detail);
    selection.setWindowIcon(moltavoIcon());
    if (selection.exec() == QDialog::Rejected)
        return Step::ShowPreview;

    std::shared_ptr<const FileSet> picked;
    const QStringList paths = selection.selectedFiles();
    if (!BackgroundWork::run(preview.get(), tr("Lettura dei file…"), [&](const WorkProgress &) {
            picked = std::make_shared<const FileSet>(planned->plan.files().withAdded(paths));
        }))
        return Step::ShowPreview;
    std::unique_ptr<Planned> made = plan(preview.get(), picked);
    if (!made)
        return Step::ShowPreview;
    const PlanVerdict &verdict = made->plan.verdict();
    if (verdict.problem == PlanVerdict::Problem::ProcedureDoesNotFit && !made->showsInPreview()) {
        preview->hide();
        showMessage(nullptr, describe(verdict));
        return Step::LearningFailed;
    }
    if (!made->showsInPreview()) {
        showMessage(preview.get(), describe(verdict));
        return Step::ShowPreview;
    }
    files = std::move(picked);
    made->checks->leaveOutAsIn(planned->plan.oldNames(), *planned->checks);
    showPreviewOf(std::move(made));
    return Step::ShowPreview;
}
