// SPDX-License-Identifier: MIT
#include "newnames.h"

#include "proceduretrace.h"

#include <QtTest>

// Checks how new names for a list of files follow from one example and its typed name, and how
// equal names among them are found. Each row of the first test runs buildNewNames() under a
// DebugCapture, so it fixes the names and also the trace lines with their order. The expected
// trace starts with the lines of the learned procedure and goes on with one tail line for each
// file whose tail step was reached. That makes the trace show where a failing list stopped. The
// second test gives hasDuplicates() lists of its own, without any procedure.
class TestNewNames : public QObject
{
    Q_OBJECT

private slots:
    void buildNewNames_data();
    void buildNewNames();
    void hasDuplicates_data();
    void hasDuplicates();
};

void TestNewNames::buildNewNames_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<QStringList>("newNames");
    QTest::addColumn<bool>("duplicates");
    QTest::addColumn<QStringList>("trace");

    // "IMG_0012.jpg" splits into the tokens IMG, _, 0012, . and jpg, numbered from 0. The steps
    // write "Holiday" and a space, and "**2" then copies everything from token 2 on, so
    // IMG_0014.jpg becomes "Holiday 0014.jpg".
    const QStringList holiday = procedureTrace({"Holiday", " ", "**2"});
    // An empty list still counts as success: the result holds a list without names, and the
    // procedure is traced all the same.
    QTest::newRow("no-files-still-traces-procedure")
        << "IMG_0012.jpg" << QStringList{} << "Holiday 0012.jpg" << true << QStringList{} << false
        << holiday;
    // The new names follow the order of the files as given; nothing is sorted.
    QTest::newRow("names-in-file-order")
        << "IMG_0012.jpg" << QStringList{"IMG_0014.jpg", "IMG_0012.jpg", "IMG_0013.jpg"}
        << "Holiday 0012.jpg" << true
        << QStringList{"Holiday 0014.jpg", "Holiday 0012.jpg", "Holiday 0013.jpg"} << false
        << holiday + QStringList{tailLine(2), tailLine(2), tailLine(2)};
    QTest::newRow("example-not-among-files")
        << "IMG_0012.jpg" << QStringList{"IMG_0013.jpg"} << "Holiday 0012.jpg" << true
        << QStringList{"Holiday 0013.jpg"} << false << holiday + QStringList{tailLine(2)};
    // The tail runs to the end of each file's own tokens, so the longer name keeps its ".bak".
    QTest::newRow("file-with-extra-tokens")
        << "IMG_0012.jpg" << QStringList{"IMG_0012.jpg", "IMG_0013.jpg.bak"} << "Holiday 0012.jpg"
        << true << QStringList{"Holiday 0012.jpg", "Holiday 0013.jpg.bak"} << false
        << holiday + QStringList{tailLine(2), tailLine(2)};

    // The first file that the procedure does not fit ends the list; later files leave no line.
    QTest::newRow("tail-fails-on-middle-file")
        << "IMG_0012.jpg" << QStringList{"IMG_0013.jpg", "X", "IMG_0014.jpg"}
        << "Holiday 0012.jpg" << false << QStringList{} << false
        << holiday + QStringList{tailLine(2), tailLine(2)};
    // "Scan7" has two tokens, so the step "*2" finds nothing and the tail is never reached. Only
    // the first file leaves a tail line, whereas "X" in the row above fails in the tail step
    // itself, after its line is written.
    QTest::newRow("token-step-fails-without-line")
        << "Scan 7 of 12.pdf" << QStringList{"Scan 8 of 12.pdf", "Scan7", "Scan 9 of 12.pdf"}
        << "Page 7.pdf" << false << QStringList{} << false
        << procedureTrace({"Page", "*1", "*2", "**7"}) + QStringList{tailLine(7)};
    // The typed name ends in another token than the example, so no tail is shared. Tokens 2 and 3
    // are copied one by one, "png" is written out, and the tail starts at 5, the example's token
    // count, where the example has nothing left.
    const QStringList png = procedureTrace({"Holiday", " ", "*2", "*3", "png", "**5"});
    QTest::newRow("last-token-changed")
        << "IMG_0012.jpg" << QStringList{"IMG_0012.jpg", "IMG_0013.jpg"} << "Holiday 0012.png"
        << true << QStringList{"Holiday 0012.png", "Holiday 0013.png"} << false
        << png + QStringList{tailLine(5), tailLine(5)};
    // Here too the tail starts at the token count, so nothing follows the three copied tokens and
    // the extension is gone.
    QTest::newRow("last-token-dropped")
        << "IMG_0012.jpg" << QStringList{"IMG_0012.jpg", "IMG_0013.jpg"} << "IMG_0012"
        << true << QStringList{"IMG_0012", "IMG_0013"} << false
        << procedureTrace({"*0", "*1", "*2", "**5"}) + QStringList{tailLine(5), tailLine(5)};
    QTest::newRow("new-name-for-one-file")
        << "IMG_0012.jpg" << QStringList{"IMG_0012.jpg"} << "cover.png" << true
        << QStringList{"cover.png"} << false
        << procedureTrace({"cover", "*3", "png", "**5"}) + QStringList{tailLine(5)};
    // "IMG_0013" has only three tokens, so "*3" fails before the tail; the one tail line belongs
    // to the first file.
    QTest::newRow("tail-at-token-count-fails-on-shorter-file")
        << "IMG_0012.jpg" << QStringList{"IMG_0012.jpg", "IMG_0013"} << "Holiday 0012.png"
        << false << QStringList{} << false << png + QStringList{tailLine(5)};
    // The file has seven tokens, so the tail from 5 still finds ".bak" and puts it behind the new
    // extension.
    QTest::newRow("last-token-changed-fits-longer-file")
        << "IMG_0012.jpg" << QStringList{"IMG_0013.jpg.bak"} << "Holiday 0012.png" << true
        << QStringList{"Holiday 0013.png.bak"} << false << png + QStringList{tailLine(5)};

    // Only ".jpg" is taken from the file, as the tail from token 3, so the number is lost and
    // files with the same extension get the same name.
    const QStringList holidayOnly = procedureTrace({"Holiday", "**3"});
    QTest::newRow("three-files-one-new-name")
        << "IMG_0012.jpg" << QStringList{"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"}
        << "Holiday.jpg" << true << QStringList{"Holiday.jpg", "Holiday.jpg", "Holiday.jpg"}
        << true << holidayOnly + QStringList{tailLine(3), tailLine(3), tailLine(3)};
    // The names differ only in the case of the copied extension, and the comparison is exact, so
    // they are not duplicates.
    QTest::newRow("new-names-differ-in-case")
        << "IMG_0012.jpg" << QStringList{"IMG_0012.jpg", "IMG_0013.JPG"} << "Holiday.jpg" << true
        << QStringList{"Holiday.jpg", "Holiday.JPG"} << false
        << holidayOnly + QStringList{tailLine(3), tailLine(3)};
}

