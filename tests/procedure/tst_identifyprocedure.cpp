// SPDX-License-Identifier: MIT
#include "identifyprocedure.h"

#include "proceduretrace.h"

#include <QtTest>

// Derives steps from an example file name and the new name typed for it, and compares them and
// their trace with the tables. The end that both names share becomes one tail step. Typed tokens
// before it become references to equal example tokens where the rules allow, and literal text
// otherwise. One test checks the steps and that the example is left as it was, while the other
// spells out the exact debug lines, including how quotes are escaped.
class TestIdentifyProcedure : public QObject
{
    Q_OBJECT

private slots:
    void identifyProcedure_data();
    void identifyProcedure();
    void traceQuotesEachStep_data();
    void traceQuotesEachStep();
};

void TestIdentifyProcedure::identifyProcedure_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<Procedure>("proc");

    QTest::newRow("worked-example")
        << "IMG_0012.jpg" << "Holiday 0012.jpg" << steps(QStringList{"Holiday", " ", "**2"});

    // The table of edge cases, row by row.
    QTest::newRow("unchanged-name-is-identity") << "a1b" << "a1b" << steps(QStringList{"**0"});
    // The shared end is "_0012.jpg", one token longer than in the first row, so the tail starts at
    // 1.
    QTest::newRow("same-separator-joins-tail")
        << "IMG_0012.jpg" << "Holiday_0012.jpg" << steps(QStringList{"Holiday", "**1"});
    QTest::newRow("reordered-tokens")
        << "IMG_0012.jpg" << "0012_IMG.jpg" << steps(QStringList{"*2", "*1", "*0", "**3"});
    QTest::newRow("typed-is-tail-of-example") << "IMG_0012.jpg" << ".jpg" << steps(QStringList{"**3"});
    // All of "a.b" is matched from the end while typed tokens remain, so the tail starts at 0 and
    // the rest is literal.
    QTest::newRow("example-runs-out-first")
        << "a.b" << "x_a.b" << steps(QStringList{"x", "_", "**0"});
    // The first "0012" equals token 2, but that token lies inside the tail from 1. A reference
    // past the tail start is turned into literal text.
    QTest::newRow("repeated-typed-token-frozen")
        << "IMG_0012.jpg" << "0012_0012.jpg" << steps(QStringList{"0012", "**1"});
    // The first "_" refers to token 1, exactly where the tail starts. Such a reference stays,
    // while one to a later token would not.
    QTest::newRow("reference-to-tail-start-kept")
        << "p_1" << "_Z_1" << steps(QStringList{"*1", "Z", "**1"});
    // The tail start counts tokens of the example, not of the typed name: "a_1" matches from token
    // 2 of "a_a_1".
    QTest::newRow("tail-found-by-text") << "a_a_1" << "a_1" << steps(QStringList{"**2"});
    QTest::newRow("token-steps-before-tail")
        << "Scan 7 of 12.pdf" << "Page 7.pdf" << steps(QStringList{"Page", "*1", "*2", "**7"});
    // "png" differs from "jpg", so the names share no end and the tail starts at 5, the token
    // count. Tokens further left that match are still referred to singly.
    QTest::newRow("last-token-differs")
        << "IMG_0012.jpg" << "Holiday 0012.png"
        << steps(QStringList{"Holiday", " ", "*2", "*3", "png", "**5"});
    QTest::newRow("single-token-unchanged") << "README" << "README" << steps(QStringList{"**0"});
    QTest::newRow("single-token-changed") << "README" << "NOTES" << steps(QStringList{"NOTES", "**1"});

    // The tail start is the token count whenever the typed name does not end like the example.
    QTest::newRow("last-token-case-changed")
        << "IMG_0012.jpg" << "IMG_0012.JPG" << steps(QStringList{"*0", "*1", "*2", "*3", "JPG", "**5"});
    // The tail from 5 copies nothing from this example, so the dropped extension does not come
    // back.
    QTest::newRow("last-token-dropped")
        << "IMG_0012.jpg" << "IMG_0012" << steps(QStringList{"*0", "*1", "*2", "**5"});
    QTest::newRow("empty-typed-name") << "IMG_0012.jpg" << "" << steps(QStringList{"**5"});
    // The final space is a token of its own and breaks the match at the end, so all five example
    // tokens become single references.
    QTest::newRow("typed-name-not-trimmed")
        << "IMG_0012.jpg" << "IMG_0012.jpg "
        << steps(QStringList{"*0", "*1", "*2", "*3", "*4", " ", "**5"});
    QTest::newRow("separators-only-typed") << "IMG_0012.jpg" << "  " << steps(QStringList{"  ", "**5"});

    // Each example token serves one typed token only.
    QTest::newRow("used-token-becomes-literal")
        << "a_b" << "a a" << steps(QStringList{"*0", " ", "a", "**3"});
    // The tokens are "x", "1", "y", "1" and "z". The first typed "1" uses up token 1, so the
    // second takes token 3.
    QTest::newRow("next-equal-token-taken")
        << "x1y1z" << "1-1" << steps(QStringList{"*1", "-", "*3", "**5"});
    // The tail covers the whole example, so the "c" and "_" before it may not refer to tokens 4
    // and 1 and stay text.
    QTest::newRow("far-references-frozen")
        << "a_b_c" << "c_a_b_c" << steps(QStringList{"c", "_", "**0"});

    // A typed token that begins with "*" is text like any other.
    QTest::newRow("star-token-before-tail")
        << "IMG_0012.jpg" << "*x_0012.jpg" << steps(QStringList{"*x", "**1"});
    QTest::newRow("star-token-stays-in-head")
        << "IMG_0012.jpg" << "*x 0012.jpg" << steps(QStringList{"*x", " ", "**2"});
    // Before a digit the "*" is a token by itself, while in "*x" above it stays joined to the
    // letter.
    QTest::newRow("star-before-number-is-text")
        << "IMG_0012.jpg" << "Best *0012.jpg"
        << Procedure{ProcedureStep::literal("Best"), ProcedureStep::literal(" "),
                     ProcedureStep::literal("*"), ProcedureStep::tailFrom(2)};

    // Other scripts; comparisons are exact, with no normalisation.
    QTest::newRow("arabic-indic-digits")
        << QString::fromUtf8("scan_\u0660\u0661.pdf")
        << QString::fromUtf8("Pagina \u0660\u0661.pdf")
        << steps(QStringList{"Pagina", " ", "**2"});
    QTest::newRow("cyrillic")
        << QString::fromUtf8("Фото_12.jpg") << QString::fromUtf8("Отпуск_12.jpg")
        << steps(QStringList{QString::fromUtf8("Отпуск"), "**1"});
    QTest::newRow("cjk-reordered")
        << QString::fromUtf8("写真 3.png") << QString::fromUtf8("3 写真.png")
        << steps(QStringList{"*2", "*1", "*0", "**3"});
    // Both spellings look alike, but one has a single code point and the other "e" plus a
    // combining accent, so they do not match.
    QTest::newRow("combining-accent-differs-from-precomposed")
        << QString::fromUtf8("caf\u00e9_1.txt") << QString::fromUtf8("cafe\u0301_1.txt")
        << steps(QStringList{QString::fromUtf8("cafe\u0301"), "**1"});
    QTest::newRow("case-differs-in-head")
        << "IMG_0012.jpg" << "img_0012.jpg" << steps(QStringList{"img", "**1"});
}

