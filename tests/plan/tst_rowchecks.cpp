// SPDX-License-Identifier: MIT
#include "renameoutcome.h"
#include "renameplan.h"
#include "rowchecks.h"
#include "usermessage.h"

#include "testfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

namespace {

using Problem = RowChecks::Problem;
using Problems = RowChecks::Problems;

// One letter a row: "d" a duplicate, "h" held by a file left out, "-" nothing. A row left out
// shows what would stand in its way if it were taken back.
QString shownProblems(const RowChecks &checks)
{
    // The marks of one row run together, so a row with both problems would read "dh", and a space
    // parts the rows. Trimming drops the space after the last row, which lets tables write "h - -"
    // plainly and lets a caller split the text back into one mark per row. No rows give an empty
    // text.
    QString shown;
    for (qsizetype row = 0; row < checks.size(); ++row) {
        const Problems found = checks.problems(row);
        if (!found)
            shown += u'-';
        if (found.testFlag(Problem::Duplicate))
            shown += u'd';
        if (found.testFlag(Problem::HeldByLeftOut))
            shown += u'h';
        shown += u' ';
    }
    return shown.trimmed();
}

} // namespace

// Checks how leaving rows out of a rename plan changes what stands in the way of the others. The
// tests build a RowChecks from old and new names, toggle rows, then compare the marks, the counts
// and the go-ahead with what the table expects. One test carries a plan out on real files, and
// another measures a toggle among a million rows.
class TestRowChecks : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each row of its data table, so
    // no run starts with state saved by an earlier one.
    void init();
    void leavingOutRechecks_data();
    void leavingOutRechecks();
    void checkingEveryRowAgainUndoesIt();
    void rowSaysWhatItClashesWith_data();
    void rowSaysWhatItClashesWith();
    void aNewPlanKeepsTheFilesLeftOut_data();
    void aNewPlanKeepsTheFilesLeftOut();
    void renamesOnlyTheCheckedRows();
    void togglingAtScaleTouchesOnlyTheRowsConcerned_data();
    void togglingAtScaleTouchesOnlyTheRowsConcerned();
};

void TestRowChecks::init()
{
    // Whoever runs the tests must set this variable. The check comes before the removal because an
    // empty value would turn the path below into "/moltavo", at the root of the file system.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    QVERIFY(!state.isEmpty());
    // A folder that does not exist counts as removed, so the first run passes too.
    QVERIFY(QDir(state + QStringLiteral("/moltavo")).removeRecursively());
}

