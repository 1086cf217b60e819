#include "patternfilter.h"

#include <QRegularExpression>
#include <QtTest>

// The filter must answer as the directory filter's own wildcard matching does, ignoring case.
class TestPatternFilter : public QObject
{
    Q_OBJECT
private slots:
    void answersAsTheDirectoryFilter_data();
    void answersAsTheDirectoryFilter();
};

void TestPatternFilter::answersAsTheDirectoryFilter_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("names");

    const QStringList photos = {"IMG_0012.jpg", "img_9.JPG", "IMG_.jpg", "IMG_12.jpg.bak",
                                "xIMG_1.jpg", "IMG_1.png", "IMG_1_2.jpg", "IMG_", ".jpg",
                                "IMG_1.jpg", "ımg_1.jpg", "İMG_1.jpg", "IMG_1.JPG"};
    QTest::newRow("photos") << "IMG_*.jpg" << photos;
    QTest::newRow("no-star") << "notes.txt" << QStringList{"notes.txt", "NOTES.TXT", "notes.tx",
                                                           "notes.txt ", "xnotes.txt", ""};
    QTest::newRow("stars-between") << "a*b*c" << QStringList{"abc", "aXbYc", "acb", "abbc", "ab",
                                                             "aXcYb", "AbC", "a b c d"};
    QTest::newRow("star-only") << "*" << QStringList{"", "a", "anything.jpg"};
    QTest::newRow("overlapping-pieces") << "ab*ab*ab" << QStringList{"ab", "abab", "ababab",
                                                                     "abXabYab", "abaab"};
    // Wildcard characters of the name stand for themselves.
    QTest::newRow("escaped") << "photo[[]*[]].jpg"
                             << QStringList{"photo[1].jpg", "photo1.jpg", "photo[12].JPG",
                                            "photo[].jpg", "photo1].jpg"};
    QTest::newRow("escaped-star-question") << "a[*]*[?]"
                                           << QStringList{"a*1?", "ab1?", "a*?", "a*1x"};
    // Kelvin sign, long s, dotless i: the regular-expression engine decides for names that are
    // not ASCII.
    QTest::newRow("non-ascii-names") << "k*s" << QStringList{"\u212A1s", "k1\u017F", "K1S",
                                                             "k1ſ", "ķ1s"};
    QTest::newRow("non-ascii-pattern") << "Città_*.jpg"
                                       << QStringList{"Città_01.jpg", "CITTÀ_01.JPG",
                                                      "Citta_01.jpg", "città_.jpg"};
}

void TestPatternFilter::answersAsTheDirectoryFilter()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, names);
    const PatternFilter filter(pattern);
    const QRegularExpression expected =
        QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
    for (const QString &name : std::as_const(names)) {
        QVERIFY2(filter.matches(name) == expected.match(name).hasMatch(),
                 qPrintable(QStringLiteral("%1 against %2").arg(name, pattern)));
    }
}

QTEST_APPLESS_MAIN(TestPatternFilter)
#include "tst_patternfilter.moc"
