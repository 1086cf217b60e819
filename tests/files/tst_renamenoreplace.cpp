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

// Qt Test keeps column values by their meta type, so addColumn and QFETCH need this declaration to
// carry a RenameMeans. It has to stand at global scope, ahead of their first use.
Q_DECLARE_METATYPE(RenameMeans)

namespace {

// "dir" holds a.txt; its sibling "outside" and the root's file "x" show anything that a
// rename would write or move outside the directory.
class Fixture
{
public:
    // The steps are joined with && and stop at the first that fails. Their order counts: dir and
    // outside must exist before the files inside them are written.
    Fixture()
        : m_valid(m_temp.isValid() && makeDirectory(path("dir")) &&
                  makeDirectory(path("outside")) && writeFile(path("dir/a.txt"), "contents of a") &&
                  writeFile(path("outside/kept.txt"), "outside file") &&
                  writeFile(path("x"), "root file"))
    {
    }
    // The body runs before the destructor of m_temp, so the tree is emptied while its root still
    // exists.
    ~Fixture() { emptyDirectory(QFile::encodeName(m_temp.path())); }
    // A fixture owns its directory tree and removes it at the end, so there must be no second
    // owner.
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    // Tests check this before anything else; otherwise a rename refused because a.txt was missing
    // could pass for the refusal under test.
    bool isValid() const { return m_valid; }
    QString root() const { return m_temp.path(); }
    QString dir() const { return m_temp.path() + QStringLiteral("/dir"); }
    // The relative part is joined as raw bytes, without passing through QString, so it can name
    // files whose bytes are not valid UTF-8.
    QByteArray path(const QByteArray &relative) const
    {
        return QFile::encodeName(m_temp.path()) + '/' + relative;
    }

private:
    // Must stay declared before m_valid: members are initialised in this order, and the value of
    // m_valid is worked out by creating entries inside m_temp.
    QTemporaryDir m_temp;
    bool m_valid;
};

// Expected messages are built from the error number at run time, so the tests do not depend on the
// system's wording or language.
QString errorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// A volume without RENAME_NOREPLACE answers EINVAL (the rename goes to link and unlink), one
// without hard links EPERM (the rename goes onto a reservation), as FUSE's FAT and exFAT do.
void useMeans(RenameMeans means)
{
    // failEvery holds for all later calls, not just the next one, so a test can rename several
    // times on the same pretended volume.
    if (means != RenameMeans::NoReplaceFlag)
        RenameFaults::failEvery(Call::Renameat2, EINVAL);
    // Reservation needs both refusals: renameat2 is refused first, which leads to linkat, and
    // linkat is refused in turn. For LinkThenUnlink linkat keeps working.
    if (means == RenameMeans::Reservation)
        RenameFaults::failEvery(Call::Linkat, EPERM);
}

// Calls addRow once for each of the three means, passing the name of the means to end the row's
// name with. Data functions use it to run the same cases under all three.
template <typename AddRow> void forEachMode(AddRow addRow)
{
    for (const RenameMeans means :
         {RenameMeans::NoReplaceFlag, RenameMeans::LinkThenUnlink, RenameMeans::Reservation})
        addRow(renameMeansName(means), means);
}

// The call that comes last before the file system decides whether the target is free.
Call lastCallBeforeTargetIsTaken(RenameMeans means)
{
    // Reservation shares Linkat with LinkThenUnlink because its link attempt comes before the
    // reservation is made. A hook on that call therefore runs while the target name is still free.
    return means == RenameMeans::NoReplaceFlag ? Call::Renameat2 : Call::Linkat;
}

// Arms a failure on the call that would move the file aside to a hidden name, were the rename
// taken for a change of case only: then the refusal would come back with that failure.
void failMovingAside(RenameMeans means)
{
    // The second argument of arm counts calls from zero. With the flag or with links, call 0 is
    // the ordinary attempt that meets the existing target, so moving aside would be call 1. With a
    // reservation the taken target stops the attempt before any renameat, so moving aside would be
    // call 0.
    switch (means) {
    case RenameMeans::NoReplaceFlag:
        RenameFaults::arm(Call::Renameat2, 1, EIO);
        break;
    case RenameMeans::LinkThenUnlink:
        RenameFaults::arm(Call::Linkat, 1, EIO);
        break;
    case RenameMeans::Reservation:
        RenameFaults::arm(Call::Renameat, 0, EIO);
        break;
    }
}

// These strings serve both as row names and as the kinds makeEntry compares with, so a new kind
// needs a branch there too; without one, makeEntry returns false and the row fails.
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

// Creates one entry of the given kind at a path below the fixture's root, and returns false if
// that fails or the kind is unknown.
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
    // A link's target is resolved from the directory holding the link, so this one leads from dir
    // to its sibling. Nothing exists there: a rename that followed the link would leave
    // outside/escaped behind, and the snapshot of the root would show it.
    if (kind == u"dangling-symlink-outside")
        return makeSymlink("../outside/escaped", path);
    if (kind == u"symlink-to-file")
        return makeSymlink("../outside/kept.txt", path);
    if (kind == u"symlink-to-directory")
        return makeSymlink("../outside", path);
    // A plain POSIX rename between two names of the same file does nothing and reports success.
    // This kind checks that the target is refused all the same.
    if (kind == u"hard-link-to-source")
        return ::link(fixture.path("dir/a.txt").constData(), path.constData()) == 0;
    return false;
}

