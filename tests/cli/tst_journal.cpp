// SPDX-License-Identifier: MIT
#include "journalformat.h"
#include "testfolder.h"

#include <QDirIterator>
#include <QProcess>
#include <QtTest>

#include <memory>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one run of moltavo-cli left behind.
struct Run
{
    int exitCode = -1; // -1: did not finish, -2: crashed or killed
    QString out;
    QString err;
};

constexpr int timeout = 120000;

// A folder to rename in, and a state directory of its own beside it for the journals.
class Workspace
{
public:
    explicit Workspace(const QStringList &names = {}) : folder(names)
    {
        environment.insert(QStringLiteral("XDG_STATE_HOME"), stateHome());
        environment.remove(QStringLiteral("LD_PRELOAD"));
    }

    QString stateHome() const { return folder.parentPath() + QStringLiteral("/state"); }
    QString journalDirectory() const { return stateHome() + QStringLiteral("/moltavo"); }
    QStringList journals(const QString &pattern = QStringLiteral("*.journal")) const
    {
        QStringList paths;
        const QDir directory(journalDirectory());
        for (const QString &name : directory.entryList({pattern}, QDir::Files, QDir::Name))
            paths << directory.filePath(name);
        return paths;
    }

    // Starts the program in the folder with standard input closed, and leaves it running.
    std::unique_ptr<QProcess> start(const QStringList &arguments,
                                    const QList<QPair<QString, QString>> &faults = {}) const
    {
        QProcessEnvironment env = environment;
        if (!faults.isEmpty())
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(RENAME_FAULT));
        for (const auto &[variable, value] : faults)
            env.insert(variable, value);
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(QFileInfo(folder.path()).isDir() ? folder.path()
                                                                      : folder.parentPath());
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(MOLTAVO_CLI), arguments);
        if (process->waitForStarted(timeout))
            process->closeWriteChannel();
        return process;
    }

    // Runs the program in the folder with standard input closed.
    Run run(const QStringList &arguments, const QList<QPair<QString, QString>> &faults = {}) const
    {
        return finished(*start(arguments, faults));
    }

    static Run finished(QProcess &process)
    {
        Run run;
        if (process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart)
            return run;
        if (!process.waitForFinished(timeout)) {
            process.kill();
            process.waitForFinished();
        } else {
            run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        }
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    TestFolder folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// Whether the process has stopped itself (SIGSTOP), as the fault library does where asked.
bool waitUntilStopped(const QProcess &process)
{
    const QString stat = QStringLiteral("/proc/%1/stat").arg(process.processId());
    QDeadlineTimer deadline(timeout);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        QFile file(stat);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray line = file.readAll();
            const qsizetype end = line.lastIndexOf(") ");
            if (end > 0 && line.size() > end + 2 && line.at(end + 2) == 'T')
                return true;
        }
        QThread::msleep(10);
    }
    return false;
}

// Each file of a folder as "name = contents".
QStringList filesIn(const QString &path)
{
    QStringList files;
    const QDir directory(path);
    for (const QString &name : directory.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(directory.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files << name + QStringLiteral(" = ") + QString::fromUtf8(file.readAll());
    }
    return files;
}

// The renames a traced run asked for, each as its old and its new name.
QList<QStringList> tracedRenames(const QString &trace)
{
    QFile file(trace);
    QList<QStringList> renames;
    if (!file.open(QIODevice::ReadOnly))
        return renames;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.startsWith(u"rename "))
            continue;
        // The tests that read it rename names without spaces.
        const QStringList words = line.split(u' ');
        if (words.size() == 3)
            renames.append(words.mid(1));
    }
    return renames;
}

// 10,000 files renamed by a plain change of their text: chains only.
QStringList plainNames()
{
    QStringList names;
    for (int i = 0; i < 10000; ++i)
        names << QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
    return names;
}

// 10,000 dates whose day and month are swapped: 4,950 swaps through temporary names.
QStringList swappedNames()
{
    QStringList names;
    for (int day = 0; day < 100; ++day) {
        for (int month = 0; month < 100; ++month)
            names << QStringLiteral("%1-%2-2011.jpg")
                         .arg(day, 2, 10, QLatin1Char('0'))
                         .arg(month, 2, 10, QLatin1Char('0'));
    }
    return names;
}

// Makes a journal say that a file had another inode number, as if the file now at its name had
// been given the number of the one removed; the checksum is summed again.
bool recordInode(const QString &path, quint64 was, quint64 now)
{
    QFile journal(path);
    if (!journal.open(QIODevice::ReadWrite))
        return false;
    const QByteArray bytes = journal.readAll();
    // The checksum's line follows the NUL byte that ends the last step.
    const qsizetype summed = bytes.lastIndexOf(QByteArrayView("\0checksum ", 10)) + 1;
    const qsizetype tail = bytes.indexOf('\n', summed) + 1;
    if (summed <= 0 || tail <= 0)
        return false;
    const QByteArray field = '\0' + QByteArray::number(was) + '\0';
    QByteArray rewritten = bytes.left(summed);
    if (!rewritten.contains(field))
        return false;
    rewritten.replace(field, '\0' + QByteArray::number(now) + '\0');
    appendJournalChecksum(rewritten);
    rewritten += bytes.mid(tail);
    return journal.resize(0) && journal.write(rewritten) == rewritten.size();
}

