// SPDX-License-Identifier: MIT
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one run of moltavo-cli left behind.
struct Run
{
    // The two negative values lie outside 0 to 255, the range of a process status, so a hang, a
    // crash or a failed start cannot pass for an expected status. A program that could not be
    // started also leaves -1, since the helpers then return a default Run.
    int exitCode = -1; // -1: did not finish, -2: crashed
    // Both streams are kept as raw bytes and apart from each other: tests compare NUL separators
    // and check which stream a message went to.
    QByteArray out;
    QByteArray err;
};

// In milliseconds, and spent separately on the start and on the end of a run.
constexpr int timeout = 60000;

// Empty files at the given paths, relative to the root, with the folders the paths name.
void createFiles(const QString &root, const QStringList &paths)
{
    // QVERIFY2 leaves with a bare return, which is why this helper returns void. A failure marks
    // the running test as failed but returns only to the caller.
    for (const QString &path : paths) {
        const QFileInfo info(QDir(root).filePath(path));
        // Opening a file does not create its folders. mkpath also succeeds when the folder is
        // already there, so several paths may share one.
        QDir().mkpath(info.absolutePath());
        QFile file(info.absoluteFilePath());
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(info.absoluteFilePath()));
    }
}

// Every file under the root, as paths relative to it, sorted.
QStringList listing(const QString &root)
{
    // Hidden files are included so that a temporary dot name left behind by a renaming would show
    // up in a comparison. Links to folders are not followed, and folders themselves are not
    // listed, so an empty one goes unnoticed.
    QStringList paths;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(root).relativeFilePath(it.next()));
    // The iterator gives no fixed order. Sorting compares code units, so capitals come before
    // small letters: "Holiday 0014.jpg" stands before "notes.txt". Expected lists compared
    // directly with this result must be written in that order.
    paths.sort();
    return paths;
}

// Takes its list by value and sorts the copy, in the same order as listing(), so that a test can
// write its expected names in the order that reads best.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Waits for a started process to end and collects what it wrote. QProcess keeps reading both pipes
// while it waits, so a program with much output does not block on a full pipe.
Run finish(QProcess &process)
{
    Run run;
    if (!process.waitForFinished(timeout)) {
        // The second wait lets the killed process be reaped before its QProcess is destroyed. The
        // exit code stays at -1 even though the process has ended by then.
        process.kill();
        process.waitForFinished();
    } else {
        // exitCode() means something only after a normal exit. A process ended by a signal gets -2
        // instead, so that a crash is never compared as if it were a status.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }
    // Read after a timeout too, so that partial output can appear in the message of the failing
    // check.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Runs the program in the directory with standard input a pipe that is closed at once.
Run runCli(const QString &directory, const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(directory);
    // By default this is the environment the tests were started in. Many tests compare Italian
    // messages, so they need a locale there that does not select English, as en_US.UTF-8 would.
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MOLTAVO_CLI), arguments);
    if (!process.waitForStarted(timeout))
        return {};
    // The program then reads end of input instead of waiting for an answer that nobody types, and
    // its standard input is not a terminal. The row "2-no-terminal-and-no-yes" depends on this.
    process.closeWriteChannel();
    return finish(process);
}

// Runs the program with arguments given as bytes, which need not be valid UTF-8: a shell
// hands them over, each written as octal escapes for its printf.
Run runCliWithBytes(const QString &directory, const QByteArrayList &arguments)
{
    // "$0" is the first word after the script on the shell's command line, here the path of the
    // program. With exec the program replaces the shell, so the exit status and any signal are its
    // own.
    QString script = QStringLiteral("exec \"$0\"");
    for (const QByteArray &argument : arguments) {
        script += QStringLiteral(" \"$(printf '");
        // The argument -y becomes "$(printf '\055\171')". The cast to unsigned char matters for
        // bytes above 127: \xe8 is 232, written \350, whereas a negative char would turn into a
        // huge number. As each byte is an escape, a quote or a leading dash has no meaning to the
        // shell or to printf.
        for (const char byte : argument)
            script += QStringLiteral("\\%1").arg(uint(static_cast<unsigned char>(byte)), 3, 8,
                                                 QChar(u'0'));
        // The double quotes around the substitution keep an argument with blanks, such as "Album
        // 1", in one piece. A command substitution drops newlines at its end, so an argument must
        // not end in one.
        script += QStringLiteral("')\"");
    }
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(QStringLiteral("/bin/sh"), {"-c", script, QStringLiteral(MOLTAVO_CLI)});
    if (!process.waitForStarted(timeout))
        return {};
    process.closeWriteChannel();
    return finish(process);
}

// An empty file at a path given as bytes, relative to the root.
bool createFileByBytes(const QString &root, const QByteArray &relative)
{
    // Uses open() because a QString cannot carry bytes that do not decode. O_EXCL makes the call
    // fail if the name already exists, and the folder must be there beforehand.
    const int fd = ::open((QFile::encodeName(root) + '/' + relative).constData(),
                          O_WRONLY | O_CREAT | O_EXCL, 0644);
    // close() is reached only for a valid descriptor, and its failure counts as a failure of the
    // whole.
    return fd >= 0 && ::close(fd) == 0;
}

// A pseudo-terminal: the program gets the terminal end, the test types on the other.
class Terminal
{
public:
    Terminal()
    {
        // On failure both descriptors are set to -1, which isOpen() reports and the destructor
        // skips. A test checks isOpen() before it uses the terminal.
        if (::openpty(&m_master, &m_terminal, nullptr, nullptr, nullptr) != 0)
            m_master = m_terminal = -1;
    }
    ~Terminal()
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_terminal >= 0)
            ::close(m_terminal);
    }
    // The object owns two plain descriptors. A copy would close the same numbers a second time,
    // perhaps after they had been given to another file.
    Terminal(const Terminal &) = delete;
    Terminal &operator=(const Terminal &) = delete;

    bool isOpen() const { return m_master >= 0; }
    // Only lends the descriptor: it stays open until this object is destroyed, which must
    // therefore outlive the run that uses it.
    int terminal() const { return m_terminal; }

    void type(const QByteArray &keys) const
    {
        // write() may take only part of the keys, so the loop goes on from where it stopped. With
        // no keys nothing is written, and an error ends the typing without a report.
        qsizetype written = 0;
        while (written < keys.size()) {
            const ssize_t n =
                ::write(m_master, keys.constData() + written, size_t(keys.size() - written));
            if (n <= 0)
                return;
            written += n;
        }
    }

    // What the program has written to the terminal so far.
    QByteArray screen() const
    {
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        // The descriptor was made non-blocking just above because this object still holds the
        // terminal end open: once everything had been read, a blocking read would wait for ever
        // instead of reporting an end.
        QByteArray text;
        char buffer[4096];
        ssize_t n;
        // Ends at the first read that gives nothing, which is -1 when no data is waiting. What is
        // read is gone from the terminal, so a second call returns only what was written since.
        while ((n = ::read(m_master, buffer, sizeof buffer)) > 0)
            text.append(buffer, qsizetype(n));
        return text;
    }

