// SPDX-License-Identifier: MIT
#include "tokenizedname.h"

#include <QtTest>

// Pins down how a file name is cut into runs of digits, separators and other characters, and how
// those runs become a wildcard pattern. Data rows give exact splits and patterns, while one test
// checks the splitting rules by themselves on mixed names. The last test takes the pattern to a
// real folder and lets QDir match it, so escaping is judged by the code that reads the pattern as
// well as by its text.
class TestTokenizedName : public QObject
{
    Q_OBJECT

private slots:
    void splitName_data();
    void splitName();
    void tokensRebuildNameAndAlternateClass_data();
    void tokensRebuildNameAndAlternateClass();
    void copiesShareTokens();
    void namePattern_data();
    void namePattern();
    void patternMatchesItsNameInDirectoryFilter_data();
    void patternMatchesItsNameInDirectoryFilter();
};

// Separators are space, hyphen, underscore and full stop, and a run of them stays together even
// when they differ: "x._-y" gives "x", "._-", "y". A bracket is an ordinary other character, so
// "(2)" falls into three tokens only because the digit cuts it, while "(ab)" remains one.
void TestTokenizedName::splitName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("tokens");

    QTest::newRow("letters-separator-digits") << "IMG_0001.JPG"
                                              << QStringList{"IMG", "_", "0001", ".", "JPG"};
    QTest::newRow("parenthesised-number")
        << "DSC_0042 (2).JPG"
        << QStringList{"DSC", "_", "0042", " ", "(", "2", ")", ".", "JPG"};
    QTest::newRow("mixed-separators-join")
        << "Holiday 2011 - 07.jpg"
        << QStringList{"Holiday", " ", "2011", " - ", "07", ".", "jpg"};
    QTest::newRow("date-and-time")
        << "2011-07-05 12.30.45.jpg"
        << QStringList{"2011", "-", "07", "-", "05", " ", "12", ".", "30", ".", "45", ".", "jpg"};
    QTest::newRow("digit-in-extension") << "song.mp3" << QStringList{"song", ".", "mp", "3"};
    QTest::newRow("version-numbers")
        << "build1.2.3.tar.gz"
        << QStringList{"build", "1", ".", "2", ".", "3", ".", "tar", ".", "gz"};
    QTest::newRow("leading-separators") << "..hidden" << QStringList{"..", "hidden"};
    QTest::newRow("separator-run") << "x._-y" << QStringList{"x", "._-", "y"};
    QTest::newRow("accented-letters") << QString::fromUtf8("Résumé (1).doc")
                                      << QStringList{QString::fromUtf8("Résumé"), " ", "(", "1",
                                                     ")", ".", "doc"};
    // QChar::isDigit accepts decimal digits only. A superscript two is a number of another kind,
    // so it stays inside the surrounding text.
    QTest::newRow("superscript-is-other") << QString::fromUtf8("x²y.txt")
                                          << QStringList{QString::fromUtf8("x²y"), ".", "txt"};
    QTest::newRow("digits-only") << "2011" << QStringList{"2011"};
    // An empty name has no tokens at all, not one empty token.
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("separators-only") << "._-" << QStringList{"._-"};
    QTest::newRow("space-hyphen-space") << "a - b" << QStringList{"a", " - ", "b"};
    QTest::newRow("brackets-without-digit") << "(ab)" << QStringList{"(ab)"};
    // Tab and no-break space look like blanks but are not among the four separators, so they do
    // not cut the name.
    QTest::newRow("tab-is-other") << "a\tb" << QStringList{"a\tb"};
    QTest::newRow("no-break-space-is-other")
        << QString::fromUtf8("a\u00a0b") << QStringList{QString::fromUtf8("a\u00a0b")};
    QTest::newRow("arabic-indic-digits")
        << QString::fromUtf8("scan_\u0661\u0662")
        << QStringList{"scan", "_", QString::fromUtf8("\u0661\u0662")};
    // U+1D7D8 MATHEMATICAL DOUBLE-STRUCK DIGIT ZERO is a digit, but its halves are not.
    QTest::newRow("surrogate-pair-is-other")
        << QString::fromUtf8("a\U0001D7D8b_1")
        << QStringList{QString::fromUtf8("a\U0001D7D8b"), "_", "1"};
}

// The static splitter and the tokens held by a record are checked against the same list, so the
// two ways in cannot drift apart.
void TestTokenizedName::splitName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, tokens);

    QCOMPARE(TokenizedName::splitName(name).toStringList(), tokens);
    const TokenizedName record(name);
    QCOMPARE(record.name(), name);
    QCOMPARE(record.tokens().toStringList(), tokens);
}

void TestTokenizedName::tokensRebuildNameAndAlternateClass_data()
{
    QTest::addColumn<QString>("name");
    // Here "ü", the tab and "(" form one token, as all three are other characters. The name also
    // starts and ends with separators, which must not be trimmed.
    QTest::newRow("everything-mixed") << QString::fromUtf8("  a1-_b22ü\t(3)..٣٤x²😀9 ");
    QTest::newRow("single-char") << "x";
    QTest::newRow("separators-and-digits") << "1.2-3_4 5";
}

