// SPDX-License-Identifier: MIT
#include "batchrename.h"
#include "collectfiles.h"
#include "opendirectory.h"

#include "debugcapture.h"
#include "dirsnapshot.h"
#include "renamefaults.h"
#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary directory for one test, handed out both as QString and as bytes. The byte form is
// needed because some tests create names that no QString encodes back to.
class TemporaryRoot
{
public:
    TemporaryRoot() = default;
    // The body runs before m_temp is destroyed, so emptyDirectory() gets the path while the
    // directory is still there. The path goes in as bytes, like the names that the tests write.
    ~TemporaryRoot() { emptyDirectory(QFile::encodeName(m_temp.path())); }
    TemporaryRoot(const TemporaryRoot &) = delete;
    TemporaryRoot &operator=(const TemporaryRoot &) = delete;

    bool isValid() const { return m_temp.isValid(); }
    QString path() const { return m_temp.path(); }
    QString path(const QString &relative) const { return m_temp.path() + u'/' + relative; }
    // Only the root goes through QFile::encodeName(); the relative part is appended as it stands,
    // so a name such as "\xff_3" reaches the disk byte for byte. An empty relative part gives the
    // root itself with a trailing slash.
    QByteArray bytes(const QByteArray &relative) const
    {
        return QFile::encodeName(m_temp.path()) + '/' + relative;
    }

private:
    QTemporaryDir m_temp;
};

// Names of every kind that the listing must sort out, in a directory "dir".
bool buildVariedDirectory(const TemporaryRoot &root, bool linksToSpecialFiles)
{
    const auto dir = [&](const char *name) { return root.bytes(QByteArray("dir/") + name); };
    // From here on the result is chained with &&, so the first failure stops the making of further
    // entries and the function returns false. Callers check this with QVERIFY, as a half-built
    // directory would make the expected lists meaningless.
    bool built = makeDirectory(root.bytes("dir")) && makeDirectory(root.bytes("outside")) &&
                 writeFile(root.bytes("outside/IMG_0030.jpg"), "outside");
    // Near misses stand beside the matches: "IMG_.jpg" and "IMG_abc.jpg" fit the wildcard
    // "IMG_*.jpg" but hold no number, and "ab1.txt" fits "a*1.txt" only if the star is read as a
    // wildcard. A name added here may also belong in the fixed lists of
    // collectsSiblingsByShape_data(). In "\xbd_1" the underscore ends the hex escape; a digit
    // straight after it would be read as part of the escape.
    const char *files[] = {
        "IMG_0012.jpg",
        "IMG_0013.jpg",
        "img_0014.JPG",
        "Img_0015.Jpg",
        "IMG_10.jpg",
        "IMG_2.jpg",
        "IMG_.jpg",
        "IMG_abc.jpg",
        "IMG_0012.jpg.bak",
        "xIMG_0012.jpg",
        ".IMG_0016.jpg",
        "photo[1].jpg",
        "photo[2].jpg",
        "photo1.jpg",
        "photoa.jpg",
        "photo[a].jpg",
        "a*1.txt",
        "a*22.txt",
        "ab1.txt",
        "b?1.txt",
        "bx1.txt",
        "b?.txt",
        "Résumé 1.doc",
        "RÉSUMÉ 2.doc",
        "résumé 3.doc",
        "Resume 4.doc",
        "Σ_1.txt",
        "σ_2.txt",
        "ς_3.txt",
        "line\n1.txt",
        "line\n2.txt",
        "back\\1.txt",
        "back\\2.txt",
        "back2.txt",
        "tab\t1.txt",
        "2011",
        "2012",
        "notes.txt",
        "song.mp3",
        "song.mp4",
        "song.mp3.bak",
        "a\xef\xbf\xbd_1.txt",
        "a\xef\xbf\xbd_2.txt",
        "日本_1.txt",
        "日本_2.txt",
        "😀_1.txt",
        "😀_2.txt",
    };
    for (const char *name : files)
        built = built && writeFile(dir(name), name);
    // The file is written before chmod() takes its write permission away. Among the links,
    // IMG_0018 and IMG_0025 lead to regular files, IMG_0019 and IMG_0020 to nothing, IMG_0026 to a
    // link that leads to nothing, and IMG_0021 to a directory. Only the first two can count as
    // files.
    built = built && writeFile(dir("IMG_0024.jpg"), "read-only") &&
            ::chmod(dir("IMG_0024.jpg").constData(), 0444) == 0 &&
            makeDirectory(dir("IMG_0017.jpg")) && makeDirectory(dir("photo[3].jpg")) &&
            makeSymlink("IMG_0012.jpg", dir("IMG_0018.jpg")) &&
            makeSymlink("missing.jpg", dir("IMG_0019.jpg")) &&
            makeSymlink("../outside/missing.jpg", dir("IMG_0020.jpg")) &&
            makeSymlink("IMG_0017.jpg", dir("IMG_0021.jpg")) &&
            makeSymlink("../outside/IMG_0030.jpg", dir("IMG_0025.jpg")) &&
            makeSymlink("IMG_0019.jpg", dir("IMG_0026.jpg")) && makeFifo(dir("IMG_0022.jpg")) &&
            makeSocket(dir("IMG_0023.jpg"));
    // Qt's listing admits these as files; the collection takes links to regular files only.
    if (linksToSpecialFiles) {
        // matchesDirectoryListing() passes false, because its expected value comes from Qt's
        // listing and would hold these names. collectsSiblingsByShape() passes true, and its fixed
        // list shows that they are left out.
        built = built && makeSymlink("IMG_0022.jpg", dir("IMG_0027.jpg")) &&
                makeSymlink("IMG_0023.jpg", dir("IMG_0028.jpg")) &&
                makeSymlink("/dev/null", dir("IMG_0029.jpg"));
    }
    return built;
}