private:
    // Either both descriptors are valid or both are -1; isOpen() looks at this one only.
    int m_master = -1;
    int m_terminal = -1;
};

// Runs the program with one of its standard streams (0: input, 2: error) on the terminal.
Run runOnTerminal(const Terminal &terminal, int stream, const QString &directory,
                  const QStringList &arguments, const QByteArray &keys = {},
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.setProcessEnvironment(environment);
    const int fd = terminal.terminal();
    // Runs in the child after QProcess has attached its own pipes and before the program starts,
    // so the terminal replaces just the one pipe and the other streams are still captured. Between
    // fork and exec only async-signal-safe calls such as dup2 are allowed; the lambda captures
    // plain numbers for that reason.
    process.setChildProcessModifier([fd, stream] { ::dup2(fd, stream); });
    process.start(QStringLiteral(MOLTAVO_CLI), arguments);
    if (!process.waitForStarted(timeout))
        return {};
    // Keys typed before the program asks wait in the terminal until it reads them, so no
    // synchronisation with the question is needed.
    terminal.type(keys);
    // With stream 2 on the terminal, the Run's err stays empty and the test must take the text
    // from screen(). That is read after the program has ended, so its output has to fit in the
    // terminal's buffer.
    return finish(process);
}

// The pairs of a --null output; a trailing piece that is not a whole pair is kept as an
// old name without new name, so that it shows in a comparison.
QList<QPair<QString, QString>> nullPairs(const QByteArray &output)
{
    // "a\0b\0" splits into "a", "b" and an empty piece after the last NUL, which is dropped. Empty
    // output gives a single empty piece, so last() is valid there too and the result is an empty
    // list.
    QList<QByteArray> pieces = output.split('\0');
    if (pieces.last().isEmpty())
        pieces.removeLast();
    QList<QPair<QString, QString>> pairs;
    // Old names stand at even places and new names at odd ones. Three pieces give one pair and
    // then an old name paired with a null string, which no expected pair matches.
    for (qsizetype i = 0; i < pieces.size(); i += 2) {
        pairs.append({QFile::decodeName(pieces.at(i)),
                      i + 1 < pieces.size() ? QFile::decodeName(pieces.at(i + 1)) : QString()});
    }
    return pairs;
}

// The environment of a user whose locale is the given one (LANG), with nothing to override it.
QProcessEnvironment localeEnvironment(const QString &locale)
{
    // LC_ALL and the variable of a single category outrank LANG, and LANGUAGE can outrank the
    // locale for messages. If they stayed, the settings of whoever runs the tests would decide the
    // language instead of the row.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANGUAGE"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("LANG"), locale);
    return environment;
}

// Already in the order of listing(), so a test may compare the two directly. The numbers follow
// each other without a gap, so counting up from the first gives the same names as keeping each
// number.
const QStringList holidayPhotos = {QStringLiteral("IMG_0012.jpg"), QStringLiteral("IMG_0013.jpg"),
                                   QStringLiteral("IMG_0014.jpg")};

} // namespace

// Runs the built program as a child process and checks its exit status, its two output streams and
// the files it leaves. Each test works in a temporary folder of its own, so the order of the tests
// does not matter. A slot whose name ends in _data fills the table for the test of the same name,
// which Qt Test then runs once per row; the two names must be changed together.
class tst_Cli : public QObject
{
    Q_OBJECT

private slots:
    void dryRunPrintsEveryPairAndChangesNothing_data();
    void dryRunPrintsEveryPairAndChangesNothing();
    void yesRenames();
    void filesGivenByHandAreTheOnlyOnesRenamed_data();
    void filesGivenByHandAreTheOnlyOnesRenamed();
    void linkedExampleRenamesItsOwnFolder_data();
    void linkedExampleRenamesItsOwnFolder();
    void undecodableNamesAreCounted();
    void nullPairsParseBack_data();
    void nullPairsParseBack();
    void failureLeavesFilesAsTheyWere_data();
    void failureLeavesFilesAsTheyWere();
    void failedUndoListsFilesThatKeptNewName();
    void nullWritesNoPairOfAnUndoneBatch();
    void swapsDayAndMonth();
    void dryRunSaysShapeAndRule_data();
    void dryRunSaysShapeAndRule();
    void moreExamples_data();
    void moreExamples();
    void unusableArgumentsAreRefused_data();
    void unusableArgumentsAreRefused();
    void verboseTracesOnStandardError_data();
    void verboseTracesOnStandardError();
    void questionOnTerminal_data();
    void questionOnTerminal();
    void progressOnlyOnTerminal_data();
    void progressOnlyOnTerminal();
    void helpAndVersion_data();
    void helpAndVersion();
    void speaksTheLocaleLanguage_data();
    void speaksTheLocaleLanguage();
};

