// SPDX-License-Identifier: MIT
#include "batchrename.h"
#include "opendirectory.h"

#include "dirsnapshot.h"
#include "renamefaults.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

using RenameFaults::Call;

namespace {

// The two lists pair by index: photos[i] is to become holiday[i]. Rows cut both with mid() or
// exchange one entry with replaced(), so that an entry number stands for the same photo
// throughout.
const QStringList photos = {"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg", "IMG_0015.jpg",
                            "IMG_0016.jpg"};
const QStringList holiday = {"Holiday 0012.jpg", "Holiday 0013.jpg", "Holiday 0014.jpg",
                             "Holiday 0015.jpg", "Holiday 0016.jpg"};

// "photos" holds the five photos, each with its own contents, an unrelated file, a non-empty
// directory and a symbolic link that dangles outside; its sibling "outside" and the root show
// anything written or moved out of the directory.
class Fixture
{
public:
    // The directory has to exist before build() fills it, which the order of the members ensures:
    // m_temp is declared ahead of m_valid. A failure is only remembered here, for the QVERIFY at
    // the start of a test.
    Fixture() : m_valid(m_temp.isValid() && build()) {}
    // Runs before the destructor of m_temp, which then has just an empty directory left to remove.
    ~Fixture() { emptyDirectory(QFile::encodeName(m_temp.path())); }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    bool isValid() const { return m_valid; }
    QString root() const { return m_temp.path(); }
    QString dir() const { return m_temp.path() + QStringLiteral("/photos"); }
    QByteArray path(const QString &relative) const
    {
        return QFile::encodeName(m_temp.path() + u'/' + relative);
    }
    QByteArray photo(const QString &name) const { return path(QStringLiteral("photos/") + name); }

private:
    bool build()
    {
        // The && chain stops at the first failure, and its order matters: each directory is made
        // before the files that go into it. The link's target is relative to "photos", where the
        // link stands, and is not created here.
        bool built = makeDirectory(path("photos")) && makeDirectory(path("outside")) &&
                     writeFile(path("outside/kept.txt"), "outside") &&
                     writeFile(path("photos/notes.txt"), "notes") &&
                     makeDirectory(path("photos/album")) &&
                     writeFile(path("photos/album/inside.jpg"), "inside") &&
                     makeSymlink("../outside/escaped.jpg", path("photos/link-out"));
        // The name goes into the contents, so two photos that end up under each other's names give
        // different snapshot lines.
        for (const QString &name : photos)
            built = built && writeFile(photo(name), "photo " + name.toUtf8());
        return built;
    }

    QTemporaryDir m_temp;
    bool m_valid;
};

// Expected messages are built from strerror() at run time, so the comparisons do not depend on the
// language of the system's messages.
QString errorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// A file system without RENAME_NOREPLACE answers EINVAL: renames go to link and unlink.
void useMode(bool linkUnlink)
{
    // The failure lasts until disarm(), which cleanup() calls, so the mode does not carry over
    // into the next row. With false nothing is armed, and the real renameat2 answers.
    if (linkUnlink)
        RenameFaults::failEvery(Call::Renameat2, EINVAL);
}

// Calls addRow once per way of renaming, so a data function states a case once and gets two rows
// for it, told apart by the mode at the end of the row's name.
template <typename AddRow> void forEachMode(AddRow addRow)
{
    addRow("renameat2", false);
    addRow("link-unlink", true);
}

// The list is taken by value, so the shared constants stay as they are. The index must lie within
// the list.
QStringList replaced(QStringList names, qsizetype index, const QString &name)
{
    names[index] = name;
    return names;
}

// Faults made by the tests themselves, beside those that the fault library fires.
int testFaults = 0;

} // namespace

// The usual course of a test: take a snapshot of the fixture, let renameInOrder() run, compare its
// result, hand the result's count of renames to undoRenames(), and compare a second snapshot with
// the lines expected. The snapshots start at the fixture's root rather than at "photos", so a file
// that strays into a neighbouring directory is noticed too. Faults are armed after the first
// snapshot and before the operation they are meant for, since arm() counts from the moment it is
// called.
class TestBatchRename : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void emptyBatchSucceeds();
    void renamesEveryEntry_data();
    void renamesEveryEntry();
    void failureRestoresEarlierEntries_data();
    void failureRestoresEarlierEntries();
    void failureInsideCycleRestoresFolder_data();
    void failureInsideCycleRestoresFolder();
    void invalidNewNameRefusesBatch_data();
    void invalidNewNameRefusesBatch();
    void invalidOldNameFailsWithoutSystemReason_data();
    void invalidOldNameFailsWithoutSystemReason();
    void nameRetakenByTheBatch_data();
    void nameRetakenByTheBatch();
    void sourceRemovedBetweenListingAndRename_data();
    void sourceRemovedBetweenListingAndRename();
    void targetCreatedDuringBatch_data();
    void targetCreatedDuringBatch();
    void immutableSource_data();
    void immutableSource();
    void nameRefusedByFileSystem_data();
    void nameRefusedByFileSystem();
    void failedUndoIsReported_data();
    void failedUndoIsReported();
    void progressHearsEachRename_data();
    void progressHearsEachRename();
};

