// SPDX-License-Identifier: MIT
#include "visiblename.h"

#include <QtTest>

// Checks that characters which would be invisible or would reorder a name on screen come out in a
// readable form, while ordinary letters of other scripts pass unchanged. Rows pair a raw name with
// its expected display text.
class TestVisibleName : public QObject
{
    Q_OBJECT

private slots:
    void showsEveryCharacter_data();
    void showsEveryCharacter();
};

void TestVisibleName::showsEveryCharacter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << "IMG_0012.jpg"
                           << "IMG_0012.jpg";
    QTest::newRow("other-scripts-as-they-are")
        << QString::fromUtf8("Été 日本 صورة.jpg") << QString::fromUtf8("Été 日本 صورة.jpg");
    // Control characters map to their pictures at U+2400 plus the code: newline 0x0A gives U+240A
    // and tab 0x09 gives U+2409.
    QTest::newRow("newline-and-tab") << "a_2\n\t.txt" << QString::fromUtf8("a_2␊␉.txt");
    // Delete is 0x7F and has its picture at U+2421, outside that sum.
    QTest::newRow("delete") << "a\x7f" << QString::fromUtf8("a␡");
    // "a_5" + right-to-left override + "txt." would show as "a_5.txt".
    QTest::newRow("right-to-left-override")
        << QString::fromUtf8("a_5\u202etxt.") << "a_5[U+202E]txt.";
    // Codes are padded to four digits, as in U+061C.
    QTest::newRow("isolates-and-marks")
        << QString::fromUtf8("\u2066x\u2069\u200f\u061c") << "[U+2066]x[U+2069][U+200F][U+061C]";
}

void TestVisibleName::showsEveryCharacter()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(visibleName(name), shown);
}

QTEST_APPLESS_MAIN(TestVisibleName)
#include "tst_visiblename.moc"
