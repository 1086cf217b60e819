// SPDX-License-Identifier: MIT
#include "learnrenaming.h"

#include "patternfilter.h"

#include <QLoggingCategory>
#include <QtTest>

#include <list>

namespace {

// The names of a folder that a shape catches, sorted, as the listing gives them.
class Folder
{
public:
    explicit Folder(const QStringList &names) : m_names(names) {}

    // Only the Example kind is matched through the filter; the other kinds decide by their own
    // matches(). The returned pointer leads into m_listed, so it is good only as long as this
    // Folder lives. A shape that catches nothing gives a pointer to an empty list, never null.
    const NameList *namesOf(const NameShape &shape)
    {
        QStringList caught;
        const PatternFilter filter(shape.example());
        for (const QString &name : m_names) {
            if (shape.kind() == NameShape::Kind::Example ? filter.matches(name)
                                                         : shape.matches(name))
                caught.append(name);
        }
        // Plain string order, in which "Berserk 10.mkv" comes before "Berserk 2.mkv". The rows
        // that list names in number order therefore show an order that the learning made, not this
        // listing.
        caught.sort();
        m_listed.push_back(NameList::fromStringList(caught));
        return &m_listed.back();
    }

private:
    QStringList m_names;
    // A std::list does not move its elements as it grows, so pointers handed out for earlier
    // shapes stay good while later shapes are asked for. A vector could move them.
    std::list<NameList> m_listed;
};

// The examples, from the typed pairs old, new, old, new...
QList<RenameExample> examplesOf(const QStringList &pairs)
{
    QList<RenameExample> examples;
    // Stops before a last old name that has no typed name beside it: three strings give one
    // example, and an empty list gives none.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        examples.append({TokenizedName(pairs.at(i)), pairs.at(i + 1)});
    return examples;
}

// The lambda keeps a reference to the folder and passes on pointers into it, so the folder has to
// outlive the result that is read afterwards. The tests declare it before the result for that
// reason.
LearnedRenaming learn(const QStringList &pairs, Folder &folder)
{
    return learnRenaming(examplesOf(pairs),
                         [&folder](const NameShape &shape) { return folder.namesOf(shape); });
}

// Old names stand at the even places of the pairs, and only those are files. With the pair
// "E01.mkv", "E25.mkv" and the others "E02.mkv", "E03.mkv", the folder holds E02, E03 and E01, but
// not E25. Repeated names are kept, so a row must not list an old name among the others again.
QStringList namesOfFolder(const QStringList &pairs, const QStringList &others)
{
    QStringList names = others;
    for (qsizetype i = 0; i < pairs.size(); i += 2)
        names.append(pairs.at(i));
    return names;
}

// Joins each old name with the new name at the same index, so one comparison checks which files
// were caught, their order and what each becomes. It needs newNames to be at least as long as
// oldNames(), which holds only where new names were made.
QStringList renamed(const LearnedRenaming &learned)
{
    QStringList pairs;
    for (qsizetype i = 0; i < learned.oldNames().size(); ++i)
        pairs.append(learned.oldNames().at(i).toString() + QStringLiteral(" > ") +
                     learned.newNames.at(i).toString());
    return pairs;
}

} // namespace

// Each slot is run once for every row of its _data partner. A run puts the old names of the
// examples and the other files into a Folder, learns from the examples with that Folder as the
// source of listings, and compares the result. The first slot expects a reading without problems,
// the second the index of the example that breaks the rule, the third the names given when the
// preferred readings clash or when a later one wins.
class TestLearnRenaming : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test. It silences the category "default", where plain
    // qDebug() output goes; named categories keep their own rules.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }
    void readsAsAPersonWould_data();
    void readsAsAPersonWould();
    void namesTheExampleThatDoesNotFit_data();
    void namesTheExampleThatDoesNotFit();
    void fallsBackOnTheFirstReadingThatGivesBack_data();
    void fallsBackOnTheFirstReadingThatGivesBack();
};

