// SPDX-License-Identifier: MIT
#include "renameoutcome.h"
#include "renameplan.h"
#include "undoplan.h"

#include "dirsnapshot.h"
#include "renamefaults.h"
#include "testfiles.h"
#include "testfolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <cerrno>

namespace {

using Problem = PlanVerdict::Problem;

// For verdicts about one file and the name it would get. The fields not set here keep their
// defaults.
PlanVerdict pairVerdict(Problem problem, const QString &oldName, const QString &newName)
{
    PlanVerdict verdict{problem};
    verdict.oldName = oldName;
    verdict.newName = newName;
    return verdict;
}

// The folder's files, and beside the folder a file that no plan may touch.
bool withFileOutside(const TestFolder &folder)
{
    // The order matters: the file can be written only once its directory exists, and a failure at
    // any step makes the whole result false.
    return folder.isValid() && QDir(folder.parentPath()).mkdir("outside") &&
           writeFile(QFile::encodeName(folder.parentPath() + "/outside/kept.txt"), "kept");
}

} // namespace

// Runs rename plans against real folders. A test fills a TestFolder, builds a FileSet from it by
// pattern or by a list of paths, and lets RenamePlan judge the typed name. A ready plan goes to
// carryOut and the folder is compared with the expected state; a refused or failed one must leave
// the folder and its surroundings as the snapshot found them. RenameFaults counts the rename calls
// and makes a chosen one fail. XDG_STATE_HOME has to be set before the program starts.
class TestRenamePlan : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void carriesOutWhatThePlanShows_data();
    void carriesOutWhatThePlanShows();
    void refusesBeforeTouchingAFile_data();
    void refusesBeforeTouchingAFile();
    void failureAfterATemporaryStepLeavesTheFolderAsItWas_data();
    void failureAfterATemporaryStepLeavesTheFolderAsItWas();
    void cancelledPlanIsNeverReady();
    void folderTheUserMayNotChangeIsRefused();
};

// Each test starts without journals: a folder of an earlier test may come back at the same
// place on the disk, and its last batch with it.
void TestRenamePlan::init()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // With an empty value the path below would start at the root of the file system, and the
    // recursive removal would go there.
    QVERIFY(!state.isEmpty());
    // removeRecursively also returns true when the folder does not exist, so the first test passes
    // here as well.
    QVERIFY(QDir(state + QStringLiteral("/moltavo")).removeRecursively());
}

// Qt Test calls this after each data row, even a failed one, so a fault armed in one row cannot
// hit the renames of the next.
void TestRenamePlan::cleanup()
{
    RenameFaults::disarm();
}