void tst_Cli::dryRunPrintsEveryPairAndChangesNothing_data()
{
    // Rows are filled with << in the order of these columns, and QFETCH looks a column up by its
    // name and exact type. A change here must be made in both places.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("table");

    // The arrows line up after the longest old name: "IMG_123456.jpg" has 14 characters and one
    // blank, "IMG_0012.jpg" has 12 and gets three. Each number keeps its own width, and
    // "notes.txt" is not of the shape and does not appear.
    QTest::newRow("arrows-in-one-column")
        << QStringList{"IMG_0012.jpg", "IMG_123456.jpg", "IMG_7.jpg", "notes.txt"} << "IMG_0012.jpg"
        << "Holiday 0012.jpg"
        << "IMG_0012.jpg   → Holiday 0012.jpg\n"
           "IMG_123456.jpg → Holiday 123456.jpg\n"
           "IMG_7.jpg      → Holiday 7.jpg\n";
    QTest::newRow("star-typed-is-text")
        << QStringList{"IMG_0012.jpg", "IMG_0013.jpg"} << "IMG_0012.jpg"
        << "Best *0012.jpg"
        << "IMG_0012.jpg → Best *0012.jpg\n"
           "IMG_0013.jpg → Best *0013.jpg\n";
    // The shape is a number followed by ".jpg". "IMG_.jpg" has no digits, "12a.jpg" has a letter
    // after them, and the other two names are words, so four of the six files are left out.
    QTest::newRow("only-files-of-the-shape")
        << QStringList{"001.jpg", "002.jpg", "cat.jpg", "My holiday.jpg", "IMG_.jpg", "12a.jpg"}
        << "001.jpg"
        << "Trip 001.jpg"
        << "001.jpg → Trip 001.jpg\n"
           "002.jpg → Trip 002.jpg\n";
    QTest::newRow("number-only-example") << QStringList{"1", "2", "cat", "1.txt"} << "1"
                                         << "Page 1"
                                         << "1 → Page 1\n"
                                            "2 → Page 2\n";
    // Thirteen digits do not fit in a 32-bit integer, whose largest value has ten; the digits must
    // come through unchanged.
    QTest::newRow("millisecond-timestamps")
        << QStringList{"1686835822123.jpg", "1686835822999.jpg", "notes.jpg"} << "1686835822123.jpg"
        << "Chat 1686835822123.jpg"
        << "1686835822123.jpg → Chat 1686835822123.jpg\n"
           "1686835822999.jpg → Chat 1686835822999.jpg\n";
    // "IMG_0012.png" shares the example's word and number but not its extension, so it is outside
    // the shape.
    QTest::newRow("new-extension")
        << QStringList{"IMG_0012.JPG", "IMG_0013.JPG", "IMG_0012.png"} << "IMG_0012.JPG"
        << "IMG_0012.jpg"
        << "IMG_0012.JPG → IMG_0012.jpg\n"
           "IMG_0013.JPG → IMG_0013.jpg\n";
    QTest::newRow("new-text-and-extension")
        << QStringList{"IMG_0012.jpg", "IMG_0013.jpg"} << "IMG_0012.jpg"
        << "Holiday 0012.png"
        << "IMG_0012.jpg → Holiday 0012.png\n"
           "IMG_0013.jpg → Holiday 0013.png\n";
    QTest::newRow("extension-dropped") << QStringList{"scan 1.pdf", "scan 2.pdf"} << "scan 1.pdf"
                                       << "scan 1"
                                       << "scan 1.pdf → scan 1\n"
                                          "scan 2.pdf → scan 2\n";
    // Neither name has a number or an extension, and the word itself is what the shape holds
    // fixed, so "notes" is not touched.
    QTest::newRow("extension-added") << QStringList{"README", "notes"} << "README"
                                     << "README.md"
                                     << "README → README.md\n";
    QTest::newRow("whole-new-name-for-one-file")
        << QStringList{"notes.txt", "todo.txt"} << "notes.txt"
        << "diary.md"
        << "notes.txt → diary.md\n";
    // A raw newline in a name would break the table's rule of one pair per line, so the tab and
    // the newline are shown as their visible symbols.
    QTest::newRow("control-characters-shown-on-one-line")
        << QStringList{"a\tb 1.txt", "a\tb 2.txt"} << "a\tb 1.txt"
        << "a\nb 1.txt"
        << "a␉b 1.txt → a␊b 1.txt\n"
           "a␉b 2.txt → a␊b 2.txt\n";
    // U+202E makes a terminal draw the text after it from right to left, so a name could look like
    // another one. The table must show the character by its code instead.
    QTest::newRow("bidirectional-controls-shown")
        << QStringList{QString::fromUtf8("a_5\u202etxt.")} << QString::fromUtf8("a_5\u202etxt.")
        << QString::fromUtf8("b_5\u202etxt.") << "a_5[U+202E]txt. → b_5[U+202E]txt.\n";
}

void tst_Cli::dryRunPrintsEveryPairAndChangesNothing()
{
    QFETCH(QStringList, files);
    QFETCH(QString, example);
    QFETCH(QString, newName);
    QFETCH(QString, table);
    QTemporaryDir directory;
    createFiles(directory.path(), files);

    const Run run = runCli(directory.path(), {"--dry-run", example, newName});

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.out), table);
    // What was learned, and nothing else.
    const QStringList said = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
    // Checked before the two lines are taken by index, since at() must not be called beyond the
    // end of the list.
    QCOMPARE(said.size(), 2);
    QVERIFY2(said.at(0).startsWith(QString::fromUtf8("Forma: «")), qPrintable(said.at(0)));
    QVERIFY2(said.at(1).startsWith("Regola: "), qPrintable(said.at(1)));
    QCOMPARE(listing(directory.path()), sorted(files));
}

void tst_Cli::yesRenames()
{
    QTemporaryDir directory;
    createFiles(directory.path(), holidayPhotos + QStringList{"notes.txt"});

    const Run run = runCli(directory.path(), {"--yes", "IMG_0012.jpg", "Holiday 0012.jpg"});

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.out), "IMG_0012.jpg → Holiday 0012.jpg\n"
                                         "IMG_0013.jpg → Holiday 0013.jpg\n"
                                         "IMG_0014.jpg → Holiday 0014.jpg\n"
                                         "I files sono stati rinominati come indicato.\n");
    // The shape and rule lines that a dry run writes to standard error are absent when the files
    // are really renamed.
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(listing(directory.path()), QStringList({"Holiday 0012.jpg", "Holiday 0013.jpg",
                                                     "Holiday 0014.jpg", "notes.txt"}));
}

void tst_Cli::filesGivenByHandAreTheOnlyOnesRenamed_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("after");

    // Files named by hand need not have the example's shape: "scan 7.png" becomes "Holiday 7.png",
    // with its own number and extension. The example itself is not in the list and so keeps its
    // name, as does IMG_0013.jpg.
    QTest::newRow("chosen-files") << QStringList{"photos/IMG_0014.jpg", "photos/scan 7.png"}
                                  << QStringList{"photos/Holiday 0014.jpg", "photos/Holiday 7.png",
                                                 "photos/IMG_0012.jpg", "photos/IMG_0013.jpg"};
    // The same file is spelled in two ways and given three times. Taken more than once, it would
    // look like several files wanting one new name.
    QTest::newRow("same-file-given-twice-taken-once")
        << QStringList{"photos/IMG_0014.jpg", "photos/./IMG_0014.jpg", "photos/IMG_0014.jpg"}
        << QStringList{"photos/Holiday 0014.jpg", "photos/IMG_0012.jpg", "photos/IMG_0013.jpg",
                       "photos/scan 7.png"};
}

void tst_Cli::filesGivenByHandAreTheOnlyOnesRenamed()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, after);
    QTemporaryDir directory;
    createFiles(directory.path(), {"photos/IMG_0012.jpg", "photos/IMG_0013.jpg",
                                   "photos/IMG_0014.jpg", "photos/scan 7.png"});

    const Run run = runCli(directory.path(),
                           QStringList{"-y", "photos/IMG_0012.jpg", "Holiday 0012.jpg"} + files);

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(listing(directory.path()), after);
}

void tst_Cli::linkedExampleRenamesItsOwnFolder_data()
{
    QTest::addColumn<QString>("example");

    QTest::newRow("link-in-the-folder") << "A/IMG_1.jpg";
    QTest::newRow("folder-reached-through-a-link") << "to-A/IMG_1.jpg";
}

