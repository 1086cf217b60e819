// SPDX-License-Identifier: MIT
// The folder read is the folder renamed: another folder put at its path while the question
// waits is never touched, and neither is the one read.
#include "testfolder.h"

#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int timeout = 20000;

// Reads what the program writes on its terminal until `until` shows, or it ends.
QByteArray readUntil(int terminal, const QByteArray &until, QByteArray &seen)
{
    QElapsedTimer clock;
    clock.start();
    while (!seen.contains(until) && clock.elapsed() < timeout) {
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break; // the program closed its terminal
        seen.append(buffer, n);
    }
    return seen;
}

QStringList entries(const QString &path)
{
    QStringList lines;
    for (const QFileInfo &entry : QDir(path).entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(entry.filePath());
        file.open(QIODevice::ReadOnly);
        lines << entry.fileName() + QStringLiteral(" = ") + QString::fromUtf8(file.readAll());
    }
    return lines;
}

} // namespace

class TestHeldFolder : public QObject
{
    Q_OBJECT

private slots:
    void folderReplacedByALinkWhileTheQuestionWaits();
};

void TestHeldFolder::folderReplacedByALinkWhileTheQuestionWaits()
{
    const QStringList names = {"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"};
    TestFolder folder(names);
    const QString other = folder.parentPath() + QStringLiteral("/other");
    const QString moved = folder.parentPath() + QStringLiteral("/photos-moved");
    QVERIFY(QDir().mkpath(other));
    for (const QString &name : names) {
        QFile file(other + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("theirs") == 6);
    }
    const QStringList ours = entries(folder.path());
    const QStringList theirs = entries(other);

    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::chdir(QFile::encodeName(folder.parentPath()).constData()) == 0)
            ::execl(MOLTAVO_CLI, "moltavo-cli", "photos/IMG_0012.jpg", "Holiday 0012.jpg", nullptr);
        ::_exit(127);
    }
    QByteArray seen;
    readUntil(terminal, "[s/N]", seen);
    QVERIFY2(seen.contains("Rinominare 3 file? [s/N]"), seen.constData());

    // Meanwhile someone puts a link to another folder where the folder was.
    QVERIFY(QDir().rename(folder.path(), moved));
    QVERIFY(QFile::link(other, folder.path()));
    QCOMPARE(::write(terminal, "s\n", 2), ssize_t(2));
    readUntil(terminal, "\x04", seen); // to the end
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    ::close(terminal);

    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 4);
    QVERIFY2(seen.contains("non è più la cartella i cui file sono stati mostrati"),
             seen.constData());
    QCOMPARE(entries(other), theirs);
    QCOMPARE(entries(moved), ours);
}

QTEST_GUILESS_MAIN(TestHeldFolder)
#include "tst_heldfolder.moc"