// Lets calls() start from 0 in each row, on which the checks that no call was made depend.
void TestBatchRename::init()
{
    RenameFaults::disarm();
}

// Needed even though init() does the same: a failed check returns early from the test, and a hook
// still armed would refer to local variables that no longer exist.
void TestBatchRename::cleanup()
{
    RenameFaults::disarm();
}

// Both library totals survive disarm() and so cover the whole run. testFaults adds what the tests
// did by hand, such as deleting a file before the batch, which the library cannot count.
void TestBatchRename::cleanupTestCase()
{
    qInfo("faults injected: %d, calls failed as on a file system without RENAME_NOREPLACE: %d",
          RenameFaults::fired() + testFaults, RenameFaults::failedEvery());
}

void TestBatchRename::emptyBatchSucceeds()
{
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());

    QCOMPARE(renameInOrder(directory, QStringList(), QStringList()), BatchRenameResult{});
    QCOMPARE(undoRenames(directory, QStringList(), QStringList(), 0), QStringList());

    // The snapshot alone would not tell a batch that did nothing from one that renamed a file and
    // put it back.
    QCOMPARE(RenameFaults::calls(Call::Renameat2), 0);
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestBatchRename::renamesEveryEntry_data()
{
    QTest::addColumn<bool>("linkUnlink");
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");

    forEachMode([](const char *mode, bool linkUnlink) {
        const auto row = [&](const char *name, const QStringList &oldNames,
                             const QStringList &newNames) {
            QTest::addRow("%s/%s", name, mode) << linkUnlink << oldNames << newNames;
        };
        row("one-file", photos.mid(0, 1), holiday.mid(0, 1));
        row("typical-run", photos.mid(0, 3), holiday.mid(0, 3));
        row("every-photo", photos, holiday);
        // Each file takes the name that the one before it has just given up.
        row("chain-into-freed-names", photos, QStringList{"IMG_0011.jpg"} + photos.mid(0, 4));
        row("non-ascii-names", photos.mid(0, 2),
            {QString::fromUtf8("Été 0012.jpg"), QString::fromUtf8("Été 0013.jpg")});
        // 251 letters and ".jpg" make 255 bytes, the longest name that the usual Linux file
        // systems take. nameRefusedByFileSystem_data() has the names of 256 bytes.
        row("255-byte-name", photos.mid(0, 1), {QString(251, u'x') + ".jpg"});
        // The pairs go by position, not by sorting: IMG_0016.jpg becomes a.jpg and IMG_0012.jpg
        // becomes b.jpg.
        row("list-order-not-name-order", {"IMG_0016.jpg", "IMG_0012.jpg"}, {"a.jpg", "b.jpg"});
        // An entry that keeps its name is done; the others are renamed around it.
        row("every-name-left-unchanged", photos, photos);
        row("first-name-left-unchanged", photos, replaced(holiday, 0, photos.at(0)));
        row("later-name-left-unchanged", photos, replaced(holiday, 3, photos.at(3)));
        // Each target is renamed out of the way before its name is taken.
        row("names-shifted-up-by-one", photos, photos.mid(1) + QStringList{"IMG_0017.jpg"});
        // IMG_0012.jpg wants the name IMG_0013.jpg while that photo still has it. Working strictly
        // from the front would fail with EEXIST, so the second entry has to move to IMG_0020.jpg
        // first.
        row("chain-listed-in-unlucky-order", photos.mid(0, 2), {"IMG_0013.jpg", "IMG_0020.jpg"});
        // Neither file can go first, since each wants the name that the other holds; one has to
        // step aside for a while.
        row("swap", photos.mid(0, 2), {"IMG_0013.jpg", "IMG_0012.jpg"});
        row("rotation-of-three", photos.mid(0, 3),
            {"IMG_0013.jpg", "IMG_0014.jpg", "IMG_0012.jpg"});
        // Three kinds of step in one batch: 0012 and 0013 change places, 0014 stays, and 0015 has
        // to leave for 0020 before 0016 can take its name.
        row("swap-beside-unchanged-and-chain", photos,
            {"IMG_0013.jpg", "IMG_0012.jpg", "IMG_0014.jpg", "IMG_0020.jpg", "IMG_0015.jpg"});
    });
}

void TestBatchRename::renamesEveryEntry()
{
    QFETCH(bool, linkUnlink);
    QFETCH(QStringList, oldNames);
    QFETCH(QStringList, newNames);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMode(linkUnlink);

    const BatchRenameResult result = renameInOrder(directory, oldNames, newNames);

    // Compared ahead of succeeded(), so that a failure prints the number of the entry and not just
    // "false".
    QCOMPARE(result.failedEntry, -1);
    QVERIFY(result.succeeded());
    // withRenamed() treats the renames as simultaneous, so a swap is expected without any name
    // used on the way. As the lines hold inode numbers, link and unlink must also end with the
    // same file and not with a copy.
    QCOMPARE(snapshot(fixture.root()), withRenamed(before, "photos", oldNames, newNames));
}