void TestRowChecks::leavingOutRechecks_data()
{
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");
    // Row numbers start at 0, and no row may be listed twice: the test takes the length of this
    // list as the number of rows left out.
    QTest::addColumn<QList<int>>("leftOut");
    QTest::addColumn<QString>("problems");
    // This can be true while marks are shown, because marks on rows left out do not block the
    // rename.
    QTest::addColumn<bool>("canRename");
    QTest::addColumn<VolumeKind>("volume");

    // Names are compared as the volume compares them: a FAT volume ignores letter case.
    const VolumeKind keepsCase = VolumeKind::Other;
    const VolumeKind fat = VolumeKind::Fat;
    const QStringList photos{"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"};
    const QStringList holiday{"Holiday 1.jpg", "Holiday 2.jpg", "Holiday 3.jpg"};
    const QStringList shifted{"a_2.txt", "a_3.txt", "a_4.txt"};
    const QStringList shiftedOld{"a_1.txt", "a_2.txt", "a_3.txt"};
    QTest::newRow("all-checked") << photos << holiday << QList<int>{} << "- - -" << true
                                 << keepsCase;
    QTest::newRow("one-left-out") << photos << holiday << QList<int>{1} << "- - -" << true
                                  << keepsCase;
    QTest::newRow("all-left-out") << photos << holiday << QList<int>{0, 1, 2} << "- - -" << false
                                  << keepsCase;
    // A chain of shifts works as a whole; a file left out keeps the name the one before wants.
    QTest::newRow("shift-whole") << shiftedOld << shifted << QList<int>{} << "- - -" << true
                                 << keepsCase;
    // Row 1 stays a_2.txt, the name row 0 wants, hence "h" on row 0, which is still checked and
    // blocks the rename. Row 1 itself shows "-": its target a_3.txt is given up by row 2, so
    // nothing would stop it from being taken back.
    QTest::newRow("shift-middle-left-out")
        << shiftedOld << shifted << QList<int>{1} << "h - -" << false << keepsCase;
    // Row 0 has the same clash as above but is left out too, so the rename may go on with a_3.txt
    // to a_4.txt alone.
    QTest::newRow("shift-middle-and-first-left-out")
        << shiftedOld << shifted << QList<int>{0, 1} << "h - -" << true << keepsCase;
    // These names rise by number but not by text: compared character by character, a_10.txt comes
    // before a_8.txt. A search that took number order for text order would miss matches here.
    const QStringList growingOld{"a_8.txt", "a_9.txt", "a_10.txt"};
    const QStringList growing{"a_9.txt", "a_10.txt", "a_11.txt"};
    QTest::newRow("shift-growing-a-digit-middle-left-out")
        << growingOld << growing << QList<int>{1} << "h - -" << false << keepsCase;
    // Row 2 keeps a_10.txt, which row 1 wants. Row 0 is free to take a_9.txt as far as its own
    // mark goes, since row 1 is still checked and would leave that name.
    QTest::newRow("shift-growing-a-digit-last-left-out")
        << growingOld << growing << QList<int>{2} << "- h -" << false << keepsCase;
    // Row 0 keeps a_1_2, so row 1 cannot have it. Row 0 shows "-" because a_2_1 belongs to a
    // checked row that is due to move away.
    QTest::newRow("swap-one-left-out")
        << QStringList{"a_1_2", "a_2_1"} << QStringList{"a_2_1", "a_1_2"} << QList<int>{0} << "- h"
        << false << keepsCase;
    const QStringList same{"Holiday.jpg", "Holiday.jpg", "Holiday.jpg"};
    QTest::newRow("duplicates") << photos << same << QList<int>{} << "d d d" << false << keepsCase;
    // Row 1 is the one checked row and has its new name to itself. Rows 0 and 2 keep their "d"
    // because taking either back would give two checked rows the same name.
    QTest::newRow("duplicates-one-left")
        << photos << same << QList<int>{0, 2} << "d - d" << true << keepsCase;
    // Rows 0 and 1 are both checked and still want the same name, so leaving out one of three
    // duplicates is not enough.
    QTest::newRow("duplicates-two-left")
        << photos << same << QList<int>{2} << "d d d" << false << keepsCase;
    // Kept by a file that stays unchanged, a name is taken by no one else.
    QTest::newRow("unchanged-keeps-its-name")
        << QStringList{"b.txt", "a.txt"} << QStringList{"b.txt", "b.txt"} << QList<int>{0} << "d h"
        << false << keepsCase;
    // No row has a problem, yet there is nothing to rename: a lack of marks is not enough for the
    // go-ahead, at least one checked row must get a different name.
    QTest::newRow("nothing-changes")
        << photos << photos << QList<int>{} << "- - -" << false << keepsCase;

    // Three spellings of one name. The old names differ by more than case, so any clash comes from
    // the new names alone, and the kind of volume decides whether there is one.
    const QStringList caseTwins{"Trip.jpg", "trip.jpg", "TRIP.jpg"};
    QTest::newRow("case-twins-kept-apart")
        << photos << caseTwins << QList<int>{} << "- - -" << true << keepsCase;
    QTest::newRow("case-twins") << photos << caseTwins << QList<int>{} << "d d d" << false << fat;
    QTest::newRow("case-twins-one-left-out")
        << photos << caseTwins << QList<int>{1} << "d d d" << false << fat;
    // With rows 0 and 1 out, TRIP.jpg has no checked rival. The other two would clash with it if
    // taken back.
    QTest::newRow("case-twins-two-left-out")
        << photos << caseTwins << QList<int>{0, 1} << "d d -" << true << fat;
    // A file whose new name differs from its old one in case only keeps its place.
    QTest::newRow("case-only-change")
        << QStringList{"IMG_1.JPG", "IMG_2.JPG"} << QStringList{"img_1.jpg", "img_2.jpg"}
        << QList<int>{} << "- -" << true << fat;
    // Row 0 may change the case of its own name, but row 1 wants that name too. Both rows are
    // checked, so this is a duplicate on both sides and not a name held by a file left out.
    QTest::newRow("case-only-change-taken-by-another")
        << QStringList{"IMG_1.JPG", "a.jpg"} << QStringList{"img_1.jpg", "Img_1.jpg"}
        << QList<int>{} << "d d" << false << fat;
    // Row 0 stays Photo.jpg, and on this volume photo.JPG is the same name, so row 1 is held. The
    // next row repeats the names where case counts, and the clash is gone.
    QTest::newRow("held-in-other-case-by-left-out")
        << QStringList{"Photo.jpg", "x.jpg"} << QStringList{"Picture.jpg", "photo.JPG"}
        << QList<int>{0} << "- h" << false << fat;
    QTest::newRow("held-in-other-case-kept-apart")
        << QStringList{"Photo.jpg", "x.jpg"} << QStringList{"Picture.jpg", "photo.JPG"}
        << QList<int>{0} << "- -" << true << keepsCase;
    // Row 0 is left out and its name would not change anyway. It holds b.txt against B.TXT, hence
    // "h" on row 1, and its own new name equals that of the checked row 1, hence "d" on row 0.
    QTest::newRow("unchanged-keeps-its-name-in-any-case")
        << QStringList{"b.txt", "a.txt"} << QStringList{"b.txt", "B.TXT"} << QList<int>{0} << "d h"
        << false << fat;
    QTest::newRow("swap-on-fat") << QStringList{"a_1_2", "a_2_1"} << QStringList{"a_2_1", "a_1_2"}
                                 << QList<int>{} << "- -" << true << fat;
    QTest::newRow("swap-on-fat-one-left-out")
        << QStringList{"a_1_2", "a_2_1"} << QStringList{"a_2_1", "a_1_2"} << QList<int>{0} << "- h"
        << false << fat;
    QTest::newRow("shift-on-fat-middle-left-out")
        << shiftedOld << shifted << QList<int>{1} << "h - -" << false << fat;
}