void TestLearnRenaming::readsAsAPersonWould_data()
{
    // examples: old, typed, [old, typed...]; renamed: "old > new" for every name caught.
    QTest::addColumn<QStringList>("examples");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QStringList>("renamed");
    // Values are streamed into a row in the order of these columns and with their types, while
    // QFETCH finds them by name. A new column therefore needs a value at the same place in every
    // row.
    QTest::addColumn<QString>("shape");

    // Numbers written another way.
    QTest::newRow("repad-to-typed-width")
        << QStringList{"Berserk 1.mkv", "Berserk 01.mkv"}
        << QStringList{"Berserk 2.mkv", "Berserk 10.mkv", "Other 3.mkv"}
        << QStringList{"Berserk 1.mkv > Berserk 01.mkv", "Berserk 10.mkv > Berserk 10.mkv",
                       "Berserk 2.mkv > Berserk 02.mkv"}
        << "Berserk *.mkv";
    // The typed 42 has no leading zeros, so none are written for the others: 0007 becomes 7, not
    // 07. The digit in "mp3" counts as a number as well, which gives the shape its second star.
    QTest::newRow("repad-drops-zeros")
        << QStringList{"Track 0042.mp3", "Track 42.mp3"}
        << QStringList{"Track 0007.mp3", "Track 0100.mp3"}
        << QStringList{"Track 0007.mp3 > Track 7.mp3", "Track 0042.mp3 > Track 42.mp3",
                       "Track 0100.mp3 > Track 100.mp3"}
        << "Track *.mp*";
    // Files are numbered by their place, not by their distance from the example: 4410, 4411 and
    // 4415 become 1, 2 and 3, and the gap before 4415 closes.
    QTest::newRow("count-from-typed-number")
        << QStringList{"DSC_4410.jpg", "Rome 1.jpg"} << QStringList{"DSC_4415.jpg", "DSC_4411.jpg"}
        << QStringList{"DSC_4410.jpg > Rome 1.jpg", "DSC_4411.jpg > Rome 2.jpg",
                       "DSC_4415.jpg > Rome 3.jpg"}
        << "DSC_*.jpg";
    // The folder lists these as 10, 100, 9, yet the count has to run 9, 10, 100. In listing order
    // the example would be third and could not be number 1.
    QTest::newRow("count-in-natural-order")
        << QStringList{"IMG_9.jpg", "Trip 1.jpg"} << QStringList{"IMG_100.jpg", "IMG_10.jpg"}
        << QStringList{"IMG_9.jpg > Trip 1.jpg", "IMG_10.jpg > Trip 2.jpg",
                       "IMG_100.jpg > Trip 3.jpg"}
        << "IMG_*.jpg";
    // The width of the typed number holds for the count, which starts at 25 with the example's
    // place. As the old numbers follow each other without a gap, adding 24 to each would give the
    // same names.
    QTest::newRow("count-with-typed-width")
        << QStringList{"E01.mkv", "E25.mkv"} << QStringList{"E02.mkv", "E03.mkv"}
        << QStringList{"E01.mkv > E25.mkv", "E02.mkv > E26.mkv", "E03.mkv > E27.mkv"} << "E*.mkv";
    // The example x_3 is third in order, so counting back from its typed 1 would start at -1. The
    // count starts at the first file instead, and the example itself ends up as "y 3.txt" rather
    // than the typed "y 1.txt", without a problem being reported.
    QTest::newRow("count-below-zero-starts-with-first-file")
        << QStringList{"x_3.txt", "y 1.txt"} << QStringList{"x_1.txt", "x_2.txt"}
        << QStringList{"x_1.txt > y 1.txt", "x_2.txt > y 2.txt", "x_3.txt > y 3.txt"} << "x_*.txt";
    // Six numbers of the old name give way to a single one of three digits, so the next file gets
    // 002 with its zeros.
    QTest::newRow("count-where-numbers-are-dropped")
        << QStringList{"Screenshot 2024-05-01 10-22-31.png", "Screenshot 001.png"}
        << QStringList{"Screenshot 2024-05-02 08-00-00.png"}
        << QStringList{"Screenshot 2024-05-01 10-22-31.png > Screenshot 001.png",
                       "Screenshot 2024-05-02 08-00-00.png > Screenshot 002.png"}
        << "Screenshot *-*-* *-*-*.png";
    // The typed 02 and 07 both stand in the old name exactly as typed, so the second file keeps
    // its own 02 and 08 and loses only the part in brackets.
    QTest::newRow("exact-copy-beats-counting")
        << QStringList{"S02E07 (1).mkv", "S02E07.mkv"} << QStringList{"S02E08 (1).mkv"}
        << QStringList{"S02E07 (1).mkv > S02E07.mkv", "S02E08 (1).mkv > S02E08.mkv"}
        << "S*E* (*).mkv";
    // The number is copied with its zeros, and the shape made from the example already finds a
    // second file, so nothing wider is tried.
    QTest::newRow("own-shape-already-catches-others")
        << QStringList{"IMG_0012.jpg", "Holiday 0012.jpg"} << QStringList{"IMG_0013.jpg", "a.txt"}
        << QStringList{"IMG_0012.jpg > Holiday 0012.jpg", "IMG_0013.jpg > Holiday 0013.jpg"}
        << "IMG_*.jpg";

    // Letter case.
    QTest::newRow("case-alone-any-words")
        << QStringList{"DSC_01.JPG", "dsc_01.jpg"} << QStringList{"MVI_02.MOV", "notes.txt"}
        << QStringList{"DSC_01.JPG > dsc_01.jpg", "MVI_02.MOV > mvi_02.mov"} << "*_*.*";
    // The shape asks for a space, so "a-b.ogg" is left out although its case could be changed too.
    // The extension was typed as it was and stays so.
    QTest::newRow("case-title") << QStringList{"MY SONG.ogg", "My Song.ogg"}
                                << QStringList{"OLD TOWN.ogg", "a-b.ogg"}
                                << QStringList{"MY SONG.ogg > My Song.ogg",
                                               "OLD TOWN.ogg > Old Town.ogg"}
                                << "* *.*";
    // One case for the whole name: names of any number of words with the extension.
    QTest::newRow("case-of-whole-names")
        << QStringList{"the dark side.mp3", "The Dark Side.mp3"}
        << QStringList{"wish you were here.mp3", "intro.MP3", "cover.jpg"}
        << QStringList{"intro.MP3 > Intro.MP3", "the dark side.mp3 > The Dark Side.mp3",
                       "wish you were here.mp3 > Wish You Were Here.mp3"}
        << "*.mp3";
    // No single case describes "The dark SIDE", so there is no rule to carry over to names of
    // other words. What remains is the example's own shape, which catches the example alone.
    QTest::newRow("cases-mixed-in-one-name")
        << QStringList{"the dark side.mp3", "The dark SIDE.mp3"}
        << QStringList{"wish you were here.mp3"}
        << QStringList{"the dark side.mp3 > The dark SIDE.mp3"} << "the dark side.mp*";
    // Unlike the row "case-alone-any-words", the own shape here finds a second file, DSC_02.JPG.
    // That settles the reading, and MVI_03.MOV is left alone.
    QTest::newRow("case-not-beyond-own-shape-that-catches-others")
        << QStringList{"DSC_01.JPG", "dsc_01.jpg"} << QStringList{"DSC_02.JPG", "MVI_03.MOV"}
        << QStringList{"DSC_01.JPG > dsc_01.jpg", "DSC_02.JPG > dsc_02.jpg"} << "DSC_*.JPG";

    // The extension alone.
    QTest::newRow("extension-in-any-case")
        << QStringList{"a.JPEG", "a.jpg"} << QStringList{"b.jpeg", "c.JPEG", "d.png"}
        << QStringList{"a.JPEG > a.jpg", "b.jpeg > b.jpg", "c.JPEG > c.jpg"} << "*.JPEG";
    // Only the last extension counts: "x.bak.old" holds ".bak" but does not end with it, so it is
    // not caught.
    QTest::newRow("extension-dropped")
        << QStringList{"notes.txt.bak", "notes.txt"} << QStringList{"todo.bak", "x.bak.old"}
        << QStringList{"notes.txt.bak > notes.txt", "todo.bak > todo"} << "*.bak";

    // Search and replace.
    QTest::newRow("replace-spaces")
        << QStringList{"Annual report 2024.pdf", "Annual_report_2024.pdf"}
        << QStringList{"Budget plan.pdf", "x.pdf"}
        << QStringList{"Annual report 2024.pdf > Annual_report_2024.pdf",
                       "Budget plan.pdf > Budget_plan.pdf"}
        << "* *";
    // "golden.txt" holds the letters of "old" and would fit the shown text "*old*", but it must
    // not be caught, and "golden-old.txt" must change only at its end. The shape matches more
    // strictly than the text shown for it.
    QTest::newRow("replace-whole-words-only")
        << QStringList{"draft-v2-old.txt", "draft-v2-new.txt"}
        << QStringList{"golden-old.txt", "golden.txt"}
        << QStringList{"draft-v2-old.txt > draft-v2-new.txt", "golden-old.txt > golden-new.txt"}
        << "*old*";
    // Every occurrence is replaced, so a name with two of them loses both: "c%20d%20e.txt" becomes
    // "c d e.txt". Letters may touch the replaced text here, unlike in the row above.
    QTest::newRow("replace-inside-a-word")
        << QStringList{"a%20b.txt", "a b.txt"} << QStringList{"c%20d%20e.txt", "f.txt"}
        << QStringList{"a%20b.txt > a b.txt", "c%20d%20e.txt > c d e.txt"} << "*%20*";

    // Moved and kept parts.
    QTest::newRow("swap-around-separator")
        << QStringList{"Yellow - Coldplay.mp3", "Coldplay - Yellow.mp3"}
        << QStringList{"Wonderwall - Oasis.mp3", "notes.txt"}
        << QStringList{"Wonderwall - Oasis.mp3 > Oasis - Wonderwall.mp3",
                       "Yellow - Coldplay.mp3 > Coldplay - Yellow.mp3"}
        << "* - *.mp3";
    // Read as a replacement of "07 - " by nothing, this would find no other file. Read as two
    // parts with the first dropped, it also fits "08 - Outro.flac".
    QTest::newRow("dropped-track-number-not-a-replacement")
        << QStringList{"07 - Intro.flac", "Intro.flac"} << QStringList{"08 - Outro.flac", "a.flac"}
        << QStringList{"07 - Intro.flac > Intro.flac", "08 - Outro.flac > Outro.flac"}
        << "* - *.flac";
    // A part may end where punctuation begins, though the name's words hold it.
    QTest::newRow("parts-around-punctuation")
        << QStringList{"Smith, John.vcf", "John Smith.vcf"}
        << QStringList{"Doe, Jane.vcf", "Rossi, Mario.vcf", "Smith,John.vcf"}
        << QStringList{"Doe, Jane.vcf > Jane Doe.vcf", "Rossi, Mario.vcf > Mario Rossi.vcf",
                       "Smith, John.vcf > John Smith.vcf"}
        << "*, *.vcf";
    // The shape needs two dots, so "x.txt" stays out. The year moves to the front as a part, with
    // its digits unchanged.
    QTest::newRow("number-moved") << QStringList{"report.2019.txt", "2019.report.txt"}
                                  << QStringList{"summary.2020.txt", "x.txt"}
                                  << QStringList{"report.2019.txt > 2019.report.txt",
                                                 "summary.2020.txt > 2020.summary.txt"}
                                  << "*.*.txt";
    // Number and title are both free in this shape, so files with other titles are padded as well:
    // 2 becomes 02, and 10 already has the typed width. "cover.jpg" lacks the separator.
    QTest::newRow("track-numbers-padded-whatever-the-title")
        << QStringList{"1 - Yellow.mp3", "01 - Yellow.mp3"}
        << QStringList{"2 - Fix You.mp3", "10 - Clocks.mp3", "cover.jpg"}
        << QStringList{"1 - Yellow.mp3 > 01 - Yellow.mp3", "10 - Clocks.mp3 > 10 - Clocks.mp3",
                       "2 - Fix You.mp3 > 02 - Fix You.mp3"}
        << "* - *.mp3";
    // With no separator there is nothing to hold a wider shape together: a lone star would also
    // catch "notes". The example stays the only file.
    QTest::newRow("no-parts-without-fixed-text")
        << QStringList{"README", "README.md"} << QStringList{"notes"}
        << QStringList{"README > README.md"} << "README";

    // Two examples.
    const QStringList rome{"IMG_0013.jpg", "IMG_0015.jpg", "IMG_0020.jpg"};
    // One example leaves counting and shifting by 100 both open, and counting wins: 0015 is third
    // in order and becomes 114, not 115.
    QTest::newRow("one-example-counts")
        << QStringList{"IMG_0012.jpg", "Rome 112.jpg"} << rome
        << QStringList{"IMG_0012.jpg > Rome 112.jpg", "IMG_0013.jpg > Rome 113.jpg",
                       "IMG_0015.jpg > Rome 114.jpg", "IMG_0020.jpg > Rome 115.jpg"}
        << "IMG_*.jpg";
    // The second pair rules counting out, since 0015 would be 114 by place. Adding 100 gives back
    // both examples, so 0020 becomes 120.
    QTest::newRow("second-example-shifts")
        << QStringList{"IMG_0012.jpg", "Rome 112.jpg", "IMG_0015.jpg", "Rome 115.jpg"}
        << QStringList{"IMG_0013.jpg", "IMG_0020.jpg"}
        << QStringList{"IMG_0012.jpg > Rome 112.jpg", "IMG_0013.jpg > Rome 113.jpg",
                       "IMG_0015.jpg > Rome 115.jpg", "IMG_0020.jpg > Rome 120.jpg"}
        << "IMG_*.jpg";
    // 0012 and 0013 are neighbours, so both counting and adding 100 give the examples back. The
    // second pair decides nothing, and the result is the same as with one example.
    QTest::newRow("second-example-agrees-with-counting")
        << QStringList{"IMG_0012.jpg", "Rome 112.jpg", "IMG_0013.jpg", "Rome 113.jpg"}
        << QStringList{"IMG_0015.jpg", "IMG_0020.jpg"}
        << QStringList{"IMG_0012.jpg > Rome 112.jpg", "IMG_0013.jpg > Rome 113.jpg",
                       "IMG_0015.jpg > Rome 114.jpg", "IMG_0020.jpg > Rome 115.jpg"}
        << "IMG_*.jpg";

    // A second example of another word: the shape the two share, with what it does to both.
    const QStringList twoCameras{"IMG_2.jpg", "DSC_4.jpg", "IMG-5.jpg", "DSC_6.png", "notes.txt"};
    // The first example alone would give a shape with "IMG" in it. The two agree on "_" and
    // ".jpg", so "IMG-5.jpg" and "DSC_6.png" fall outside.
    QTest::newRow("another-word-widens-the-shape")
        << QStringList{"IMG_1.jpg", "Rome 1.jpg", "DSC_3.jpg", "Rome 3.jpg"} << twoCameras
        << QStringList{"DSC_3.jpg > Rome 3.jpg", "DSC_4.jpg > Rome 4.jpg", "IMG_1.jpg > Rome 1.jpg",
                       "IMG_2.jpg > Rome 2.jpg"}
        << "*_*.jpg";
    // The order goes by the word first and the number after it: the DSC files take 1 to 3, and
    // IMG_0007 comes fourth although 7 is less than 4410. The typed 4 confirms that count.
    QTest::newRow("another-word-counts-on")
        << QStringList{"DSC_4410.jpg", "Rome 1.jpg", "IMG_0007.jpg", "Rome 4.jpg"}
        << QStringList{"DSC_4415.jpg", "DSC_4411.jpg", "IMG-0008.jpg"}
        << QStringList{"DSC_4410.jpg > Rome 1.jpg", "DSC_4411.jpg > Rome 2.jpg",
                       "DSC_4415.jpg > Rome 3.jpg", "IMG_0007.jpg > Rome 4.jpg"}
        << "*_*.jpg";
    // By place, DSC_0015 would come before IMG_0012 and need a smaller number. Adding 100 fits
    // both examples, so DSC_0020 becomes 120.
    QTest::newRow("another-word-shifts")
        << QStringList{"IMG_0012.jpg", "Rome 112.jpg", "DSC_0015.jpg", "Rome 115.jpg"}
        << QStringList{"IMG_0013.jpg", "DSC_0020.jpg"}
        << QStringList{"DSC_0015.jpg > Rome 115.jpg", "DSC_0020.jpg > Rome 120.jpg",
                       "IMG_0012.jpg > Rome 112.jpg", "IMG_0013.jpg > Rome 113.jpg"}
        << "*_*.jpg";
    // Each example carries its own word into the typed name, so the word is copied and not fixed:
    // MVI_0030 keeps "MVI". The .mov file does not fit the shared extension.
    QTest::newRow("another-word-keeps-the-words")
        << QStringList{"IMG_0012.jpg", "Holiday IMG 0012.jpg", "DSC_0020.jpg",
                       "Holiday DSC 0020.jpg"}
        << QStringList{"MVI_0030.jpg", "MVI_0031.mov"}
        << QStringList{"DSC_0020.jpg > Holiday DSC 0020.jpg", "IMG_0012.jpg > Holiday IMG 0012.jpg",
                       "MVI_0030.jpg > Holiday MVI 0030.jpg"}
        << "*_*.jpg";
}