void TestBatchRename::failureRestoresEarlierEntries_data()
{
    QTest::addColumn<bool>("linkUnlink");
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");
    QTest::addColumn<int>("failedEntry");
    QTest::addColumn<QString>("error");

    const QString exists = errorText(EEXIST);
    forEachMode([&](const char *mode, bool linkUnlink) {
        const auto row = [&](const char *name, const QStringList &oldNames,
                             const QStringList &newNames, int failedEntry, const QString &error) {
            QTest::addRow("%s/%s", name, mode)
                << linkUnlink << oldNames << newNames << failedEntry << error;
        };
        // Puts the name of something that already exists in place of a free one. No entry of the
        // batch gives up notes.txt, so no order of renaming could make room for entry 2.
        row("unrelated-file-at-entry-2", photos, replaced(holiday, 2, "notes.txt"), 2, exists);
        row("directory-at-entry-1", photos, replaced(holiday, 1, "album"), 1, exists);
        row("dangling-symlink-at-entry-3", photos, replaced(holiday, 3, "link-out"), 3, exists);
        // Entries 1 and 3 both ask for "Holiday 0013.jpg". The earlier one gets it, so the failure
        // belongs to entry 3.
        row("duplicate-new-names", photos, replaced(holiday, 3, holiday.at(1)), 3, exists);
        // 0012 becomes 0011, 0013 becomes 0012, and then 0014 is refused. The undo has to go
        // backwards: the file now called 0012 must return to 0013 before 0011 can return to 0012.
        row("chain-then-failure", photos.mid(0, 3), {"IMG_0011.jpg", "IMG_0012.jpg", "notes.txt"},
            2, exists);
        row("long-chain-then-failure-at-last", photos,
            QStringList{"IMG_0011.jpg"} + photos.mid(0, 3) + QStringList{"album"}, 4, exists);
        // IMG_0099.jpg is a well-formed name that the fixture does not hold, so the refusal comes
        // from the file system.
        row("missing-source-at-entry-1", replaced(photos, 1, "IMG_0099.jpg"), holiday, 1,
            errorText(ENOENT));
        row("missing-source-at-last", replaced(photos, 4, "IMG_0099.jpg"), holiday, 4,
            errorText(ENOENT));
    });
}

void TestBatchRename::failureRestoresEarlierEntries()
{
    QFETCH(bool, linkUnlink);
    QFETCH(QStringList, oldNames);
    QFETCH(QStringList, newNames);
    QFETCH(int, failedEntry);
    QFETCH(QString, error);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    useMode(linkUnlink);

    const BatchRenameResult result = renameInOrder(directory, oldNames, newNames);

    QCOMPARE(result.failedEntry, failedEntry);
    QCOMPARE(result.error, error);
    // The undo gets the same two lists and the count from the result. The list it returns names
    // the files it could not bring back, so an empty one means that all were restored.
    QCOMPARE(undoRenames(directory, oldNames, newNames, result.renamed), QStringList());
    QCOMPARE(snapshot(fixture.root()), before);
}

// A failure after a file has stepped aside to its temporary name: the undo walks back every
// step, the temporary one included, and leaves no temporary name behind.
void TestBatchRename::failureInsideCycleRestoresFolder_data()
{
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");
    // Counts renameat2 calls from the start of the batch, not entries. A swap of two files takes
    // three calls: call 0 moves one file aside, and calls 1 and 2 bring both to their new names.
    QTest::addColumn<int>("failingCall");

    const QStringList swap{"IMG_0013.jpg", "IMG_0012.jpg"};
    const QStringList rotation{"IMG_0013.jpg", "IMG_0014.jpg", "IMG_0012.jpg"};
    // Failing call 1 leaves only the step to the temporary name to be undone; failing call 2 in
    // the next row leaves two steps.
    QTest::newRow("swap-after-temporary") << photos.mid(0, 2) << swap << 1;
    QTest::newRow("swap-at-last-step") << photos.mid(0, 2) << swap << 2;
    QTest::newRow("rotation-halfway") << photos.mid(0, 3) << rotation << 2;
    QTest::newRow("chain-then-rotation")
        << photos.mid(0, 4) << rotation + QStringList{"IMG_0020.jpg"} << 3;
}

