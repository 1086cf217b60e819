// SPDX-License-Identifier: MIT
#include "opendirectory.h"
#include "plainfilename.h"
#include "renamenoreplace.h"

#include "dirsnapshot.h"
#include "renamefaults.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using RenameFaults::Call;

namespace {

// "dir" holds a.txt; its sibling "outside" and the root's file "x" show anything that a
// rename would write or move outside the directory.
class Fixture
{
public:
    Fixture()
        : m_valid(m_temp.isValid() && makeDirectory(path("dir")) &&
                  makeDirectory(path("outside")) && writeFile(path("dir/a.txt"), "contents of a") &&
                  writeFile(path("outside/kept.txt"), "outside file") &&
                  writeFile(path("x"), "root file"))
    {
    }
    ~Fixture() { emptyDirectory(QFile::encodeName(m_temp.path())); }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    bool isValid() const { return m_valid; }
    QString root() const { return m_temp.path(); }
    QString dir() const { return m_temp.path() + QStringLiteral("/dir"); }
    QByteArray path(const QByteArray &relative) const
    {
        return QFile::encodeName(m_temp.path()) + '/' + relative;
    }

private:
    QTemporaryDir m_temp;
    bool m_valid;
};

QString errorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// A file system without RENAME_NOREPLACE answers EINVAL: the rename goes to link and unlink.
void useMode(bool linkUnlink)
{
    if (linkUnlink)
        RenameFaults::failEvery(Call::Renameat2, EINVAL);
}

template <typename AddRow> void forEachMode(AddRow addRow)
{
    addRow("renameat2", false);
    addRow("link-unlink", true);
}

const QStringList entryKinds = {
    "regular-file",
    "empty-directory",
    "non-empty-directory",
    "fifo",
    "socket",
    "dangling-symlink-outside",
    "symlink-to-file",
    "symlink-to-directory",
    "hard-link-to-source",
};

bool makeEntry(const Fixture &fixture, const QString &kind, const QByteArray &relative)
{
    const QByteArray path = fixture.path(relative);
    if (kind == u"regular-file")
        return writeFile(path, "existing file");
    if (kind == u"empty-directory")
        return makeDirectory(path);
    if (kind == u"non-empty-directory")
        return makeDirectory(path) && writeFile(path + "/inside", "inside");
    if (kind == u"fifo")
        return makeFifo(path);
    if (kind == u"socket")
        return makeSocket(path);
    if (kind == u"dangling-symlink-outside")
        return makeSymlink("../outside/escaped", path);
    if (kind == u"symlink-to-file")
        return makeSymlink("../outside/kept.txt", path);
    if (kind == u"symlink-to-directory")
        return makeSymlink("../outside", path);
    if (kind == u"hard-link-to-source")
        return ::link(fixture.path("dir/a.txt").constData(), path.constData()) == 0;
    return false;
}

QString repeated(const QString &text, int times)
{
    return text.repeated(times);
}

} // namespace

class TestRenameNoReplace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void isPlainFileName_data();
    void isPlainFileName();
    void renames_data();
    void renames();
    void renamesSymlinkItself_data();
    void renamesSymlinkItself();
    void refusesExistingTarget_data();
    void refusesExistingTarget();
    void refusesTargetCreatedDuringCall_data();
    void refusesTargetCreatedDuringCall();
    void refusesNamesThatAreNotPlain_data();
    void refusesNamesThatAreNotPlain();
    void refusesTooLongNames_data();
    void refusesTooLongNames();
    void failsOnMissingSource_data();
    void failsOnMissingSource();
    void neverTakesUndecodableNameForAnother_data();
    void neverTakesUndecodableNameForAnother();
    void actsInTheOpenedDirectory_data();
    void actsInTheOpenedDirectory();
    void refusesDirectoryThatIsNotOpen();
    void fallsBackOnlyWithoutTheFlag_data();
    void fallsBackOnlyWithoutTheFlag();
    void linkUnlinkKeepsSourceWhenUnlinkFails();
    void linkUnlinkCannotMoveDirectory();
};

void TestRenameNoReplace::init()
{
    RenameFaults::disarm();
}

void TestRenameNoReplace::cleanup()
{
    RenameFaults::disarm();
}

void TestRenameNoReplace::cleanupTestCase()
{
    qInfo("faults injected: %d, calls failed as on a file system without RENAME_NOREPLACE: %d",
          RenameFaults::fired(), RenameFaults::failedEvery());
}

