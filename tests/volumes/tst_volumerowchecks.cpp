// SPDX-License-Identifier: MIT
#include "opendirectory.h"
#include "renameoutcome.h"
#include "renameplan.h"
#include "rowchecks.h"
#include "volumerules.h"

#include "testfolder.h"

#include <QDir>
#include <QtTest>

// The checks of the preview's rows in a folder of a volume that ignores letter case, where
// volumes.sh points the temporary folder.
class TestVolumeRowChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void caseTwinStaysMarkedWhenTheNamedRowIsLeftOut();
    void caseOnlyChangeIsNoClash();
    void nameHeldOutsideInOtherCase();
    void shiftInOtherCaseIsRenamed();
};

namespace {

qsizetype rowOf(const RowChecks &checks, const QString &oldName)
{
    for (qsizetype row = 0; row < checks.size(); ++row) {
        if (checks.oldNames().at(row) == oldName)
            return row;
    }
    return -1;
}

} // namespace

void TestVolumeRowChecks::initTestCase()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("XDG_STATE_HOME"));
    const OpenDirectory temporary(QDir::tempPath());
    QVERIFY2(ignoresCase(volumeKind(temporary.descriptor())),
             qPrintable(QDir::tempPath() + QStringLiteral(" ignores no case: run by volumes.sh")));
}

// The planning names one of the new names that differ in case only; leaving its file out
// leaves the others' twins, which stay marked and keep the batch from being carried out.
void TestVolumeRowChecks::caseTwinStaysMarkedWhenTheNamedRowIsLeftOut()
{
    TestFolder folder({"img_1_x.jpg", "IMG_2_x.jpg", "Img_3_x.jpg"});
    QVERIFY(folder.isValid());
    const FileSet files = FileSet::byPattern(folder.filePath("img_1_x.jpg"));
    const RenamePlan plan(files, "img_x.jpg");
    QCOMPARE(plan.verdict().problem, PlanVerdict::Problem::VolumeRefusesName);
    QCOMPARE(plan.oldNames().size(), 3);
    RowChecks checks(plan);
    for (qsizetype row = 0; row < checks.size(); ++row)
        QVERIFY(checks.problems(row).testFlag(RowChecks::Problem::Duplicate));
    QVERIFY(!checks.canRename());

    const qsizetype named = rowOf(checks, plan.verdict().oldName);
    QVERIFY(named >= 0);
    checks.setChecked(named, false);
    QCOMPARE(checks.checkedWith(RowChecks::Problem::Duplicate), 2);
    QVERIFY(!checks.canRename());

    const qsizetype kept = named == 0 ? 1 : 0;
    checks.setChecked(named == 2 ? 1 : 2, false);
    QVERIFY(checks.canRename());
    const QStringList before = folder.state();
    const RenameOutcome outcome = carryOut(plan, checks);
    QVERIFY2(outcome.succeeded, qPrintable(outcome.reason));
    const QString oldName = plan.oldNames().at(kept).toString();
    QStringList after = before;
    after.removeOne(oldName + QStringLiteral(" = ") + oldName);
    after << plan.newNames().at(kept).toString() + QStringLiteral(" = ") + oldName;
    after.sort();
    QStringList now = folder.state();
    now.sort();
    QCOMPARE(now, after);
}

// A file whose new name differs from its old one in letter case only is renamed, not stopped
// by itself.
void TestVolumeRowChecks::caseOnlyChangeIsNoClash()
{
    TestFolder folder({"img_0012.jpg", "img_0013.jpg", "notes.txt"});
    QVERIFY(folder.isValid());
    const FileSet files = FileSet::byPattern(folder.filePath("img_0012.jpg"));
    const RenamePlan plan(files, "IMG_0012.jpg");
    QVERIFY(plan.isReady());
    const RowChecks checks(plan);
    for (qsizetype row = 0; row < checks.size(); ++row)
        QCOMPARE(checks.problems(row), RowChecks::Problems());
    QVERIFY(checks.canRename());
    const RenameOutcome outcome = carryOut(plan, checks);
    QVERIFY2(outcome.succeeded, qPrintable(outcome.reason));
    QCOMPARE(folder.state(), QStringList({"IMG_0012.jpg = img_0012.jpg",
                                          "IMG_0013.jpg = img_0013.jpg", "notes.txt = notes.txt"}));
}

// Another file of the folder holds a new name in other letters' case: that row is marked, and
// the others are renamed once it is left out.
void TestVolumeRowChecks::nameHeldOutsideInOtherCase()
{
    TestFolder folder({"img_0012.jpg", "img_0013.jpg", "holiday 0013.jpg"});
    QVERIFY(folder.isValid());
    const FileSet files = FileSet::byPattern(folder.filePath("img_0012.jpg"));
    const RenamePlan plan(files, "Holiday 0012.jpg");
    QCOMPARE(plan.verdict().problem, PlanVerdict::Problem::NameHeldOutside);
    QCOMPARE(plan.verdict().oldName, QStringLiteral("img_0013.jpg"));
    RowChecks checks(plan);
    const qsizetype held = rowOf(checks, "img_0013.jpg");
    QVERIFY(held >= 0);
    QCOMPARE(checks.problems(held), RowChecks::Problems(RowChecks::Problem::HeldOutside));
    QCOMPARE(checks.problems(1 - held), RowChecks::Problems());
    QVERIFY(!checks.canRename());

    checks.setChecked(held, false);
    QVERIFY(checks.canRename());
    const RenameOutcome outcome = carryOut(plan, checks);
    QVERIFY2(outcome.succeeded, qPrintable(outcome.reason));
    QCOMPARE(folder.state(),
             QStringList({"Holiday 0012.jpg = img_0012.jpg", "holiday 0013.jpg = holiday 0013.jpg",
                          "img_0013.jpg = img_0013.jpg"}));
}

// Each file takes the name of the next in other case: the chain is free of clashes, and the
// batch renames it from its free end.
void TestVolumeRowChecks::shiftInOtherCaseIsRenamed()
{
    TestFolder folder({"a_1.jpg", "a_2.jpg", "a_3.jpg"});
    QVERIFY(folder.isValid());
    const FileSet files = FileSet::byPattern(folder.filePath("a_1.jpg"));
    const RenamePlan plan(files, "A_2.jpg");
    QVERIFY(plan.isReady());
    QCOMPARE(plan.newNames().toStringList(), QStringList({"A_2.jpg", "A_3.jpg", "A_4.jpg"}));
    RowChecks checks(plan);
    for (qsizetype row = 0; row < checks.size(); ++row)
        QCOMPARE(checks.problems(row), RowChecks::Problems());
    QVERIFY(checks.canRename());
    const RenameOutcome outcome = carryOut(plan, checks);
    QVERIFY2(outcome.succeeded, qPrintable(outcome.reason));
    QCOMPARE(folder.state(),
             QStringList({"A_2.jpg = a_1.jpg", "A_3.jpg = a_2.jpg", "A_4.jpg = a_3.jpg"}));
}

QTEST_GUILESS_MAIN(TestVolumeRowChecks)
#include "tst_volumerowchecks.moc"