// The reference that the collection is measured against. Without QDir::Hidden, dot files stay out;
// without QDir::System, so do FIFOs, sockets and dangling links. QDir::Writable answers for the
// user running this process, so the result depends on who runs the test.
QStringList qdirListing(const QString &directory, const QString &pattern)
{
    QStringList names;
    const QFileInfoList entries =
        QDir(directory).entryInfoList({pattern}, QDir::Files | QDir::Writable, QDir::Name);
    for (const QFileInfo &entry : entries)
        names.append(entry.fileName());
    return names;
}

// Qt's listing of the files that the pattern admits as a wildcard, kept when they read as the
// example's tokens with digits, and digits only, at its numbers.
QStringList shapeListing(const QString &directory, const TokenizedName &example)
{
    // For "IMG_0012.jpg" the number becomes \p{Nd}+, any run of one or more decimal digits, and
    // the text around it is escaped to stand for itself. "IMG_2.jpg" then matches whatever its
    // count of digits, while "IMG_.jpg" does not.
    QString expression;
    const TokenList &tokens = example.tokens();
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        expression += tokens.isNumber(i) ? QStringLiteral("\\p{Nd}+")
                                         : QRegularExpression::escape(tokens.at(i));
    }
    // Anchoring makes the expression cover the whole name, so text before or after the shape rules
    // a name out. Ignoring case lets "img_0014.JPG" match, but accents still count: "Resume 4.doc"
    // does not match "Résumé 1.doc".
    const QRegularExpression shape(QRegularExpression::anchoredPattern(expression),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList names = qdirListing(directory, example.namePattern());
    // Names are only removed, so the order that QDir gave stays and can be compared.
    names.removeIf([&](const QString &name) { return !shape.match(name).hasMatch(); });
    return names;
}

// What a file under test is made as, beside many ordinary ones.
enum class Writability {
    // "Own" means owned by ordinaryUser, the user that the child process becomes; the other owner
    // is user 0.
    OwnFile,
    OtherOwner,
    OtherOwnerWritableByAll,
    OwnReadOnly,
    // Mode 0200 lets the owner write but not read, which shows that only the right to write
    // counts.
    OwnWriteOnly,
    AclGrantsWrite,
    AclDeniesWrite,
    Immutable,
    ReadOnlyBindMount,
    // For both links it is the target's mode that decides, as access() follows links.
    LinkToOwnFile,
    LinkToReadOnlyFile,
};

// The ACL entries in makeFileUnderTest() name the user "nobody", so those rows hold only where
// this is the ID of that user.
constexpr uid_t ordinaryUser = 65534;
constexpr gid_t ordinaryGroup = 65534;

// Changing the owner takes root. The mode is set last and by chmod(), so the umask has no say in
// it and even a 0444 file can be written first. The group is ordinaryGroup also for files of user
// 0, so the ordinary user's access to them comes from the group bits: 0644 refuses writing, 0666
// allows it.
bool makeFile(const QByteArray &path, uid_t owner, mode_t mode)
{
    return writeFile(path, path) && ::chown(path.constData(), owner, ordinaryGroup) == 0 &&
           ::chmod(path.constData(), mode) == 0;
}

// A program that is not installed never starts, so waitForFinished() returns false and the caller
// sees the same failure as for a nonzero exit code. The tests turn this into a skip.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Undoes what a test did beyond its temporary directory, also when it fails.
class SystemChanges
{
public:
    SystemChanges() = default;
    // Must run before the temporary directory is removed: an immutable file cannot be deleted, nor
    // can a file that is still a mount point. An object of this class therefore has to be declared
    // after its TemporaryRoot, since locals are destroyed in reverse order.
    ~SystemChanges()
    {
        for (const QByteArray &path : immutable)
            setImmutable(path, false);
        for (const QString &mountPoint : mounts)
            run(QStringLiteral("umount"), {mountPoint});
    }
    SystemChanges(const SystemChanges &) = delete;
    SystemChanges &operator=(const SystemChanges &) = delete;

    // Both lists are filled by makeFileUnderTest(), and only once the change has been made, so the
    // destructor undoes nothing that did not happen.
    QList<QByteArray> immutable;
    QStringList mounts;
};

