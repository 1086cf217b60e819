// SPDX-License-Identifier: MIT
// Journals that someone else wrote or shaped, or that cannot be what they say: the next start
// names each of them and touches no file, in the folder or outside it.
#include "journalformat.h"
#include "testfolder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The setpriv arguments below spell out the same 65534, so a file given to this user belongs to
// the one the program then runs as. Change both together.
constexpr uid_t nobody = 65534;
// Milliseconds for one run. It lies well above the 10 seconds checked by the clock, so a slow read
// of the giant journal can fail there with its own message.
constexpr int timeout = 60000;

// The two names go into the journal just as given, without any check, which lets a row put a path
// or ".." where a plain file name belongs.
struct Step
{
    QString from;
    QString to;
};

// A journal as this program writes it, of a batch cut short in `folder`, with a good checksum.
QByteArray journalOf(const QString &folder, const QByteArray &path, const QList<Step> &steps,
                     qsizetype announced = -1)
{
    // Device and inode come from the folder on disk, while the path is passed apart. A row with a
    // relative path thus still carries the right identity, and the path is its one fault.
    struct stat identity = {};
    ::stat(QFile::encodeName(folder).constData(), &identity);
    JournalHead head;
    head.device = identity.st_dev;
    head.inode = identity.st_ino;
    head.directory = path;
    // A negative count means the true one. With two steps and 1000000 announced, the head promises
    // far more than follows.
    QByteArray bytes = journalHead(head, announced < 0 ? steps.size() : announced);
    for (const Step &step : steps)
        appendJournalStep(bytes, RenameOrder::Move::Direct, step.from, step.to, 0);
    // This comes after head and steps, so a false count or name gets a checksum made with it
    // already in place, and the journal is not turned away for a checksum that no longer fits.
    appendJournalChecksum(bytes);
    return bytes;
}

// True means that the bytes were taken in full and the mode is 0600. Starting from that mode
// leaves a group-writable journal to the one row that asks for it.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// The id serves as user and group. lchown changes a link itself, not what it leads to, and giving
// files to another user needs root, hence the skips in the tests.
bool changeOwner(const QString &path, uid_t user)
{
    return ::lchown(QFile::encodeName(path).constData(), user, user) == 0;
}

// chmod ignores the umask, so the mode is exactly the one named, whereas a directory fresh from
// mkpath has whatever the umask left.
bool changeMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Every entry below the directory with its owner and mode, and the contents of files.
QStringList treeState(const QString &path)
{
    QStringList lines;
    // System also lists links that lead nowhere. Links met on the way are listed but not entered.
    // The starting directory has no line of its own, though its path may itself be a link.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        // lstat describes the link, not its target, so swapping a file for a link shows as a
        // change of type in the mode.
        struct stat status = {};
        ::lstat(QFile::encodeName(entry).constData(), &status);
        QString line = QStringLiteral("%1 %2 %3 %4")
                           .arg(entry)
                           .arg(status.st_uid)
                           .arg(status.st_mode, 0, 8)
                           .arg(status.st_size);
        // Reading the 40 GiB journal here would take far too long, so for larger files the size
        // stands in for the contents. Hex keeps bytes that are not valid UTF-8 comparable.
        if (S_ISREG(status.st_mode) && status.st_size < 4096) {
            QFile file(entry);
            if (file.open(QIODevice::ReadOnly))
                line += u' ' + QString::fromUtf8(file.readAll().toHex());
        }
        lines << line;
    }
    // A directory is read in no fixed order; without sorting, two equal trees could compare as
    // different.
    lines.sort();
    return lines;
}

} // namespace

// Apart from the test that runs without a home, these point XDG_STATE_HOME beside their own test
// folder, so the journals of whoever runs them stay out of it. Cases that need another user are
// skipped unless run as root.
class TestHostileJournal : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the next by the _data suffix and runs the test once for each
    // row.
    void hostileJournalIsNamedAndNothingTouched_data();
    void hostileJournalIsNamedAndNothingTouched();
    void windowStartsBesideAGiantJournal();
    void completeMarkOnAFullDiskIsNoSuccess();
    void withoutHomeJournalsGoToTheUsersOwnHome();
    void controlCharactersInAFolderNameAreShownVisibly();
};

