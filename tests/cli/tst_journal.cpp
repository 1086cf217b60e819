// SPDX-License-Identifier: MIT
#include "testfolder.h"

#include <QDirIterator>
#include <QProcess>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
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

    // Runs the program in the folder with standard input closed.
    Run run(const QStringList &arguments, const QList<QPair<QString, QString>> &faults = {}) const
    {
        QProcessEnvironment env = environment;
        if (!faults.isEmpty())
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(RENAME_FAULT));
        for (const auto &[variable, value] : faults)
            env.insert(variable, value);
        QProcess process;
        process.setWorkingDirectory(QFileInfo(folder.path()).isDir() ? folder.path()
                                                                     : folder.parentPath());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(MOLTAVO_CLI), arguments);
        Run run;
        if (!process.waitForStarted(timeout))
            return run;
        process.closeWriteChannel();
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

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    void killedBatchIsPutBackAtNextStart_data();
    void killedBatchIsPutBackAtNextStart();
    void hardLinkedSwapIsPutBackWhole();
    void journalIsOnDiskBeforeFirstRenameAndMarkedAfterFolder();
    void batchStillRunningIsLeftAlone();
    void untrustedJournalIsSetAsideAndNothingChanges_data();
    void untrustedJournalIsSetAsideAndNothingChanges();
    void undoTakesBackTheLastBatch_data();
    void undoTakesBackTheLastBatch();
    void undoRefusesWhenFilesChangedSince_data();
    void undoRefusesWhenFilesChangedSince();
    void undoTwiceHasNothingToTakeBackTheSecondTime();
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

    const QStringList plain = plainNames();
    const QStringList swapped = swappedNames();
    QTest::newRow("early") << plain << "IMG_00000.jpg"
                           << "Holiday 00000.jpg"
                           << "rename:2";
    QTest::newRow("halfway") << plain << "IMG_00000.jpg"
                             << "Holiday 00000.jpg"
                             << "rename:5001";
    QTest::newRow("after-last-rename-before-complete") << plain << "IMG_00000.jpg"
                                                       << "Holiday 00000.jpg"
                                                       << "complete";
    QTest::newRow("swaps-during-temporary-step") << swapped << "01-02-2011.jpg"
                                                 << "02-01-2011.jpg"
                                                 << "temporary";
    QTest::newRow("swaps-halfway") << swapped << "01-02-2011.jpg"
                                   << "02-01-2011.jpg"
                                   << "rename:7426";
    // Every swap made looks by its names like no swap made: only the contents tell.
    QTest::newRow("swaps-after-last-rename-before-complete") << swapped << "01-02-2011.jpg"
                                                             << "02-01-2011.jpg"
                                                             << "complete";
}

void TestJournal::killedBatchIsPutBackAtNextStart()
{
    QFETCH(QStringList, names);
    QFETCH(QString, example);
    QFETCH(QString, typed);
    QFETCH(QString, killAt);
    const Workspace workspace(names);
    const QStringList before = workspace.folder.state();

    const Run killed = workspace.run({"--yes", example, typed}, {{"MOLTAVO_KILL_AT", killAt}});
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
        bytes.replace("moltavo-journal 2\n", "moltavo-journal 3\n");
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
    QTest::addColumn<QString>("named");
    QTest::newRow("a-file-renamed-again") << "rename"
                                          << "«Holiday 0013.jpg» non c'è più";
    QTest::newRow("an-old-name-taken") << "take"
                                       << "«IMG_0013.jpg»: un altro file ha preso";
}

void TestJournal::undoRefusesWhenFilesChangedSince()
{
    QFETCH(QString, change);
    QFETCH(QString, named);
    Workspace workspace({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"});
    QCOMPARE(workspace.run({"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"}).exitCode, 0);
    if (change == "rename")
        QVERIFY(QFile::rename(workspace.folder.filePath("Holiday 0013.jpg"),
                              workspace.folder.filePath("Renamed by hand.jpg")));
    else
        QVERIFY(workspace.folder.write("IMG_0013.jpg", "new"));
    const QStringList changed = workspace.folder.state();

    const Run run = workspace.run({"--undo", "--yes"});
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY2(run.err.contains("Nessun file è stato rinominato."), qPrintable(run.err));
    QCOMPARE(workspace.folder.state(), changed);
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
    for (int i = 0; i < 11; ++i) {
        QCOMPARE(workspace.run({"--yes", "a_1.txt", "b_1.txt"}).exitCode, 0);
        QCOMPARE(workspace.run({"--yes", "b_1.txt", "a_1.txt"}).exitCode, 0);
    }
    QCOMPARE(workspace.journals().size(), 20);
    // The newest is kept: the last batch can be taken back.
    QCOMPARE(workspace.run({"--undo", "--yes"}).exitCode, 0);
    QVERIFY(QFileInfo::exists(workspace.folder.filePath("b_1.txt")));
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