void TestRowChecks::leavingOutRechecks()
{
    QFETCH(QStringList, oldNames);
    QFETCH(QStringList, newNames);
    QFETCH(QList<int>, leftOut);
    QFETCH(QString, problems);
    QFETCH(bool, canRename);
    QFETCH(VolumeKind, volume);
    const NameList oldList = NameList::fromStringList(oldNames);
    const NameList newList = NameList::fromStringList(newNames);
    // Rows start out checked, so the loop has to name just the ones to leave out.
    RowChecks checks(oldList, newList, volume);
    for (const int row : leftOut)
        checks.setChecked(row, false);

    QCOMPARE(shownProblems(checks), problems);
    QCOMPARE(checks.canRename(), canRename);
    QCOMPARE(checks.checkedCount(), oldNames.size() - leftOut.size());
    // The counts kept along the way are those of the rows as they stand.
    qsizetype duplicates = 0;
    // These counts are taken afresh from the rows, to be set against the running ones that
    // setChecked has to keep up to date.
    qsizetype held = 0;
    for (qsizetype row = 0; row < checks.size(); ++row) {
        // Marks on rows left out stay visible but must not be counted. In "duplicates-one-left"
        // the marks are "d - d" and the expected count of duplicates is 0.
        if (!checks.isChecked(row))
            continue;
        duplicates += checks.problems(row).testFlag(Problem::Duplicate) ? 1 : 0;
        held += checks.problems(row).testFlag(Problem::HeldByLeftOut) ? 1 : 0;
    }
    QCOMPARE(checks.checkedWith(Problem::Duplicate), duplicates);
    QCOMPARE(checks.checkedWith(Problem::HeldByLeftOut), held);

    // The same rows in the opposite order: sorted names are matched by a walk along both
    // lists, others through an index, and both must find the same.
    const QStringList reversedOld(oldNames.crbegin(), oldNames.crend());
    const QStringList reversedNew(newNames.crbegin(), newNames.crend());
    const NameList reversedOldList = NameList::fromStringList(reversedOld);
    const NameList reversedNewList = NameList::fromStringList(reversedNew);
    RowChecks reversed(reversedOldList, reversedNewList, volume);
    // Reversing moves row r to size - 1 - r: with three rows, row 0 left out becomes row 2.
    for (const int row : leftOut)
        reversed.setChecked(oldNames.size() - 1 - row, false);
    // The marks are turned back to the original order before comparing, so "- - h" from the
    // reversed lists matches "h - -" in the table.
    QStringList reversedProblems = shownProblems(reversed).split(u' ');
    std::reverse(reversedProblems.begin(), reversedProblems.end());
    QCOMPARE(reversedProblems.join(u' '), problems);
    QCOMPARE(reversed.canRename(), canRename);
}

void TestRowChecks::checkingEveryRowAgainUndoesIt()
{
    const NameList oldList = NameList::fromStringList({"a_1.txt", "a_2.txt", "a_3.txt"});
    const NameList newList = NameList::fromStringList({"a_2.txt", "a_3.txt", "a_4.txt"});
    RowChecks checks(oldList, newList);
    // With rows 1 and 2 out, a_2.txt stays in place and row 0, which wants it, is blocked. This
    // gives the reset below a real problem to clear.
    checks.setChecked(1, false);
    checks.setChecked(2, false);
    QVERIFY(!checks.canRename());
    // Checking everything at once has to bring the marks up to date as well as the count, since
    // the whole chain works again.
    checks.setAllChecked(true);
    QCOMPARE(shownProblems(checks), QStringLiteral("- - -"));
    QCOMPARE(checks.checkedCount(), 3);
    QVERIFY(checks.canRename());
    checks.setAllChecked(false);
    QCOMPARE(checks.checkedCount(), 0);
    QVERIFY(!checks.canRename());
}