// The journal at `path` as the second version wrote it: no time the batch began, the checksum
// summed again, the notes and marks kept.
bool writeAsSecondVersion(const QString &path)
{
    QFile journal(path);
    if (!journal.open(QIODevice::ReadWrite))
        return false;
    const QByteArray bytes = journal.readAll();
    const JournalRecord record = readJournal(bytes);
    const qsizetype steps = bytes.indexOf("\nsteps ");
    const qsizetype summed = bytes.lastIndexOf(QByteArrayView("\0checksum ", 10)) + 1;
    if (record.steps.empty() || steps < 0 || summed <= 0 ||
        !bytes.startsWith("moltavo-journal 4\n"))
        return false;
    QByteArray old = bytes.left(bytes.indexOf('\n', steps + 1) + 1);
    old.replace(0, 18, "moltavo-journal 2\n");
    const qsizetype started = old.indexOf("\nstarted ") + 1;
    old.remove(started, old.indexOf('\n', started) + 1 - started);
    for (const JournalRecord::Step &step : record.steps) {
        old += step.move == RenameOrder::Move::Direct        ? 'D'
               : step.move == RenameOrder::Move::ToTemporary ? 'T'
                                                             : 'F';
        for (const QByteArray &field :
             {QByteArray(record.name(step.from)), QByteArray(record.name(step.to)),
              QByteArray::number(step.inode)})
            old += field + '\0';
    }
    appendJournalChecksum(old);
    old += bytes.mid(bytes.indexOf('\n', summed) + 1);
    return journal.resize(0) && journal.write(old) == old.size();
}

quint64 inodeOf(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    void killedBatchIsPutBackAtNextStart_data();
    void killedBatchIsPutBackAtNextStart();
    void hardLinkedSwapIsPutBackWhole();
    void journalOfTheVersionBeforeIsStillActedOn_data();
    void journalOfTheVersionBeforeIsStillActedOn();
    void journalIsOnDiskBeforeFirstRenameAndMarkedAfterFolder();
    void batchStillRunningIsLeftAlone();
    void batchRunningInAnotherProcessIsLeftAlone();
    void draftOfARunningBatchIsLeftAlone();
    void recoveryRemovesOnlyASecondNameOfTheSameFile_data();
    void recoveryRemovesOnlyASecondNameOfTheSameFile();
    void severalKilledBatchesArePutBackNewestFirst();
    void untrustedJournalIsSetAsideAndNothingChanges_data();
    void untrustedJournalIsSetAsideAndNothingChanges();
    void undoTakesBackTheLastBatch_data();
    void undoTakesBackTheLastBatch();
    void undoRefusesWhenFilesChangedSince_data();
    void undoRefusesWhenFilesChangedSince();
    void undoRefusesFilesMadeAgainUnderTheSameNames();
    void undoTwiceHasNothingToTakeBackTheSecondTime();
    void batchThatChangesNothingIsNeverRecorded();
    void failedUndoCanBeTriedAgain();
    void undoInAnotherFolderHasNothingToTakeBack_data();
    void undoInAnotherFolderHasNothingToTakeBack();
    void undoInAFolderNotTheBatchsHasNothingToUndo_data();
    void undoInAFolderNotTheBatchsHasNothingToUndo();
    void undoDryRunChangesNothing();
    void onlyTheLastTwentyBatchesAreKept();
};

void TestJournal::killedBatchIsPutBackAtNextStart_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("killAt");
    // A rename made to fail first, so that the kill lands in the roll-back of the failed batch.
    QTest::addColumn<QString>("failAt");

    const QStringList plain = plainNames();
    const QStringList swapped = swappedNames();
    QTest::newRow("early") << plain << "IMG_00000.jpg"
                           << "Holiday 00000.jpg"
                           << "rename:2" << QString();
    QTest::newRow("halfway") << plain << "IMG_00000.jpg"
                             << "Holiday 00000.jpg"
                             << "rename:5001" << QString();
    QTest::newRow("after-last-rename-before-complete") << plain << "IMG_00000.jpg"
                                                       << "Holiday 00000.jpg"
                                                       << "complete" << QString();
    QTest::newRow("swaps-during-temporary-step") << swapped << "01-02-2011.jpg"
                                                 << "02-01-2011.jpg"
                                                 << "temporary" << QString();
    QTest::newRow("swaps-halfway") << swapped << "01-02-2011.jpg"
                                   << "02-01-2011.jpg"
                                   << "rename:7426" << QString();
    // Every swap made looks by its names like no swap made: only the contents tell.
    QTest::newRow("swaps-after-last-rename-before-complete") << swapped << "01-02-2011.jpg"
                                                             << "02-01-2011.jpg"
                                                             << "complete" << QString();
    // Killed while it takes back the renames of a batch that failed: the journal is still there.
    QTest::newRow("rolling-back-a-failed-batch") << plain << "IMG_00000.jpg"
                                                 << "Holiday 00000.jpg"
                                                 << "rename:5003"
                                                 << "rename:5001";
    QTest::newRow("rolling-back-failed-swaps") << swapped << "01-02-2011.jpg"
                                               << "02-01-2011.jpg"
                                               << "rename:7428"
                                               << "rename:7426";
}