void TestLearnRenaming::readsAsAPersonWould()
{
    QFETCH(QStringList, examples);
    QFETCH(QStringList, others);
    QFETCH(QStringList, renamed);
    QFETCH(QString, shape);
    Folder folder(namesOfFolder(examples, others));

    const LearnedRenaming learned = learn(examples, folder);

    // QCOMPARE leaves the test when it fails, so the new names are only read after a learning
    // without problems.
    QCOMPARE(learned.problem, LearnedRenaming::Problem::None);
    // The fetched column hides the function of the same name; the leading colons reach the
    // function.
    QCOMPARE(::renamed(learned), renamed);
    QCOMPARE(learned.reading.shape.shown(), shape);
}

void TestLearnRenaming::namesTheExampleThatDoesNotFit_data()
{
    QTest::addColumn<QStringList>("examples");
    QTest::addColumn<QStringList>("others");
    // The index of the example, counted from 0, that the earlier ones leave no common reading for:
    // 2 means the third pair.
    QTest::addColumn<int>("misfit");

    QTest::newRow("third-example-another-rule")
        << QStringList{"IMG_0012.jpg", "Rome 112.jpg", "IMG_0013.jpg",
                       "Rome 113.jpg", "IMG_0015.jpg", "Paris 5.jpg"}
        << QStringList{"IMG_0020.jpg"} << 2;
    // Names that do not line up share no shape to widen to.
    QTest::newRow("another-separator")
        << QStringList{"IMG_1.jpg", "Rome 1.jpg", "Scan 3.jpg", "Rome 3.jpg"}
        << QStringList{"IMG_2.jpg", "Scan 4.jpg"} << 1;
    // A word stands where the first example has its number, so the two names do not line up even
    // though their separators agree.
    QTest::newRow("a-word-for-a-number")
        << QStringList{"IMG_1.jpg", "Rome 1.jpg", "DSC_a.jpg", "Rome a.jpg"}
        << QStringList{"IMG_2.jpg"} << 1;
    // The extra "_FX" gives the second name more parts than the first, so there is no place by
    // place match to widen from.
    QTest::newRow("more-words") << QStringList{"IMG_1.jpg", "Rome 1.jpg", "IMG_FX_3.jpg",
                                               "Rome 3.jpg"}
                                << QStringList{"IMG_2.jpg"} << 1;
    // Only the extension is shared: such a shape would catch nearly any name.
    QTest::newRow("nothing-shared-before-the-extension")
        << QStringList{"a1.jpg", "Rome 1.jpg", "b3.jpg", "Rome 3.jpg"} << QStringList{"a2.jpg"}
        << 1;
}