// Makes the file that the row is about. On failure returns why.
QString makeFileUnderTest(const TemporaryRoot &root, const QByteArray &name, Writability kind,
                          SystemChanges &changes)
{
    const QByteArray path = root.bytes("dir/" + name);
    // Targets of links and bind mounts lie in "outside", so they add no entry of their own to the
    // listing of "dir".
    const QByteArray target = root.bytes("outside/" + name);
    const QString filePath = QFile::decodeName(path);
    // Returns an empty string on success, like the function around it. It fails where setfacl is
    // not installed or the file system takes no ACLs, and the row is then skipped.
    const auto acl = [&](const char *entry) {
        return run(QStringLiteral("setfacl"), {QStringLiteral("-m"), QString::fromLatin1(entry),
                                               filePath})
                   ? QString()
                   : QStringLiteral("setfacl cannot set an ACL here");
    };
    switch (kind) {
    case Writability::OwnFile:
        return makeFile(path, ordinaryUser, 0644) ? QString() : QStringLiteral("no file");
    case Writability::OtherOwner:
        return makeFile(path, 0, 0644) ? QString() : QStringLiteral("no file");
    case Writability::OtherOwnerWritableByAll:
        return makeFile(path, 0, 0666) ? QString() : QStringLiteral("no file");
    case Writability::OwnReadOnly:
        return makeFile(path, ordinaryUser, 0444) ? QString() : QStringLiteral("no file");
    case Writability::OwnWriteOnly:
        return makeFile(path, ordinaryUser, 0200) ? QString() : QStringLiteral("no file");
    case Writability::AclGrantsWrite:
        if (!makeFile(path, 0, 0644))
            return QStringLiteral("no file");
        // The mode alone refuses the user. setfacl -m also recomputes the mask, so the mask does
        // not hold back the write permission granted here.
        return acl("u:nobody:rw");
    case Writability::AclDeniesWrite:
        // Everyone else may write; the user's own entry says read only.
        if (!makeFile(path, 0, 0666))
            return QStringLiteral("no file");
        // An entry that names the user is looked at before the group and the others, so it wins
        // over the 0666 that would let this user write.
        return acl("u:nobody:r");
    case Writability::Immutable: {
        if (!makeFile(path, ordinaryUser, 0644))
            return QStringLiteral("no file");
        const QString why = setImmutable(path, true);
        // An empty reason means that the flag is set; only then is there something for the
        // destructor to clear.
        if (why.isEmpty())
            changes.immutable.append(path);
        return why;
    }
    case Writability::ReadOnlyBindMount:
        if (!makeFile(path, ordinaryUser, 0644) || !makeFile(target, ordinaryUser, 0644))
            return QStringLiteral("no file");
        // The target is mounted over the file in "dir", which keeps its name but now shows the
        // target. From here on this one entry belongs to another mount than the directory around
        // it, so an answer found for the directory does not hold for it.
        if (!run(QStringLiteral("mount"), {QStringLiteral("--bind"), QFile::decodeName(target),
                                           filePath}))
            return QStringLiteral("mount --bind failed");
        // Recorded before the remount, so that the mount is taken down also when making it
        // read-only fails.
        changes.mounts.append(filePath);
        // Read-only takes this second step: "remount,bind,ro" changes the flag of this mount alone
        // and leaves the file system beneath it writable.
        return run(QStringLiteral("mount"),
                   {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), filePath})
                   ? QString()
                   : QStringLiteral("the bind mount cannot be made read-only");
    case Writability::LinkToOwnFile:
    case Writability::LinkToReadOnlyFile: {
        // The mode goes to the target. The link is made with an absolute target path, so it
        // resolves from "dir" as well.
        const mode_t mode = kind == Writability::LinkToOwnFile ? 0644 : 0444;
        return makeFile(target, ordinaryUser, mode) && makeSymlink(target, path)
                   ? QString()
                   : QStringLiteral("no link");
    }
    }
    return QStringLiteral("unknown kind");
}