void TestJournal::killedBatchIsPutBackAtNextStart()
{
    QFETCH(QStringList, names);
    QFETCH(QString, example);
    QFETCH(QString, typed);
    QFETCH(QString, killAt);
    QFETCH(QString, failAt);
    const Workspace workspace(names);
    const QStringList before = workspace.folder.state();

    QList<QPair<QString, QString>> faults{{"MOLTAVO_KILL_AT", killAt}};
    if (!failAt.isEmpty())
        faults.append({"MOLTAVO_FAIL_AT", failAt});
    const Run killed = workspace.run({"--yes", example, typed}, faults);
    QCOMPARE(killed.exitCode, -2);
    QVERIFY(workspace.folder.state() != before);
    QCOMPARE(workspace.journals().size(), 1);

    const Run next = workspace.run({"--dry-run", example, typed});
    QCOMPARE(next.exitCode, 0);
    QVERIFY2(next.err.contains("è stata annullata"), qPrintable(next.err));
    QCOMPARE(workspace.folder.state(), before);
    QVERIFY(workspace.journals().isEmpty());
    // Once put back, the same command works as it would have before the crash.
    QCOMPARE(workspace.run({"--yes", example, typed}).exitCode, 0);
    QVERIFY(!workspace.folder.state().join(u'\n').contains(".moltavo-"));
}

void TestJournal::journalOfTheVersionBeforeIsStillActedOn_data()
{
    QTest::addColumn<QString>("killAt"); // empty: the batch completes, then is taken back
    QTest::addColumn<QStringList>("next");
    const QStringList dryRun{"--dry-run", "05-07-2011.jpg", "07-05-2011.jpg"};
    QTest::newRow("killed-batch-put-back") << "rename:2" << dryRun;
    QTest::newRow("swaps-killed-halfway-put-back") << "rename:4" << dryRun;
    QTest::newRow("complete-batch-taken-back") << QString() << QStringList{"--undo", "--yes"};
}

// A batch cut short by the program before an update is put back by the updated one, and its
// last batch taken back.
void TestJournal::journalOfTheVersionBeforeIsStillActedOn()
{
    QFETCH(QString, killAt);
    QFETCH(QStringList, next);
    const Workspace workspace(
        {"05-07-2011.jpg", "07-05-2011.jpg", "03-04-2011.jpg", "04-03-2011.jpg", "12-08-2011.jpg"});
    const QStringList before = workspace.folder.state();
    const QStringList batch{"--yes", "05-07-2011.jpg", "07-05-2011.jpg"};
    if (killAt.isEmpty())
        QCOMPARE(workspace.run(batch).exitCode, 0);
    else
        QCOMPARE(workspace.run(batch, {{"MOLTAVO_KILL_AT", killAt}}).exitCode, -2);
    QVERIFY(workspace.folder.state() != before);
    QCOMPARE(workspace.journals().size(), 1);
    QVERIFY(writeAsSecondVersion(workspace.journals().constFirst()));

    const Run run = workspace.run(next);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(workspace.folder.state(), before);
}

// Two names of one file swapped: the inode number cannot tell which went where.
void TestJournal::hardLinkedSwapIsPutBackWhole()
{
    const Workspace workspace({"01-02-2011.jpg"});
    QVERIFY(::link(QFile::encodeName(workspace.folder.filePath("01-02-2011.jpg")).constData(),
                   QFile::encodeName(workspace.folder.filePath("02-01-2011.jpg")).constData()) ==
            0);
    const QStringList before = workspace.folder.state();
    const Run killed = workspace.run({"--yes", "01-02-2011.jpg", "02-01-2011.jpg"},
                                     {{"MOLTAVO_KILL_AT", "complete"}});
    QCOMPARE(killed.exitCode, -2);

    const Run next = workspace.run({"--undo", "--dry-run"});
    QVERIFY2(next.err.contains("2 file hanno riavuto il nome di prima."), qPrintable(next.err));
    QVERIFY2(!next.err.contains("Non è stato possibile"), qPrintable(next.err));
    QCOMPARE(workspace.folder.state(), before);
    QVERIFY(workspace.journals().isEmpty());
}