void TestBatchRename::failureInsideCycleRestoresFolder()
{
    QFETCH(QStringList, oldNames);
    QFETCH(QStringList, newNames);
    QFETCH(int, failingCall);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    // EIO is final, whereas EINVAL would send the rename on to link and unlink. The fault fires
    // once, so the renames of the undo go through.
    RenameFaults::arm(Call::Renameat2, failingCall, EIO);

    const BatchRenameResult result = renameInOrder(directory, oldNames, newNames);

    QVERIFY(!result.succeeded());
    // With nothing renamed, the two checks below would pass without having tried the undo.
    QVERIFY(result.renamed > 0);
    QCOMPARE(undoRenames(directory, oldNames, newNames, result.renamed), QStringList());
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestBatchRename::invalidNewNameRefusesBatch_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("newName");

    QTest::newRow("parent-relative-first") << 0 << "../x_0012.jpg";
    // A bad name at the last entry is the telling case: it must be found before entry 0 is
    // renamed.
    QTest::newRow("parent-relative-last") << 4 << "../x_0016.jpg";
    QTest::newRow("into-sibling-directory") << 2 << "../outside/x_0014.jpg";
    QTest::newRow("empty") << 2 << "";
    QTest::newRow("slash-inside") << 1 << "a/b";
    QTest::newRow("into-subdirectory") << 3 << "album/x_0015.jpg";
    QTest::newRow("dot") << 3 << ".";
    QTest::newRow("dot-dot") << 4 << "..";
    QTest::newRow("absolute") << 1 << "/x_0013.jpg";
    // The length is given because the literal holds a zero byte, at which the string would
    // otherwise end. The 6 characters are the x, the zero and ".jpg".
    QTest::newRow("nul-inside") << 1 << QString::fromLatin1("x\0.jpg", 6);
}

void TestBatchRename::invalidNewNameRefusesBatch()
{
    QFETCH(int, index);
    QFETCH(QString, newName);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());

    const BatchRenameResult result =
        renameInOrder(directory, photos, replaced(holiday, index, newName));

    // The new names are checked as a whole before the first rename, so the count is 0 even where
    // the bad name stands at entry 4.
    QCOMPARE(result.renamed, 0);
    QCOMPARE(result.failedEntry, index);
    QVERIFY(!result.error.isEmpty());
    // Both ways of renaming are counted, since the snapshot would not show an attempt that failed.
    QCOMPARE(RenameFaults::calls(Call::Renameat2), 0);
    QCOMPARE(RenameFaults::calls(Call::Linkat), 0);
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestBatchRename::invalidOldNameFailsWithoutSystemReason_data()
{
    QTest::addColumn<QString>("oldName");

    // Both paths lead to files that the fixture does hold, so the system would find them; only a
    // check of the name itself can refuse them.
    QTest::newRow("outside-the-folder") << "../outside/kept.txt";
    QTest::newRow("inside-a-subdirectory") << "album/inside.jpg";
}