void TestHostileJournal::hostileJournalIsNamedAndNothingTouched_data()
{
    // QFETCH looks columns up by name and type, so a change here must be made there too.
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("report");
    // In these rows a wrong owner, mode or link, or a journal that cannot be read, leaves things
    // where they are; contents or a size that do not hold up get the journal renamed.
    QTest::addColumn<bool>("leftInPlace"); // else renamed to end in ".damaged"
    // Root can read a file whatever its mode, so the unreadable journal means something only to a
    // run as another user.
    QTest::addColumn<bool>("asNobody");

    QTest::newRow("step-names-a-path-outside")
        << "path-outside"
        << "nomina file fuori dalla cartella" << false << false;
    QTest::newRow("step-names-dot-dot") << "dot-dot"
                                        << "nomina file fuori dalla cartella" << false << false;
    QTest::newRow("folder-by-relative-path")
        << "relative-folder"
        << "nomina file fuori dalla cartella" << false << false;
    QTest::newRow("journal-of-another-user")
        << "foreign-journal"
        << "il giornale appartiene a un altro utente" << true << false;
    QTest::newRow("journal-writable-by-group")
        << "group-journal"
        << "altri utenti possono modificare il giornale" << true << false;
    QTest::newRow("journal-is-a-link") << "link-journal"
                                       << "il giornale non è un file regolare" << true << false;
    QTest::newRow("state-folder-of-another-user")
        << "foreign-state"
        << "la cartella dei giornali appartiene a un altro utente" << true << false;
    QTest::newRow("state-folder-writable-by-group")
        << "group-state"
        << "altri utenti possono scrivere nella cartella dei giornali" << true << false;
    QTest::newRow("state-folder-is-a-link")
        << "link-state"
        << "la cartella dei giornali è un collegamento" << true << false;
    QTest::newRow("sparse-giant-file")
        << "giant"
        << "è più grande di quanto dice la sua intestazione" << false << false;
    // Here the head announces 2^62 steps, so the file is not larger than its head says and another
    // message is due. At just two bytes a step that makes 2^63, one more than a signed 64-bit size
    // can hold.
    QTest::newRow("sparse-giant-file-announcing-huge-step-count")
        << "giant-count"
        << "è danneggiato o incompleto" << false << false;
    QTest::newRow("step-count-beyond-the-file") << "count-beyond"
                                                << "è danneggiato o incompleto" << false << false;
    QTest::newRow("journal-unreadable-to-its-owner")
        << "unreadable"
        << "il giornale non si può leggere" << true << true;
}