// In an expected line the left side is a name after the run and the right side is the name that
// file started with. An empty picked list means that the batch is chosen by the pattern of the
// example.
void TestRenamePlan::carriesOutWhatThePlanShows_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QStringList>("after");

    // Patterns ignore case, so IMG_0014.jpg belongs to the batch though it already has the wanted
    // form. Keeping its own name must not count as a clash.
    QTest::newRow("unchanged-among-changed")
        << QStringList{"img_0012.jpg", "img_0013.jpg", "IMG_0014.jpg"} << "img_0012.jpg"
        << "IMG_0012.jpg" << QStringList()
        << QStringList{"IMG_0012.jpg = img_0012.jpg", "IMG_0013.jpg = img_0013.jpg",
                       "IMG_0014.jpg = IMG_0014.jpg"};
    QTest::newRow("all-unchanged")
        << QStringList{"IMG_0012.jpg", "IMG_0013.jpg"} << "IMG_0012.jpg"
        << "IMG_0012.jpg" << QStringList()
        << QStringList{"IMG_0012.jpg = IMG_0012.jpg", "IMG_0013.jpg = IMG_0013.jpg"};
    // The typed name swaps the first two numbers. 05-07 and 07-05 trade names, 12-08 becomes
    // 08-12, and 03-03 maps to itself.
    QTest::newRow("day-month-swap-beside-unchanged")
        << QStringList{"05-07-2011.jpg", "07-05-2011.jpg", "03-03-2011.jpg", "12-08-2011.jpg"}
        << "05-07-2011.jpg"
        << "07-05-2011.jpg" << QStringList()
        << QStringList{"03-03-2011.jpg = 03-03-2011.jpg", "05-07-2011.jpg = 07-05-2011.jpg",
                       "07-05-2011.jpg = 05-07-2011.jpg", "08-12-2011.jpg = 12-08-2011.jpg"};
    // The typed name moves each number one place to the left, so 1_2_3 becomes 2_3_1, 2_3_1
    // becomes 3_1_2 and 3_1_2 becomes 1_2_3. All three targets are taken, so no file can move
    // until one steps aside to a temporary name.
    QTest::newRow("rotation-of-three")
        << QStringList{"x_1_2_3.txt", "x_2_3_1.txt", "x_3_1_2.txt"} << "x_1_2_3.txt"
        << "x_2_3_1.txt" << QStringList()
        << QStringList{"x_1_2_3.txt = x_3_1_2.txt", "x_2_3_1.txt = x_1_2_3.txt",
                       "x_3_1_2.txt = x_2_3_1.txt"};
    // x_1_2_3 would take x_2_3_1's name before x_2_3_1 has given it up, in list order.
    QTest::newRow("chain-in-unlucky-order")
        << QStringList{"x_1_2_3.txt", "x_2_3_1.txt"} << "x_1_2_3.txt"
        << "x_2_3_1.txt" << QStringList()
        << QStringList{"x_2_3_1.txt = x_1_2_3.txt", "x_3_1_2.txt = x_2_3_1.txt"};
    // Hand-picked, in the order given: a name that a file of the batch holds is free by its
    // turn, the first file's as well as the others'.
    QTest::newRow("hand-picked-first-file-gives-up-its-name")
        << QStringList{"x_1_2_3.txt", "x_2_3_1.txt"} << "x_1_2_3.txt"
        << "x_2_3_1.txt" << QStringList{"x_2_3_1.txt", "x_1_2_3.txt"}
        << QStringList{"x_2_3_1.txt = x_1_2_3.txt", "x_3_1_2.txt = x_2_3_1.txt"};
    QTest::newRow("hand-picked-swap-beside-unchanged")
        << QStringList{"05-07-2011.jpg", "07-05-2011.jpg", "03-03-2011.jpg"} << "05-07-2011.jpg"
        << "07-05-2011.jpg" << QStringList{"05-07-2011.jpg", "07-05-2011.jpg"}
        << QStringList{"03-03-2011.jpg = 03-03-2011.jpg", "05-07-2011.jpg = 07-05-2011.jpg",
                       "07-05-2011.jpg = 05-07-2011.jpg"};
}

void TestRenamePlan::carriesOutWhatThePlanShows()
{
    QFETCH(QStringList, files);
    QFETCH(QString, example);
    QFETCH(QString, typed);
    QFETCH(QStringList, picked);
    QFETCH(QStringList, after);
    TestFolder folder(files);
    QVERIFY(withFileOutside(folder));
    // Taken before the plan is made, so that a change made by either planning or renaming would
    // show.
    const QStringList outside = snapshot(folder.parentPath() + "/outside");
    QStringList paths;
    for (const QString &name : picked)
        paths.append(folder.filePath(name));

    const FileSet fileSet = picked.isEmpty() ? FileSet::byPattern(folder.filePath(example))
                                             : FileSet::fromPaths(folder.filePath(example), paths);
    const RenamePlan plan(fileSet, typed);
    // A default verdict means that no problem was found. Checking it first keeps a refused plan
    // from reaching carryOut.
    QCOMPARE(plan.verdict(), PlanVerdict{});
    const RenameOutcome outcome = carryOut(plan);

    QVERIFY(outcome.succeeded);
    QCOMPARE(folder.state(), after);
    // A batch that changes no name is neither run nor recorded: there is nothing to take back.
    const bool changes = QTest::currentDataTag() != QByteArray("all-unchanged");
    QCOMPARE(plan.changesNames(), changes);
    // UndoPlan gets only the folder's path, not the plan or its outcome, so what it knows of the
    // batch must come from what the run left on disk.
    QCOMPARE(UndoPlan(folder.path()).isReady(), changes);
    QCOMPARE(snapshot(folder.parentPath() + "/outside"), outside);
}