void TestRowChecks::rowSaysWhatItClashesWith_data()
{
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");
    QTest::addColumn<QList<int>>("leftOut");
    QTest::addColumn<VolumeKind>("volume");
    // The full text expected for row 0. The test looks at no other row, so each case puts the
    // clash to be described there.
    QTest::addColumn<QString>("said");

    const QStringList photos{"IMG_1.jpg", "IMG_2.jpg"};
    QTest::newRow("duplicate") << photos << QStringList{"Trip.jpg", "Trip.jpg"} << QList<int>{}
                               << VolumeKind::Fat
                               << "Un altro file da rinominare avrebbe lo stesso nuovo nome.";
    // The text quotes the new name of the other row, trip.JPG, because that spelling differs from
    // the row's own.
    QTest::newRow("duplicate-in-other-case")
        << photos << QStringList{"Trip.jpg", "trip.JPG"} << QList<int>{} << VolumeKind::Fat
        << "Un altro file da rinominare avrebbe lo stesso nuovo nome in altre maiuscole e "
           "minuscole, «trip.JPG»: questo volume non le distingue.";
    // Row 1 is left out and keeps Photo.jpg. Here the text quotes the old name of the other file,
    // since that is the name it holds on to.
    const QStringList heldOld{"x.jpg", "Photo.jpg"};
    const QStringList heldNew{"photo.JPG", "Picture.jpg"};
    QTest::newRow("held-by-left-out-in-other-case")
        << heldOld << heldNew << QList<int>{1} << VolumeKind::Exfat
        << "Il nuovo nome è, in altre maiuscole e minuscole, quello di un file escluso, "
           "«Photo.jpg», che lo tiene: questo volume non le distingue.";
    // The spelling matches exactly, so the text leaves out the remark about letter case although
    // this volume ignores it.
    QTest::newRow("held-by-left-out")
        << heldOld << QStringList{"Photo.jpg", "Picture.jpg"} << QList<int>{1} << VolumeKind::Fat
        << "Il nuovo nome è quello di un file escluso, che lo tiene.";
}

// Where the volume ignores letter case, a row says which name in other case it clashes with.
void TestRowChecks::rowSaysWhatItClashesWith()
{
    QFETCH(QStringList, oldNames);
    QFETCH(QStringList, newNames);
    QFETCH(QList<int>, leftOut);
    QFETCH(VolumeKind, volume);
    QFETCH(QString, said);
    const NameList oldList = NameList::fromStringList(oldNames);
    const NameList newList = NameList::fromStringList(newNames);
    RowChecks checks(oldList, newList, volume);
    for (const int row : leftOut)
        checks.setChecked(row, false);
    // Comparing with a list of one also makes sure that no second problem is reported for the row.
    QCOMPARE(rowProblemTexts(checks, 0), QStringList{said});
}

void TestRowChecks::aNewPlanKeepsTheFilesLeftOut_data()
{
    QTest::addColumn<QStringList>("earlierNames");
    QTest::addColumn<QList<int>>("leftOut");
    QTest::addColumn<QStringList>("laterNames");
    // One mark for each row of the later plan: "x" is checked, "-" is left out.
    QTest::addColumn<QString>("checked");

    const QStringList photos{"IMG_8.jpg", "IMG_9.jpg", "IMG_10.jpg", "IMG_11.jpg"};
    QTest::newRow("same-files") << photos << QList<int>{1, 2} << photos << "x - - x";
    // IMG_8.jpg was left out but is no longer there, and must not shift the others: IMG_10.jpg
    // goes from row 2 to row 1 and stays left out.
    QTest::newRow("fewer-files") << photos << QList<int>{0, 2}
                                 << QStringList{"IMG_9.jpg", "IMG_10.jpg"} << "x -";
    // IMG_11.jpg moves from row 3 to row 0 and stays left out. The new a.jpg has no earlier state
    // and starts checked.
    QTest::newRow("other-order") << photos << QList<int>{3}
                                 << QStringList{"IMG_11.jpg", "IMG_8.jpg", "a.jpg"} << "- x x";
}