void TestBatchRename::invalidOldNameFailsWithoutSystemReason()
{
    QFETCH(QString, oldName);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    const QStringList oldNames = replaced(photos, 2, oldName);

    // What an earlier, unrelated call left behind must not pass for the reason.
    errno = ENOENT;
    const BatchRenameResult result = renameInOrder(directory, oldNames, holiday);

    // Unlike a bad new name, a bad old name stops the batch only when its turn comes: entries 0
    // and 1 have been renamed by then and need the undo below.
    QCOMPARE(result.renamed, 2);
    QCOMPARE(result.failedEntry, 2);
    QVERIFY(!result.error.isEmpty());
    // 0 says that no system call gave the reason. The ENOENT planted above would turn up here if
    // errno were read without a call having failed.
    QCOMPARE(result.errorNumber, 0);
    QCOMPARE(undoRenames(directory, oldNames, holiday, result.renamed), QStringList());
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestBatchRename::sourceRemovedBetweenListingAndRename_data()
{
    QTest::addColumn<bool>("linkUnlink");
    QTest::addColumn<int>("removed");
    // False deletes the file before renameInOrder() is called, true from a hook that runs inside
    // it.
    QTest::addColumn<bool>("duringBatch");

    forEachMode([](const char *mode, bool linkUnlink) {
        QTest::addRow("first-before-batch/%s", mode) << linkUnlink << 0 << false;
        QTest::addRow("entry-2-before-batch/%s", mode) << linkUnlink << 2 << false;
        QTest::addRow("entry-2-during-batch/%s", mode) << linkUnlink << 2 << true;
        QTest::addRow("last-during-batch/%s", mode) << linkUnlink << 4 << true;
    });
}

void TestBatchRename::sourceRemovedBetweenListingAndRename()
{
    QFETCH(bool, linkUnlink);
    QFETCH(int, removed);
    QFETCH(bool, duringBatch);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QByteArray removedPath = fixture.photo(photos.at(removed));
    // Built while the file still exists, as its contents and inode number cannot be read after the
    // deletion.
    const QString removedLine =
        snapshotLine(fixture.root(), "photos/" + photos.at(removed).toUtf8());
    useMode(linkUnlink);
    // Another program deletes the file after the listing.
    if (duringBatch) {
        // In link-unlink mode each renameat2 is already failing, so linkat is the call that does
        // the work. Each earlier entry makes one such call, so entry 2 makes the one with index 2.
        // The errno 0 lets the real call go on after the hook and find for itself that the file is
        // gone.
        RenameFaults::arm(linkUnlink ? Call::Linkat : Call::Renameat2, removed, 0,
                          [&] { ::unlink(removedPath.constData()); });
    } else {
        QVERIFY(::unlink(removedPath.constData()) == 0);
        // A deletion by the hook is counted by fired(); only this one has to be added by hand.
        ++testFaults;
    }
    const QStringList listed = snapshot(fixture.root());

    const BatchRenameResult result = renameInOrder(directory, photos, holiday);

    // The batch stops at the first failure, so the number of the failed entry is also the number
    // of renames done before it.
    QCOMPARE(result, (BatchRenameResult{removed, removed, errorText(ENOENT)}));
    QCOMPARE(undoRenames(directory, photos, holiday, result.renamed), QStringList());
    QStringList expected = listed;
    // Matters where the hook deletes the file, since `listed` was taken before that. In the other
    // rows the line is not there, and removeAll() changes nothing.
    expected.removeAll(removedLine);
    QCOMPARE(snapshot(fixture.root()), expected);
}

// An entry whose file is gone, and whose old name an earlier entry has just taken: the batch
// must not rename that earlier file a second time. Lists in order and lists out of order.
void TestBatchRename::nameRetakenByTheBatch_data()
{
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");
    // The entry whose file is deleted before the batch, or -1 where nothing is deleted and the
    // batch is to succeed.
    QTest::addColumn<int>("retaken");

    // IMG_0013.jpg is deleted, then entry 0 renames IMG_0012.jpg to that name. Entry 1 now finds a
    // file under its old name, but it is entry 0's, and moving it on to IMG_0020.jpg would be
    // wrong.
    QTest::newRow("in-order") << QStringList{"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"}
                              << QStringList{"IMG_0013.jpg", "IMG_0020.jpg", "IMG_0021.jpg"}
                              << 1;
    QTest::newRow("out-of-order") << QStringList{"IMG_0014.jpg", "IMG_0012.jpg", "IMG_0013.jpg"}
                                  << QStringList{"IMG_0021.jpg", "IMG_0013.jpg", "IMG_0020.jpg"}
                                  << 2;
    // The shortest case: entry 0 brings IMG_0014.jpg to the name of the deleted file, and entry 1
    // must not carry it on to IMG_0011.jpg.
    QTest::newRow("out-of-order-first-gives") << QStringList{"IMG_0014.jpg", "IMG_0012.jpg"}
                                              << QStringList{"IMG_0012.jpg", "IMG_0011.jpg"}
                                              << 1;
    // IMG_0012.jpg has left for IMG_0020.jpg before IMG_0014.jpg takes its name. A name taken
    // after its own entry is done is no conflict.
    QTest::newRow("taken-later-is-fine")
        << QStringList{"IMG_0012.jpg", "IMG_0014.jpg"}
        << QStringList{"IMG_0020.jpg", "IMG_0012.jpg"} << -1;
}

void TestBatchRename::nameRetakenByTheBatch()
{
    QFETCH(QStringList, oldNames);
    QFETCH(QStringList, newNames);
    QFETCH(int, retaken);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    if (retaken >= 0) {
        QVERIFY(::unlink(fixture.photo(oldNames.at(retaken)).constData()) == 0);
        ++testFaults;
    }
    // Taken after the deletion, so that the undo is measured against the folder without the lost
    // file.
    const QStringList listed = snapshot(fixture.root());

    const BatchRenameResult result = renameInOrder(directory, oldNames, newNames);

    if (retaken < 0) {
        QCOMPARE(result, (BatchRenameResult{oldNames.size(), -1, {}}));
        QCOMPARE(snapshot(fixture.root()),
                 withRenamed(listed, "photos", oldNames, newNames));
        return;
    }
    QCOMPARE(result.failedEntry, retaken);
    // Reported as missing although the name exists again at that moment, as the entry's own file
    // is what counts.
    QCOMPARE(result.error, errorText(ENOENT));
    QCOMPARE(undoRenames(directory, oldNames, newNames, result.renamed), QStringList());
    QCOMPARE(snapshot(fixture.root()), listed);
}

void TestBatchRename::targetCreatedDuringBatch_data()
{
    QTest::addColumn<bool>("linkUnlink");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("kind");

    forEachMode([](const char *mode, bool linkUnlink) {
        QTest::addRow("file-at-first/%s", mode) << linkUnlink << 0 << QByteArray("file");
        QTest::addRow("file-at-entry-3/%s", mode) << linkUnlink << 3 << QByteArray("file");
        QTest::addRow("dangling-symlink-outside-at-entry-2/%s", mode)
            << linkUnlink << 2 << QByteArray("symlink");
        QTest::addRow("directory-at-last/%s", mode) << linkUnlink << 4 << QByteArray("directory");
    });
}

// The target appears after the batch started, just before the file system renames the entry.
void TestBatchRename::targetCreatedDuringBatch()
{
    QFETCH(bool, linkUnlink);
    QFETCH(int, entry);
    QFETCH(QByteArray, kind);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    const QByteArray intruder = fixture.photo(holiday.at(entry));
    useMode(linkUnlink);
    // Filled in by the hook. It stays empty if the hook never ran or could not make the intruder,
    // so the QVERIFY after the batch keeps such a run from passing.
    std::optional<QString> intruderLine;
    // The name is still free when the batch starts, so a look at the directory beforehand finds
    // nothing wrong. The errno is 0, so the refusal has to come from the real renameat2 or linkat.
    RenameFaults::arm(linkUnlink ? Call::Linkat : Call::Renameat2, entry, 0, [&] {
        const bool made = kind == "file"      ? writeFile(intruder, "intruder")
                          : kind == "symlink" ? makeSymlink("../outside/escaped.jpg", intruder)
                                              : makeDirectory(intruder);
        if (made)
            intruderLine = snapshotLine(fixture.root(), "photos/" + holiday.at(entry).toUtf8());
    });

    const BatchRenameResult result = renameInOrder(directory, photos, holiday);

    QVERIFY(intruderLine);
    // Both modes give the same reason: renameat2 with RENAME_NOREPLACE and linkat each answer
    // EEXIST for a name that exists, even if it is a dangling link.
    QCOMPARE(result, (BatchRenameResult{entry, entry, errorText(EEXIST)}));
    QCOMPARE(undoRenames(directory, photos, holiday, result.renamed), QStringList());
    // The intruder has to survive both the batch and the undo. Its line is added at the end, while
    // a snapshot is sorted, hence the sort.
    QStringList expected = before + QStringList{*intruderLine};
    expected.sort();
    QCOMPARE(snapshot(fixture.root()), expected);
}

void TestBatchRename::immutableSource_data()
{
    QTest::addColumn<bool>("linkUnlink");
    QTest::addColumn<int>("entry");

    forEachMode([](const char *mode, bool linkUnlink) {
        QTest::addRow("first/%s", mode) << linkUnlink << 0;
        QTest::addRow("entry-2/%s", mode) << linkUnlink << 2;
        QTest::addRow("last/%s", mode) << linkUnlink << 4;
    });
}

void TestBatchRename::immutableSource()
{
    QFETCH(bool, linkUnlink);
    QFETCH(int, entry);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QByteArray source = fixture.photo(photos.at(entry));
    const QString why = setImmutable(source, true);
    // Setting the attribute takes a privilege that an ordinary user lacks as well as a file system
    // that supports it. Where either is missing, the row is skipped rather than failed.
    if (!why.isEmpty())
        QSKIP(qPrintable("this file system cannot make a file immutable: " + why));
    // Declared after the fixture and so destroyed before it: an immutable file could not be
    // unlinked when the fixture is emptied.
    const ImmutableGuard guard(source);
    ++testFaults;
    const QStringList before = snapshot(fixture.root());
    useMode(linkUnlink);

    const BatchRenameResult result = renameInOrder(directory, photos, holiday);

    // Linux answers EPERM to renaming an immutable file and to making a hard link to it, so the
    // two modes agree on the reason.
    QCOMPARE(result, (BatchRenameResult{entry, entry, errorText(EPERM)}));
    QCOMPARE(undoRenames(directory, photos, holiday, result.renamed), QStringList());
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestBatchRename::nameRefusedByFileSystem_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("renameError"); // injected into the entry's renameat2, if not 0
    QTest::addColumn<int>("linkError");   // injected into the entry's linkat, if not 0
    QTest::addColumn<int>("openError");   // injected into the reservation of the name, if not 0
    QTest::addColumn<QString>("error");

    const QString tooLong = errorText(ENAMETOOLONG);
    // One byte more than the 255 that the file system takes. Nothing is injected here: the refusal
    // is its own.
    QTest::newRow("256-bytes-at-entry-2") << 2 << QString(256, u'x') << 0 << 0 << 0 << tooLong;
    // The limit counts bytes, not characters: each of the 128 letters takes two bytes in UTF-8,
    // which makes 256.
    QTest::newRow("128-e-acute-256-bytes-at-entry-1")
        << 1 << QString::fromUtf8("é").repeated(128) << 0 << 0 << 0 << tooLong;
    // Four bytes each in UTF-8, so 64 of them again make 256, although the QString holds 128
    // units.
    QTest::newRow("64-emoji-256-bytes-at-last")
        << 4 << QString::fromUtf8("😀").repeated(64) << 0 << 0 << 0 << tooLong;
    // Half a surrogate pair has no form in UTF-8. The message is the batch's own and not one of
    // strerror(), and the three entries before it are expected to have been renamed.
    QTest::newRow("lone-surrogate-at-entry-3")
        << 3 << QString(QChar(0xdc00)) + ".jpg" << 0 << 0 << 0 << QString("not a plain file name");
    // FAT through FUSE refuses the flag with EINVAL, has no hard links, and refuses "?" when
    // the name is reserved.
    QTest::newRow("question-mark-on-fat-at-entry-2")
        << 2 << "Holiday?.jpg" << EINVAL << EPERM << EINVAL << errorText(EINVAL);
    // Only renameat2 is armed: EILSEQ ends the entry at once, without the detour over linkat that
    // EINVAL starts.
    QTest::newRow("invalid-utf8-on-utf8-only-file-system-at-entry-1")
        << 1 << "Holiday.jpg" << EILSEQ << 0 << 0 << errorText(EILSEQ);
}

void TestBatchRename::nameRefusedByFileSystem()
{
    QFETCH(int, entry);
    QFETCH(QString, newName);
    QFETCH(int, renameError);
    QFETCH(int, linkError);
    QFETCH(int, openError);
    QFETCH(QString, error);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());
    // The entries before this one use up calls 0 to entry - 1, so the fault meets the entry's own
    // rename.
    if (renameError)
        RenameFaults::arm(Call::Renameat2, entry, renameError);
    // Armed at 0, as the earlier entries are renamed by renameat2 and make no linkat: the first
    // one belongs to this entry.
    if (linkError)
        RenameFaults::arm(Call::Linkat, 0, linkError);
    // Likewise the first openat from here on. The opens made for the directory and the snapshot
    // came before arm() and do not count.
    if (openError)
        RenameFaults::arm(Call::Openat, 0, openError);
    const QStringList newNames = replaced(holiday, entry, newName);

    const BatchRenameResult result = renameInOrder(directory, photos, newNames);

    QCOMPARE(result, (BatchRenameResult{entry, entry, error}));
    QCOMPARE(undoRenames(directory, photos, newNames, result.renamed), QStringList());
    QCOMPARE(snapshot(fixture.root()), before);
}