void TestHostileJournal::hostileJournalIsNamedAndNothingTouched()
{
    QFETCH(QString, shape);
    QFETCH(QString, report);
    QFETCH(bool, leftInPlace);
    QFETCH(bool, asNobody);
    if (asNobody && ::geteuid() != 0)
        QSKIP("needs root to become another user");
    // QSKIP ends just the current row; the rows that need no other user still run.
    if ((shape.startsWith("foreign") || shape == "link-state") && ::geteuid() != 0)
        QSKIP("needs root to give files to another user");

    // The folder of the batch holds its files under the new names: a journal acted on would
    // rename them back. Outside it lies a file that no journal may reach.
    const TestFolder folder({"Holiday 0012.jpg", "Holiday 0013.jpg"});
    const QString root = folder.parentPath();
    const QString outside = root + QStringLiteral("/outside");
    const QString state = root + QStringLiteral("/state/moltavo");
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QDir().mkpath(state));
    QVERIFY(changeMode(state, 0700));
    QVERIFY(writeBytes(outside + QStringLiteral("/important.txt"), "important"));
    const QByteArray folderPath = QFile::encodeName(folder.path());
    const QList<Step> batch = {{"IMG_0012.jpg", "Holiday 0012.jpg"},
                               {"IMG_0013.jpg", "Holiday 0013.jpg"}};
    QString journal = state + QStringLiteral("/001000000000000-0123456789abcdef.journal");
    // Rows that spoil owner, mode, link or size keep this sound journal, so nothing in its steps
    // gives a reason to refuse it. In the path-outside row, "../outside/important.txt" leads from
    // the batch folder to the file written above.
    QByteArray bytes = journalOf(folder.path(), folderPath, batch);
    if (shape == "path-outside")
        bytes = journalOf(folder.path(), folderPath,
                          {{"../outside/important.txt", "../outside/./important.txt"}});
    else if (shape == "dot-dot")
        bytes = journalOf(folder.path(), folderPath, {{"Holiday 0012.jpg", ".."}});
    else if (shape == "relative-folder")
        bytes = journalOf(folder.path(), "photos", batch);
    else if (shape == "count-beyond")
        bytes = journalOf(folder.path(), folderPath, batch, 1000000);
    else if (shape == "giant-count")
        bytes = journalOf(folder.path(), folderPath, batch, qsizetype(1) << 62);
    QVERIFY(writeBytes(journal, bytes));

    // The path the message must name: the journal, or the state folder when that is what is wrong.
    QString reported = journal;
    QStringList watched = {folder.path(), outside, state};
    if (shape == "foreign-journal") {
        QVERIFY(changeOwner(journal, nobody));
    } else if (shape == "group-journal") {
        QVERIFY(changeMode(journal, 0660));
    } else if (shape == "link-journal") {
        const QString real = outside + QStringLiteral("/real.journal");
        // The sound journal moves to a watched folder and a link takes its old name, so following
        // the link and changing its target would show.
        QVERIFY(QFile::rename(journal, real));
        QVERIFY(QFile::link(real, journal));
    } else if (shape == "foreign-state") {
        QVERIFY(changeOwner(state, nobody));
        reported = state;
    } else if (shape == "group-state") {
        QVERIFY(changeMode(state, 0770));
        reported = state;
    } else if (shape == "link-state") {
        // Another user's folder, to which the state folder leads.
        const QString theirs = root + QStringLiteral("/theirs");
        // The state path must be free before the link can take it. Mode 0755 keeps others from
        // writing, so the link and the owner remain as faults, not a loose mode.
        QVERIFY(QDir().rename(state, theirs));
        QVERIFY(changeMode(theirs, 0755));
        QVERIFY(changeOwner(theirs, nobody));
        QVERIFY(QFile::link(theirs, state));
        reported = state;
        watched << theirs;
    } else if (shape.startsWith("giant")) {
        // 40 << 30 is 42949672960 bytes, too much for an int, hence the cast. Growing the file
        // writes no data, so it takes little disk space where sparse files are supported.
        QVERIFY(QFile::resize(journal, qint64(40) << 30));
    } else if (shape == "unreadable") {
        for (const QString &path :
             {root + QStringLiteral("/state"), state, journal, folder.path(),
              folder.filePath("Holiday 0012.jpg"), folder.filePath("Holiday 0013.jpg")})
            QVERIFY(changeOwner(path, nobody));
        // With folders and files given to nobody, the missing read bit is what stands in the way.
        // The 0755 on the root lets that user pass through to them.
        QVERIFY(changeMode(journal, 0200));
        QVERIFY(changeMode(root, 0755));
    }
    // Taken after the shaping and right before the start, so that the changes made above do not
    // count as the program's.
    QMap<QString, QStringList> before;
    for (const QString &path : watched)
        before[path] = treeState(path);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), root + QStringLiteral("/state"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    // A dry run renames nothing for itself, so a difference in the trees afterwards comes from how
    // the journal was handled.
    const QStringList arguments = {"--dry-run", "Holiday 0012.jpg", "Trip 0012.jpg"};
    QElapsedTimer clock;
    clock.start();
    if (asNobody)
        process.start(QStringLiteral("setpriv"),
                      QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                  QStringLiteral(MOLTAVO_CLI)} +
                          arguments);
    else
        process.start(QStringLiteral(MOLTAVO_CLI), arguments);
    QVERIFY(process.waitForFinished(timeout));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(err));
    QVERIFY2(clock.elapsed() < 10000, "the journal is not read whole");
    QVERIFY2(err.contains(report), qPrintable(err));
    QVERIFY2(err.contains("nessun file è stato toccato", Qt::CaseInsensitive), qPrintable(err));
    // The journal is named where it lies now.
    const QString now = leftInPlace ? reported : reported + QStringLiteral(".damaged");
    // The closing quote matters: a journal left in place must be named as ending in ".journal»",
    // which ".journal.damaged»" does not match.
    QVERIFY2(err.contains(u'«' + now + u'»'), qPrintable(err));
    // The dry run still shows the pairs: the user's own work goes on.
    QVERIFY(process.readAllStandardOutput().contains("Holiday 0012.jpg → Trip 0012.jpg"));

    for (const QString &path : watched) {
        // Setting the journal aside is the one change allowed. Its name is turned back before
        // comparing, so owner, mode and size must still agree, and the contents too where they
        // were recorded.
        QStringList after = treeState(path);
        if (!leftInPlace && path == state)
            after.replaceInStrings(QStringLiteral(".journal.damaged"), QStringLiteral(".journal"));
        QCOMPARE(after, before[path]);
    }
}