void TestRenameNoReplace::isPlainFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");

    QTest::newRow("ordinary") << "a.txt" << true;
    QTest::newRow("hidden") << ".a" << true;
    QTest::newRow("three-dots") << "..." << true;
    QTest::newRow("dot-dot-prefix") << "..a" << true;
    QTest::newRow("space") << " " << true;
    QTest::newRow("backslash") << "a\\b" << true;
    QTest::newRow("non-ascii") << QString::fromUtf8("Résumé.txt") << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot-dot") << ".." << false;
    QTest::newRow("slash-inside") << "a/b" << false;
    QTest::newRow("slash-only") << "/" << false;
    QTest::newRow("parent-relative") << "../x" << false;
    QTest::newRow("trailing-slash") << "a/" << false;
    QTest::newRow("nul-inside") << QString::fromLatin1("a\0b", 3) << false;
    QTest::newRow("nul-only") << QString(QChar(0)) << false;
}

void TestRenameNoReplace::isPlainFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);

    QCOMPARE(::isPlainFileName(name), plain);
}

void TestRenameNoReplace::renames_data()
{
    QTest::addColumn<bool>("linkUnlink");
    QTest::addColumn<QString>("to");

    forEachMode([](const char *mode, bool linkUnlink) {
        const auto row = [&](const char *name, const QString &to) {
            QTest::addRow("%s/%s", name, mode) << linkUnlink << to;
        };
        row("plain", "b.txt");
        row("non-ascii", QString::fromUtf8("Résumé.txt"));
        row("space-and-newline", "a b\nc");
        row("backslash", "a\\b");
        row("replacement-character", QString::fromUtf8("b\uFFFD"));
        row("255-ascii-bytes", repeated("x", 255));
        row("255-bytes-of-e-acute-and-x", repeated(QString::fromUtf8("é"), 127) + u'x');
        row("255-bytes-of-euro-signs", repeated(QString::fromUtf8("€"), 85));
        row("255-bytes-of-emoji-and-abc", repeated(QString::fromUtf8("😀"), 63) + "abc");
    });
}

void TestRenameNoReplace::renames()
{
    QFETCH(bool, linkUnlink);
    QFETCH(QString, to);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    QVERIFY(directory.isOpen());
    const QStringList before = snapshot(fixture.root());
    useMode(linkUnlink);

    QString error;
    QVERIFY2(renameNoReplace(directory, u"a.txt", to, &error), qPrintable(error));

    QCOMPARE(snapshot(fixture.root()), withRenamed(before, "dir", {"a.txt"}, {to}));
    QCOMPARE(RenameFaults::calls(Call::Renameat2), 1);
    QCOMPARE(RenameFaults::calls(Call::Linkat), linkUnlink ? 1 : 0);
}

void TestRenameNoReplace::renamesSymlinkItself_data()
{
    QTest::addColumn<bool>("linkUnlink");
    QTest::addColumn<QByteArray>("target");

    forEachMode([](const char *mode, bool linkUnlink) {
        QTest::addRow("dangling-outside/%s", mode) << linkUnlink << QByteArray("../outside/new");
        QTest::addRow("to-file/%s", mode) << linkUnlink << QByteArray("a.txt");
    });
}

void TestRenameNoReplace::renamesSymlinkItself()
{
    QFETCH(bool, linkUnlink);
    QFETCH(QByteArray, target);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    QVERIFY(makeSymlink(target, fixture.path("dir/link")));
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMode(linkUnlink);

    QString error;
    QVERIFY2(renameNoReplace(directory, u"link", u"renamed", &error), qPrintable(error));

    QCOMPARE(snapshot(fixture.root()), withRenamed(before, "dir", {"link"}, {"renamed"}));
}

void TestRenameNoReplace::refusesExistingTarget_data()
{
    QTest::addColumn<bool>("linkUnlink");
    QTest::addColumn<QString>("kind");

    forEachMode([](const char *mode, bool linkUnlink) {
        for (const QString &kind : entryKinds)
            QTest::addRow("%s/%s", qPrintable(kind), mode) << linkUnlink << kind;
        QTest::addRow("own-name/%s", mode) << linkUnlink << QString();
    });
}