QString repeated(const QString &text, int times)
{
    return text.repeated(times);
}

} // namespace

// A typical rename test builds a Fixture, opens its dir, takes a snapshot of the whole root, sets
// up faults and then renames. Comparing the tree with the snapshot afterwards shows stray files,
// lost files and changes outside dir as well as the rename itself. Faults and call counts are
// shared by the whole process, which is why init and cleanup clear them around the tests.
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
    void fallbackCannotMoveDirectory_data();
    void fallbackCannotMoveDirectory();
    void keepsRenameat2OnAnOrdinaryVolume();
    void remembersTheMeansTheVolumeAccepts_data();
    void remembersTheMeansTheVolumeAccepts();
    void fallsBackToReservationOnlyWithoutLinks_data();
    void fallsBackToReservationOnlyWithoutLinks();
    void reservationGoesWhenTheRenameFails();
    void reservationTakenOverByAnotherFileStays_data();
    void reservationTakenOverByAnotherFileStays();
    void refusesOtherEntryDifferingInCase_data();
    void refusesOtherEntryDifferingInCase();
    void changesCaseOnlyWhereTheVolumeFindsTheFileItself_data();
    void changesCaseOnlyWhereTheVolumeFindsTheFileItself();
    void caseChangeGivesBackTheOldNameWhenTheNewIsTaken();
    void caseChangeNamesWhereItLeftTheFile();
};

// Qt Test runs this before every row. Tests compare exact call counts, such as one Renameat2 per
// rename, so nothing may carry over from the row before.
void TestRenameNoReplace::init()
{
    RenameFaults::disarm();
}

// Runs even when a failed check has left the test early. Hooks given to arm capture local
// variables of the test by reference, so none may stay armed once the test has returned.
void TestRenameNoReplace::cleanup()
{
    RenameFaults::disarm();
}

// Runs once, after the last test. The totals in the log tell whether the faults were really
// injected or the calls went by untouched.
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
    // On Linux a backslash is an ordinary character in a file name; the slash alone separates
    // directories.
    QTest::newRow("backslash") << "a\\b" << true;
    QTest::newRow("non-ascii") << QString::fromUtf8("Résumé.txt") << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot-dot") << ".." << false;
    QTest::newRow("slash-inside") << "a/b" << false;
    QTest::newRow("slash-only") << "/" << false;
    QTest::newRow("parent-relative") << "../x" << false;
    QTest::newRow("trailing-slash") << "a/" << false;
    // The length is given because the conversion would otherwise stop at the NUL and yield "a",
    // which is a plain name. The C functions that take the path would cut it short in the same
    // way.
    QTest::newRow("nul-inside") << QString::fromLatin1("a\0b", 3) << false;
    QTest::newRow("nul-only") << QString(QChar(0)) << false;
}

void TestRenameNoReplace::isPlainFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);

    // The leading colons pick the global function; without them the name would mean this slot,
    // which takes no arguments.
    QCOMPARE(::isPlainFileName(name), plain);
}