// Rows list the example first, because the test takes files.first() as the example.
void TestRenamePlan::refusesBeforeTouchingAFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<PlanVerdict>("verdict");

    const QStringList photos{"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"};
    // "Holiday 0014.jpg" does not match "IMG_*.jpg", so it is not part of the batch and will not
    // give up its name. The verdict points to the third photo, whose new name would land on it.
    QTest::newRow("name-held-outside-the-batch")
        << photos + QStringList{"Holiday 0014.jpg"} << "Holiday 0012.jpg" << QStringList()
        << pairVerdict(Problem::NameHeldOutside, "IMG_0014.jpg", "Holiday 0014.jpg");
    // The file in the way is hidden, so the check for held names has to look at hidden entries
    // too, even though such files are not picked for renaming.
    QTest::newRow("name-held-by-a-hidden-file")
        << photos + QStringList{".x_0013.jpg"} << ".x_0012.jpg" << QStringList()
        << pairVerdict(Problem::NameHeldOutside, "IMG_0013.jpg", ".x_0013.jpg");
    QTest::newRow("name-held-outside-hand-picked")
        << photos + QStringList{"Holiday 0013.jpg"} << "Holiday 0012.jpg"
        << QStringList{"IMG_0012.jpg", "IMG_0013.jpg"}
        << pairVerdict(Problem::NameHeldOutside, "IMG_0013.jpg", "Holiday 0013.jpg");
    // The folder lists its entries in an order of its own: the file that holds the name is
    // seen wherever it comes among hundreds of others.
    QStringList others;
    for (int i = 0; i < 600; ++i)
        others << QStringLiteral("notes %1.txt").arg(i, 3, 10, QLatin1Char('0'));
    QTest::newRow("name-held-outside-made-before-hundreds")
        << photos + QStringList{"Holiday 0013.jpg"} + others << "Holiday 0012.jpg" << QStringList()
        << pairVerdict(Problem::NameHeldOutside, "IMG_0013.jpg", "Holiday 0013.jpg");
    QTest::newRow("name-held-outside-made-after-hundreds")
        << photos + others + QStringList{"Holiday 0013.jpg"} << "Holiday 0012.jpg" << QStringList()
        << pairVerdict(Problem::NameHeldOutside, "IMG_0013.jpg", "Holiday 0013.jpg");
    // A slash would turn the new name into a path to another directory.
    QTest::newRow("not-a-plain-file-name")
        << photos << "a/b_0012.jpg" << QStringList()
        << pairVerdict(Problem::NotPlainFileName, "IMG_0012.jpg", "a/b_0012.jpg");
    // "_" learned from a_1 is its separator, which for x..2 is "..": the last name only.
    QTest::newRow("last-name-not-plain")
        << QStringList{"a_1", "x..2"} << "_" << QStringList{"a_1", "x..2"}
        << pairVerdict(Problem::NotPlainFileName, "x..2", "..");
    // The typed name has no number to tell the files apart, so all three photos would get it. The
    // verdict lists the shared name once and no old names.
    QTest::newRow("duplicates") << photos << "Holiday.jpg" << QStringList()
                                << PlanVerdict{Problem::DuplicateNames, {"Holiday.jpg"}};
    // The second path climbs out of the folder. A row cannot know where the temporary folder will
    // be, so the expected name is relative here and completed in the test.
    QTest::newRow("picked-from-elsewhere")
        << photos << "Holiday 0012.jpg" << QStringList{"IMG_0012.jpg", "../outside/kept.txt"}
        << PlanVerdict{Problem::OutsideDirectory, {"../outside/kept.txt"}};
    QTest::newRow("empty-name") << photos << "" << QStringList() << PlanVerdict{Problem::EmptyName};
    // The only file is hidden and so left out, which leaves an empty batch. The verdict carries
    // the reason along with the name.
    QTest::newRow("hidden-example")
        << QStringList{".IMG_0012.jpg"} << "x" << QStringList()
        << PlanVerdict{Problem::NothingToRename, {".IMG_0012.jpg"}, Exclusion::Hidden};
}