// Rows are made by the _data functions before a test body has created its directory, so they write
// "{root}" and the body fills in the real path here. The list is taken by value, which leaves the
// fetched row as it was.
QStringList withRoot(QStringList paths, const QString &root)
{
    for (QString &path : paths)
        path.replace(QStringLiteral("{root}"), root);
    return paths;
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows for it from the slot of the same
// name ending in _data. The tests share no members: each builds its own TemporaryRoot, for every
// row anew. Tests that need root or special file system features skip themselves when these are
// lacking.
class TestCollectFiles : public QObject
{
    Q_OBJECT

private slots:
    void matchesDirectoryListing_data();
    void matchesDirectoryListing();
    void collectsSiblingsByShape_data();
    void collectsSiblingsByShape();
    void tracesPattern_data();
    void tracesPattern();
    void readsLargeDirectoryWhole_data();
    void readsLargeDirectoryWhole();
    void unreadableDirectoryGivesNothing();
    void immutableFileStopsTheBatch();
    void leavesOutFilesItMayNotWrite();
    void answersAsAccessDoesForAnOrdinaryUser_data();
    void answersAsAccessDoesForAnOrdinaryUser();
    void leavesOutUndecodableNames();
    void fromPaths_data();
    void fromPaths();
    void fromPathsInMissingDirectory();
    void pickedUndecodableNameIsNeverRenamed();
};

void TestCollectFiles::matchesDirectoryListing_data()
{
    QTest::addColumn<QString>("example");

    QTest::newRow("digits-free") << "IMG_0012.jpg";
    // Only the shape of the example counts, not what lies under its name: the directory itself is
    // left out, while the files of the same shape are listed.
    QTest::newRow("example-is-a-directory") << "IMG_0017.jpg";
    QTest::newRow("brackets-read-as-set") << "photo[1].jpg";
    QTest::newRow("star-in-name") << "a*1.txt";
    QTest::newRow("question-mark-in-name") << "b?1.txt";
    QTest::newRow("accented-case-differs") << QString::fromUtf8("Résumé 1.doc");
    // Capital sigma, small sigma and final sigma are one letter when case is ignored, so all three
    // files belong to this shape.
    QTest::newRow("greek-sigma-forms") << QString::fromUtf8("Σ_1.txt");
    QTest::newRow("newline-in-name") << "line\n1.txt";
    QTest::newRow("backslash-in-name") << "back\\1.txt";
    QTest::newRow("tab-in-name") << "tab\t1.txt";
    QTest::newRow("number-only-matches-numbers") << "2011";
    QTest::newRow("no-digits") << "notes.txt";
    QTest::newRow("digit-in-extension") << "song.mp3";
    QTest::newRow("valid-replacement-character") << QString::fromUtf8("a\uFFFD_1.txt");
    QTest::newRow("cjk") << QString::fromUtf8("日本_1.txt");
    QTest::newRow("emoji") << QString::fromUtf8("😀_1.txt");
    QTest::newRow("hidden-example") << ".IMG_0016.jpg";
    QTest::newRow("empty-example") << "";
}

// Reading the directory by bytes must admit and order as Qt's listing does, and match the
// names of the example's shape.
void TestCollectFiles::matchesDirectoryListing()
{
    QFETCH(QString, example);
    TemporaryRoot root;
    QVERIFY(root.isValid());
    QVERIFY(buildVariedDirectory(root, false));
    const TokenizedName record(example);

    const QStringList collected = listByPattern(root.path("dir"), record).names.toStringList();

    // The lists are compared in order, so this checks the sorting as well as the selection.
    QCOMPARE(collected, shapeListing(root.path("dir"), record));
}

// These lists are written out by hand, so they hold even if the collection and Qt's listing were
// to change in the same way.
void TestCollectFiles::collectsSiblingsByShape_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QStringList>("names");

    // The order goes by character code: "IMG_10" comes before "IMG_2" as '1' is less than '2', and
    // capitals come before small letters. IMG_0024.jpg has mode 0444, so this is the list of a
    // process that may override file permissions; leavesOutFilesItMayNotWrite() covers a process
    // that may not.
    QTest::newRow("digits-free") << "IMG_0012.jpg"
                                 << QStringList{"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0018.jpg",
                                                "IMG_0024.jpg", "IMG_0025.jpg", "IMG_10.jpg",
                                                "IMG_2.jpg", "Img_0015.Jpg", "img_0014.JPG"};
    // "photo[a].jpg" has no number between its brackets, "photo[3].jpg" is a directory, and
    // "photo1.jpg" would fit only if the brackets were read as a set.
    QTest::newRow("brackets-match-literally")
        << "photo[1].jpg" << QStringList{"photo[1].jpg", "photo[2].jpg"};
    QTest::newRow("star-matches-literally") << "a*1.txt" << QStringList{"a*1.txt", "a*22.txt"};
    QTest::newRow("question-mark-matches-literally") << "b?1.txt" << QStringList{"b?1.txt"};
    QTest::newRow("number-only-takes-numbers") << "2011" << QStringList{"2011", "2012"};
    QTest::newRow("digit-in-extension") << "song.mp3" << QStringList{"song.mp3", "song.mp4"};
    QTest::newRow("accents-ignore-case")
        << QString::fromUtf8("Résumé 1.doc")
        << QStringList{QString::fromUtf8("RÉSUMÉ 2.doc"), QString::fromUtf8("Résumé 1.doc"),
                       QString::fromUtf8("résumé 3.doc")};
    QTest::newRow("valid-replacement-character")
        << QString::fromUtf8("a\uFFFD_1.txt")
        << QStringList{QString::fromUtf8("a\uFFFD_1.txt"), QString::fromUtf8("a\uFFFD_2.txt")};
    // The example exists, yet nothing is listed, not even the example itself: hidden files stay
    // out even when the example is one.
    QTest::newRow("hidden-example-missing") << ".IMG_0016.jpg" << QStringList{};
}

void TestCollectFiles::collectsSiblingsByShape()
{
    QFETCH(QString, example);
    QFETCH(QStringList, names);
    TemporaryRoot root;
    QVERIFY(root.isValid());
    QVERIFY(buildVariedDirectory(root, true));

    QCOMPARE(listByPattern(root.path("dir"), TokenizedName(example)).names.toStringList(), names);
}

void TestCollectFiles::tracesPattern_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("line");

    QTest::newRow("typical") << "IMG_0012.jpg"
                             << "pattern \"IMG_*.jpg\"";
    QTest::newRow("no-digits") << "notes.txt"
                               << "pattern \"notes.txt\"";
    QTest::newRow("empty") << ""
                           << "pattern \"\"";
    // All 13 digits become a single star, though the number is too large for 32 bits.
    QTest::newRow("long-number") << "1686835822123.jpg"
                                 << "pattern \"*.jpg\"";
}