// Three rules together leave just one possible split: each token holds a single class, neighbours
// differ in class, and the tokens joined give the name. Cutting "0012" into "00" and "12" would
// break the second rule, and dropping a character the third.
void TestTokenizedName::tokensRebuildNameAndAlternateClass()
{
    QFETCH(QString, name);
    // Returns 0 for a digit, 1 for a separator and 2 for the rest. It looks at one UTF-16 unit at
    // a time, so both halves of an emoji fall under 2.
    const auto classOf = [](QChar c) {
        return c.isDigit() ? 0 : QStringLiteral(" -_.").contains(c) ? 1 : 2;
    };
    const TokenList tokens = TokenizedName::splitName(name);
    QString joined;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QStringView token = tokens.at(i);
        // Has to come before the class checks, because front() may not be called on an empty view.
        QVERIFY(!token.isEmpty());
        for (QChar c : token)
            QCOMPARE(classOf(c), classOf(token.front()));
        if (i > 0)
            QVERIFY(classOf(token.front()) != classOf(tokens.at(i - 1).front()));
        joined += token;
    }
    QCOMPARE(joined, name);
}

// A copy must refer to the very same token list, which the comparison of addresses proves. A
// record built anew from the same path has equal tokens in a list of its own. The path need not
// exist, since only its last part is used as the name.
void TestTokenizedName::copiesShareTokens()
{
    const QFileInfo file(QStringLiteral("/some/where/IMG_0012.jpg"));
    const TokenizedName record(file);
    const TokenizedName copy = record;
    const TokenizedName other(file);

    QCOMPARE(record.name(), QStringLiteral("IMG_0012.jpg"));
    QCOMPARE(&copy.tokens(), &record.tokens());
    QVERIFY(&other.tokens() != &record.tokens());
    QCOMPARE(other.tokens(), record.tokens());
}

// Each run of digits turns into one "*" and the other text stays, so "DSC_0042 (2).JPG" becomes
// "DSC_* (*).JPG". Digits in the extension count too.
void TestTokenizedName::namePattern_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");

    QTest::newRow("photo") << "IMG_0001.JPG" << "IMG_*.JPG";
    QTest::newRow("two-numbers") << "DSC_0042 (2).JPG" << "DSC_* (*).JPG";
    QTest::newRow("separator-run") << "Holiday 2011 - 07.jpg" << "Holiday * - *.jpg";
    QTest::newRow("date-and-time") << "2011-07-05 12.30.45.jpg" << "*-*-* *.*.*.jpg";
    QTest::newRow("digit-in-extension") << "song.mp3" << "song.mp*";
    QTest::newRow("version-numbers") << "build1.2.3.tar.gz" << "build*.*.*.tar.gz";
    QTest::newRow("leading-zeros") << "0000000000007.txt" << "*.txt";
    // This row and the next ones lie at and beyond the range of int, up to thirty digits: the
    // length of a number must not affect its pattern.
    QTest::newRow("largest-int") << "2147483647.txt" << "*.txt";
    QTest::newRow("above-largest-int") << "2147483648.txt" << "*.txt";
    QTest::newRow("millisecond-timestamp") << "1686835822123.jpg" << "*.jpg";
    QTest::newRow("longer-than-any-integer")
        << "IMG_123456789012345678901234567890.jpg" << "IMG_*.jpg";
    QTest::newRow("other-digits") << QString::fromUtf8("scan ١٢.png") << "scan *.png";
    QTest::newRow("no-digits") << "notes.txt" << "notes.txt";
    QTest::newRow("number-only") << "2011" << "*";
    QTest::newRow("empty") << "" << "";
    // Wildcard characters in the name itself are put in a bracket set to be taken literally: "["
    // becomes "[[]" and "]" becomes "[]]", with the "*" for the digit between them.
    QTest::newRow("brackets-literal") << "photo[1].jpg" << "photo[[]*[]].jpg";
    QTest::newRow("star-and-question-literal") << "a*b?_3" << "a[*]b[?]_*";
}

void TestTokenizedName::namePattern()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QCOMPARE(TokenizedName(name).namePattern(), pattern);
}

// Siblings must be found by the pattern of the example, strangers must not.
void TestTokenizedName::patternMatchesItsNameInDirectoryFilter_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QStringList>("siblings");
    QTest::addColumn<QStringList>("strangers");

    QTest::newRow("brackets") << "photo[1].jpg" << QStringList{"photo[1].jpg", "photo[22].jpg"}
                              << QStringList{"photo1.jpg", "photop.jpg"};
    // Left unescaped, the pattern would be "a*_*.txt" and would take in both strangers.
    QTest::newRow("star") << "a*_1.txt" << QStringList{"a*_1.txt", "a*_2.txt"}
                          << QStringList{"ab_1.txt", "a_1.txt"};
    QTest::newRow("question-mark") << "why?_1" << QStringList{"why?_1", "why?_20"}
                                   << QStringList{"whyX_1"};
    // QDir name filters ignore case unless told otherwise, so "IMG_*.jpg" finds img_7.JPG. The
    // strangers differ in the separator or the extension, not in case.
    QTest::newRow("ignores-case") << "IMG_0012.jpg" << QStringList{"img_7.JPG", "IMG_0012.jpg"}
                                  << QStringList{"IMG-7.jpg", "IMG_12.jpeg"};
}

void TestTokenizedName::patternMatchesItsNameInDirectoryFilter()
{
    QFETCH(QString, example);
    QFETCH(QStringList, siblings);
    QFETCH(QStringList, strangers);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &name : siblings + strangers) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString pattern = TokenizedName(example).namePattern();
    QStringList found = QDir(dir.path()).entryList({pattern}, QDir::Files);
    // Both lists are sorted the same way, so the order in which QDir returns the entries does not
    // matter.
    found.sort();
    siblings.sort();
    QCOMPARE(found, siblings);
}

QTEST_GUILESS_MAIN(TestTokenizedName)
#include "tst_tokenizedname.moc"