void TestRenameNoReplace::refusesExistingTarget()
{
    QFETCH(bool, linkUnlink);
    QFETCH(QString, kind);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const QString target = kind.isEmpty() ? QStringLiteral("a.txt") : QStringLiteral("b.txt");
    if (!kind.isEmpty())
        QVERIFY(makeEntry(fixture, kind, "dir/b.txt"));
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMode(linkUnlink);

    QString error;
    QVERIFY(!renameNoReplace(directory, u"a.txt", target, &error));

    QCOMPARE(error, errorText(EEXIST));
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::refusesTargetCreatedDuringCall_data()
{
    QTest::addColumn<bool>("linkUnlink");
    QTest::addColumn<QString>("kind");

    forEachMode([](const char *mode, bool linkUnlink) {
        for (const char *kind : {"regular-file", "dangling-symlink-outside", "empty-directory"})
            QTest::addRow("%s/%s", kind, mode) << linkUnlink << QString::fromLatin1(kind);
    });
}

// The target appears after the call decided to rename and just before the file system acts.
void TestRenameNoReplace::refusesTargetCreatedDuringCall()
{
    QFETCH(bool, linkUnlink);
    QFETCH(QString, kind);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMode(linkUnlink);
    QStringList raced;
    RenameFaults::arm(linkUnlink ? Call::Linkat : Call::Renameat2, 0, 0, [&] {
        if (makeEntry(fixture, kind, "dir/b.txt"))
            raced = snapshot(fixture.root());
    });

    QString error;
    QVERIFY(!renameNoReplace(directory, u"a.txt", u"b.txt", &error));

    QVERIFY(!raced.isEmpty());
    QVERIFY(raced != before);
    QCOMPARE(error, errorText(EEXIST));
    QCOMPARE(snapshot(fixture.root()), raced);
}

void TestRenameNoReplace::refusesNamesThatAreNotPlain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    const QList<std::pair<const char *, QString>> names = {
        {"empty", ""},
        {"dot", "."},
        {"dot-dot", ".."},
        {"slash-inside", "a/b"},
        {"parent-relative", "../x"},
        {"absolute", "/x"},
        {"trailing-slash", "b.txt/"},
        {"nul-inside", QString::fromLatin1("b\0.txt", 6)},
        {"nul-only", QString(QChar(0))},
        {"lone-surrogate", QString(QChar(0xd800)) + ".txt"},
    };
    for (const auto &[rowName, name] : names) {
        QTest::addRow("from-%s", rowName) << name << "b.txt";
        QTest::addRow("to-%s", rowName) << "a.txt" << name;
    }
}

void TestRenameNoReplace::refusesNamesThatAreNotPlain()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());

    QString error;
    QVERIFY(!renameNoReplace(directory, from, to, &error));

    QVERIFY(!error.isEmpty());
    QCOMPARE(RenameFaults::calls(Call::Renameat2), 0);
    QCOMPARE(RenameFaults::calls(Call::Linkat), 0);
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::refusesTooLongNames_data()
{
    QTest::addColumn<bool>("linkUnlink");
    QTest::addColumn<QString>("to");

    forEachMode([](const char *mode, bool linkUnlink) {
        const auto row = [&](const char *name, const QString &to) {
            QTest::addRow("%s/%s", name, mode) << linkUnlink << to;
        };
        row("256-ascii-bytes", repeated("x", 256));
        row("128-e-acute-256-bytes", repeated(QString::fromUtf8("é"), 128));
        row("64-emoji-256-bytes", repeated(QString::fromUtf8("😀"), 64));
        row("86-euro-signs-258-bytes", repeated(QString::fromUtf8("€"), 86));
        row("4096-bytes", repeated("x", 4096));
    });
}