// The example is a link into another folder: the folder is the one that holds the link, and
// the link is renamed as a link; the folder behind it is left alone.
void tst_Cli::linkedExampleRenamesItsOwnFolder()
{
    QFETCH(QString, example);
    QTemporaryDir directory;
    createFiles(directory.path(), {"A/IMG_2.jpg", "B/photo.jpg", "B/IMG_5.jpg", "B/IMG_6.jpg"});
    // A link's target is resolved from the folder that holds the link, hence "../B" here and plain
    // "A" for the link in the root.
    QVERIFY(QFile::link("../B/photo.jpg", directory.filePath("A/IMG_1.jpg")));
    QVERIFY(QFile::link("A", directory.filePath("to-A")));

    const Run run = runCli(directory.path(), {"--yes", example, "Holiday 1.jpg"});

    QCOMPARE(run.exitCode, 0);
    // B holds IMG_5.jpg and IMG_6.jpg, which have the example's shape: had the program followed
    // the link to choose its folder, they would have been renamed and would appear here.
    QCOMPARE(QString::fromUtf8(run.out), "IMG_1.jpg → Holiday 1.jpg\n"
                                         "IMG_2.jpg → Holiday 2.jpg\n"
                                         "I files sono stati rinominati come indicato.\n");
    QCOMPARE(QDir(directory.filePath("A")).entryList(QDir::Files, QDir::Name),
             QStringList({"Holiday 1.jpg", "Holiday 2.jpg"}));
    // The new name must still be a link to the same photo, not a copy of it or the photo itself
    // moved.
    const QFileInfo link(directory.filePath("A/Holiday 1.jpg"));
    QVERIFY(link.isSymLink());
    QCOMPARE(link.symLinkTarget(), QFileInfo(directory.filePath("B/photo.jpg")).absoluteFilePath());
    QCOMPARE(QDir(directory.filePath("B")).entryList(QDir::Files, QDir::Name),
             QStringList({"IMG_5.jpg", "IMG_6.jpg", "photo.jpg"}));
}

// Names that do not decode cannot be told apart from each other once read: they are left out,
// and the user hears how many.
void tst_Cli::undecodableNamesAreCounted()
{
    QTemporaryDir directory;
    createFiles(directory.path(), holidayPhotos);
    // The byte \xff occurs nowhere in valid UTF-8. In the next name \xe8 would have to start a
    // sequence of three bytes, which the blank after it cannot continue. A hex escape takes in
    // every hex digit that follows, so the character after it must not be one.
    QVERIFY(createFileByBytes(directory.path(), "IMG_\xff.jpg"));
    QVERIFY(createFileByBytes(directory.path(), "Caff\xe8 01.jpg"));
    QVERIFY(createFileByBytes(directory.path(), ".hidden\xff"));

    const Run run = runCli(directory.path(), {"-y", "IMG_0012.jpg", "Holiday 0012.jpg"});

    QCOMPARE(run.exitCode, 0);
    // Three names do not decode, but only two are counted: the hidden one is left out of the
    // count. "Caff\xe8 01.jpg" counts although it does not begin like the example.
    QCOMPARE(QString::fromUtf8(run.err),
             "moltavo-cli: 2 file esclusi: il nome non è decodificabile.\n");
    for (const QByteArray &name :
         {QByteArray("IMG_\xff.jpg"), QByteArray("Caff\xe8 01.jpg"), QByteArray(".hidden\xff")}) {
        // Asks the system by bytes, as these names cannot be put into a QString and back. A
        // successful stat means the file kept its exact name.
        struct stat status;
        QCOMPARE(::stat((QFile::encodeName(directory.path()) + '/' + name).constData(), &status),
                 0);
    }
    for (const char *name : {"Holiday 0012.jpg", "Holiday 0013.jpg", "Holiday 0014.jpg"})
        QVERIFY(QFile::exists(directory.filePath(name)));
}

void tst_Cli::nullPairsParseBack_data()
{
    QTest::addColumn<bool>("rename");

    QTest::newRow("dry-run") << false;
    QTest::newRow("renaming") << true;
}

void tst_Cli::nullPairsParseBack()
{
    QFETCH(bool, rename);
    // The names contain a tab, a newline and letters outside ASCII, so that NUL is the only
    // separator that can tell them apart. They must come out as they are, without the visible
    // symbols used in the table for people.
    const QStringList oldNames = {"Viaggio\tà Zürich\n 01.txt", "Viaggio\tà Zürich\n 02.txt",
                                  "Viaggio\tà Zürich\n 10.txt"};
    const QStringList newNames = {"Día\tde playa\n 01.txt", "Día\tde playa\n 02.txt",
                                  "Día\tde playa\n 10.txt"};
    QTemporaryDir directory;
    createFiles(directory.path(), oldNames + QStringList{"日記 01.txt"});

    const Run run = runCli(directory.path(), {rename ? "--yes" : "--dry-run", "--null",
                                              oldNames.first(), newNames.first()});

    QCOMPARE(run.exitCode, 0);
    // With --null even a dry run says nothing about shape and rule.
    QCOMPARE(run.err, QByteArray());
    QList<QPair<QString, QString>> expected;
    for (qsizetype i = 0; i < oldNames.size(); ++i)
        expected.append({oldNames.at(i), newNames.at(i)});
    // Also shows that no closing message follows the pairs when files are renamed: nullPairs()
    // would keep it as one more piece.
    QCOMPARE(nullPairs(run.out), expected);
    QCOMPARE(listing(directory.path()),
             sorted((rename ? newNames : oldNames) + QStringList{"日記 01.txt"}));
}