// Files are found by name in the new plan, whether its names come in the same order or not.
void TestRowChecks::aNewPlanKeepsTheFilesLeftOut()
{
    QFETCH(QStringList, earlierNames);
    QFETCH(QList<int>, leftOut);
    QFETCH(QStringList, laterNames);
    QFETCH(QString, checked);
    const NameList earlierList = NameList::fromStringList(earlierNames);
    // The same list serves as old and new names, because this test is about which rows are checked
    // and not about clashes.
    RowChecks earlier(earlierList, earlierList);
    for (const int row : leftOut)
        earlier.setChecked(row, false);
    const NameList laterList = NameList::fromStringList(laterNames);
    RowChecks later(laterList, laterList);
    // The earlier names go along with the earlier checks: a row number alone does not say which
    // file it stood for.
    later.leaveOutAsIn(earlierList, earlier);
    QStringList shown;
    for (qsizetype row = 0; row < later.size(); ++row)
        shown << (later.isChecked(row) ? QStringLiteral("x") : QStringLiteral("-"));
    QCOMPARE(shown.join(u' '), checked);
    QCOMPARE(later.checkedCount(), checked.count(u'x'));
}

// The files left out keep their names, and the batch journals only the others.
void TestRowChecks::renamesOnlyTheCheckedRows()
{
    TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg", "IMG_0015.jpg"});
    const FileSet files = FileSet::byPattern(folder.filePath("IMG_0012.jpg"));
    // The name typed for one file sets the pattern for the rest, so IMG_0014.jpg becomes Holiday
    // 0014.jpg.
    const RenamePlan plan(files, "Holiday 0012.jpg");
    QVERIFY(plan.isReady());
    RowChecks checks(plan.oldNames(), plan.newNames());
    // Rows 1 and 3 are IMG_0013.jpg and IMG_0015.jpg. Nobody wants their names, so the rest can
    // still be renamed.
    checks.setChecked(1, false);
    checks.setChecked(3, false);
    QVERIFY(checks.canRename());

    const RenameOutcome outcome = carryOut(plan, checks);
    QVERIFY(outcome.succeeded);
    // Each entry pairs a present name with the one the file started with, so a file that ended up
    // under the wrong name would show.
    QCOMPARE(folder.state(),
             QStringList({"Holiday 0012.jpg = IMG_0012.jpg", "Holiday 0014.jpg = IMG_0014.jpg",
                          "IMG_0013.jpg = IMG_0013.jpg", "IMG_0015.jpg = IMG_0015.jpg"}));
}

void TestRowChecks::togglingAtScaleTouchesOnlyTheRowsConcerned_data()
{
    QTest::addColumn<VolumeKind>("volume");
    QTest::newRow("case-kept") << VolumeKind::Other;
    QTest::newRow("case-ignored") << VolumeKind::Exfat;
}

// A row left out at a million files costs no look at the others.
void TestRowChecks::togglingAtScaleTouchesOnlyTheRowsConcerned()
{
    QFETCH(VolumeKind, volume);
    constexpr int count = 1000000;
    NameList oldList;
    NameList newList;
    // The names form one long chain: row i wants the name row i + 1 has now. Seven digits keep
    // text order equal to number order, up to the last new name, IMG_1000000.jpg.
    for (int i = 0; i < count; ++i) {
        oldList.append(QStringLiteral("IMG_%1.jpg").arg(i, 7, 10, QLatin1Char('0')));
        newList.append(QStringLiteral("IMG_%1.jpg").arg(i + 1, 7, 10, QLatin1Char('0')));
    }
    QElapsedTimer made;
    made.start();
    RowChecks checks(oldList, newList, volume);
    qInfo("checks of %d rows made in %lld ms", count, made.elapsed());
    QElapsedTimer toggled;
    toggled.start();
    // The returned rows are the ones affected: 500000 itself, and 499999, whose new name is now
    // held. The whole list is compared, so the order matters too.
    QCOMPARE(checks.setChecked(500000, false), (std::vector<qsizetype>{499999, 500000}));
    QVERIFY(!checks.canRename());
    QCOMPARE(checks.setChecked(500000, true).size(), size_t(2));
    QVERIFY(checks.canRename());
    // Nanoseconds become microseconds here, and the limit below is a tenth of a second for both
    // toggles and both go-ahead queries. The time taken to build the checks is logged but has no
    // limit.
    const qint64 elapsed = toggled.nsecsElapsed() / 1000;
    qInfo("left out and checked again in %lld µs", elapsed);
    QVERIFY2(elapsed < 100000, qPrintable(QString::number(elapsed)));
}

// Provides main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestRowChecks)
#include "tst_rowchecks.moc"