void TestRenameNoReplace::refusesTooLongNames()
{
    QFETCH(bool, linkUnlink);
    QFETCH(QString, to);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMode(linkUnlink);

    QString error;
    QVERIFY(!renameNoReplace(directory, u"a.txt", to, &error));

    QCOMPARE(error, errorText(ENAMETOOLONG));
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::failsOnMissingSource_data()
{
    QTest::addColumn<bool>("linkUnlink");

    forEachMode([](const char *mode, bool linkUnlink) { QTest::addRow("%s", mode) << linkUnlink; });
}

void TestRenameNoReplace::failsOnMissingSource()
{
    QFETCH(bool, linkUnlink);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMode(linkUnlink);

    QString error;
    QVERIFY(!renameNoReplace(directory, u"ghost.txt", u"b.txt", &error));

    QCOMPARE(error, errorText(ENOENT));
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::neverTakesUndecodableNameForAnother_data()
{
    QTest::addColumn<bool>("validTwinExists");

    QTest::newRow("only-undecodable-name") << false;
    QTest::newRow("valid-replacement-character-beside-it") << true;
}

// "a\xff" reads as "a\uFFFD", which encodes to other bytes: a rename of "a\uFFFD" must act
// on the file with those bytes, if any, and never on "a\xff".
void TestRenameNoReplace::neverTakesUndecodableNameForAnother()
{
    QFETCH(bool, validTwinExists);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    QVERIFY(writeFile(fixture.path("dir/a\xff"), "undecodable"));
    if (validTwinExists)
        QVERIFY(writeFile(fixture.path("dir/a\xef\xbf\xbd"), "valid twin"));
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    const QString shown = QString::fromUtf8("a\uFFFD");

    QString error;
    QCOMPARE(renameNoReplace(directory, shown, u"b", &error), validTwinExists);

    if (validTwinExists)
        QCOMPARE(snapshot(fixture.root()), withRenamed(before, "dir", {shown}, {"b"}));
    else
        QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::actsInTheOpenedDirectory_data()
{
    QTest::addColumn<bool>("linkUnlink");

    forEachMode([](const char *mode, bool linkUnlink) { QTest::addRow("%s", mode) << linkUnlink; });
}

// The directory is moved away and another takes its path: renames follow the opened one.
void TestRenameNoReplace::actsInTheOpenedDirectory()
{
    QFETCH(bool, linkUnlink);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    QVERIFY(::rename(fixture.path("dir").constData(), fixture.path("moved").constData()) == 0);
    QVERIFY(makeDirectory(fixture.path("dir")));
    QVERIFY(writeFile(fixture.path("dir/a.txt"), "newcomer"));
    const QStringList before = snapshot(fixture.root());
    useMode(linkUnlink);

    QString error;
    QVERIFY2(renameNoReplace(directory, u"a.txt", u"b.txt", &error), qPrintable(error));

    QCOMPARE(snapshot(fixture.root()), withRenamed(before, "moved", {"a.txt"}, {"b.txt"}));
}

void TestRenameNoReplace::refusesDirectoryThatIsNotOpen()
{
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.root() + QStringLiteral("/missing"));
    QVERIFY(!directory.isOpen());
    const QStringList before = snapshot(fixture.root());

    QString error;
    QVERIFY(!renameNoReplace(directory, u"a.txt", u"b.txt", &error));

    QVERIFY(!error.isEmpty());
    QCOMPARE(RenameFaults::calls(Call::Renameat2), 0);
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::fallsBackOnlyWithoutTheFlag_data()
{
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<bool>("renamed");

    QTest::newRow("EINVAL-flag-unsupported") << EINVAL << true;
    QTest::newRow("ENOSYS-no-renameat2") << ENOSYS << true;
    QTest::newRow("EIO") << EIO << false;
    QTest::newRow("EPERM") << EPERM << false;
    QTest::newRow("EXDEV") << EXDEV << false;
    QTest::newRow("ENOSPC") << ENOSPC << false;
    QTest::newRow("EROFS") << EROFS << false;
}

void TestRenameNoReplace::fallsBackOnlyWithoutTheFlag()
{
    QFETCH(int, errorNumber);
    QFETCH(bool, renamed);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    RenameFaults::arm(Call::Renameat2, 0, errorNumber);

    QString error;
    QCOMPARE(renameNoReplace(directory, u"a.txt", u"b.txt", &error), renamed);

    QCOMPARE(RenameFaults::calls(Call::Linkat), renamed ? 1 : 0);
    if (renamed) {
        QCOMPARE(snapshot(fixture.root()), withRenamed(before, "dir", {"a.txt"}, {"b.txt"}));
    } else {
        QCOMPARE(error, errorText(errorNumber));
        QCOMPARE(snapshot(fixture.root()), before);
    }
}

void TestRenameNoReplace::linkUnlinkKeepsSourceWhenUnlinkFails()
{
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMode(true);
    RenameFaults::arm(Call::Unlinkat, 0, EIO);

    QString error;
    QVERIFY(!renameNoReplace(directory, u"a.txt", u"b.txt", &error));

    QCOMPARE(error, errorText(EIO));
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::linkUnlinkCannotMoveDirectory()
{
    Fixture fixture;
    QVERIFY(fixture.isValid());
    QVERIFY(makeDirectory(fixture.path("dir/album")));
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMode(true);

    QString error;
    QVERIFY(!renameNoReplace(directory, u"album", u"renamed", &error));

    QVERIFY(!error.isEmpty());
    QCOMPARE(snapshot(fixture.root()), before);
}

QTEST_GUILESS_MAIN(TestRenameNoReplace)
#include "tst_renamenoreplace.moc"