void TestCollectFiles::tracesPattern()
{
    QFETCH(QString, example);
    QFETCH(QString, line);
    TemporaryRoot root;
    QVERIFY(root.isValid());
    QVERIFY(buildVariedDirectory(root, true));

    // Created after the directory is built and before the listing starts, so only the messages of
    // listByPattern() are caught. The comparison below allows exactly one.
    const DebugCapture capture;
    listByPattern(root.path("dir"), TokenizedName(example));

    QCOMPARE(capture.messages(), QStringList{line});
}

// A directory of many entries is read in many pieces while the names are looked at: none
// may be lost or seen twice, also where the volume hands out a few entries a call.
void TestCollectFiles::readsLargeDirectoryWhole_data()
{
    QTest::addColumn<int>("readLimit");
    QTest::newRow("large-reads") << 0;
    QTest::newRow("short-reads") << 2048;
}

void TestCollectFiles::readsLargeDirectoryWhole()
{
    QFETCH(int, readLimit);
    TemporaryRoot root;
    QVERIFY(root.isValid());
    QVERIFY(makeDirectory(root.bytes("dir")));
    // Two shapes alternate, so matches and names to be dropped are mixed all through the
    // directory. Every third index, starting at 0, gives a "notes" name: 10000 of the 30000, which
    // leaves the 20000 "scan" names expected below.
    for (int i = 0; i < 30000; ++i) {
        const QByteArray name = i % 3 ? QByteArray("scan of the summer holidays ")
                                      : QByteArray("notes on the summer holidays ");
        QVERIFY(writeFile(root.bytes("dir/" + name + QByteArray::number(i) + ".txt"), ""));
    }

    // The limit is set only around the call under test. A failing QCOMPARE leaves the function at
    // once, so disarm() has to come before the checks, or the limit would stay in force for the
    // tests that follow. It also keeps the limit away from Qt's reference listing.
    RenameFaults::limitDirectoryReads(size_t(readLimit));
    const NameList names =
        listByPattern(root.path("dir"), TokenizedName("scan of the summer holidays 1.txt")).names;
    RenameFaults::disarm();

    QCOMPARE(names.size(), 20000);
    // The count alone would miss one name lost and another seen twice; the comparison with Qt's
    // listing would not.
    QCOMPARE(names.toStringList(),
             qdirListing(root.path("dir"), "scan of the summer holidays *.txt"));
}

void TestCollectFiles::unreadableDirectoryGivesNothing()
{
    TemporaryRoot root;
    QVERIFY(root.isValid());

    const DebugCapture capture;
    // The directory was never created. The result is an empty list, and the one message expected
    // below shows that the pattern is traced all the same and that nothing else is reported.
    QVERIFY(listByPattern(root.path("missing"), TokenizedName("IMG_0012.jpg")).names.isEmpty());

    QCOMPARE(capture.messages(), QStringList{"pattern \"IMG_*.jpg\""});
}

// A process that may override file permissions may write every file of a read-write file
// system: the files are not asked one by one. The kernel still refuses to rename an immutable
// one, which stops the batch, and the batch is undone.
void TestCollectFiles::immutableFileStopsTheBatch()
{
    if (!mayOverridePermissions())
        QSKIP("this process may not override file permissions");
    TemporaryRoot root;
    QVERIFY(root.isValid());
    QVERIFY(makeDirectory(root.bytes("dir")));
    const QStringList photos = {"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"};
    for (const QString &name : photos)
        QVERIFY(writeFile(root.bytes("dir/" + name.toUtf8()), name.toUtf8()));
    const QString why = setImmutable(root.bytes("dir/IMG_0013.jpg"), true);
    if (!why.isEmpty())
        QSKIP(qPrintable("this file system cannot make a file immutable: " + why));
    // Declared after root, so it is destroyed first, while the directory and the file still exist.
    const ImmutableGuard guard(root.bytes("dir/IMG_0013.jpg"));
    const QStringList before = snapshot(root.path("dir"));

    const QStringList collected =
        listByPattern(root.path("dir"), TokenizedName("IMG_0012.jpg")).names.toStringList();
    // The immutable file is collected too, as nothing asked about it; only the rename below finds
    // out.
    QCOMPARE(collected, photos);
    const QStringList holiday = {"Holiday 0012.jpg", "Holiday 0013.jpg", "Holiday 0014.jpg"};
    const OpenDirectory directory(root.path("dir"));
    const BatchRenameResult result = renameInOrder(directory, collected, holiday);
    // Entries count from 0: IMG_0012.jpg was renamed, and IMG_0013.jpg, entry 1, was refused. The
    // undo gets result.renamed, so that it takes back just what was done, and its empty list means
    // that nothing was left over.
    QCOMPARE(result.failedEntry, 1);
    QCOMPARE(undoRenames(directory, collected, holiday, result.renamed), QStringList());
    QCOMPARE(snapshot(root.path("dir")), before);
}