void TestJournal::journalIsOnDiskBeforeFirstRenameAndMarkedAfterFolder()
{
    const Workspace workspace({"05-07-2011.jpg", "07-05-2011.jpg", "12-08-2011.jpg"});
    const QString trace = workspace.folder.parentPath() + QStringLiteral("/calls");
    const Run run = workspace.run({"--yes", "05-07-2011.jpg", "07-05-2011.jpg"},
                                  {{"MOLTAVO_TRACE_CALLS", trace}});
    QCOMPARE(run.exitCode, 0);
    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList calls = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList journals = workspace.journals();
    QCOMPARE(journals.size(), 1);
    const QString journal = QFileInfo(journals.first()).canonicalFilePath();
    const QString state = QFileInfo(workspace.journalDirectory()).canonicalFilePath();
    const QString folder = QFileInfo(workspace.folder.path()).canonicalFilePath();

    qsizetype firstRename = -1, lastRename = -1;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        if (calls.at(i).startsWith("rename ")) {
            if (firstRename < 0)
                firstRename = i;
            lastRename = i;
        }
    }
    QCOMPARE(lastRename - firstRename + 1, 4); // one swap through a temporary name, one move
    // Written whole aside, forced to disk, put in place and the state directory forced too.
    const QStringList beforeRenames = calls.mid(0, firstRename);
    QCOMPARE(beforeRenames, QStringList({"write " + journal + ".new", "fsync " + journal + ".new",
                                         "fsync " + state}));
    // The folder's renames forced to disk before the journal says the batch is complete.
    QCOMPARE(calls.mid(lastRename + 1),
             QStringList({"fsync " + folder, "write " + journal, "fsync " + journal}));
    QFile written(journals.first());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().endsWith("\ncomplete\n"));
}