void TestNewNames::buildNewNames()
{
    QFETCH(QString, example);
    QFETCH(QStringList, files);
    QFETCH(QString, typedName);
    QFETCH(bool, applies);
    QFETCH(QStringList, newNames);
    QFETCH(bool, duplicates);
    QFETCH(QStringList, trace);

    // Has to exist before the call, or the lines of the procedure would be missed.
    DebugCapture capture;

    // The leading colons are needed because the test method of the same name hides the free
    // function.
    const std::optional<NameList> result =
        ::buildNewNames(TokenizedName(example), NameList::fromStringList(files), typedName);
    // Comes before any use of the result, which must not be read when the procedure did not fit.
    QCOMPARE(result.has_value(), applies);
    if (applies) {
        QCOMPARE(result->toStringList(), newNames);
        QCOMPARE(::hasDuplicates(*result), duplicates);
    }
    // Checked for failing rows as well, and after hasDuplicates() has run, so that function must
    // not add debug messages of its own.
    QCOMPARE(capture.messages(), trace);
}

void TestNewNames::hasDuplicates_data()
{
    QTest::addColumn<QStringList>("newNames");
    QTest::addColumn<bool>("duplicates");

    QTest::newRow("no-names") << QStringList{} << false;
    QTest::newRow("one-name") << QStringList{"a.jpg"} << false;
    QTest::newRow("all-different") << QStringList{"a.jpg", "b.jpg", "c.jpg"} << false;
    QTest::newRow("two-equal") << QStringList{"a.jpg", "a.jpg"} << true;
    QTest::newRow("two-equal-apart") << QStringList{"a.jpg", "b.jpg", "c.jpg", "a.jpg"} << true;
    QTest::newRow("three-equal") << QStringList{"a.jpg", "a.jpg", "a.jpg"} << true;
    QTest::newRow("differ-in-case") << QStringList{"a.JPG", "a.jpg"} << false;
    // Both look the same on screen, but one holds a single letter with its accent and the other a
    // letter followed by a combining accent. No normalization takes place, so they are different
    // names.
    QTest::newRow("precomposed-and-combining-accent")
        << QStringList{QString::fromUtf8("caf\u00e9.txt"), QString::fromUtf8("cafe\u0301.txt")}
        << false;
    QTest::newRow("trailing-space-counts") << QStringList{"a.jpg", "a.jpg "} << false;
    // Swapping two current names is not a clash among the new names.
    QTest::newRow("swapped-current-names") << QStringList{"b.jpg", "a.jpg"} << false;
}

void TestNewNames::hasDuplicates()
{
    QFETCH(QStringList, newNames);
    QFETCH(bool, duplicates);
    QCOMPARE(::hasDuplicates(NameList::fromStringList(newNames)), duplicates);
}

QTEST_GUILESS_MAIN(TestNewNames)
#include "tst_newnames.moc"