void TestBatchRename::failedUndoIsReported_data()
{
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");
    QTest::addColumn<int>("failedEntry");
    QTest::addColumn<QString>("interference");
    QTest::addColumn<QList<int>>("targets"); // entries whose old name the interference takes
    // The new names that undoRenames() must return, in the order of the batch, although the undo
    // works from the last entry back.
    QTest::addColumn<QStringList>("kept");

    // Entry 3 is refused because notes.txt exists, which leaves entries 0 to 2 under their new
    // names for the undo.
    const QStringList failAt3 = replaced(holiday, 3, "notes.txt");
    QTest::newRow("first-old-name-taken-by-file")
        << photos << failAt3 << 3 << "file" << QList<int>{0} << holiday.mid(0, 1);
    QTest::newRow("every-old-name-taken-by-file")
        << photos << failAt3 << 3 << "file" << QList<int>{0, 1, 2} << holiday.mid(0, 3);
    QTest::newRow("old-name-taken-by-dangling-symlink-outside")
        << photos << failAt3 << 3 << "symlink" << QList<int>{1} << holiday.mid(1, 1);
    QTest::newRow("old-name-taken-by-directory")
        << photos << failAt3 << 3 << "directory" << QList<int>{2} << holiday.mid(2, 1);
    // Undoing entry 1 needs "IMG_0013.jpg"; entry 0 then finds "IMG_0012.jpg" still held.
    QTest::newRow("blocked-chain")
        << photos.mid(0, 3) << QStringList{"IMG_0011.jpg", "IMG_0012.jpg", "notes.txt"} << 2
        << "file" << QList<int>{1} << QStringList{"IMG_0011.jpg", "IMG_0012.jpg"};
    QTest::newRow("old-name-taken-during-undo")
        << photos << failAt3 << 3 << "race" << QList<int>{2} << holiday.mid(2, 1);
    QTest::newRow("undo-rename-fails-with-io-error")
        << photos << failAt3 << 3 << "io-error" << QList<int>{1} << holiday.mid(1, 1);
    // No old name is taken, hence no targets. The directory itself refuses each change, so all
    // three renamed photos keep their new names.
    QTest::newRow("directory-made-immutable")
        << photos << failAt3 << 3 << "immutable-directory" << QList<int>{} << holiday.mid(0, 3);
}