void tst_Cli::failureLeavesFilesAsTheyWere_data()
{
    // Each row's name begins with the exit status it expects: 1 when no new name can be derived, 2
    // for unusable arguments, 3 for duplicate new names, 4 for a new name that is refused. The
    // test reads the name to decide whether standard output must be empty.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("message");

    const QString typed = QStringLiteral("Holiday 0012.jpg");
    // "notes" is named by hand and has no number to put where the example has 0012, so no new name
    // can be worked out for it.
    QTest::newRow("1-procedure-does-not-fit-a-file")
        << holidayPhotos + QStringList{"notes"}
        << QStringList{"-y", "IMG_0012.jpg", typed, "IMG_0013.jpg", "notes"} << 1
        << "Il programma ha incontrato dei problemi\n"
           "nella fase di indentificazione della procedura\n"
           "di rinominazione.\nSorry!\nIl nuovo nome non si può ricavare per «notes».\n";
    // The rows below pass -y so that the refusal cannot come from the lack of a terminal to ask
    // on; only the row about that very case leaves it out.
    QTest::newRow("2-no-arguments") << holidayPhotos << QStringList{"-y"} << 2
                                    << "servono il file d'esempio e il suo nuovo nome.";
    QTest::newRow("2-no-new-name") << holidayPhotos << QStringList{"-y", "IMG_0012.jpg"} << 2
                                   << "servono il file d'esempio e il suo nuovo nome.";
    QTest::newRow("2-unknown-option")
        << holidayPhotos << QStringList{"-y", "--overwrite", "IMG_0012.jpg", typed} << 2
        << "moltavo-cli --help";
    QTest::newRow("2-missing-example")
        << holidayPhotos << QStringList{"-y", "IMG_0099.jpg", "Holiday 0099.jpg"} << 2
        << "il file d'esempio «IMG_0099.jpg» non esiste.";
    QTest::newRow("2-file-from-another-directory")
        << holidayPhotos + QStringList{"old/IMG_0015.jpg"}
        << QStringList{"-y", "IMG_0012.jpg", typed, "IMG_0013.jpg", "old/IMG_0015.jpg"} << 2
        << "Questi file non sono nella cartella del file d'esempio,\n"
           "quindi nessun file è stato rinominato:\nSorry!\nold/IMG_0015.jpg\n";
    QTest::newRow("2-no-terminal-and-no-yes")
        << holidayPhotos << QStringList{"IMG_0012.jpg", typed} << 2 << "Usa --yes";
    // The typed name has no number, so all three photos would become "Holiday.jpg". The message
    // names it once.
    QTest::newRow("3-duplicate-new-names")
        << holidayPhotos << QStringList{"-y", "IMG_0012.jpg", "Holiday.jpg"} << 3
        << "Più file avrebbero lo stesso nuovo nome: nessun file è stato rinominato.\nSorry!\n"
           "Holiday.jpg\n";
    // Refused before anything is touched, dry run or not.
    for (const QString &mode : {QStringLiteral("-y"), QStringLiteral("-n")}) {
        // Keeps the row names distinct between the two modes; the expected status and message are
        // the same in both.
        const char *suffix = mode == "-n" ? "-dry-run" : "";
        // "Holiday 0014.jpg" is not of the example's shape, so it is not part of the batch and
        // will not give up its name to IMG_0014.jpg.
        QTest::addRow("4-new-name-held-by-another-file%s", suffix)
            << holidayPhotos + QStringList{"Holiday 0014.jpg"}
            << QStringList{mode, "IMG_0012.jpg", typed} << 4
            << "Un nuovo nome è già di un altro file: nessun file è stato rinominato.\nSorry!\n"
               "IMG_0014.jpg → Holiday 0014.jpg: esiste già un altro file con questo nome.\n";
        QTest::addRow("4-new-name-not-a-plain-file-name%s", suffix)
            << holidayPhotos << QStringList{mode, "IMG_0012.jpg", "2023/Holiday 0012.jpg"} << 4
            << "IMG_0012.jpg → 2023/Holiday 0012.jpg: un nome di file non contiene «/»";
    }
    QTest::newRow("2-file-given-by-hand-does-not-exist")
        << holidayPhotos << QStringList{"-y", "IMG_0012.jpg", typed, "IMG_0012.jpg", "IMG_0099.jpg"}
        << 2 << "moltavo-cli: il file «IMG_0099.jpg» non esiste.";
}

void tst_Cli::failureLeavesFilesAsTheyWere()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitStatus);
    QFETCH(QString, message);
    QTemporaryDir directory;
    createFiles(directory.path(), files);

    const Run run = runCli(directory.path(), arguments);

    QCOMPARE(run.exitCode, exitStatus);
    // Looks for a part of the text, because some rows give only the telling piece of a longer
    // message, such as "Usa --yes".
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    // What is refused before the renaming shows no pairs, as if it could be done.
    if (exitStatus == 1 || exitStatus == 3 ||
        QByteArray(QTest::currentDataTag()).startsWith("4-new"))
        QCOMPARE(run.out, QByteArray());
    QCOMPARE(listing(directory.path()), sorted(files));
}

void tst_Cli::failedUndoListsFilesThatKeptNewName()
{
    QTemporaryDir directory;
    createFiles(directory.path(), holidayPhotos);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", RENAME_FAULT);
    // One refused name per line, compared as a whole. 0012 and 0013 get their new names, 0014 is
    // refused; while undoing, 0013 gets its old name back and 0012 is refused. That leaves one new
    // name and two old ones.
    environment.insert("MOLTAVO_FAIL_RENAME_TO", "Holiday 0014.jpg\nIMG_0012.jpg");
    // A sanitized build tolerates the preloaded library ahead of its runtime.
    environment.insert("ASAN_OPTIONS",
                       environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");

    // The third rename fails; of the two undone, the first is refused.
    const Run run =
        runCli(directory.path(), {"-y", "IMG_0012.jpg", "Holiday 0012.jpg"}, environment);

    // Status 5 sets this apart from a batch that was undone completely, which ends with 4.
    QCOMPARE(run.exitCode, 5);
    // The failure, why, and the file that kept its new name, together.
    QCOMPARE(QString::fromUtf8(run.err),
             "Un file non si è potuto rinominare. La rinomina è stata annullata, ma non è stato "
             "possibile ridare il vecchio nome a 1 file, che hanno tenuto quello nuovo.\nSorry!\n"
             "IMG_0014.jpg → Holiday 0014.jpg: Input/output error\n"
             "Holiday 0012.jpg: ha tenuto il nuovo nome\n");
    QCOMPARE(listing(directory.path()),
             QStringList({"Holiday 0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"}));
}

void tst_Cli::nullWritesNoPairOfAnUndoneBatch()
{
    QTemporaryDir directory;
    createFiles(directory.path(), holidayPhotos);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", RENAME_FAULT);
    // Only the way forward is blocked here, so the two renames already made can be undone and
    // every file gets its old name back.
    environment.insert("MOLTAVO_FAIL_RENAME_TO", "Holiday 0014.jpg");
    environment.insert("ASAN_OPTIONS",
                       environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");

    const Run run =
        runCli(directory.path(), {"-y", "-0", "IMG_0012.jpg", "Holiday 0012.jpg"}, environment);

    QCOMPARE(run.exitCode, 4);
    // A script reading the pairs would take them as done, so none may be written before the whole
    // batch has succeeded, not even for the two files renamed for a while.
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains("IMG_0014.jpg → Holiday 0014.jpg: Input/output error"),
             run.err.constData());
    QCOMPARE(listing(directory.path()), sorted(holidayPhotos));
}

// Day and month change places: two files swap names, one keeps its own, one takes a free name.
void tst_Cli::swapsDayAndMonth()
{
    QTemporaryDir directory;
    const QStringList dates{"05-07-2011.jpg", "07-05-2011.jpg", "03-03-2011.jpg", "12-08-2011.jpg"};
    // Each file contains its own old name. The names alone could not show a swap: the folder holds
    // "05-07-2011.jpg" and "07-05-2011.jpg" both before and after.
    for (const QString &name : dates) {
        QFile file(directory.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }

    // The new name typed already belongs to another file. It is accepted because that file is in
    // the batch too and moves away, unlike in the rows about a name held by another file.
    const Run run = runCli(directory.path(), {"-y", "05-07-2011.jpg", "07-05-2011.jpg"});

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(listing(directory.path()),
             sorted({"07-05-2011.jpg", "05-07-2011.jpg", "03-03-2011.jpg", "08-12-2011.jpg"}));
    // In the order of dates, not sorted: the entry at each place is the new name of the date at
    // the same place, as "12-08-2011.jpg" becomes "08-12-2011.jpg". The loop depends on this.
    const QStringList swapped{"07-05-2011.jpg", "05-07-2011.jpg", "03-03-2011.jpg",
                              "08-12-2011.jpg"};
    for (qsizetype i = 0; i < dates.size(); ++i) {
        QFile file(directory.filePath(swapped.at(i)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), dates.at(i).toUtf8());
    }
}

void tst_Cli::dryRunSaysShapeAndRule_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("shown");

    // "Wonderwall - Oasis.mp3" is listed first although the other file is the example: the order
    // comes from the names. "a.txt" has no " - " and is outside the shape.
    QTest::newRow("swap") << QStringList{"Yellow - Coldplay.mp3", "Wonderwall - Oasis.mp3", "a.txt"}
                          << "Yellow - Coldplay.mp3"
                          << "Coldplay - Yellow.mp3"
                          << "Forma: «* - *.mp3»\nRegola: scambia le parti attorno a « - »\n"
                          << "Wonderwall - Oasis.mp3 → Oasis - Wonderwall.mp3\n"
                             "Yellow - Coldplay.mp3  → Coldplay - Yellow.mp3\n";
    // The example has three words and the other file four, so the rule must hold for any number of
    // words and not token for token.
    QTest::newRow("case-of-whole-names")
        << QStringList{"the dark side.mp3", "wish you were here.mp3"} << "the dark side.mp3"
        << "The Dark Side.mp3"
        << "Forma: «*.mp3»\nRegola: scrive ogni parola del nome con l'iniziale maiuscola, tranne "
           "l'estensione «.mp3»\n"
        << "the dark side.mp3      → The Dark Side.mp3\n"
           "wish you were here.mp3 → Wish You Were Here.mp3\n";
    // Joined by other text than the old name's, the parts are not said to be swapped.
    QTest::newRow("parts-joined-otherwise")
        << QStringList{"Smith, John.vcf", "Doe, Jane.vcf"} << "Smith, John.vcf"
        << "John Smith.vcf"
        << "Forma: «*, *.vcf»\nRegola: ricompone il nome come «*2 *1.vcf», dove *1, *2… sono le "
           "parti della forma\n"
        << "Doe, Jane.vcf   → Jane Doe.vcf\nSmith, John.vcf → John Smith.vcf\n";
}

void tst_Cli::dryRunSaysShapeAndRule()
{
    QFETCH(QStringList, files);
    QFETCH(QString, example);
    QFETCH(QString, typed);
    QFETCH(QString, said);
    QFETCH(QString, shown);
    QTemporaryDir directory;
    createFiles(directory.path(), files);

    const Run run = runCli(directory.path(), {"--dry-run", example, typed});

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.err), said);
    QCOMPARE(QString::fromUtf8(run.out), shown);
}