// Without that capability each file is asked: one that this process may not write is left
// out, as the directory filter leaves it out. The collection runs in a child process that
// gives the capability up.
void TestCollectFiles::leavesOutFilesItMayNotWrite()
{
    TemporaryRoot root;
    QVERIFY(root.isValid());
    QVERIFY(makeDirectory(root.bytes("dir")));
    for (const char *name : {"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"})
        QVERIFY(writeFile(root.bytes(QByteArray("dir/") + name), name));
    QCOMPARE(::chmod(root.bytes("dir/IMG_0013.jpg").constData(), 0444), 0);

    const QStringList expected = {"IMG_0012.jpg", "IMG_0014.jpg"};
    // The optional is empty when the child could not give the capability up. That is a failure
    // here and not a skip, and it has to be checked before the value is used.
    const std::optional<QStringList> collected = inChildWithoutOverride([&] {
        return listByPattern(root.path("dir"), TokenizedName("IMG_0012.jpg")).names.toStringList();
    });
    QVERIFY2(collected, "the child process could not give up the capability");
    QCOMPARE(*collected, expected);
    // Qt's listing runs in this process, with its own rights. Root would be given the 0444 file as
    // well, so the comparison makes sense only for another user.
    if (::geteuid() != 0)
        QCOMPARE(qdirListing(root.path("dir"), "IMG_*.jpg"), expected);
}

void TestCollectFiles::answersAsAccessDoesForAnOrdinaryUser_data()
{
    QTest::addColumn<Writability>("kind");
    // The answer expected of access() and of the listing alike.
    QTest::addColumn<bool>("writable");

    QTest::newRow("own-file") << Writability::OwnFile << true;
    QTest::newRow("other-owner") << Writability::OtherOwner << false;
    QTest::newRow("other-owner-writable-by-all") << Writability::OtherOwnerWritableByAll << true;
    QTest::newRow("own-mode-0444") << Writability::OwnReadOnly << false;
    QTest::newRow("own-mode-0200") << Writability::OwnWriteOnly << true;
    QTest::newRow("acl-grants-write") << Writability::AclGrantsWrite << true;
    QTest::newRow("acl-denies-write") << Writability::AclDeniesWrite << false;
    // The owner and mode 0644 would allow writing here and in the bind mount row, yet access()
    // refuses. An answer worked out from the mode bits alone would get both wrong.
    QTest::newRow("immutable") << Writability::Immutable << false;
    QTest::newRow("read-only-bind-mount") << Writability::ReadOnlyBindMount << false;
    QTest::newRow("link-to-own-file") << Writability::LinkToOwnFile << true;
    QTest::newRow("link-to-read-only-file") << Writability::LinkToReadOnlyFile << false;
}

// An ordinary user's listing leaves out exactly the files that access() says that user may
// not write. The file under test lies among thousands of others, a few of them not writable
// either, so that the names are asked on several threads.
void TestCollectFiles::answersAsAccessDoesForAnOrdinaryUser()
{
    QFETCH(Writability, kind);
    QFETCH(bool, writable);
    if (::geteuid() != 0)
        QSKIP("making files of other owners, immutable files and mounts takes root");
    TemporaryRoot root;
    QVERIFY(root.isValid());
    QVERIFY(makeDirectory(root.bytes("dir")) && makeDirectory(root.bytes("outside")));
    // QTemporaryDir makes its directory for the owner only, so the ordinary user could not even
    // enter it. The empty path stands for the root directory itself.
    for (const char *path : {"", "dir", "outside"})
        QCOMPARE(::chmod(root.bytes(path).constData(), 0755), 0);
    QVERIFY(::chown(root.bytes("dir").constData(), ordinaryUser, ordinaryGroup) == 0);
    constexpr int others = 3000;
    for (int i = 0; i < others; ++i) {
        const QByteArray name = "IMG_" + QByteArray::number(i).rightJustified(4, '0') + ".jpg";
        // Every seventh file, starting at IMG_0000.jpg, belongs to user 0 with mode 0644 and must
        // be left out. The example used below, IMG_0001.jpg, belongs to the ordinary user.
        QVERIFY(makeFile(root.bytes("dir/" + name), i % 7 == 0 ? 0 : ordinaryUser, 0644));
    }
    // Declared after root, so that the flags and mounts are gone before the directory is emptied.
    // This holds for the QSKIP below too, as it returns from the function.
    SystemChanges changes;
    // The other files end at IMG_2999.jpg, so this number cannot clash with them.
    const QByteArray name = "IMG_5000.jpg";
    const QString why = makeFileUnderTest(root, name, kind, changes);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    // Each line: whether access() lets the user write the file, and whether it was listed.
    const std::optional<QStringList> answers =
        inChildAsUser(ordinaryUser, ordinaryGroup, [&] {
            const NameList listed =
                listByPattern(root.path("dir"), TokenizedName("IMG_0001.jpg")).names;
            const QStringList listedNames = listed.toStringList();
            QStringList lines;
            const QDir dir(root.path("dir"));
            // Without QDir::Writable, so that files which the user may not write appear as well
            // and can be checked for being left out.
            for (const QString &file : dir.entryList(QDir::Files | QDir::System)) {
                // access() goes by the real user ID, not the effective one, so the child must have
                // changed that one too.
                const bool mayWrite =
                    ::access(QFile::encodeName(root.path("dir/" + file)).constData(), W_OK) == 0;
                lines.append(QStringLiteral("%1 access %2 listed %3")
                                 .arg(file, mayWrite ? "yes" : "no",
                                      listedNames.contains(file) ? "yes" : "no"));
            }
            return lines;
        });
    QVERIFY2(answers, "the child process could not become the ordinary user");
    // Guards the loop below, which would pass without checking anything if the child had seen an
    // empty directory.
    QCOMPARE(answers->size(), others + 1);
    for (const QString &line : *answers) {
        // The names hold no spaces, so a line splits into five fields: the name, "access", yes or
        // no, "listed", yes or no. Fields 2 and 4 are the two answers that must agree.
        const QStringList fields = line.split(u' ');
        QVERIFY2(fields.at(2) == fields.at(4), qPrintable(line));
    }
    // The loop only shows that both answers agree; this shows that they are the right ones. %2
    // stands twice and is filled in twice, giving for example "IMG_5000.jpg access no listed no".
    const QString expected = QStringLiteral("%1 access %2 listed %2")
                                 .arg(QString::fromLatin1(name), writable ? "yes" : "no");
    QVERIFY2(answers->contains(expected), qPrintable(answers->filter(name).join(u'\n')));
}