void TestRenameNoReplace::renames_data()
{
    QTest::addColumn<RenameMeans>("means");
    QTest::addColumn<QString>("to");

    forEachMode([](const char *mode, RenameMeans means) {
        const auto row = [&](const char *name, const QString &to) {
            QTest::addRow("%s/%s", name, mode) << means << to;
        };
        row("plain", "b.txt");
        row("non-ascii", QString::fromUtf8("Résumé.txt"));
        row("space-and-newline", "a b\nc");
        row("backslash", "a\\b");
        // U+FFFD is what undecodable bytes are shown as, but it is also a valid character with an
        // encoding of its own, so a name holding it must be accepted.
        row("replacement-character", QString::fromUtf8("b\uFFFD"));
        // The limit of 255 counts bytes, not characters, and these four rows meet it exactly: 255
        // times 1, 127 times 2 plus 1, 85 times 3, and 63 times 4 plus 3. refusesTooLongNames has
        // their counterparts just above it.
        row("255-ascii-bytes", repeated("x", 255));
        row("255-bytes-of-e-acute-and-x", repeated(QString::fromUtf8("é"), 127) + u'x');
        row("255-bytes-of-euro-signs", repeated(QString::fromUtf8("€"), 85));
        row("255-bytes-of-emoji-and-abc", repeated(QString::fromUtf8("😀"), 63) + "abc");
    });
}

void TestRenameNoReplace::renames()
{
    QFETCH(RenameMeans, means);
    QFETCH(QString, to);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    QVERIFY(directory.isOpen());
    const QStringList before = snapshot(fixture.root());
    useMeans(means);

    QString error;
    QVERIFY2(renameNoReplace(directory, u"a.txt", to, &error), qPrintable(error));

    // The expected tree is the earlier snapshot with just this name changed, so any other
    // difference under the root fails the comparison.
    QCOMPARE(snapshot(fixture.root()), withRenamed(before, "dir", {"a.txt"}, {to}));
    QCOMPARE(directory.renameMeans(), means);
    // The counts show how far each means goes: renameat2, linkat and renameat are called 1, 0, 0
    // times with the flag, 1, 1, 0 with links and 1, 1, 1 with a reservation. The flag is thus
    // tried first in each case, with no separate probing call.
    QCOMPARE(RenameFaults::calls(Call::Renameat2), 1);
    QCOMPARE(RenameFaults::calls(Call::Linkat), means == RenameMeans::NoReplaceFlag ? 0 : 1);
    QCOMPARE(RenameFaults::calls(Call::Renameat), means == RenameMeans::Reservation ? 1 : 0);
}

void TestRenameNoReplace::renamesSymlinkItself_data()
{
    QTest::addColumn<RenameMeans>("means");
    QTest::addColumn<QByteArray>("target");

    forEachMode([](const char *mode, RenameMeans means) {
        // The link's target does not exist, so a call that followed the link instead of moving it
        // would find no file.
        QTest::addRow("dangling-outside/%s", mode) << means << QByteArray("../outside/new");
        // Here following the link would find a.txt and could make "renamed" a second name of that
        // file instead of a symlink, which the snapshot would tell apart.
        QTest::addRow("to-file/%s", mode) << means << QByteArray("a.txt");
    });
}

void TestRenameNoReplace::renamesSymlinkItself()
{
    QFETCH(RenameMeans, means);
    QFETCH(QByteArray, target);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    QVERIFY(makeSymlink(target, fixture.path("dir/link")));
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMeans(means);

    QString error;
    QVERIFY2(renameNoReplace(directory, u"link", u"renamed", &error), qPrintable(error));

    QCOMPARE(snapshot(fixture.root()), withRenamed(before, "dir", {"link"}, {"renamed"}));
}

void TestRenameNoReplace::refusesExistingTarget_data()
{
    QTest::addColumn<RenameMeans>("means");
    QTest::addColumn<QString>("kind");

    forEachMode([](const char *mode, RenameMeans means) {
        for (const QString &kind : entryKinds)
            QTest::addRow("%s/%s", qPrintable(kind), mode) << means << kind;
        // The empty kind stands for renaming a.txt to its own name, which is refused like any
        // other taken name.
        QTest::addRow("own-name/%s", mode) << means << QString();
    });
}