// The window starts and tells of the journal, rather than ending as it reads it.
void TestHostileJournal::windowStartsBesideAGiantJournal()
{
    const TestFolder folder({"IMG_0012.jpg"});
    const QString state = folder.parentPath() + QStringLiteral("/state/moltavo");
    QVERIFY(QDir().mkpath(state));
    QVERIFY(changeMode(state, 0700));
    const QString journal = state + QStringLiteral("/001000000000000-0123456789abcdef.journal");
    QVERIFY(writeBytes(journal, journalOf(folder.path(), QFile::encodeName(folder.path()),
                                          {{"IMG_0011.jpg", "IMG_0012.jpg"}})));
    QVERIFY(QFile::resize(journal, qint64(40) << 30));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), folder.parentPath() + "/state");
    // The offscreen platform lets the window open where there is no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MOLTAVO_EXECUTABLE), {folder.filePath("IMG_0012.jpg")});
    QVERIFY(process.waitForStarted(timeout));
    // The journal is set aside once the window has read its head; the window then waits.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(journal + QStringLiteral(".damaged")), 10000);
    // False after half a second means the process still runs; a crash just after setting the
    // journal aside would be caught here. It is then killed, as it would not end by itself.
    QVERIFY(!process.waitForFinished(500));
    process.kill();
    process.waitForFinished();
    // The journal says IMG_0011.jpg became IMG_0012.jpg, so acting on it would have brought the
    // old name back.
    QCOMPARE(folder.state(), QStringList{"IMG_0012.jpg = IMG_0012.jpg"});
}

// A run of moltavo-cli in `directory` with its journals in `stateHome`.
struct Run
{
    // Stays -1 if the program did not start, ran out of time or was killed by a signal; a normal
    // exit gives 0 to 255.
    int exitCode = -1;
    QString err;
};

