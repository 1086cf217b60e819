// SPDX-License-Identifier: MIT
#include "fileidentities.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

quint64 inodeOf(const QByteArray &path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0 ? status.st_ino : 0;
}

QStringList listingOf(const QByteArray &path)
{
    QStringList names;
    DIR *listing = ::opendir(path.constData());
    while (const dirent *entry = ::readdir(listing))
        names << QFile::decodeName(entry->d_name);
    ::closedir(listing);
    return names;
}

} // namespace

class TestFileIdentities : public QObject
{
    Q_OBJECT

private slots:
    void inodeNumbersAreTheFilesOwn();
};

// The numbers read from the listing are the ones each file gives when asked alone, in the
// order of the names asked for, whatever order the folder lists them in; a name the folder
// does not hold has none. The listing's own order is kept beside them.
void TestFileIdentities::inodeNumbersAreTheFilesOwn()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray path = QFile::encodeName(folder.path()) + '/';
    QStringList made;
    for (int i = 0; i < 300; ++i)
        made << QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    made << QStringLiteral("Città è.jpg") << QStringLiteral("日本語.txt") << QStringLiteral("a");
    for (const QString &name : made)
        QVERIFY(writeFile(path + QFile::encodeName(name), "x"));
    QVERIFY(::link((path + "a").constData(), (path + "b").constData()) == 0);
    QVERIFY(makeSymlink("nowhere", path + "link"));

    QStringList asked{QStringLiteral("b"), QStringLiteral("missing.jpg"), QStringLiteral("link")};
    asked += made;
    std::reverse(asked.begin(), asked.end());
    const int directory = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(directory >= 0);
    const ListedFiles listed = listFiles(directory, NameList::fromStringList(asked));
    ::close(directory);
    const LargeVector<quint64> &inodes = listed.inodes;

    QCOMPARE(inodes.size(), size_t(asked.size()));
    for (qsizetype i = 0; i < asked.size(); ++i)
        QCOMPARE(inodes[size_t(i)], inodeOf(path + QFile::encodeName(asked.at(i))));
    QCOMPARE(inodes[size_t(asked.indexOf(QStringLiteral("missing.jpg")))], 0u);
    QCOMPARE(inodes[size_t(asked.indexOf(QStringLiteral("b")))],
             inodes[size_t(asked.indexOf(QStringLiteral("a")))]);

    // Every name once, as the folder lists them, the one it does not hold last.
    QStringList inListingOrder;
    for (const quint32 index : listed.listingOrder)
        inListingOrder << asked.at(index);
    QStringList expected = listingOf(path);
    expected.removeAll(QStringLiteral("."));
    expected.removeAll(QStringLiteral(".."));
    expected << QStringLiteral("missing.jpg");
    QCOMPARE(inListingOrder, expected);
}

QTEST_GUILESS_MAIN(TestFileIdentities)
#include "tst_fileidentities.moc"
