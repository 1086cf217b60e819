// SPDX-License-Identifier: MIT
#include "applyprocedure.h"

#include "proceduretrace.h"

#include <QtTest>

// Applies lists of steps to file names and compares both the resulting name and the debug lines
// written on the way. Each table row gives the steps, the file name, whether they can be applied,
// the name to expect and the trace. The file name is first split into tokens, which the steps
// refer to by number from 0, and the steps are then run in order. The trace is compared on failure
// too, which shows how far a run got before it stopped.
class TestApplyProcedure : public QObject
{
    Q_OBJECT

private slots:
    void applyProcedure_data();
    void applyProcedure();
};

void TestApplyProcedure::applyProcedure_data()
{
    QTest::addColumn<Procedure>("proc");
    QTest::addColumn<QString>("fileName");
    // When this is false the name column is left empty and is not compared.
    QTest::addColumn<bool>("applies");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("trace");

    // IMG_0012.jpg splits into "IMG", "_", "0012", "." and "jpg", so the tail from 2 is
    // "0012.jpg".
    const Procedure holiday = steps({"Holiday", " ", "**2"});
    QTest::newRow("learned-procedure-on-its-example")
        << holiday << "IMG_0012.jpg" << true << "Holiday 0012.jpg" << QStringList{tailLine(2)};
    QTest::newRow("learned-procedure-on-sibling")
        << holiday << "IMG_0100.jpg" << true << "Holiday 0100.jpg" << QStringList{tailLine(2)};
    QTest::newRow("tail-copies-extra-tokens")
        << holiday << "IMG_0013.jpg.bak" << true << "Holiday 0013.jpg.bak"
        << QStringList{tailLine(2)};
    QTest::newRow("tail-0-copies-whole-name")
        << steps(QStringList{"**0"}) << "2011-07-05 12.30.45.jpg" << true << "2011-07-05 12.30.45.jpg"
        << QStringList{tailLine(0)};
    QTest::newRow("token-steps-and-literals")
        << steps(QStringList{"*2", "-", "*0", "**3"}) << "IMG_0012.jpg" << true << "0012-IMG.jpg"
        << QStringList{tailLine(3)};

    // 0 <= N < token count for a token step, 0 <= N <= token count for a tail step.
    QTest::newRow("token-step-on-last-token")
        << steps(QStringList{"*3"}) << "a_1b" << true << "b" << QStringList{};
    // "a_1b" has four tokens, "a", "_", "1" and "b", so 3 is the last valid number.
    QTest::newRow("token-step-past-four-tokens")
        << steps(QStringList{"*4"}) << "a_1b" << false << "" << QStringList{};
    QTest::newRow("token-step-past-fewer-tokens")
        << steps(QStringList{"*4"}) << "a_1" << false << "" << QStringList{};
    QTest::newRow("tail-on-last-token")
        << steps(QStringList{"**4"}) << "IMG_0012.jpg" << true << "jpg" << QStringList{tailLine(4)};
    // With five tokens, a tail from 5 begins just past the end. It adds nothing but still writes
    // its line.
    QTest::newRow("tail-at-token-count-copies-nothing")
        << steps(QStringList{"*0", "*1", "*2", "*3", "png", "**5"}) << "IMG_0012.jpg" << true
        << "IMG_0012.png" << QStringList{tailLine(5)};
    // The line comes before the range check, so even a tail that fails is announced.
    QTest::newRow("tail-past-token-count-fails-after-line")
        << steps(QStringList{"**6"}) << "IMG_0012.jpg" << false << "" << QStringList{tailLine(6)};
    // The number 5 is too high for a token step though a tail may start there. The trace is empty
    // because the second step is not reached.
    QTest::newRow("token-step-at-token-count-fails")
        << steps(QStringList{"*5", "**5"}) << "IMG_0012.jpg" << false << "" << QStringList{};
    // An empty name has no tokens, so 0 equals the token count and is a valid start for a tail.
    QTest::newRow("tail-on-name-without-tokens")
        << steps(QStringList{"new", "**0"}) << "" << true << "new" << QStringList{tailLine(0)};
    QTest::newRow("tail-past-name-without-tokens")
        << steps(QStringList{"**1"}) << "" << false << "" << QStringList{tailLine(1)};
    QTest::newRow("negative-token-step")
        << steps(QStringList{"*-1"}) << "IMG_0012.jpg" << false << "" << QStringList{};
    QTest::newRow("negative-tail-step-fails-after-line")
        << steps(QStringList{"**-2"}) << "IMG_0012.jpg" << false << "" << QStringList{tailLine(-2)};

    // A literal that begins with "*" is text, not a reference.
    QTest::newRow("literal-star-is-text")
        << Procedure{ProcedureStep::literal("Best"), ProcedureStep::literal(" "),
                     ProcedureStep::literal("*"), ProcedureStep::tailFrom(2)}
        << "IMG_0013.jpg" << true << "Best *0013.jpg" << QStringList{tailLine(2)};
    // A range check that added one to this number would overflow.
    QTest::newRow("largest-int-fails")
        << steps(QStringList{"*2147483647"}) << "IMG_0012.jpg" << false << "" << QStringList{};

    // No steps give an empty name, which is a result and not a failure.
    QTest::newRow("empty-proc") << steps(QStringList{}) << "IMG_0012.jpg" << true << "" << QStringList{};

    // Steps run strictly in order; the first failure ends the application.
    QTest::newRow("literal-then-failing-tail")
        << steps(QStringList{"NOTES", "**2"}) << "README" << false << "" << QStringList{tailLine(2)};
    // The tokens are "a", "_", "1", "." and "b": the tail from 3 gives ".b", the one from 1 gives
    // "_1.b". Tails may overlap and need not come last.
    QTest::newRow("tail-lines-in-step-order")
        << steps(QStringList{"**3", "**1"}) << "a_1.b" << true << ".b_1.b"
        << QStringList{tailLine(3), tailLine(1)};
    QTest::newRow("no-line-after-failing-step")
        << steps(QStringList{"**0", "*9", "**1"}) << "a_1" << false << "" << QStringList{tailLine(0)};
}

void TestApplyProcedure::applyProcedure()
{
    QFETCH(Procedure, proc);
    QFETCH(QString, fileName);
    QFETCH(bool, applies);
    QFETCH(QString, newName);
    QFETCH(QStringList, trace);

    const TokenizedName file(fileName);
    // Capturing starts after the name is split, so the messages compared are those of the
    // application.
    DebugCapture capture;

    // The leading "::" is needed because the test method of the same name hides the free function.
    const std::optional<QString> result = ::applyProcedure(file, proc);
    QCOMPARE(result.has_value(), applies);
    if (applies)
        QCOMPARE(*result, newName);
    QCOMPARE(capture.messages(), trace);
}

QTEST_GUILESS_MAIN(TestApplyProcedure)
#include "tst_applyprocedure.moc"
