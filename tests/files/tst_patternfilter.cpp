// SPDX-License-Identifier: MIT
#include "patternfilter.h"

#include <QtTest>

// A name has the example's shape when it reads as the example's text, ignoring case, with one
// or more digits, and nothing else, where the example has a number.
class TestPatternFilter : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the slot with the _data suffix first and then runs the test of the same name
    // once per row, so the two names must stay in step.
    void matchesNamesOfTheSameShape_data();
    void matchesNamesOfTheSameShape();
};

// A row holds an example name, the names that must match it and the names that must not. The
// second list mostly holds near misses, so that a filter which is too loose in one respect fails
// on one of them.
void TestPatternFilter::matchesNamesOfTheSameShape_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QStringList>("matching");
    QTest::addColumn<QStringList>("others");

    // The four digits of 0012 set no length and no value: 9 matches, and so does a number of
    // thirty digits, which would overflow a 64-bit integer, so digits have to be compared as
    // characters. The last two names hold the dotless and the dotted Turkish i, which must not
    // pass for a plain i.
    QTest::newRow("photos") << "IMG_0012.jpg"
                            << QStringList{"IMG_0012.jpg", "img_9.JPG", "IMG_1.JPG",
                                           "IMG_123456789012345678901234567890.jpg"}
                            << QStringList{"IMG_.jpg", "IMG_12.jpg.bak", "xIMG_1.jpg",
                                           "IMG_1.png", "IMG_1_2.jpg", "IMG_", ".jpg",
                                           "IMG_12a.jpg", "IMG_a12.jpg", "IMG_abc.jpg",
                                           "IMG_ 1.jpg", "IMG_1 .jpg", "IMG_-1.jpg", "IMG_+1.jpg",
                                           "\u0131mg_1.jpg", "\u0130MG_1.jpg"};
    // With the number in front, nothing may stand before it: 1.jpg matches, while a1.jpg and
    // 1a.jpg have a letter beside the digits.
    QTest::newRow("number-first") << "001.jpg"
                                  << QStringList{"002.jpg", "1.jpg", "0000.JPG"}
                                  << QStringList{"cat.jpg", "My holiday.jpg", "a1.jpg",
                                                 "1a.jpg", ".jpg", "1.2.jpg"};
    // The whole name is one number here, so the empty name fails for want of a digit and "1 2"
    // fails for the space.
    QTest::newRow("number-only") << "1"
                                 << QStringList{"1", "2011", "00", "12345678901234567890"}
                                 << QStringList{"", "a", "1a", "a1", "1 2", "notes.txt"};
    // Two numbers with an underscore between them must both be present: 12_3 matches, 1_ lacks the
    // second and 1_2_3 has a third.
    QTest::newRow("numbers-apart") << "1_2"
                                   << QStringList{"1_2", "12_3", "0_0"}
                                   << QStringList{"1_2_3", "12", "1__2", "1_", "_2", "1-2",
                                                  "1_2a", "a1_2"};
    // Thirteen digits in the example still accept the single digit of 7.jpg.
    QTest::newRow("long-numbers-free") << "1686835822123.jpg"
                                       << QStringList{"1686835822999.jpg", "7.jpg"}
                                       << QStringList{"1686835822123.png", "x.jpg"};
    // Without a number in the example only the case of the letters is free, so a trailing space or
    // an added digit is refused.
    QTest::newRow("no-number") << "notes.txt"
                               << QStringList{"notes.txt", "NOTES.TXT"}
                               << QStringList{"notes.tx", "notes.txt ", "xnotes.txt", "",
                                              "notes1.txt"};
    // An empty example has no text and no number, so it accepts the empty name and nothing longer.
    QTest::newRow("empty-example") << "" << QStringList{""} << QStringList{"a", "1"};
    // The digit of the extension counts as a number like any other: mp3 accepts mp4 and mp10, but
    // not mp, which has no digit left.
    QTest::newRow("digit-in-extension") << "song.mp3"
                                        << QStringList{"song.mp3", "Song.MP4", "song.mp10"}
                                        << QStringList{"song.mpa", "song.mp", "song.mp3.bak"};
    // The name's wildcard characters stand for themselves.
    QTest::newRow("brackets") << "photo[1].jpg"
                              << QStringList{"photo[1].jpg", "photo[12].JPG"}
                              << QStringList{"photo1.jpg", "photo[].jpg", "photo1].jpg",
                                             "photo[a].jpg"};
    // Were the star read as a wildcard, a*x1? would match; were the question mark, a*1x would.
    QTest::newRow("star-question") << "a*1?"
                                   << QStringList{"a*1?", "A*22?"}
                                   << QStringList{"ab1?", "a*?", "a*1x", "a*x1?"};
    // Other digits than ASCII ones are digits too, as the tokenizer reads them.
    QTest::newRow("arabic-indic-digits")
        << "IMG_\u0661\u0662.jpg" << QStringList{"IMG_\u0663.jpg", "IMG_0012.jpg", "IMG_1\u0662.jpg"}
        << QStringList{"IMG_.jpg", "IMG_\u0663a.jpg"};
    // Kelvin sign, long s: letters fold as Unicode folds them; accents are letters of their own.
    QTest::newRow("non-ascii-names") << "k1s"
                                     << QStringList{"\u212A1s", "k1\u017F", "K1S", "k22\u017F"}
                                     << QStringList{"\u01371s", "k1"};
    // The accented letter matches its own capital but not the plain a.
    QTest::newRow("non-ascii-example") << "Citt\u00e0_01.jpg"
                                       << QStringList{"Citt\u00e0_01.jpg", "CITT\u00c0_2.JPG"}
                                       << QStringList{"Citta_01.jpg", "citt\u00e0_.jpg"};
    // U+10400 and its small form U+10428 take two UTF-16 units each, so folding unit by unit would
    // miss the match. U+10401 shares its first unit with U+10400 and differs in the second, so
    // both have to be compared.
    QTest::newRow("surrogate-pairs") << "\U00010400_1"
                                     << QStringList{"\U00010400_2", "\U00010428_3"}
                                     << QStringList{"\U00010401_2", "\U00010400_"};
    // The same text stands before, between and after the numbers. ab1ab has the right start and
    // end but one number too few, and ab1ab2ab2ab has one too many.
    QTest::newRow("overlapping-text") << "ab1ab2ab"
                                      << QStringList{"ab12ab3ab", "AB1AB1AB"}
                                      << QStringList{"ab1ab", "ab1ab2ab2ab", "abab1ab"};
}

// One filter is built per row and asked about all the names. A failed check leaves the function,
// so the names after it in that row are not tried.
void TestPatternFilter::matchesNamesOfTheSameShape()
{
    QFETCH(QString, example);
    QFETCH(QStringList, matching);
    QFETCH(QStringList, others);
    // The braces matter: with parentheses this line would declare a function taking a
    // TokenizedName called example.
    const PatternFilter filter{TokenizedName(example)};
    for (const QString &name : std::as_const(matching))
        QVERIFY2(filter.matches(name), qPrintable(name + QStringLiteral(" should match")));
    for (const QString &name : std::as_const(others))
        QVERIFY2(!filter.matches(name), qPrintable(name + QStringLiteral(" should not match")));
}

// No application object is created, since the test handles strings alone and needs no event loop.
QTEST_APPLESS_MAIN(TestPatternFilter)
#include "tst_patternfilter.moc"