void TestRenameNoReplace::refusesExistingTarget()
{
    QFETCH(RenameMeans, means);
    QFETCH(QString, kind);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const QString target = kind.isEmpty() ? QStringLiteral("a.txt") : QStringLiteral("b.txt");
    if (!kind.isEmpty())
        QVERIFY(makeEntry(fixture, kind, "dir/b.txt"));
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMeans(means);

    QString error;
    QVERIFY(!renameNoReplace(directory, u"a.txt", target, &error));

    // All means and all kinds must report the same error. A plain rename would answer differently
    // for a directory than for a file, or not fail at all.
    QCOMPARE(error, errorText(EEXIST));
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::refusesTargetCreatedDuringCall_data()
{
    QTest::addColumn<RenameMeans>("means");
    QTest::addColumn<QString>("kind");

    forEachMode([](const char *mode, RenameMeans means) {
        for (const char *kind : {"regular-file", "dangling-symlink-outside", "empty-directory"})
            QTest::addRow("%s/%s", kind, mode) << means << QString::fromLatin1(kind);
    });
}

// The target appears after the call decided to rename and just before the file system acts.
void TestRenameNoReplace::refusesTargetCreatedDuringCall()
{
    QFETCH(RenameMeans, means);
    QFETCH(QString, kind);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMeans(means);
    QStringList raced;
    // On a volume without hard links the refused link is where the target appears.
    const int answer = means == RenameMeans::Reservation ? EPERM : 0;
    // The hook runs inside the call, before its answer. With the answer 0 the call then goes on to
    // the file system and finds b.txt there. For Reservation the answer is EPERM, so the link is
    // refused as on such a volume and the reservation that follows meets b.txt.
    RenameFaults::arm(lastCallBeforeTargetIsTaken(means), 0, answer, [&] {
        // raced is filled only when the entry was made, so an empty list later means that the hook
        // did not run or could not do its work.
        if (makeEntry(fixture, kind, "dir/b.txt"))
            raced = snapshot(fixture.root());
    });

    QString error;
    QVERIFY(!renameNoReplace(directory, u"a.txt", u"b.txt", &error));

    QVERIFY(!raced.isEmpty());
    // The newcomer has to show in the snapshot; otherwise the last comparison could not tell
    // whether it survived.
    QVERIFY(raced != before);
    QCOMPARE(error, errorText(EEXIST));
    QCOMPARE(snapshot(fixture.root()), raced);
}

void TestRenameNoReplace::refusesNamesThatAreNotPlain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    // The two names with a NUL inside or alone are built so that the NUL is kept: the length 6
    // counts b, the NUL and the four characters of .txt. A lone surrogate is half of a pair and
    // has no UTF-8 form, so it cannot be turned into a file name.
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
    // Each name is tried as the source and as the target, with a valid name on the other side, so
    // the refusal can only come from the name in question.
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
    // Neither call was made, so the names are turned down before the file system sees them, and no
    // means has to be chosen for this test.
    QCOMPARE(RenameFaults::calls(Call::Renameat2), 0);
    QCOMPARE(RenameFaults::calls(Call::Linkat), 0);
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::refusesTooLongNames_data()
{
    QTest::addColumn<RenameMeans>("means");
    QTest::addColumn<QString>("to");

    forEachMode([](const char *mode, RenameMeans means) {
        const auto row = [&](const char *name, const QString &to) {
            QTest::addRow("%s/%s", name, mode) << means << to;
        };
        // The accented letters, emoji and euro signs are far fewer than 255 characters but come to
        // 128 times 2, 64 times 4 and 86 times 3 bytes, so a check that counted characters would
        // let them through.
        row("256-ascii-bytes", repeated("x", 256));
        row("128-e-acute-256-bytes", repeated(QString::fromUtf8("é"), 128));
        row("64-emoji-256-bytes", repeated(QString::fromUtf8("😀"), 64));
        row("86-euro-signs-258-bytes", repeated(QString::fromUtf8("€"), 86));
        row("4096-bytes", repeated("x", 4096));
    });
}

void TestRenameNoReplace::refusesTooLongNames()
{
    QFETCH(RenameMeans, means);
    QFETCH(QString, to);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMeans(means);

    QString error;
    QVERIFY(!renameNoReplace(directory, u"a.txt", to, &error));

    // Under Reservation the first two calls are refused by the injected faults, whatever the name,
    // so this error has to come from a later step and still reach the caller unchanged.
    QCOMPARE(error, errorText(ENAMETOOLONG));
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::failsOnMissingSource_data()
{
    QTest::addColumn<RenameMeans>("means");

    forEachMode([](const char *mode, RenameMeans means) { QTest::addRow("%s", mode) << means; });
}

void TestRenameNoReplace::failsOnMissingSource()
{
    QFETCH(RenameMeans, means);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMeans(means);

    QString error;
    QVERIFY(!renameNoReplace(directory, u"ghost.txt", u"b.txt", &error));

    // With a reservation the missing source may come to light only after the target name has been
    // taken. The snapshot below shows that no empty b.txt stays behind.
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
    // The name is given as bytes, since no QString encodes to a lone 0xff.
    QVERIFY(writeFile(fixture.path("dir/a\xff"), "undecodable"));
    // These three bytes are the UTF-8 form of U+FFFD, so this file's name reads the same as the
    // undecodable one while its bytes differ.
    if (validTwinExists)
        QVERIFY(writeFile(fixture.path("dir/a\xef\xbf\xbd"), "valid twin"));
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    const QString shown = QString::fromUtf8("a\uFFFD");

    QString error;
    // Success is expected just when the file with those exact bytes exists; without it the rename
    // must fail rather than pick the file that merely looks the same.
    QCOMPARE(renameNoReplace(directory, shown, u"b", &error), validTwinExists);

    if (validTwinExists)
        QCOMPARE(snapshot(fixture.root()), withRenamed(before, "dir", {shown}, {"b"}));
    else
        QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::actsInTheOpenedDirectory_data()
{
    QTest::addColumn<RenameMeans>("means");

    forEachMode([](const char *mode, RenameMeans means) { QTest::addRow("%s", mode) << means; });
}

// The directory is moved away and another takes its path: renames follow the opened one.
void TestRenameNoReplace::actsInTheOpenedDirectory()
{
    QFETCH(RenameMeans, means);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    // An open descriptor stays with the directory itself, so after this move it refers to "moved"
    // and no longer to the path it was opened by.
    QVERIFY(::rename(fixture.path("dir").constData(), fixture.path("moved").constData()) == 0);
    QVERIFY(makeDirectory(fixture.path("dir")));
    // The newcomer holds an a.txt too. A rename that went by the path would therefore succeed on
    // the wrong file, and only the snapshot would reveal it.
    QVERIFY(writeFile(fixture.path("dir/a.txt"), "newcomer"));
    const QStringList before = snapshot(fixture.root());
    useMeans(means);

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
    // An unopened directory has no descriptor to act in, so the refusal has to come before any
    // call.
    QCOMPARE(RenameFaults::calls(Call::Renameat2), 0);
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::fallsBackOnlyWithoutTheFlag_data()
{
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<bool>("renamed");

    // The first three errors say that the call or its flag is not supported, and another means can
    // still do the work. The others are real failures and must be reported as they are. EPERM is
    // one of them here, although from linkat it does lead to the next means.
    QTest::newRow("EINVAL-flag-unsupported") << EINVAL << true;
    QTest::newRow("ENOSYS-no-renameat2") << ENOSYS << true;
    QTest::newRow("EOPNOTSUPP-flag-unsupported") << EOPNOTSUPP << true;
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
    // Only the first call fails, with the row's error; linkat is left alone, so a fallback can
    // really succeed.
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
    useMeans(RenameMeans::LinkThenUnlink);
    // By now b.txt exists as a second name of the file, and removing a.txt fails. Just the first
    // unlinkat is armed, so the one that takes b.txt away again can succeed.
    RenameFaults::arm(Call::Unlinkat, 0, EIO);

    QString error;
    int errorNumber = 0;
    QVERIFY(!renameNoReplace(directory, u"a.txt", u"b.txt", &error, &errorNumber));

    // The caller learns why the rename failed, in words and as a number, and not how the undoing
    // went.
    QCOMPARE(error, errorText(EIO));
    QCOMPARE(errorNumber, EIO);
    QCOMPARE(snapshot(fixture.root()), before);
}

// The flag has no row, since renameat2 can move a directory like any other entry.
void TestRenameNoReplace::fallbackCannotMoveDirectory_data()
{
    QTest::addColumn<RenameMeans>("means");

    QTest::newRow("link-unlink") << RenameMeans::LinkThenUnlink;
    QTest::newRow("reservation") << RenameMeans::Reservation;
}

// Linux does not let a directory be hard linked, nor renamed onto a regular file, which is what a
// reservation is. Both means must refuse and leave no reservation behind; the wording of the error
// is left open.
void TestRenameNoReplace::fallbackCannotMoveDirectory()
{
    QFETCH(RenameMeans, means);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    QVERIFY(makeDirectory(fixture.path("dir/album")));
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMeans(means);

    QString error;
    QVERIFY(!renameNoReplace(directory, u"album", u"renamed", &error));

    QVERIFY(!error.isEmpty());
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::keepsRenameat2OnAnOrdinaryVolume()
{
    Fixture fixture;
    QVERIFY(fixture.isValid());
    QVERIFY(writeFile(fixture.path("dir/b.txt"), "contents of b"));
    QVERIFY(writeFile(fixture.path("dir/c.txt"), "contents of c"));
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());

    for (const char *name : {"a", "b", "c"}) {
        QString error;
        QVERIFY2(renameNoReplace(directory, QString("%1.txt").arg(name),
                                 QString("%1.jpg").arg(name), &error),
                 qPrintable(error));
    }

    // Printed before the checks, so the log names the means in use even when they fail. The checks
    // hold only where the volume of the temporary directory supports the flag.
    qInfo("%s renamed with %s", qPrintable(fixture.root()),
          renameMeansName(directory.renameMeans()));
    QCOMPARE(directory.renameMeans(), RenameMeans::NoReplaceFlag);
    QCOMPARE(RenameFaults::calls(Call::Renameat2), 3);
    QCOMPARE(RenameFaults::calls(Call::Linkat), 0);
    QCOMPARE(RenameFaults::calls(Call::Renameat), 0);
    QCOMPARE(snapshot(fixture.root()),
             withRenamed(before, "dir", {"a.txt", "b.txt", "c.txt"}, {"a.jpg", "b.jpg", "c.jpg"}));
}

void TestRenameNoReplace::remembersTheMeansTheVolumeAccepts_data()
{
    QTest::addColumn<RenameMeans>("means");
    QTest::addColumn<int>("linkCalls");

    // Linking is the working means here, so each of the three renames makes one link.
    QTest::newRow("link-unlink") << RenameMeans::LinkThenUnlink << 3;
    // The single link is the one refused during the first rename; the other two go straight to a
    // reservation.
    QTest::newRow("reservation") << RenameMeans::Reservation << 1;
}

void TestRenameNoReplace::remembersTheMeansTheVolumeAccepts()
{
    QFETCH(RenameMeans, means);
    QFETCH(int, linkCalls);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMeans(means);

    // The renames form a chain, each starting from the name the last one gave, so the tree ends up
    // as if a.txt had become d.txt in one step.
    for (const auto &[from, to] :
         {std::pair{u"a.txt", u"b.txt"}, {u"b.txt", u"c.txt"}, {u"c.txt", u"d.txt"}}) {
        QString error;
        QVERIFY2(renameNoReplace(directory, from, to, &error), qPrintable(error));
    }

    // What was learned is kept with the opened directory, even though it is const here, and lasts
    // as long as that object. The one renameat2 call for three renames shows that the flag is not
    // tried again.
    QCOMPARE(directory.renameMeans(), means);
    QCOMPARE(RenameFaults::calls(Call::Renameat2), 1);
    QCOMPARE(RenameFaults::calls(Call::Linkat), linkCalls);
    QCOMPARE(snapshot(fixture.root()), withRenamed(before, "dir", {"a.txt"}, {"d.txt"}));
}

void TestRenameNoReplace::fallsBackToReservationOnlyWithoutLinks_data()
{
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<bool>("renamed");

    QTest::newRow("EPERM-no-hard-links") << EPERM << true;
    QTest::newRow("EOPNOTSUPP") << EOPNOTSUPP << true;
    QTest::newRow("ENOSYS") << ENOSYS << true;
    QTest::newRow("EIO") << EIO << false;
    // EMLINK means that this file has no room for another link, not that the volume lacks links,
    // so it must not change the means.
    QTest::newRow("EMLINK") << EMLINK << false;
    QTest::newRow("ENOSPC") << ENOSPC << false;
    QTest::newRow("EROFS") << EROFS << false;
}

void TestRenameNoReplace::fallsBackToReservationOnlyWithoutLinks()
{
    QFETCH(int, errorNumber);
    QFETCH(bool, renamed);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    // With renameat2 refused throughout, the rename reaches linkat, whose first call then fails
    // with the row's error.
    useMeans(RenameMeans::LinkThenUnlink);
    RenameFaults::arm(Call::Linkat, 0, errorNumber);

    QString error;
    int reportedNumber = 0;
    QCOMPARE(renameNoReplace(directory, u"a.txt", u"b.txt", &error, &reportedNumber), renamed);

    QCOMPARE(RenameFaults::calls(Call::Renameat), renamed ? 1 : 0);
    if (renamed) {
        QCOMPARE(directory.renameMeans(), RenameMeans::Reservation);
        QCOMPARE(snapshot(fixture.root()), withRenamed(before, "dir", {"a.txt"}, {"b.txt"}));
    } else {
        // The refusal of the flag has been learned and is kept, but a failed link does not push
        // the directory on to reservations.
        QCOMPARE(directory.renameMeans(), RenameMeans::LinkThenUnlink);
        QCOMPARE(error, errorText(errorNumber));
        QCOMPARE(reportedNumber, errorNumber);
        QCOMPARE(snapshot(fixture.root()), before);
    }
}

void TestRenameNoReplace::reservationGoesWhenTheRenameFails()
{
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMeans(RenameMeans::Reservation);
    // The failure comes after b.txt has been reserved, so the rename must remove its own
    // reservation to leave the tree as it was.
    RenameFaults::arm(Call::Renameat, 0, EIO);

    QString error;
    QVERIFY(!renameNoReplace(directory, u"a.txt", u"b.txt", &error));

    QCOMPARE(error, errorText(EIO));
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::reservationTakenOverByAnotherFileStays_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("said");
    // In the first row the file at b.txt is a different one; in the second it is the reservation
    // itself, now with contents. Neither may be deleted.
    QTest::newRow("removed-and-made-anew") << true << false;
    QTest::newRow("written-into") << false << true;
}

// Another program takes the reservation over before the rename fails: it removes it and writes
// a file there, or writes into it.
void TestRenameNoReplace::reservationTakenOverByAnotherFileStays()
{
    QFETCH(bool, replaced);
    QFETCH(bool, said);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    useMeans(RenameMeans::Reservation);
    QStringList raced;
    // The hook runs when the reservation exists and the renameat onto it is about to fail, which
    // is just before the clean-up has to decide whether b.txt is still its own.
    RenameFaults::arm(Call::Renameat, 0, EIO, [&] {
        const QByteArray target = fixture.path("dir/b.txt");
        // The new file is empty, as the reservation was, so neither its name nor its size tells
        // them apart.
        if (replaced && (::unlink(target.constData()) != 0 || !writeFile(target, "")))
            return;
        if (!replaced) {
            // Appending keeps the same file and gives it five bytes, so here its identity is
            // unchanged and only the contents show that another program uses it. The file object
            // is closed at the end of this block, which puts the text on disk before the snapshot
            // is taken.
            QFile file(QFile::decodeName(target));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write("notes") != 5)
                return;
        }
        raced = snapshot(fixture.root());
    });

    QString error;
    QVERIFY(!renameNoReplace(directory, u"a.txt", u"b.txt", &error));

    QVERIFY(!raced.isEmpty());
    QCOMPARE(snapshot(fixture.root()), raced);
    // Only the start is compared, because the message may go on to say more after the system's
    // text.
    QVERIFY2(error.startsWith(errorText(EIO)), qPrintable(error));
    if (!said) {
        QCOMPARE(error, errorText(EIO));
        return;
    }
    // Applies to the next check alone, and only in the row named. Continue lets the test go on
    // after the expected failure; if the check should pass, Qt Test reports an unexpected pass as
    // a failure, so the two statements have to change together.
    QEXPECT_FAIL("written-into", "the reason names only the system's error, not the file left",
                 Continue);
    QVERIFY2(error.contains(u"b.txt"), qPrintable(error));
}

void TestRenameNoReplace::refusesOtherEntryDifferingInCase_data()
{
    QTest::addColumn<RenameMeans>("means");
    QTest::addColumn<QString>("kind");

    forEachMode([](const char *mode, RenameMeans means) {
        for (const char *kind : {"regular-file", "hard-link-to-source"})
            QTest::addRow("%s/%s", kind, mode) << means << QString::fromLatin1(kind);
    });
}

// On a volume that keeps case, A.txt beside a.txt is an entry of its own, even when it is a
// second name of the same file.
void TestRenameNoReplace::refusesOtherEntryDifferingInCase()
{
    QFETCH(RenameMeans, means);
    QFETCH(QString, kind);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    QVERIFY(makeEntry(fixture, kind, "dir/A.txt"));
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMeans(means);
    // The file is never moved aside: a failure there would show.
    failMovingAside(means);

    QString error;
    int errorNumber = 0;
    QVERIFY(!renameNoReplace(directory, u"a.txt", u"A.txt", &error, &errorNumber));

    // EEXIST and not the armed EIO shows that the file was not moved aside, even where both names
    // belong to the same file.
    QCOMPARE(error, errorText(EEXIST));
    QCOMPARE(errorNumber, EEXIST);
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestRenameNoReplace::changesCaseOnlyWhereTheVolumeFindsTheFileItself_data()
{
    QTest::addColumn<RenameMeans>("means");

    QTest::newRow("renameat2") << RenameMeans::NoReplaceFlag;
    QTest::newRow("link-unlink") << RenameMeans::LinkThenUnlink;
}

// The volume answers "exists" for A.txt, as one that ignores case does for a.txt, and lists no
// A.txt: the file moves aside and takes the new spelling.
void TestRenameNoReplace::changesCaseOnlyWhereTheVolumeFindsTheFileItself()
{
    QFETCH(RenameMeans, means);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMeans(means);
    // Only the first attempt is answered this way. The later calls reach the real file system,
    // where A.txt is free, so the move aside and the move to the new spelling can both succeed.
    RenameFaults::arm(lastCallBeforeTargetIsTaken(means), 0, EEXIST);

    QString error;
    QVERIFY2(renameNoReplace(directory, u"a.txt", u"A.txt", &error), qPrintable(error));

    // Only the spelling has changed, so the hidden name used on the way is gone as well.
    QCOMPARE(snapshot(fixture.root()), withRenamed(before, "dir", {"a.txt"}, {"A.txt"}));
}

// Between the file's move aside and its move to the new spelling, another file takes it.
void TestRenameNoReplace::caseChangeGivesBackTheOldNameWhenTheNewIsTaken()
{
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    // The renameat2 calls run in this order: call 0 tries A.txt and is told it exists, call 1
    // moves the file aside, call 2 tries A.txt again and call 3 gives the file back its old name.
    RenameFaults::arm(Call::Renameat2, 0, EEXIST);
    bool raced = false;
    // The answer 0 lets call 2 through once the hook has written A.txt, so the refusal comes from
    // the file system itself.
    RenameFaults::arm(Call::Renameat2, 2, 0,
                      [&] { raced = writeFile(fixture.path("dir/A.txt"), "another file"); });

    QString error;
    QVERIFY(!renameNoReplace(directory, u"a.txt", u"A.txt", &error));

    QVERIFY(raced);
    QCOMPARE(error, errorText(EEXIST));
    QCOMPARE(RenameFaults::calls(Call::Renameat2), 4);
    // With the newcomer's line taken out, the rest must equal the tree from before, which shows
    // that a.txt is back and no hidden name remains.
    QStringList after = snapshot(fixture.root());
    const QString newcomer = snapshotLine(fixture.root(), "dir/A.txt");
    QVERIFY2(newcomer.contains(u"another file"), qPrintable(newcomer));
    QVERIFY(after.removeOne(newcomer));
    QCOMPARE(after, before);
}

// The file cannot take either name: it stays where it was moved aside, and the error says where.
void TestRenameNoReplace::caseChangeNamesWhereItLeftTheFile()
{
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    RenameFaults::arm(Call::Renameat2, 0, EEXIST);
    // Calls 2 and 3 are the move to A.txt and the way back to a.txt. With both failing, the file
    // is left under its hidden name.
    RenameFaults::arm(Call::Renameat2, 2, EIO);
    RenameFaults::arm(Call::Renameat2, 3, EIO);

    QString error;
    int errorNumber = 0;
    QVERIFY(!renameNoReplace(directory, u"a.txt", u"A.txt", &error, &errorNumber));

    QCOMPARE(errorNumber, EIO);
    // The hidden name starts with a dot, so the listing would be empty without QDir::Hidden. One
    // entry is expected, as a.txt was the only file in dir.
    const QStringList left = QDir(fixture.dir()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left.size(), 1);
    QVERIFY(left.first().startsWith(u".moltavo-"));
    // The message starts with the system's reason and ends with the hidden name, so that whoever
    // reads it can find the file again.
    QVERIFY2(error.startsWith(errorText(EIO)) && error.endsWith(left.first()), qPrintable(error));
}

// Creates a QCoreApplication without any GUI, so the test also runs where there is no display.
QTEST_GUILESS_MAIN(TestRenameNoReplace)
#include "tst_renamenoreplace.moc"