// The first argument is the program to start, so setpriv can stand before the CLI. The changes are
// applied after XDG_STATE_HOME is set and can override it; a null value removes the variable, an
// empty one that is not null sets it.
Run runCli(const QString &directory, const QStringList &arguments, const QString &stateHome,
           const QList<QPair<QString, QString>> &environmentChanges = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), stateHome);
    for (const auto &[variable, value] : environmentChanges) {
        if (value.isNull())
            environment.remove(variable);
        else
            environment.insert(variable, value);
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(directory);
    process.start(arguments.first(), arguments.mid(1));
    Run run;
    if (process.waitForFinished(timeout) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void TestHostileJournal::completeMarkOnAFullDiskIsNoSuccess()
{
    const TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = folder.state();
    const QString stateHome = folder.parentPath() + QStringLiteral("/state");
    const Run full =
        runCli(folder.path(), {MOLTAVO_CLI, "--yes", "IMG_0012.jpg", "Trip 0012.jpg"}, stateHome,
               {{"LD_PRELOAD", RENAME_FAULT}, {"MOLTAVO_FULL_AT_COMPLETE", "1"}});
    QCOMPARE(full.exitCode, 4);
    QVERIFY2(full.err.contains("non si può segnare come completo"), qPrintable(full.err));
    QVERIFY2(!full.err.contains("I files sono stati rinominati"), qPrintable(full.err));
    // Not known complete, the batch is taken back whole at once: nothing is left to put back.
    QCOMPARE(folder.state(), before);
    // The same journals, now without the preloaded library: the undo must find no batch and end
    // with 6, as the last test does when it reports nothing to undo.
    const Run next = runCli(folder.path(), {MOLTAVO_CLI, "--undo"}, stateHome);
    QCOMPARE(next.exitCode, 6);
    QVERIFY2(!next.err.contains("annullata"), qPrintable(next.err));
}

void TestHostileJournal::withoutHomeJournalsGoToTheUsersOwnHome()
{
    if (::geteuid() != 0)
        QSKIP("needs root to run as another user");
    const TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg"});
    // The other user must be able to pass through the parent to reach the folder, which it owns
    // from here on.
    QVERIFY(changeMode(folder.parentPath(), 0755));
    for (const QString &path :
         {folder.path(), folder.filePath("IMG_0012.jpg"), folder.filePath("IMG_0013.jpg")})
        QVERIFY(changeOwner(path, nobody));
    // The user nobody's home, /nonexistent, cannot hold journals: the batch is refused, naming
    // where they would have gone.
    const Run run = runCli(folder.path(),
                           {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                            MOLTAVO_CLI, "--yes", "IMG_0012.jpg", "Trip 0012.jpg"},
                           QString(), {{"HOME", QString()}, {"XDG_STATE_HOME", QString()}});
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("/nonexistent/.local/state/moltavo"), qPrintable(run.err));
    // An empty home put before "/.local/state/moltavo" would give this path at the root of the
    // file system.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/.local/state/moltavo")));
    QCOMPARE(folder.state(),
             QStringList({"IMG_0012.jpg = IMG_0012.jpg", "IMG_0013.jpg = IMG_0013.jpg"}));
}

void TestHostileJournal::controlCharactersInAFolderNameAreShownVisibly()
{
    const TestFolder base;
    // The name holds two terminal sequences, one that clears the screen and one that turns text
    // red. Printed raw, they would act on the terminal of whoever reads the message.
    const QString folder = base.parentPath() + QStringLiteral("/photos\x1b[2J\x1b[31m");
    QVERIFY(QDir().mkpath(folder));
    for (const QString name : {"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"})
        QVERIFY(writeBytes(folder + u'/' + name, name.toUtf8()));
    const QString stateHome = base.parentPath() + QStringLiteral("/state");
    const Run killed =
        runCli(folder, {MOLTAVO_CLI, "--yes", "IMG_0012.jpg", "Trip 0012.jpg"}, stateHome,
               {{"LD_PRELOAD", RENAME_FAULT}, {"MOLTAVO_KILL_AT", "rename:2"}});
    // Killed at the second rename, the run has no exit code of its own and leaves an unfinished
    // batch for the next start.
    QCOMPARE(killed.exitCode, -1);
    const Run recovered = runCli(folder, {MOLTAVO_CLI, "--undo"}, stateHome);
    // The start takes the broken batch back before --undo looks for one, so both messages appear
    // and the code is that of nothing to undo.
    QCOMPARE(recovered.exitCode, 6);
    QVERIFY2(recovered.err.contains("è stata annullata"), qPrintable(recovered.err));
    QVERIFY2(!recovered.err.contains(QChar(0x1b)), qPrintable(recovered.err));
    // Each escape character shows as the visible sign ␛ and the rest of the name stays as it is,
    // so the folder can still be recognised.
    QVERIFY2(recovered.err.contains(QStringLiteral("photos␛[2J␛[31m")), qPrintable(recovered.err));
    QVERIFY2(recovered.err.contains(QStringLiteral("Nessuna operazione da annullare in")),
             qPrintable(recovered.err));
}

// No GUI application is needed here, as the window test starts the window in a process of its own.
QTEST_GUILESS_MAIN(TestHostileJournal)
#include "tst_hostilejournal.moc"