// Something else changes the directory between the failure and the undo: the undo never
// overwrites, and names exactly the files that keep their new names.
void TestBatchRename::failedUndoIsReported()
{
    QFETCH(QStringList, oldNames);
    QFETCH(QStringList, newNames);
    QFETCH(int, failedEntry);
    QFETCH(QString, interference);
    QFETCH(QList<int>, targets);
    QFETCH(QStringList, kept);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());

    const BatchRenameResult result = renameInOrder(directory, oldNames, newNames);
    // Fixes the starting point: without exactly this many renames, the call numbers worked out
    // below would meet other entries.
    QCOMPARE(result, (BatchRenameResult{failedEntry, failedEntry, errorText(EEXIST)}));

    // Puts something under the old name of an entry, which its rename has set free. "race" falls
    // through to the last line and so gets a file.
    const auto take = [&](int entry) {
        const QByteArray path = fixture.photo(oldNames.at(entry));
        if (interference == u"symlink")
            return makeSymlink("../outside/escaped.jpg", path);
        if (interference == u"directory")
            return makeDirectory(path);
        return writeFile(path, "intruder");
    };
    // Stays empty unless the directory is made immutable. Declared after the fixture, so that a
    // failed check which returns early still clears the attribute before the fixture is emptied.
    std::optional<ImmutableGuard> guard;
    if (interference == u"race") {
        // The undo runs last first: its first rename is that of the last renamed entry.
        const int call = failedEntry - 1 - targets.at(0);
        // With three entries renamed and target 2, the call is 3 - 1 - 2 = 0, the first rename of
        // the undo. The old name is free until that very call, so only the call itself can notice
        // the intruder.
        RenameFaults::arm(Call::Renameat2, call, 0, [&] { take(targets.at(0)); });
    } else if (interference == u"io-error") {
        // For target 1 this is 3 - 1 - 1 = 1, the second rename of the undo. The fault fires once,
        // so entries 2 and 0 still go back.
        RenameFaults::arm(Call::Renameat2, failedEntry - 1 - targets.at(0), EIO);
    } else if (interference == u"immutable-directory") {
        const QString why = setImmutable(fixture.path("photos"), true);
        if (!why.isEmpty())
            QSKIP(qPrintable("this file system cannot make a directory immutable: " + why));
        guard.emplace(fixture.path("photos"));
        ++testFaults;
    } else {
        for (const int entry : targets) {
            QVERIFY(take(entry));
            ++testFaults;
        }
    }
    QStringList intruders;
    const auto recordIntruders = [&] {
        for (const int entry : targets)
            intruders.append(snapshotLine(fixture.root(), "photos/" + oldNames.at(entry).toUtf8()));
    };
    // Recorded before the undo, so that an intruder overwritten by it would show as a difference.
    // In a race there is no intruder yet, and with an I/O error there never is one.
    if (interference != u"race" && interference != u"io-error")
        recordIntruders();

    const QStringList stillNew = undoRenames(directory, oldNames, newNames, result.renamed);

    // The hook has made the intruder during the undo, so its line can be read only now.
    if (interference == u"race")
        recordIntruders();
    QCOMPARE(stillNew, kept);
    QStringList restoredOld, restoredNew;
    for (int j = 0; j < result.renamed; ++j) {
        // What was renamed and is not listed as kept must be back under its old name.
        if (!kept.contains(newNames.at(j))) {
            restoredOld.append(oldNames.at(j));
            restoredNew.append(newNames.at(j));
        }
    }
    // Each photo is under its old name, or under its new name if it is reported as kept.
    QStringList expected =
        withRenamed(before, "photos", oldNames.mid(0, failedEntry), newNames.mid(0, failedEntry));
    // Worked out in two steps: all renames done, then the restored ones taken back. In the first
    // row, entries 0 to 2 get their Holiday names and entries 1 and 2 lose them again, which
    // leaves "Holiday 0012.jpg" beside the intruder called IMG_0012.jpg.
    expected = withRenamed(expected, "photos", restoredNew, restoredOld);
    expected += intruders;
    expected.sort();
    guard.reset();
    QCOMPARE(snapshot(fixture.root()), expected);
}