// "\xff_3" and "\xfe_4" both read as "\uFFFD_…", and neither encodes back to its own bytes:
// they are left out and counted, and a batch over what was collected never touches them. A
// name that holds U+FFFD in valid UTF-8 is an ordinary name.
void TestCollectFiles::leavesOutUndecodableNames()
{
    TemporaryRoot root;
    QVERIFY(root.isValid());
    QVERIFY(makeDirectory(root.bytes("dir")) && makeDirectory(root.bytes("dir/\xff_8")));
    // In these names too, the underscore ends the hex escape before the digit. "a_1" decodes well
    // but has another shape than the example, so it is neither collected nor counted.
    for (const char *name :
         {"a_1", "\xef\xbf\xbd_2", "\xff_3", "\xfe_4", "\xed\xa0\x80_5" /* an encoded surrogate */,
          "\xc0\xaf_6" /* an overlong "/" */, ".\xff_7" /* hidden */})
        QVERIFY(writeFile(root.bytes(QByteArray("dir/") + name), name));
    const QStringList expected = {QString::fromUtf8("\uFFFD_2")};
    const TokenizedName example(expected.first());

    const PatternListing listing = listByPattern(root.path("dir"), example);
    QCOMPARE(listing.names.toStringList(), expected);
    // Names 3 to 6 are counted. The hidden file ".\xff_7" and the directory "\xff_8" are not, as
    // they would have been left out anyway.
    QCOMPARE(listing.undecodable, 4);

    const QStringList before = snapshot(root.path());
    const QStringList newNames = {"b_2"};
    const OpenDirectory directory(root.path("dir"));
    // One entry renamed, -1 for no failed entry, and an empty third field. The parentheses keep
    // the macro from splitting its argument at the commas.
    QCOMPARE(renameInOrder(directory, listing.names.toStringList(), newNames),
             (BatchRenameResult{1, -1, {}}));
    // The snapshot covers the whole root, so a change to any of the undecodable names would show
    // up here as well.
    QCOMPARE(snapshot(root.path()), withRenamed(before, "dir", expected, newNames));
}

