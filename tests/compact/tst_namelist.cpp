// SPDX-License-Identifier: MIT
#include "nameindex.h"
#include "namelist.h"
#include "naturalorder.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <thread>

namespace {

QString withNul(const char16_t *units, qsizetype size)
{
    return QStringView(units, size).toString();
}

} // namespace

class TestNameList : public QObject
{
    Q_OBJECT
private slots:
    void keepsNamesAsGiven();
    void sortsAsQString_data();
    void sortsAsQString();
    void sortsManyNames();
    void strictlyAscending_data();
    void strictlyAscending();
    void naturalOrder_data();
    void naturalOrder();
    void index_data();
    void index();
    void indexTellsManyNamesApart();
    void listsMadeAgainKeepTheirOwnNames();
};

void TestNameList::keepsNamesAsGiven()
{
    const QStringList names = {"IMG_0012.jpg", "", "Città 1.jpg", withNul(u"a\0b", 3), "😀"};
    const NameList list = NameList::fromStringList(names);
    QCOMPARE(list.size(), names.size());
    QCOMPARE(list.toStringList(), names);
    QCOMPARE(list.at(4), u"😀");
    QVERIFY(NameList().isEmpty());
}

void TestNameList::sortsAsQString_data()
{
    QTest::addColumn<QStringList>("names");

    QTest::newRow("empty") << QStringList{};
    QTest::newRow("one") << QStringList{"a"};
    QTest::newRow("numbers") << QStringList{"IMG_0014.jpg", "IMG_0012.jpg", "IMG_0013.jpg"};
    QTest::newRow("case-and-digits") << QStringList{"b", "B", "a", "_", "1", "A"};
    // Past the first eight units after the shared prefix, and names that are prefixes of others.
    QTest::newRow("long-shared-prefix")
        << QStringList{"holiday-2011-07-05-beach-02.jpg", "holiday-2011-07-05-beach-01.jpg",
                       "holiday-2011-07-05-beach", "holiday-2011-07-05-beach-0",
                       "holiday-2011-07-05-b", "holiday-2011-07-05-beach-01.jpeg"};
    QTest::newRow("prefix-of-each-other") << QStringList{"abcdefghijk", "abcdefgh", "abcdefghi",
                                                         "abcdefgh", "abc", "abcdefghijklmnopq"};
    QTest::newRow("nul-against-shorter")
        << QStringList{withNul(u"ab\0", 3), "ab", withNul(u"ab\0\0x", 5), withNul(u"ab\0", 3)};
    // QString compares code units: a character beyond the BMP (surrogates, D800..DFFF) comes
    // before U+E000..U+FFFF, unlike in code-point order.
    QTest::newRow("surrogates") << QStringList{"x\uFFFD", "x😀", "x\uE000", "x\u00E9", "xz"};
}

void TestNameList::sortsAsQString()
{
    QFETCH(QStringList, names);
    QStringList expected = names;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(NameList::fromStringList(names).sorted().toStringList(), expected);
}

// Enough names to sort by radix in two halves at once, in groups that share long prefixes.
void TestNameList::sortsManyNames()
{
    QRandomGenerator random(12);
    const QStringList stems = {"IMG_", "IMG_2011-07-05_", "scan ", "Scan-", "é", "😀"};
    QStringList names;
    for (int i = 0; i < 150000; ++i) {
        QString name = stems.at(random.bounded(stems.size()));
        const int digits = random.bounded(1, 12);
        for (int d = 0; d < digits; ++d)
            name += QChar(u'0' + random.bounded(10));
        if (random.bounded(3) == 0)
            name += QStringLiteral(".jpg");
        // A name and the same name with a NUL after it: the shorter comes first.
        if (random.bounded(100) == 0)
            names.append(name + QChar(0));
        names.append(name);
    }
    QStringList expected = names;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(NameList::fromStringList(names).sorted().toStringList(), expected);
}

void TestNameList::strictlyAscending_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("naturally");

    QTest::newRow("empty") << QStringList{} << true << true;
    QTest::newRow("one") << QStringList{"a"} << true << true;
    QTest::newRow("ascending") << QStringList{"Holiday 0012.jpg", "Holiday 0013.jpg"} << true
                               << true;
    QTest::newRow("number-grows-a-digit")
        << QStringList{"Holiday 999.jpg", "Holiday 1000.jpg"} << false << true;
    QTest::newRow("equal-neighbours") << QStringList{"a", "b", "b"} << false << false;
    QTest::newRow("descending") << QStringList{"b", "a"} << false << false;
}