void TestJournal::batchStillRunningIsLeftAlone()
{
    const Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"});
    const QStringList before = workspace.folder.state();
    QCOMPARE(
        workspace
            .run({"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}, {{"MOLTAVO_KILL_AT", "rename:2"}})
            .exitCode,
        -2);
    const QStringList halfRenamed = workspace.folder.state();
    // The lock a running batch holds on its journal, here held by the test.
    const int held = ::open(QFile::encodeName(workspace.journals().value(0)).constData(), O_RDWR);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

    const Run meanwhile = workspace.run({"--undo", "--dry-run"});
    QVERIFY2(!meanwhile.err.contains("annullata"), qPrintable(meanwhile.err));
    QCOMPARE(workspace.folder.state(), halfRenamed);
    QCOMPARE(workspace.journals().size(), 1);

    ::close(held);
    const Run after = workspace.run({"--undo", "--dry-run"});
    QVERIFY2(after.err.contains("è stata annullata: 1 file"), qPrintable(after.err));
    QCOMPARE(workspace.folder.state(), before);
}

// The batch runs on in a process of its own while another starts: the journal it holds is not
// acted on, and the batch then ends as it would have.
void TestJournal::batchRunningInAnotherProcessIsLeftAlone()
{
    const Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"});
    const std::unique_ptr<QProcess> running = workspace.start(
        {"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}, {{"MOLTAVO_STOP_AT", "rename:3"}});
    QVERIFY(waitUntilStopped(*running));
    const QStringList halfRenamed = workspace.folder.state();
    QCOMPARE(workspace.journals().size(), 1);

    const Run meanwhile = workspace.run({"--undo", "--dry-run"});
    QVERIFY2(!meanwhile.err.contains("annullata"), qPrintable(meanwhile.err));
    QCOMPARE(workspace.folder.state(), halfRenamed);
    QCOMPARE(workspace.journals().size(), 1);

    QCOMPARE(::kill(pid_t(running->processId()), SIGCONT), 0);
    const Run batch = Workspace::finished(*running);
    QCOMPARE(batch.exitCode, 0);
    QCOMPARE(workspace.folder.state(),
             QStringList({"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg",
                          "Holiday 0014.jpg = IMG_0014.jpg"}));
}

// A journal is written whole under a draft name first; another start meanwhile leaves the
// draft of a batch still running alone.
void TestJournal::draftOfARunningBatchIsLeftAlone()
{
    const Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg"});
    const std::unique_ptr<QProcess> running = workspace.start(
        {"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}, {{"MOLTAVO_STOP_AT", "draft"}});
    QVERIFY(waitUntilStopped(*running));
    const QStringList drafts = workspace.journals("*.journal.new");
    QCOMPARE(drafts.size(), 1);

    const Run meanwhile = workspace.run({"--undo", "--dry-run"});
    QCOMPARE(meanwhile.exitCode, 6);
    QCOMPARE(workspace.journals("*.journal.new"), drafts);

    QCOMPARE(::kill(pid_t(running->processId()), SIGCONT), 0);
    const Run batch = Workspace::finished(*running);
    QVERIFY2(batch.exitCode == 0, qPrintable(batch.err));
    QCOMPARE(workspace.folder.state(),
             QStringList({"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0013.jpg = IMG_0013.jpg"}));
    QCOMPARE(workspace.journals().size(), 1);
}

void TestJournal::recoveryRemovesOnlyASecondNameOfTheSameFile_data()
{
    QTest::addColumn<bool>("sameFile");
    // A volume without the no-replace flag renames by a link at the new name and then the
    // removal of the old one: cut between the two, the file has both names.
    QTest::newRow("cut-between-link-and-unlink") << true;
    // Another program put a file of its own at the new name after the kill.
    QTest::newRow("another-file-at-the-new-name") << false;
}

void TestJournal::recoveryRemovesOnlyASecondNameOfTheSameFile()
{
    QFETCH(bool, sameFile);
    Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"});
    const QStringList before = workspace.folder.state();
    const QString trace = workspace.folder.parentPath() + QStringLiteral("/calls");
    QCOMPARE(workspace
                 .run({"--yes", "IMG_0012.jpg", "Trip_0012.jpg"},
                      {{"MOLTAVO_KILL_AT", "rename:2"}, {"MOLTAVO_TRACE_CALLS", trace}})
                 .exitCode,
             -2);
    // The rename the kill came before.
    const QList<QStringList> renames = tracedRenames(trace);
    QCOMPARE(renames.size(), 2);
    const QString from = workspace.folder.filePath(renames.last().at(0));
    const QString to = workspace.folder.filePath(renames.last().at(1));
    if (sameFile) {
        QCOMPARE(::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
        // What the batch notes on a volume that renames by link and unlink, before each step.
        QFile journal(workspace.journals().value(0));
        QVERIFY(journal.open(QIODevice::Append));
        journal.write("means link-unlink\n");
        for (qsizetype step = 0; step < renames.size(); ++step)
            journal.write("begun " + QByteArray::number(step) + '\n');
    } else
        QVERIFY(workspace.folder.write(renames.last().at(1), "another program's file"));
    const QStringList expected =
        sameFile ? before
                 : QStringList(before) << renames.last().at(1) + " = another program's file";

    const Run next = workspace.run({"--undo", "--dry-run"});
    QVERIFY2(next.err.contains("è stata annullata"), qPrintable(next.err));
    QStringList after = workspace.folder.state();
    after.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(after, sorted);
}

// Batches killed one after another, each journal left unfinished: the newest is put back
// first, or the older one would find its files under names it never gave them.
void TestJournal::severalKilledBatchesArePutBackNewestFirst()
{
    const Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"});
    const QStringList before = workspace.folder.state();
    QCOMPARE(
        workspace.run({"--yes", "IMG_0012.jpg", "Trip_0012.jpg"}, {{"MOLTAVO_KILL_AT", "rename:2"}})
            .exitCode,
        -2);
    // Kept out of sight while the second batch runs, which would put it back at its start.
    const QString first = workspace.journals().value(0);
    QVERIFY(QFile::rename(first, first + ".hidden"));
    const QStringList trips = QDir(workspace.folder.path()).entryList({"Trip_*"}, QDir::Files);
    QCOMPARE(trips.size(), 1);
    const QString trip = trips.first();
    QCOMPARE(workspace
                 .run({"--yes", trip, QString(trip).replace("Trip", "Beach")},
                      {{"MOLTAVO_KILL_AT", "complete"}})
                 .exitCode,
             -2);
    QVERIFY(QFile::rename(first + ".hidden", first));
    QCOMPARE(workspace.journals().size(), 2);

    const Run next = workspace.run({"--undo", "--dry-run"});
    QCOMPARE(next.err.count("è stata annullata"), 2);
    QCOMPARE(workspace.folder.state(), before);
    QVERIFY(workspace.journals().isEmpty());
}

void TestJournal::untrustedJournalIsSetAsideAndNothingChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("report");
    QTest::newRow("truncated") << "truncate"
                               << "è danneggiato";
    QTest::newRow("a-name-altered") << "alter"
                                    << "è danneggiato";
    QTest::newRow("mark-garbled") << "garble-mark"
                                  << "è danneggiato";
    QTest::newRow("foreign-file") << "foreign"
                                  << "non è un giornale di Moltavo";
    QTest::newRow("later-version") << "version"
                                   << "non è un giornale di Moltavo";
    QTest::newRow("folder-gone") << "remove-folder"
                                 << "non c'è più";
    QTest::newRow("another-folder-at-its-path") << "replace-folder"
                                                << "non è più la cartella";
}

void TestJournal::untrustedJournalIsSetAsideAndNothingChanges()
{
    QFETCH(QString, change);
    QFETCH(QString, report);
    QStringList names;
    for (int i = 10; i < 30; ++i)
        names << QStringLiteral("IMG_00%1.jpg").arg(i);
    const Workspace workspace(names);
    QCOMPARE(
        workspace
            .run({"--yes", "IMG_0010.jpg", "Holiday 0010.jpg"}, {{"MOLTAVO_KILL_AT", "rename:8"}})
            .exitCode,
        -2);
    const QStringList halfRenamed = workspace.folder.state();
    const QString journalPath = workspace.journals().value(0);
    QFile journal(journalPath);
    QVERIFY(journal.open(QIODevice::ReadWrite));
    QByteArray bytes = journal.readAll();
    const QString folder = workspace.folder.path();
    const QString moved = folder + QStringLiteral("-moved");
    if (change == "truncate") {
        bytes.truncate(bytes.size() / 2);
    } else if (change == "alter") {
        const qsizetype at = bytes.indexOf("IMG_0013.jpg");
        QVERIFY(at > 0);
        bytes[at + 7] = '9';
    } else if (change == "garble-mark") {
        bytes += "completo\n";
    } else if (change == "foreign") {
        bytes = "Dear diary,\ntoday I renamed twenty files.\n";
    } else if (change == "version") {
        bytes.replace("moltavo-journal 4\n", "moltavo-journal 5\n");
    } else {
        QVERIFY(QDir().rename(folder, moved));
        if (change == "replace-folder") {
            // The same names at the same path: only the folder's identity differs.
            QVERIFY(QDir().mkdir(folder));
            for (const QString &name : QDir(moved).entryList(QDir::Files))
                QVERIFY(QFile::copy(moved + u'/' + name, folder + u'/' + name));
        }
    }
    QVERIFY(journal.resize(0));
    QVERIFY(journal.write(bytes) == bytes.size());
    journal.close();
    const QStringList movedBefore =
        QFileInfo::exists(moved) ? QDir(moved).entryList() : QStringList();
    const QStringList folderBefore = QDir(folder).entryList();

    const Run next = workspace.run({"--undo", workspace.folder.parentPath()});
    QCOMPARE(next.exitCode, 6);
    QVERIFY2(next.err.contains(report), qPrintable(next.err));
    QVERIFY2(next.err.contains("nessun file è stato toccato"), qPrintable(next.err));
    QCOMPARE(QDir(folder).entryList(), folderBefore);
    if (QFileInfo::exists(moved))
        QCOMPARE(QDir(moved).entryList(), movedBefore);
    else
        QCOMPARE(workspace.folder.state(), halfRenamed);
    QVERIFY(workspace.journals().isEmpty());
    QCOMPARE(workspace.journals("*.damaged").size(), 1);
    // Set aside once, it is not reported again.
    const Run again = workspace.run({"--undo", workspace.folder.parentPath()});
    QCOMPARE(again.exitCode, 6);
    QVERIFY2(!again.err.contains(report), qPrintable(again.err));
}

void TestJournal::undoTakesBackTheLastBatch_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("batch");
    QTest::addColumn<QStringList>("undo");
    QTest::addColumn<QString>("out");
    QTest::newRow("plain-from-the-folder")
        << QStringList{"IMG_0012.jpg", "IMG_0013.jpg", "notes.txt"}
        << QStringList{"IMG_0012.jpg", "Holiday 0012.jpg"} << QStringList{"--undo", "--yes"}
        << "Holiday 0012.jpg → IMG_0012.jpg\nHoliday 0013.jpg → IMG_0013.jpg\n"
           "I files hanno riavuto i nomi di prima.\n";
    QTest::newRow("swap-folder-given")
        << QStringList{"05-07-2011.jpg", "07-05-2011.jpg", "03-03-2011.jpg"}
        << QStringList{"05-07-2011.jpg", "07-05-2011.jpg"} << QStringList{"--undo", "--yes", "."}
        << "05-07-2011.jpg → 07-05-2011.jpg\n07-05-2011.jpg → 05-07-2011.jpg\n"
           "I files hanno riavuto i nomi di prima.\n";
    QTest::newRow("null-pairs") << QStringList{"a_1.txt", "a_2.txt"}
                                << QStringList{"a_1.txt", "b_1.txt"}
                                << QStringList{"--undo", "--yes", "--null"}
                                << QStringLiteral("b_1.txt|a_1.txt|b_2.txt|a_2.txt|");
}

void TestJournal::undoTakesBackTheLastBatch()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, batch);
    QFETCH(QStringList, undo);
    QFETCH(QString, out);
    const Workspace workspace(names);
    const QStringList before = workspace.folder.state();
    QCOMPARE(workspace.run(QStringList{"--yes"} + batch).exitCode, 0);
    QVERIFY(workspace.folder.state() != before);

    const Run run = workspace.run(undo);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString(run.out).replace(u'\0', u'|'), out);
    QCOMPARE(workspace.folder.state(), before);
}

void TestJournal::undoRefusesWhenFilesChangedSince_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("named");
    // Each file of the batch in turn, so that whichever the batch renamed last is among them.
    for (const char *number : {"0012", "0013", "0014"}) {
        const QString renamed = QStringLiteral("Holiday %1.jpg").arg(number);
        const QString old = QStringLiteral("IMG_%1.jpg").arg(number);
        QTest::addRow("a-file-renamed-again-%s", number)
            << "rename" << renamed << QStringLiteral("«%1» non c'è più").arg(renamed);
        QTest::addRow("an-old-name-taken-%s", number)
            << "take" << old << QStringLiteral("«%1»: un altro file ha preso").arg(old);
    }
}

void TestJournal::undoRefusesWhenFilesChangedSince()
{
    QFETCH(QString, change);
    QFETCH(QString, file);
    QFETCH(QString, named);
    Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"});
    QCOMPARE(workspace.run({"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}).exitCode, 0);
    if (change == "rename")
        QVERIFY(QFile::rename(workspace.folder.filePath(file),
                              workspace.folder.filePath("Renamed by hand.jpg")));
    else
        QVERIFY(workspace.folder.write(file, "new"));
    const QStringList changed = workspace.folder.state();

    const Run run = workspace.run({"--undo", "--yes"});
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY2(run.err.contains("Nessun file è stato rinominato."), qPrintable(run.err));
    QCOMPARE(workspace.folder.state(), changed);
}

// ext4 gives a file made at once the inode number of the one just removed: only its birth
// tells it from the file the batch renamed. Where the volume gives another number, the journal
// is made to record that number, as if it had been reused.
void TestJournal::undoRefusesFilesMadeAgainUnderTheSameNames()
{
    Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg"});
    QCOMPARE(workspace.run({"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}).exitCode, 0);
    const QString journal = workspace.journals().value(0);
    for (const QString name : {"Holiday 0012.jpg", "Holiday 0013.jpg"}) {
        const QString path = workspace.folder.filePath(name);
        if (!QFileInfo(path).birthTime().isValid())
            QSKIP("the volume does not keep files' birth times");
        const quint64 was = inodeOf(path);
        QVERIFY(QFile::remove(path));
        QVERIFY(workspace.folder.write(name, "made again"));
        const quint64 now = inodeOf(path);
        if (now != was)
            QVERIFY(recordInode(journal, was, now));
    }
    const QStringList made = workspace.folder.state();

    const Run run = workspace.run({"--undo", "--yes"});
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("non c'è più: il file è stato rinominato o tolto dopo l'operazione"),
             qPrintable(run.err));
    QVERIFY2(run.err.contains("Nessun file è stato rinominato."), qPrintable(run.err));
    QCOMPARE(workspace.folder.state(), made);
}

void TestJournal::undoTwiceHasNothingToTakeBackTheSecondTime()
{
    const Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = workspace.folder.state();
    QCOMPARE(workspace.run({"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}).exitCode, 0);
    QCOMPARE(workspace.run({"--undo", "--yes"}).exitCode, 0);
    QCOMPARE(workspace.folder.state(), before);

    const Run second = workspace.run({"--undo", "--yes"});
    QCOMPARE(second.exitCode, 6);
    QVERIFY2(second.err.contains("Nessuna operazione da annullare"), qPrintable(second.err));
    QCOMPARE(second.out, QString());
    QCOMPARE(workspace.folder.state(), before);
    // A folder where nothing was ever renamed says the same.
    const QString empty = workspace.folder.parentPath() + QStringLiteral("/empty");
    QVERIFY(QDir().mkdir(empty));
    QCOMPARE(workspace.run({"--undo", empty}).exitCode, 6);
}

// A taking back that fails is undone like any batch, and the batch can still be taken back.
void TestJournal::failedUndoCanBeTriedAgain()
{
    const Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = workspace.folder.state();
    QCOMPARE(workspace.run({"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}).exitCode, 0);
    const QStringList renamed = workspace.folder.state();

    const Run failed =
        workspace.run({"--undo", "--yes"}, {{"MOLTAVO_FAIL_RENAME_TO", "IMG_0013.jpg"}});
    QCOMPARE(failed.exitCode, 4);
    QCOMPARE(workspace.folder.state(), renamed);

    const Run again = workspace.run({"--undo", "--yes"});
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QCOMPARE(workspace.folder.state(), before);
}

void TestJournal::undoInAnotherFolderHasNothingToTakeBack_data()
{
    QTest::addColumn<bool>("moved");
    // A folder of its own beside it, holding files with the names the batch gave.
    QTest::newRow("another-folder-on-the-same-volume") << false;
    // The folder itself, moved to another path.
    QTest::newRow("the-folder-moved-elsewhere") << true;
}

void TestJournal::undoInAnotherFolderHasNothingToTakeBack()
{
    QFETCH(bool, moved);
    const Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg"});
    QCOMPARE(workspace.run({"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}).exitCode, 0);
    const QString other = workspace.folder.parentPath() + QStringLiteral("/other");
    if (moved) {
        QVERIFY(QDir().rename(workspace.folder.path(), other));
    } else {
        QVERIFY(QDir().mkdir(other));
        for (const QString &name : QDir(workspace.folder.path()).entryList(QDir::Files))
            QVERIFY(QFile::copy(workspace.folder.filePath(name), other + u'/' + name));
    }
    const QStringList before = filesIn(other) + filesIn(workspace.folder.path());

    const Run run = workspace.run({"--undo", "--yes", other});
    QEXPECT_FAIL("the-folder-moved-elsewhere",
                 "the last batch is found by the folder's identity alone, not by its path", Abort);
    QCOMPARE(run.exitCode, 6);
    QCOMPARE(filesIn(other) + filesIn(workspace.folder.path()), before);
}

void TestJournal::undoInAFolderNotTheBatchsHasNothingToUndo_data()
{
    QTest::addColumn<QString>("change");
    // ext4 and tmpfs most often give a folder made at once the number of the one just removed.
    QTest::newRow("folder-removed-and-made-again") << "remake";
    QTest::newRow("another-folder-at-its-path") << "replace";
}

void TestJournal::undoInAFolderNotTheBatchsHasNothingToUndo()
{
    QFETCH(QString, change);
    Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg"});
    QCOMPARE(workspace.run({"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}).exitCode, 0);
    const QString path = workspace.folder.path();
    if (change == "remake")
        QVERIFY(QDir(path).removeRecursively() && QDir().mkdir(path));
    else
        QVERIFY(QDir().rename(path, path + QStringLiteral("-moved")) && QDir().mkdir(path));
    QVERIFY(workspace.folder.write("Holiday 0012.jpg", "Trip 1") &&
            workspace.folder.write("Holiday 0013.jpg", "Trip 2"));
    const QStringList made = workspace.folder.state();

    const Run run = workspace.run({"--undo", path, "--yes"});
    QCOMPARE(run.exitCode, 6);
    QVERIFY2(run.err.contains("Nessuna operazione da annullare"), qPrintable(run.err));
    QCOMPARE(workspace.folder.state(), made);
}

// Every new name equal to its old one: nothing is run, and the batch before stays the one to
// take back.
void TestJournal::batchThatChangesNothingIsNeverRecorded()
{
    const Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = workspace.folder.state();
    QCOMPARE(workspace.run({"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}).exitCode, 0);
    const QStringList renamed = workspace.folder.state();

    const Run same = workspace.run({"--yes", "Holiday 0012.jpg", "Holiday 0012.jpg"});
    QCOMPARE(same.exitCode, 0);
    QCOMPARE(same.out, QString());
    QVERIFY2(same.err.startsWith("Non c'è niente da rinominare"), qPrintable(same.err));
    QCOMPARE(workspace.folder.state(), renamed);

    const Run undo = workspace.run({"--undo", "--yes"});
    QCOMPARE(undo.exitCode, 0);
    QCOMPARE(workspace.folder.state(), before);
}

void TestJournal::undoDryRunChangesNothing()
{
    const Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = workspace.folder.state();
    QCOMPARE(workspace.run({"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}).exitCode, 0);
    const QStringList renamed = workspace.folder.state();

    const Run dry = workspace.run({"--undo", "--dry-run"});
    QCOMPARE(dry.exitCode, 0);
    QCOMPARE(dry.out, "Holiday 0012.jpg → IMG_0012.jpg\nHoliday 0013.jpg → IMG_0013.jpg\n");
    QCOMPARE(workspace.folder.state(), renamed);
    // Without a terminal to ask and without --yes, nothing is done either.
    QCOMPARE(workspace.run({"--undo"}).exitCode, 2);
    QCOMPARE(workspace.folder.state(), renamed);
    QCOMPARE(workspace.run({"--undo", "--yes"}).exitCode, 0);
    QCOMPARE(workspace.folder.state(), before);
}

void TestJournal::onlyTheLastTwentyBatchesAreKept()
{
    const Workspace workspace({"a_1.txt", "a_2.txt"});
    // Each batch's journal, in the order the batches ran.
    QStringList made;
    const auto batch = [&](const QString &example, const QString &typed) {
        const QStringList earlier = workspace.journals();
        QCOMPARE(workspace.run({"--yes", example, typed}).exitCode, 0);
        for (const QString &journal : workspace.journals()) {
            if (!earlier.contains(journal) && !made.contains(journal))
                made << journal;
        }
    };
    for (int i = 0; i < 11; ++i) {
        batch("a_1.txt", "b_1.txt");
        batch("b_1.txt", "a_1.txt");
    }
    QCOMPARE(made.size(), 22);
    QCOMPARE(workspace.journals(), made.mid(2));
    // The newest is kept: the last batch can be taken back.
    QCOMPARE(workspace.run({"--undo", "--yes"}).exitCode, 0);
    QVERIFY(QFileInfo::exists(workspace.folder.filePath("b_1.txt")));
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
