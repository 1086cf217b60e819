// SPDX-License-Identifier: MIT
// A shared folder (sticky, as /tmp) as an ordinary user: files that only their owner may rename
// are left out, however writable, and said; the user's own files are renamed. Such a file picked
// by hand is refused before anything is renamed.
#include "testfolder.h"

#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the command-line program as an unprivileged user on files prepared by root, then checks its
// exit code, its error text and the names left in the folder. Building a SharedFolder sets owners
// and modes; a test looks at isValid() before runAsNobody(), whose outcome comes back as a Run.
// Each `_data` slot supplies rows to the slot named after it. The first pair passes only an
// example and a new name, the second also lists files explicitly. Both skip unless run by root.
constexpr uid_t nobody = 65534;

// The owner's number also serves as the group. If chown fails, chmod is not tried and the result
// is false.
bool setOwnerAndMode(const QString &path, uid_t owner, mode_t mode)
{
    const QByteArray bytes = QFile::encodeName(path);
    return ::chown(bytes.constData(), owner, owner) == 0 && ::chmod(bytes.constData(), mode) == 0;
}

struct Run
{
    // Stays -1 when the program did not start, crashed or outlasted the wait, so such a run
    // matches neither 0 nor 4, the codes the tests expect.
    int exitCode = -1;
    QString err;
};

// Three files any user may write in a sticky folder of root's; `mine` belong to nobody, the
// others to root, and nobody has a state folder of its own beside it.
class SharedFolder
{
public:
    explicit SharedFolder(const QStringList &mine)
        : folder({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"}),
          state(folder.parentPath() + QStringLiteral("/state"))
    {
        // With 0755 nobody can enter the parent but not create anything in it, so root makes the
        // state folder here and hands it over.
        valid = setOwnerAndMode(folder.parentPath(), 0, 0755) &&
                setOwnerAndMode(folder.path(), 0, 01777) && QDir().mkdir(state) &&
                setOwnerAndMode(state, nobody, 0700);
        // Mode 0666 for every file leaves ownership as the only difference between them.
        for (const QString name : {"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"})
            valid = valid &&
                    setOwnerAndMode(folder.filePath(name), mine.contains(name) ? nobody : 0, 0666);
    }

    bool isValid() const { return valid; }

    // moltavo-cli run as nobody in the folder.
    Run runAsNobody(const QStringList &arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        // The two ids must match the `nobody` constant, and clearing the groups drops those
        // inherited from root.
        process.start(QStringLiteral("setpriv"),
                      QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                  QStringLiteral(MOLTAVO_CLI)} +
                          arguments);
        Run run;
        if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit)
            run.exitCode = process.exitCode();
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Must stay declared before `state`, whose initializer calls folder.parentPath().
    TestFolder folder;

private:
    QString state;
    bool valid = false;
};

} // namespace

class TestSharedFolder : public QObject
{
    Q_OBJECT

private slots:
    void othersFilesAreLeftOut_data();
    void othersFilesAreLeftOut();
    void othersFilesPickedByHandAreRefused_data();
    void othersFilesPickedByHandAreRefused();
};

void TestSharedFolder::othersFilesAreLeftOut_data()
{
    QTest::addColumn<QStringList>("mine");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("err");

    // In `after`, the left side is the name following the run and the right side the name the file
    // began with: IMG_0014.jpg follows the example to Holiday 0014.jpg, while root's IMG_0013.jpg
    // stays.
    QTest::newRow("mine-renamed-theirs-left")
        << QStringList{"IMG_0012.jpg", "IMG_0014.jpg"} << "IMG_0012.jpg"
        << QStringList{"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0014.jpg = IMG_0014.jpg",
                       "IMG_0013.jpg = IMG_0013.jpg"}
        << "moltavo-cli: 1 file esclusi: sono di altri utenti, in una cartella condivisa.";
    // Nothing is left to rename, yet the test still expects exit code 0.
    QTest::newRow("theirs-as-example")
        << QStringList{} << "IMG_0013.jpg"
        << QStringList{"IMG_0012.jpg = IMG_0012.jpg", "IMG_0013.jpg = IMG_0013.jpg",
                       "IMG_0014.jpg = IMG_0014.jpg"}
        << "moltavo-cli: 3 file esclusi: sono di altri utenti, in una cartella condivisa.\n"
           "Non c'è nessun file da rinominare.\nSorry!\nil file d'esempio appartiene a un altro "
           "utente, in una cartella condivisa dove solo il proprietario può rinominarlo.";
}

void TestSharedFolder::othersFilesAreLeftOut()
{
    QFETCH(QStringList, mine);
    QFETCH(QString, example);
    QFETCH(QStringList, after);
    QFETCH(QString, err);
    if (::geteuid() != 0)
        QSKIP("needs root to make files of two users");
    const SharedFolder shared(mine);
    QVERIFY(shared.isValid());

    const Run run = shared.runAsNobody({"--yes", example, "Holiday 0012.jpg"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Trimmed because the expected texts end without a newline.
    QCOMPARE(run.err.trimmed(), err);
    QCOMPARE(shared.folder.state(), after);
}

void TestSharedFolder::othersFilesPickedByHandAreRefused_data()
{
    QTest::addColumn<QStringList>("picked"); // the first is the example
    QTest::addColumn<QString>("typed");
    QTest::newRow("theirs-after-mine")
        << QStringList{"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"} << "Holiday 0012.jpg";
    QTest::newRow("theirs-as-example")
        << QStringList{"IMG_0013.jpg", "IMG_0012.jpg"} << "Holiday 0013.jpg";
}

void TestSharedFolder::othersFilesPickedByHandAreRefused()
{
    QFETCH(QStringList, picked);
    QFETCH(QString, typed);
    if (::geteuid() != 0)
        QSKIP("needs root to make files of two users");
    const SharedFolder shared({"IMG_0012.jpg", "IMG_0014.jpg"});
    QVERIFY(shared.isValid());
    const QStringList before = shared.folder.state();

    // The example is passed twice, for instance: --yes IMG_0012.jpg "Holiday 0012.jpg"
    // IMG_0012.jpg IMG_0013.jpg IMG_0014.jpg.
    const Run run = shared.runAsNobody(QStringList{"--yes", picked.first(), typed} + picked);
    QCOMPARE(run.exitCode, 4);
    QCOMPARE(run.err, QString::fromUtf8("Un file scelto appartiene a un altro utente: nessun file "
                                        "è stato rinominato.\nSorry!\n«IMG_0013.jpg»: in questa "
                                        "cartella condivisa solo il proprietario può "
                                        "rinominarlo.\nScegli solo file tuoi.\n"));
    // Equal lists show that even IMG_0012.jpg, which nobody owns and could rename, kept its name.
    QCOMPARE(shared.folder.state(), before);
}

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "tst_sharedfolder.moc"