void TestNameList::strictlyAscending()
{
    QFETCH(QStringList, names);
    QFETCH(bool, ascending);
    QFETCH(bool, naturally);
    const NameList list = NameList::fromStringList(names);
    QCOMPARE(list.isStrictlyAscending(), ascending);
    QCOMPARE(list.isStrictlyInNaturalOrder(), naturally);
    if (names.isEmpty())
        return;
    // The order looked at once holds for copies, and no longer once a name is added.
    NameList grown = list;
    QCOMPARE(grown.isStrictlyAscending(), ascending);
    grown.append(names.first());
    QVERIFY(!grown.isStrictlyAscending());
    QVERIFY(!grown.isStrictlyInNaturalOrder());
}

void TestNameList::naturalOrder_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("number-by-value") << "IMG_9.jpg" << "IMG_10.jpg";
    QTest::newRow("differing-inside-a-number") << "IMG_19.jpg" << "IMG_100.jpg";
    QTest::newRow("numbers-of-one-length") << "IMG_0099.jpg" << "IMG_0100.jpg";
    QTest::newRow("number-before-text") << "a 12 z" << "a 13 a";
    QTest::newRow("number-first") << "9 a" << "10 a";
    QTest::newRow("equal-numbers-then-text") << "a 12 b" << "a 12 c";
    QTest::newRow("equal-values-by-code-unit") << "a01" << "a1";
    QTest::newRow("equal-values-then-text") << "a1b" << "a01c";
    QTest::newRow("prefix") << "a" << "a1";
    QTest::newRow("text-after-number") << "file2.txt" << "file10";
    QTest::newRow("other-digits") << QStringLiteral(u"n \u0669") << QStringLiteral(u"n 1\u0660");
}

void TestNameList::naturalOrder()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QVERIFY(naturallyBefore(before, after));
    QVERIFY(!naturallyBefore(after, before));
    QVERIFY(!naturallyBefore(before, before));
}

void TestNameList::index_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("duplicates");

    QTest::newRow("empty") << QStringList{} << false;
    QTest::newRow("distinct") << QStringList{"b", "a", "c", "", "A"} << false;
    QTest::newRow("repeated") << QStringList{"x", "y", "x"} << true;
    QTest::newRow("empty-twice") << QStringList{"", "a", ""} << true;
    QStringList many;
    for (int i = 0; i < 5000; ++i)
        many.append(QString::number(i * 7919 % 5000));
    QTest::newRow("many-distinct") << many << false;
    many.append(QStringLiteral("4999"));
    QTest::newRow("many-one-twice") << many << true;
    // Where a table would fill up if it grew one step too late: a lookup of a missing name
    // must still end.
    for (const int size : {8, 15, 16, 17, 32, 64, 128}) {
        QStringList exact;
        for (int i = 0; i < size; ++i)
            exact.append(QStringLiteral("IMG_%1.jpg").arg(i));
        QTest::addRow("exactly-%d", size) << exact << false;
    }
}

void TestNameList::index()
{
    QFETCH(QStringList, names);
    QFETCH(bool, duplicates);
    const NameList list = NameList::fromStringList(names);
    const NameIndex index(list);
    QCOMPARE(index.hasDuplicates(), duplicates);
    for (const QString &name : std::as_const(names))
        QCOMPARE(index.indexOf(name), names.indexOf(name));
    QCOMPARE(index.indexOf(u"not among them"), -1);
}

// Enough names that some share the low half of their hashes: they are still different names.
void TestNameList::indexTellsManyNamesApart()
{
    constexpr int count = 300000;
    NameList names;
    for (int i = count; i > 0; --i)
        names.append(QStringLiteral("IMG_%1.jpg").arg(i));
    const NameIndex index(names);
    QVERIFY(!index.hasDuplicates());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qsizetype found = index.indexOf(names.at(i));
        if (found != i)
            QFAIL(qPrintable(QStringLiteral("%1 found at %2").arg(names.at(i)).arg(found)));
    }
}

// Large lists given back leave their memory for the next of the same size, as when a plan is
// made again: lists made and dropped over and over on two threads at once each keep their own
// names, and so do lists of other sizes in between.
void TestNameList::listsMadeAgainKeepTheirOwnNames()
{
    const auto makeAndCheck = [](const QString &prefix, int count) {
        for (int round = 0; round < 8; ++round) {
            NameList names;
            names.reserve(count, count * 16);
            for (int i = 0; i < count; ++i)
                names.append(prefix + QString::number(i));
            for (int i = 0; i < count; i += 997) {
                if (names.at(i) != prefix + QString::number(i))
                    return false;
            }
        }
        return true;
    };
    bool asideKept = false;
    std::thread aside([&] { asideKept = makeAndCheck(QStringLiteral("aside "), 200000); });
    const bool hereKept = makeAndCheck(QStringLiteral("here "), 200000) &&
                          makeAndCheck(QStringLiteral("more "), 300000);
    aside.join();
    QVERIFY(hereKept);
    QVERIFY(asideKept);
}

QTEST_APPLESS_MAIN(TestNameList)
#include "tst_namelist.moc"