void TestRenamePlan::refusesBeforeTouchingAFile()
{
    QFETCH(QStringList, files);
    QFETCH(QString, typed);
    QFETCH(QStringList, picked);
    QFETCH(PlanVerdict, verdict);
    TestFolder folder(files);
    QVERIFY(withFileOutside(folder));
    // The parent is recorded, not just the folder, so one snapshot covers the batch and the file
    // outside.
    const QStringList before = snapshot(folder.parentPath());
    QStringList paths;
    for (const QString &name : picked)
        paths.append(folder.filePath(name));

    const QString example = folder.filePath(files.first());
    const FileSet fileSet =
        picked.isEmpty() ? FileSet::byPattern(example) : FileSet::fromPaths(example, paths);
    const RenamePlan plan(fileSet, typed);

    // Uses the same filePath call as the picked paths, so both strings keep the ".." in the same
    // form and compare equal.
    if (verdict.problem == Problem::OutsideDirectory)
        verdict.names = {folder.filePath(verdict.names.at(0))};
    QCOMPARE(plan.verdict(), verdict);
    // Equal snapshots alone would also pass if files were renamed and then put back. The count
    // shows that no rename was even tried.
    QCOMPARE(RenameFaults::calls(RenameFaults::Call::Renameat2), 0);
    QCOMPARE(snapshot(folder.parentPath()), before);
}

// The rotation takes four renames: one file steps aside, two move into the names set free, and the
// first comes back from its temporary name. Counted from zero, 1 is the first move after stepping
// aside and 3 is the return.
void TestRenamePlan::failureAfterATemporaryStepLeavesTheFolderAsItWas_data()
{
    QTest::addColumn<int>("failingRename");
    QTest::newRow("right-after-stepping-aside") << 1;
    QTest::newRow("coming-back-from-the-temporary-name") << 3;
}

void TestRenamePlan::failureAfterATemporaryStepLeavesTheFolderAsItWas()
{
    QFETCH(int, failingRename);
    TestFolder folder({"x_1_2_3.txt", "x_2_3_1.txt", "x_3_1_2.txt"});
    QVERIFY(withFileOutside(folder));
    const QStringList before = snapshot(folder.parentPath());
    const FileSet fileSet = FileSet::byPattern(folder.filePath("x_1_2_3.txt"));
    const RenamePlan plan(fileSet, "x_2_3_1.txt");
    QVERIFY(plan.isReady());
    // Armed only once the plan is ready, so the fault falls within carryOut. The renames that undo
    // the earlier steps come after the failing one and have to get through.
    RenameFaults::arm(RenameFaults::Call::Renameat2, failingRename, EIO);

    const RenameOutcome outcome = carryOut(plan);

    QVERIFY(!outcome.succeeded);
    // The report must agree with the disk: nothing is listed as kept, and the snapshot below shows
    // the old names back in place.
    QCOMPARE(outcome.kept, QStringList());
    QCOMPARE(snapshot(folder.parentPath()), before);
}

// A plan stopped by its caller says so, and gives nothing to carry out.
void TestRenamePlan::cancelledPlanIsNeverReady()
{
    TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg"});
    const FileSet fileSet = FileSet::byPattern(folder.filePath("IMG_0012.jpg"));
    WorkProgress progress;
    // Cancelling before the plan is built needs no second thread or timing, so the result is the
    // same on each run.
    progress.cancel();

    const RenamePlan plan(fileSet, "Holiday 0012.jpg", &progress);

    QVERIFY(!plan.isReady());
    // Just the problem is compared, so the verdict's other fields are left open.
    QCOMPARE(plan.verdict().problem, Problem::Cancelled);
}

// Said before any name is shown. Root may change any folder: the test runs as another user.
void TestRenamePlan::folderTheUserMayNotChangeIsRefused()
{
    if (::geteuid() == 0)
        QSKIP("root may change every folder; run as an ordinary user");
    TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg"});
    // Read and execute permission still let the folder be listed and its files reached. Renaming
    // changes the directory's entries, which needs write permission on the directory itself, not
    // on the files.
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Restores the permissions however the function ends, including the early return of a failed
    // check. Declared after the folder, it is destroyed first, so the folder is writable again
    // when its own cleanup has to delete the files.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    const FileSet fileSet = FileSet::byPattern(folder.filePath("IMG_0012.jpg"));

    const RenamePlan plan(fileSet, "Holiday 0012.jpg");

    // The names stay empty, since the refusal concerns the folder as a whole and not one of its
    // files.
    PlanVerdict refused{Problem::FolderNotWritable, {}, Exclusion::NotWritable};
    refused.directory = folder.path();
    QCOMPARE(plan.verdict(), refused);
}

QTEST_GUILESS_MAIN(TestRenamePlan)
#include "tst_renameplan.moc"