void tst_Cli::moreExamples_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("said");

    // These two have another word before the number, so they stay as they are unless a second
    // example brings them into the shape.
    const QStringList otherCamera{"DSC_0030.jpg", "DSC_0031.jpg"};
    // The folder as it was before the run, for the rows in which nothing may be renamed. The file
    // in "sub" is added by the test itself.
    const QStringList photos =
        QStringList{"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0015.jpg", "IMG_0020.jpg"} + otherCamera;
    // From 12 to 112 can mean counting from 112 or adding 100. With one example counting is
    // chosen, so 12, 13, 15 and 20 become 112, 113, 114 and 115.
    QTest::newRow("one-example-counts")
        << QStringList{"-y", "IMG_0012.jpg", "Rome 112.jpg"} << 0
        << QStringList{"Rome 112.jpg", "Rome 113.jpg", "Rome 114.jpg", "Rome 115.jpg"} + otherCamera
        << "I files sono stati rinominati come indicato.";
    // Counting would give 114 to the third file. The second example says 115, which leaves adding
    // 100, so 20 becomes 120.
    QTest::newRow("second-example-shifts")
        << QStringList{"-y",        "IMG_0012.jpg", "Rome 112.jpg",
                       "--example", "IMG_0015.jpg", "Rome 115.jpg"}
        << 0
        << QStringList{"Rome 112.jpg", "Rome 113.jpg", "Rome 115.jpg", "Rome 120.jpg"} + otherCamera
        << "I files sono stati rinominati come indicato.";
    // The words IMG and DSC differ, so the part before the underscore becomes variable and the DSC
    // files join in. Adding 100 fits both examples: 12 to 112 and 30 to 130, and thus 31 to 131.
    QTest::newRow("second-example-of-another-camera-widens-the-shape")
        << QStringList{"-y",        "IMG_0012.jpg", "Rome 112.jpg",
                       "--example", "DSC_0030.jpg", "Rome 130.jpg"}
        << 0 << QStringList{"Rome 112.jpg", "Rome 113.jpg", "Rome 115.jpg",
                            "Rome 120.jpg", "Rome 130.jpg", "Rome 131.jpg"}
        << "I files sono stati rinominati come indicato.";
    // No rule that turns 12 into "Rome 112" also turns 15 into "Paris 5". The option stands before
    // the main example here, so its position does not matter.
    QTest::newRow("example-that-fits-no-reading")
        << QStringList{"-y",          "--example",    "IMG_0015.jpg",
                       "Paris 5.jpg", "IMG_0012.jpg", "Rome 112.jpg"}
        << 1 << photos
        << QString::fromUtf8(
               "nessun file è stato rinominato.\nSorry!\nIMG_0015.jpg → Paris 5.jpg\n");
    QTest::newRow("example-missing")
        << QStringList{"-y", "IMG_0012.jpg", "Rome 112.jpg", "--example", "IMG_0099.jpg", "x"} << 2
        << photos << QString::fromUtf8("moltavo-cli: il file d'esempio «IMG_0099.jpg» non esiste.");
    QTest::newRow("example-without-new-name")
        << QStringList{"-y", "IMG_0012.jpg", "Rome 112.jpg", "--example", "IMG_0015.jpg"} << 2
        << photos
        << "moltavo-cli: --example vuole un file della cartella dell'esempio e il suo nuovo "
           "nome.\nUsa «moltavo-cli --help» per l'aiuto.";
    QTest::newRow("example-in-another-folder")
        << QStringList{"-y",        "IMG_0012.jpg",     "Rome 112.jpg",
                       "--example", "sub/IMG_0015.jpg", "Rome 115.jpg"}
        << 2 << photos
        << QString::fromUtf8(
               "moltavo-cli: l'esempio «sub/IMG_0015.jpg» non è nella cartella del file "
               "d'esempio.");
}

