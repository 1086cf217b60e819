// SPDX-License-Identifier: MIT
// A shared folder (sticky, as /tmp) as an ordinary user: files that only their owner may rename
// are left out, however writable, and the user's own files are renamed.
#include "testfolder.h"

#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

bool setOwnerAndMode(const QString &path, uid_t owner, mode_t mode)
{
    const QByteArray bytes = QFile::encodeName(path);
    return ::chown(bytes.constData(), owner, owner) == 0 && ::chmod(bytes.constData(), mode) == 0;
}

} // namespace

class TestSharedFolder : public QObject
{
    Q_OBJECT

private slots:
    void othersFilesAreLeftOut_data();
    void othersFilesAreLeftOut();
};

void TestSharedFolder::othersFilesAreLeftOut_data()
{
    QTest::addColumn<QStringList>("mine");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("err");

    QTest::newRow("mine-renamed-theirs-left")
        << QStringList{"IMG_0012.jpg", "IMG_0014.jpg"} << "IMG_0012.jpg"
        << QStringList{"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0014.jpg = IMG_0014.jpg",
                       "IMG_0013.jpg = IMG_0013.jpg"}
        << "";
    QTest::newRow("theirs-as-example")
        << QStringList{} << "IMG_0013.jpg"
        << QStringList{"IMG_0012.jpg = IMG_0012.jpg", "IMG_0013.jpg = IMG_0013.jpg",
                       "IMG_0014.jpg = IMG_0014.jpg"}
        << "Non c'è nessun file da rinominare.\nSorry!\nil file d'esempio appartiene a un altro "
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
    TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"});
    QVERIFY(setOwnerAndMode(folder.parentPath(), 0, 0755));
    QVERIFY(setOwnerAndMode(folder.path(), 0, 01777));
    // Every file may be written by anyone; only the user's own may be renamed by the user.
    for (const QString name : {"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"})
        QVERIFY(setOwnerAndMode(folder.filePath(name), mine.contains(name) ? nobody : 0, 0666));
    const QString state = folder.parentPath() + QStringLiteral("/state");
    QVERIFY(QDir().mkdir(state));
    QVERIFY(setOwnerAndMode(state, nobody, 0700));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral("setpriv"),
                  {"--reuid=65534", "--regid=65534", "--clear-groups", QStringLiteral(MOLTAVO_CLI),
                   "--yes", example, "Holiday 0012.jpg"});
    QVERIFY(process.waitForFinished(30000));
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(errors));
    QCOMPARE(errors.trimmed(), err);
    QCOMPARE(folder.state(), after);
}

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "tst_sharedfolder.moc"