void TestCollectFiles::fromPaths_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("outside");

    QTest::newRow("empty-list") << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("in-directory-in-given-order")
        << QStringList{"{root}/dir/b.txt", "{root}/dir/a.txt"} << QStringList{"b.txt", "a.txt"}
        << QStringList{};
    // The path is spelled differently from the directory but leads to the same place, which is
    // what counts.
    QTest::newRow("through-symlinked-directory")
        << QStringList{"{root}/link-to-dir/a.txt"} << QStringList{"a.txt"} << QStringList{};
    QTest::newRow("through-dot-dot")
        << QStringList{"{root}/dir/sub/../a.txt"} << QStringList{"a.txt"} << QStringList{};
    // A file need not exist to be taken; only the directory that it would lie in is looked at.
    QTest::newRow("missing-file-in-directory")
        << QStringList{"{root}/dir/ghost.txt"} << QStringList{"ghost.txt"} << QStringList{};
    // A link is judged by where it lies, not by where it points.
    QTest::newRow("symlink-in-directory-to-elsewhere")
        << QStringList{"{root}/dir/link-out"} << QStringList{"link-out"} << QStringList{};
    QTest::newRow("other-directory")
        << QStringList{"{root}/other/a.txt"} << QStringList{} << QStringList{"{root}/other/a.txt"};
    QTest::newRow("subdirectory") << QStringList{"{root}/dir/sub/a.txt"} << QStringList{}
                                  << QStringList{"{root}/dir/sub/a.txt"};
    QTest::newRow("mixed-keeps-both-orders")
        << QStringList{"{root}/dir/b.txt", "{root}/other/x.txt", "{root}/dir/a.txt",
                       "{root}/dir/sub/y.txt"}
        << QStringList{"b.txt", "a.txt"}
        << QStringList{"{root}/other/x.txt", "{root}/dir/sub/y.txt"};
    QTest::newRow("missing-directory") << QStringList{"{root}/nowhere/a.txt"} << QStringList{}
                                       << QStringList{"{root}/nowhere/a.txt"};
    QTest::newRow("the-directory-itself")
        << QStringList{"{root}/dir"} << QStringList{} << QStringList{"{root}/dir"};
    QTest::newRow("the-directory-as-dot")
        << QStringList{"{root}/dir/."} << QStringList{} << QStringList{"{root}/dir/."};
    // This path leads to the directory itself and names no file in it, so it is reported in the
    // spelling it was given.
    QTest::newRow("the-parent-as-dot-dot")
        << QStringList{"{root}/dir/sub/.."} << QStringList{} << QStringList{"{root}/dir/sub/.."};
    QTest::newRow("same-file-twice-taken-once")
        << QStringList{"{root}/dir/a.txt", "{root}/dir/b.txt", "{root}/dir/a.txt"}
        << QStringList{"a.txt", "b.txt"} << QStringList{};
    // Duplicates are found after the directory part is resolved, not by comparing the paths as
    // text. The second one is dropped and not reported as outside.
    QTest::newRow("same-file-by-two-paths-taken-once")
        << QStringList{"{root}/dir/a.txt", "{root}/link-to-dir/./a.txt"} << QStringList{"a.txt"}
        << QStringList{};
    QTest::newRow("the-directory-with-trailing-slash")
        << QStringList{"{root}/dir/"} << QStringList{} << QStringList{"{root}/dir/"};
}

// Hand-picked files are taken only when they lie in the directory; the others are reported.
void TestCollectFiles::fromPaths()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, names);
    QFETCH(QStringList, outside);
    TemporaryRoot root;
    QVERIFY(root.isValid());
    QVERIFY(makeDirectory(root.bytes("dir")) && makeDirectory(root.bytes("dir/sub")) &&
            makeDirectory(root.bytes("other")));
    for (const char *name :
         {"dir/a.txt", "dir/b.txt", "dir/sub/y.txt", "other/a.txt", "other/x.txt"})
        QVERIFY(writeFile(root.bytes(name), name));
    // Relative link targets are resolved from where the link lies: "dir" from the root,
    // "../other/x.txt" from "dir".
    QVERIFY(makeSymlink("dir", root.bytes("link-to-dir")));
    QVERIFY(makeSymlink("../other/x.txt", root.bytes("dir/link-out")));

    const PathCollection collection =
        collectFromPaths(root.path("dir"), withRoot(paths, root.path()));

    QCOMPARE(collection.names, names);
    QCOMPARE(collection.outside, withRoot(outside, root.path()));
}

// Without its directory nothing can be shown to lie in it, not even paths that are missing too.
void TestCollectFiles::fromPathsInMissingDirectory()
{
    TemporaryRoot root;
    QVERIFY(root.isValid());
    // Neither directory exists. If two failed lookups were taken as equal, these paths would seem
    // to lie in the directory; instead both are reported, in the given order.
    const QStringList paths = {root.path("gone/a.txt"), root.path("nowhere/b.txt")};

    const PathCollection collection = collectFromPaths(root.path("gone"), paths);

    QCOMPARE(collection.names, QStringList());
    QCOMPARE(collection.outside, paths);
}

// A file dialog shows "a\xff" and "a\xfe" as "a\uFFFD". Picked, that name is taken as it
// reads; the batch finds no file of those bytes, fails and is undone, and neither is renamed.
void TestCollectFiles::pickedUndecodableNameIsNeverRenamed()
{
    TemporaryRoot root;
    QVERIFY(root.isValid());
    QVERIFY(makeDirectory(root.bytes("dir")));
    // "a1" is an ordinary file ahead of the picked name, so that the batch has one rename done
    // when it fails and the undo has something to take back.
    for (const char *name : {"a1", "a\xff", "a\xfe"})
        QVERIFY(writeFile(root.bytes(QByteArray("dir/") + name), name));
    const QString shown = QString::fromUtf8("a\uFFFD");
    const QStringList before = snapshot(root.path());

    const PathCollection collection =
        collectFromPaths(root.path("dir"), {root.path("dir/a1"), root.path("dir/") + shown});
    QCOMPARE(collection.names, (QStringList{"a1", shown}));

    const OpenDirectory directory(root.path("dir"));
    const QStringList newNames = {"b1", "b2"};
    const BatchRenameResult result = renameInOrder(directory, collection.names, newNames);
    // "a1" became "b1" as entry 0. Entry 1 encodes to "a" followed by the bytes EF BF BD, and no
    // file has that name.
    QCOMPARE(result.failedEntry, 1);
    QCOMPARE(undoRenames(directory, collection.names, newNames, result.renamed),
             QStringList());
    QCOMPARE(snapshot(root.path()), before);
}

// Gives the test a main() with a QCoreApplication, so it runs without a display. The .moc file has
// to be included below because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCollectFiles)
#include "tst_collectfiles.moc"