void TestBatchRename::progressHearsEachRename_data()
{
    QTest::addColumn<QStringList>("newNames");
    // The numbers that the callback is to receive: how many entries have been renamed so far,
    // beginning with 1 after the first.
    QTest::addColumn<QList<qsizetype>>("heard");

    QTest::newRow("whole-batch") << holiday << QList<qsizetype>{1, 2, 3, 4, 5};
    QTest::newRow("failure-at-entry-3")
        << replaced(holiday, 3, "notes.txt") << QList<qsizetype>{1, 2, 3};
    // The new names are the old ones, so no file has to be renamed and the callback hears nothing.
    QTest::newRow("failure-at-first") << photos << QList<qsizetype>{};
    // The bad name stands last, yet not one rename is heard, since the batch is refused before it
    // begins.
    QTest::newRow("refused-name") << replaced(holiday, 4, "../x.jpg") << QList<qsizetype>{};
}

void TestBatchRename::progressHearsEachRename()
{
    QFETCH(QStringList, newNames);
    QFETCH(QList<qsizetype>, heard);
    Fixture fixture;
    QVERIFY(fixture.isValid());
    const OpenDirectory directory(fixture.dir());
    const QStringList before = snapshot(fixture.root());

    QList<qsizetype> progress;
    const BatchRenameResult result =
        renameInOrder(directory, photos, newNames, [&](qsizetype n) { progress.append(n); });

    // The whole sequence is compared, so a number left out, repeated or out of turn fails the row.
    QCOMPARE(progress, heard);
    QCOMPARE(undoRenames(directory, photos, newNames, result.renamed), QStringList());
    if (!result.succeeded())
        QCOMPARE(snapshot(fixture.root()), before);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestBatchRename)
#include "tst_batchrename.moc"