void tst_Cli::moreExamples()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitStatus);
    QFETCH(QStringList, after);
    QFETCH(QString, said);
    QTemporaryDir directory;
    createFiles(directory.path(), {"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0015.jpg", "IMG_0020.jpg",
                                   "DSC_0030.jpg", "DSC_0031.jpg", "sub/IMG_0015.jpg"});

    const Run run = runCli(directory.path(), arguments);

    QCOMPARE(run.exitCode, exitStatus);
    // The closing message of a success and the reason of a refusal go to different streams, so the
    // text is looked for in both together.
    QVERIFY2(QString::fromUtf8(run.out + run.err).contains(said), run.out + run.err);
    QCOMPARE(listing(directory.path()), sorted(after + QStringList{"sub/IMG_0015.jpg"}));
}

void tst_Cli::unusableArgumentsAreRefused_data()
{
    // Arguments are bytes here because some rows hold names that are not valid UTF-8, which a
    // QStringList could not pass on unchanged.
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QString>("message");

    const QByteArray typed = "Holiday 0012.jpg";
    QTest::newRow("example-is-a-directory")
        << QByteArrayList{"-y", "album_1", "Album 1"}
        << "moltavo-cli: il file d'esempio «album_1» è una cartella.";
    // A link is judged by what it leads to: one to a file is accepted as an example elsewhere in
    // these tests, one to a folder is refused.
    QTest::newRow("example-links-to-a-directory")
        << QByteArrayList{"-y", "link_1", "Album 1"}
        << "moltavo-cli: il file d'esempio «link_1» è una cartella.";
    // Only regular files are taken. Opening a FIFO could also block until something opened its
    // other end.
    QTest::newRow("example-is-a-fifo")
        << QByteArrayList{"-y", "pipe_1", "Pipe 1"}
        << "moltavo-cli: il file d'esempio «pipe_1» non è un file regolare.";
    QTest::newRow("example-is-refused-in-a-dry-run-too")
        << QByteArrayList{"-n", "album_1", "Album 1"}
        << "moltavo-cli: il file d'esempio «album_1» è una cartella.";
    // The byte that does not decode appears in the message as U+FFFD, the replacement character.
    QTest::newRow("example-name-not-utf8")
        << QByteArrayList{"-y", "Caff\xe8 01.jpg", "Bar 01.jpg"}
        << "moltavo-cli: il nome del file d'esempio «Caff\uFFFD 01.jpg» non è codificabile.";
    QTest::newRow("new-name-not-utf8")
        << QByteArrayList{"-y", "IMG_0012.jpg", "Caff\xe8 0012.jpg"}
        << "moltavo-cli: il nuovo nome «Caff\uFFFD 0012.jpg» contiene byte che non formano "
           "testo: non è codificabile.";
    // IMG_0013.jpg before it is usable, yet one bad argument refuses the whole call, so no file is
    // renamed.
    QTest::newRow("file-is-a-directory")
        << QByteArrayList{"-y", "IMG_0012.jpg", typed, "IMG_0013.jpg", "album_1"}
        << "moltavo-cli: «album_1» è una cartella, non un file.";
    QTest::newRow("file-is-a-fifo") << QByteArrayList{"-y", "IMG_0012.jpg", typed, "pipe_1"}
                                    << "moltavo-cli: «pipe_1» non è un file regolare.";
    QTest::newRow("file-name-not-utf8")
        << QByteArrayList{"-y", "IMG_0012.jpg", typed, "IMG_0013.jpg", "Caff\xe8 01.jpg"}
        << "moltavo-cli: il nome del file «Caff\uFFFD 01.jpg» non è codificabile.";
    QTest::newRow("file-missing") << QByteArrayList{"-y", "IMG_0012.jpg", typed, "IMG_0013.jpg",
                                                    "IMG_0099.jpg"}
                                  << "moltavo-cli: il file «IMG_0099.jpg» non esiste.";
}

// Each refused with a message that names the argument and the reason, before anything is shown
// or touched.
void tst_Cli::unusableArgumentsAreRefused()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, message);
    QTemporaryDir directory;
    // Creating the file inside also creates the folder album_1, which link_1 then points to.
    createFiles(directory.path(), holidayPhotos + QStringList{"album_1/IMG_0001.jpg"});
    QVERIFY(QFile::link("album_1", directory.filePath("link_1")));
    QCOMPARE(::mkfifo(QFile::encodeName(directory.filePath("pipe_1")).constData(), 0644), 0);
    QVERIFY(createFileByBytes(directory.path(), "Caff\xe8 01.jpg"));
    // listing() shows files at any depth but no folders; this list adds the folder itself.
    // QDir::System is needed for the FIFO, which is not a regular file.
    const QStringList before = QDir(directory.path()).entryList(QDir::AllEntries | QDir::System);
    const QStringList files = listing(directory.path());

    const Run run = runCliWithBytes(directory.path(), arguments);

    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    // Compared as a whole, unlike in failureLeavesFilesAsTheyWere: the reason must be the only
    // thing said.
    QCOMPARE(QString::fromUtf8(run.err), message + u'\n');
    QCOMPARE(QDir(directory.path()).entryList(QDir::AllEntries | QDir::System), before);
    QCOMPARE(listing(directory.path()), files);
}

void tst_Cli::verboseTracesOnStandardError_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("trace");

    QTest::newRow("pattern-procedure-application")
        << "Holiday 0012.jpg"
        << QStringList{"pattern \"IMG_*.jpg\"",
                       "contenuto di proc:",
                       "\"Holiday\"",
                       "\" \"",
                       "\"**2\"",
                       "trovata una sequenza a partire da: 2"};
    QTest::newRow("duplicates") << "Holiday.jpg"
                                << QStringList{"trovati duplicati", "\"Holiday.jpg\""};
}

void tst_Cli::verboseTracesOnStandardError()
{
    QFETCH(QString, newName);
    QFETCH(QStringList, trace);
    QTemporaryDir directory;
    createFiles(directory.path(), holidayPhotos);

    // The run without the option is the reference for status and output. The row with duplicates
    // does not succeed, so a fixed status of 0 could not be expected.
    const Run quiet = runCli(directory.path(), {"-n", "IMG_0012.jpg", newName});
    const Run verbose = runCli(directory.path(), {"-n", "--verbose", "IMG_0012.jpg", newName});

    // Each line is trimmed so that the indentation of the trace does not matter; apart from that a
    // line must match completely.
    QStringList lines;
    for (const QString &line : QString::fromUtf8(verbose.err).split(u'\n'))
        lines.append(line.trimmed());
    for (const QString &line : trace)
        QVERIFY2(lines.contains(line), qPrintable(line));
    // Only the first expected line is checked for absence, so it has to be one that occurs solely
    // in the trace.
    QVERIFY(!QString::fromUtf8(quiet.err).contains(trace.first()));
    QCOMPARE(verbose.exitCode, quiet.exitCode);
    QCOMPARE(verbose.out, quiet.out);
}