void TestIdentifyProcedure::identifyProcedure()
{
    QFETCH(QString, example);
    QFETCH(QString, typedName);
    QFETCH(Procedure, proc);

    const TokenizedName record(example);
    // Kept to show that identification leaves the tokens of the example unchanged.
    const QStringList tokensBefore = record.tokens().toStringList();
    DebugCapture capture;

    QCOMPARE(::identifyProcedure(record, typedName), proc);
    QCOMPARE(record.tokens().toStringList(), tokensBefore);
    QCOMPARE(record.name(), example);
    // The expected lines are built from the expected steps, so this row by row check relies on the
    // steps' own trace text.
    QCOMPARE(capture.messages(), procedureTraceOf(proc));
}

void TestIdentifyProcedure::traceQuotesEachStep_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QStringList>("trace");

    // The lines are written out in full here, independent of the helpers that build the trace
    // elsewhere.
    QTest::newRow("worked-example")
        << "IMG_0012.jpg" << "Holiday 0012.jpg"
        << QStringList{"contenuto di proc:", R"("Holiday")", R"(" ")", R"("**2")",
                       "--------------\n"};
    QTest::newRow("empty-typed-name")
        << "IMG_0012.jpg" << ""
        << QStringList{"contenuto di proc:", R"("**5")", "--------------\n"};
    // The typed name holds quotes, a backslash and a tab, which form one token. QDebug escapes
    // them, so the raw strings show the backslashes it adds.
    QTest::newRow("quote-backslash-and-tab-escaped")
        << "IMG_0012.jpg" << "say \"a\\b\"\t_0012.jpg"
        << QStringList{"contenuto di proc:", R"("say")", R"(" ")", R"("\"a\\b\"\t")", R"("**1")",
                       "--------------\n"};
    QTest::newRow("accented-letters-as-they-are")
        << "IMG_0012.jpg" << QString::fromUtf8("Été_0012.jpg")
        << QStringList{"contenuto di proc:", QString::fromUtf8(R"("Été")"), R"("**1")",
                       "--------------\n"};
}

void TestIdentifyProcedure::traceQuotesEachStep()
{
    QFETCH(QString, example);
    QFETCH(QString, typedName);
    QFETCH(QStringList, trace);

    // The steps returned below are dropped, as this test compares nothing but the messages.
    DebugCapture capture;
    ::identifyProcedure(TokenizedName(example), typedName);
    QCOMPARE(capture.messages(), trace);
}

QTEST_GUILESS_MAIN(TestIdentifyProcedure)
#include "tst_identifyprocedure.moc"