void TestLearnRenaming::namesTheExampleThatDoesNotFit()
{
    QFETCH(QStringList, examples);
    QFETCH(QStringList, others);
    QFETCH(int, misfit);
    Folder folder(namesOfFolder(examples, others));

    const LearnedRenaming learned = learn(examples, folder);

    QCOMPARE(learned.problem, LearnedRenaming::Problem::ExampleDoesNotFit);
    QCOMPARE(learned.example, misfit);
}

void TestLearnRenaming::fallsBackOnTheFirstReadingThatGivesBack_data()
{
    QTest::addColumn<QStringList>("examples");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QStringList>("renamed");
    QTest::addColumn<LearnedRenaming::Problem>("problem");

    // Every file would get the typed name: shown as it is, for the preview to mark.
    QTest::newRow("one-name-for-all")
        << QStringList{"IMG_0012.jpg", "Holiday.jpg"} << QStringList{"IMG_0013.jpg", "a.txt"}
        << QStringList{"IMG_0012.jpg > Holiday.jpg", "IMG_0013.jpg > Holiday.jpg"}
        << LearnedRenaming::Problem::DuplicateNames;
    // The typed name as it stands gives it back too, but a later reading counts.
    QTest::newRow("a-later-reading-taken")
        << QStringList{"IMG_0012.jpg", "Holiday 7.jpg"} << QStringList{"IMG_0013.jpg"}
        << QStringList{"IMG_0012.jpg > Holiday 7.jpg", "IMG_0013.jpg > Holiday 8.jpg"}
        << LearnedRenaming::Problem::None;
}

// When no reading gives every file a name of its own, the first that gives back the examples is
// taken, with the new names it gives, for the preview to show and mark.
void TestLearnRenaming::fallsBackOnTheFirstReadingThatGivesBack()
{
    QFETCH(QStringList, examples);
    QFETCH(QStringList, others);
    QFETCH(QStringList, renamed);
    QFETCH(LearnedRenaming::Problem, problem);
    Folder folder(namesOfFolder(examples, others));

    const LearnedRenaming learned = learn(examples, folder);

    // Compared before the problem, because new names are expected here even when the problem is
    // DuplicateNames.
    QCOMPARE(::renamed(learned), renamed);
    QCOMPARE(learned.problem, problem);
}

// Runs the tests with a core application only, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLearnRenaming)
#include "tst_learnrenaming.moc"