void tst_Cli::questionOnTerminal_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("question");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("renamed");

    // "C.UTF-8" gives the Italian texts, and only Italian answers count with them.
    const auto italian = [](const char *name, const char *answer, bool renamed) {
        QTest::newRow(name) << "C.UTF-8" << QByteArray("Rinominare 3 file? [s/N] ")
                            << QByteArray(answer) << renamed;
    };
    italian("s", "s\n", true);
    italian("S", "S\n", true);
    italian("si", "si\n", true);
    italian("Sì", "Sì\n", true);
    italian("n", "n\n", false);
    italian("yes-is-not-italian", "yes\n", false);
    italian("enter-means-no", "\n", false);
    // \x04 is Ctrl-D. At the start of a line the terminal turns it into an end of input, so the
    // program gets no answer at all.
    italian("end-of-input-means-no", "\x04", false);
    // An English question takes an English answer.
    const auto english = [](const char *name, const char *answer, bool renamed) {
        QTest::newRow(name) << "en_US.UTF-8" << QByteArray("Rename 3 files? [y/N] ")
                            << QByteArray(answer) << renamed;
    };
    english("english-y", "y\n", true);
    english("english-Yes", "Yes\n", true);
    english("english-n", "n\n", false);
    english("s-is-not-english", "s\n", false);
}

void tst_Cli::questionOnTerminal()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, question);
    QFETCH(QByteArray, answer);
    QFETCH(bool, renamed);
    Terminal terminal;
    QVERIFY(terminal.isOpen());
    QTemporaryDir directory;
    createFiles(directory.path(), holidayPhotos);

    const Run run =
        runOnTerminal(terminal, STDIN_FILENO, directory.path(),
                      {"IMG_0012.jpg", "Holiday 0012.jpg"}, answer, localeEnvironment(locale));

    // Declining is a normal end: the status is 0 whether or not the files were renamed.
    QCOMPARE(run.exitCode, 0);
    // Only standard input is on the terminal, so the question, written to standard error, still
    // arrives through the pipe.
    QVERIFY2(run.err.startsWith(question), run.err.constData());
    const QStringList renamedPhotos = {"Holiday 0012.jpg", "Holiday 0013.jpg", "Holiday 0014.jpg"};
    QCOMPARE(listing(directory.path()), renamed ? renamedPhotos : holidayPhotos);
}

void tst_Cli::progressOnlyOnTerminal_data()
{
    QTest::addColumn<bool>("onTerminal");

    QTest::newRow("terminal") << true;
    QTest::newRow("pipe") << false;
}

void tst_Cli::progressOnlyOnTerminal()
{
    QFETCH(bool, onTerminal);
    // Large enough for several progress messages, of which the test looks for the one at 1000 and
    // the last.
    constexpr int count = 6000;
    QTemporaryDir directory;
    QStringList files;
    // Numbers are padded to five digits, so that "scan_00000.tif" sorts first and its new name is
    // the first in the listing.
    for (int i = 0; i < count; ++i)
        files.append(QStringLiteral("scan_%1.tif").arg(i, 5, 10, QChar(u'0')));
    createFiles(directory.path(), files);
    Terminal terminal;
    QVERIFY(terminal.isOpen());

    const QStringList arguments = {"-y", "scan_00000.tif", "page 00000.tif"};
    const Run run = onTerminal ? runOnTerminal(terminal, STDERR_FILENO, directory.path(), arguments)
                               : runCli(directory.path(), arguments);

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(listing(directory.path()).first(), "page 00000.tif");
    // On the terminal run standard error bypasses the pipe, so the text has to be read from the
    // terminal instead.
    const QByteArray shown = onTerminal ? terminal.screen() : run.err;
    // The carriage return before the text makes each message overwrite the last one on a terminal.
    // In a pipe or a log that would only pile up, so there the message must be missing.
    QCOMPARE(shown.contains("\rRinominati 1000 file su 6000"), onTerminal);
    QCOMPARE(shown.contains("\rRinominati 6000 file su 6000"), onTerminal);
}

void tst_Cli::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("help") << "--help"
                          << QStringList{"EXAMPLE NEW-NAME [FILE...]",
                                         "-y, --yes",
                                         "-n, --dry-run",
                                         "-0, --null",
                                         "--verbose",
                                         "Stato d'uscita",
                                         "  5  "};
    // The number after the name is left open, so that a new release does not break the test.
    QTest::newRow("version") << "--version" << QStringList{"moltavo-cli "};
}

void tst_Cli::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QStringList, shown);
    QTemporaryDir directory;

    // The folder is empty: both options must work without an example file.
    const Run run = runCli(directory.path(), {option});

    QCOMPARE(run.exitCode, 0);
    for (const QString &text : shown)
        QVERIFY2(QString::fromUtf8(run.out).contains(text), qPrintable(text));
}

void tst_Cli::speaksTheLocaleLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("badUsage");

    const QString english = "Renames every file with the same shape as EXAMPLE";
    const QString englishUsage = "moltavo-cli: the example file and its new name are needed.\n"
                                 "Use “moltavo-cli --help” for help.\n";
    const QString italian = "Rinomina tutti i file che hanno la stessa forma di EXAMPLE";
    const QString italianUsage = "moltavo-cli: servono il file d'esempio e il suo nuovo nome.\n"
                                 "Usa «moltavo-cli --help» per l'aiuto.\n";
    QTest::newRow("american-english") << "en_US.UTF-8" << english << englishUsage;
    QTest::newRow("british-english") << "en_GB.UTF-8" << english << englishUsage;
    QTest::newRow("c") << "C.UTF-8" << italian << italianUsage;
    QTest::newRow("italian") << "it_IT.UTF-8" << italian << italianUsage;
    // A locale without a translation falls back to Italian, as "C.UTF-8" does, and not to English.
    QTest::newRow("german-has-no-catalogue") << "de_DE.UTF-8" << italian << italianUsage;
}

void tst_Cli::speaksTheLocaleLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, help);
    QFETCH(QString, badUsage);
    QTemporaryDir directory;

    const Run helped = runCli(directory.path(), {"--help"}, localeEnvironment(locale));
    // A single argument lacks the new name and so brings up the usage error. It is refused for
    // that before the example is looked for, as the folder has no such file.
    const Run misused = runCli(directory.path(), {"IMG_0012.jpg"}, localeEnvironment(locale));

    QCOMPARE(helped.exitCode, 0);
    QVERIFY2(QString::fromUtf8(helped.out).contains(help), helped.out.constData());
    QCOMPARE(misused.exitCode, 2);
    QCOMPARE(QString::fromUtf8(misused.err), badUsage);
}

// Runs the tests with a QCoreApplication, so they need no display. The include after it brings in
// the meta-object code of the class, which moc generates separately because Q_OBJECT stands in a
// .cpp file.
QTEST_GUILESS_MAIN(tst_Cli)
#include "tst_cli.moc"
