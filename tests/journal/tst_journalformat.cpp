// SPDX-License-Identifier: MIT
#include "journalformat.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

namespace {

using Move = RenameOrder::Move;

// The head of a batch in `directory`.
JournalHead headOf(const QByteArray &directory)
{
    // Device, inode and folder are all that is set here; the other fields keep the values a new
    // JournalHead starts with.
    JournalHead head;
    head.device = 65024;
    head.inode = 1234567;
    head.directory = directory;
    return head;
}

// A journal of four steps: a chain, a swap through a temporary name, and names beyond ASCII.
QByteArray sampleJournal()
{
    JournalHead head;
    head.device = 65024;
    head.inode = 1234567;
    head.volume = QByteArrayLiteral("exfat 1A2B-3C4D");
    head.identitiesKept = false;
    head.temporaryPrefix = QByteArrayLiteral(".moltavo-00ff-");
    // The newline is part of the folder's name. A reader that took the folder up to the end of its
    // line would lose "vacanze" and the place of all that follows.
    head.directory = QByteArrayLiteral("/home/anna/Foto\nvacanze");
    head.started = 1700000000000000099;
    // The head states the number of steps before they are written, so the 4 must match the four
    // appended below.
    QByteArray bytes = journalHead(head, 4);
    appendJournalStep(bytes, Move::Direct, u"b_2.jpg", u"Città 2.jpg", 11);
    // The swap needs three steps: 05-07.jpg steps aside, 07-05.jpg takes the name set free, and
    // the first file then leaves its temporary name. Inode 12 stands in two steps because the same
    // file moves twice.
    appendJournalStep(bytes, Move::ToTemporary, u"05-07.jpg", u".moltavo-00ff-1", 12);
    appendJournalStep(bytes, Move::Direct, u"07-05.jpg", u"05-07.jpg", 13);
    appendJournalStep(bytes, Move::FromTemporary, u".moltavo-00ff-1", u"07-05.jpg", 12);
    // The checksum comes last, as it sums all the bytes before it; a step appended after it would
    // not be covered.
    appendJournalChecksum(bytes);
    return bytes;
}

// A batch as the third version of the format wrote it: each record with its file's birth time.
QByteArray thirdVersionJournal()
{
    // Folder and prefix follow their length in bytes: ".moltavo-00ff-" has 14 and "/tmp/jt/" has
    // 8. An empty volume is a length of 0 and an empty line. Changing a value here means changing
    // its length too.
    QByteArray bytes = "moltavo-journal 3\nkind batch\ndevice 65024\ninode 1234567\nborn 5\n"
                       "volume 0\n\nidentities kept\ntemporary 14\n.moltavo-00ff-\n"
                       "directory 8\n/tmp/jt/\nsteps 2\n";
    // Each field ends in a zero byte, which no file name can hold. The letter of the move is
    // joined to the old name: "T05-07.jpg" is a step to a temporary name, "F" one out of it. Four
    // fields make a record, so these eight are the two steps promised above.
    for (const char *field : {"T05-07.jpg", ".moltavo-00ff-1", "98765", "1700000000000000011",
                              "F.moltavo-00ff-1", "05-07.jpg", "98765", "1700000000000000011"})
        bytes.append(field).append('\0');
    appendJournalChecksum(bytes);
    return bytes;
}

// A batch as the second version of the format wrote it: an inode for every record, no birth.
QByteArray secondVersionJournal()
{
    QByteArray bytes = "moltavo-journal 2\nkind batch\ndevice 65024\ninode 1234567\nborn 5\n"
                       "volume 0\n\nidentities kept\ntemporary 14\n.moltavo-00ff-\n"
                       "directory 8\n/tmp/jt/\nsteps 2\n";
    // Three fields a record here: old name with its letter, new name, inode.
    for (const char *field :
         {"T05-07.jpg", ".moltavo-00ff-1", "98765", "F.moltavo-00ff-1", "05-07.jpg", "98765"})
        bytes.append(field).append('\0');
    appendJournalChecksum(bytes);
    return bytes;
}

// The same batch as the first version of the format wrote it: an inode for F records only.
QByteArray firstVersionJournal()
{
    // This head has no birth, volume, identities or temporary prefix, so the reader has to supply
    // values for them.
    QByteArray bytes = "moltavo-journal 1\nkind undo\ndevice 65024\ninode 1234567\n"
                       "directory 8\n/tmp/jt/\nsteps 2\n";
    // The records differ in length: the T record ends after its new name, the F record has an
    // inode as well. A reader must look at the letter to know how many fields to take.
    for (const char *field :
         {"T05-07.jpg", ".moltavo-00ff-1", "F.moltavo-00ff-1", "05-07.jpg", "98765"})
        bytes.append(field).append('\0');
    appendJournalChecksum(bytes);
    return bytes;
}

// The checksum as the README words it, written out apart from the program's own: FNV-1a, 64
// bits, over 64-bit little-endian words and then the bytes left. A journal left by a crash is
// read by the next version, which must sum it the same way.
quint64 documentedChecksum(const QByteArray &bytes)
{
    // This is the start value of 64-bit FNV-1a, and the factor below is its prime. The products
    // run over 64 bits and wrap, which unsigned arithmetic defines.
    quint64 hash = 0xcbf29ce484222325ULL;
    // The division drops the rest: 20 bytes give 2 words, and the second loop takes the 4 bytes
    // from 16 on.
    const qsizetype words = bytes.size() / 8;
    for (qsizetype word = 0; word < words; ++word) {
        // Reading the word as little-endian gives the same sum on every machine, and the address
        // need not be aligned.
        hash ^= qFromLittleEndian<quint64>(bytes.constData() + 8 * word);
        hash *= 0x100000001b3ULL;
    }
    for (qsizetype i = 8 * words; i < bytes.size(); ++i) {
        // Where char is signed, a byte such as 0xC3 would widen to a negative number and change
        // the upper 56 bits as well; quint8 keeps it to the lowest eight.
        hash ^= quint8(bytes.at(i));
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

QString stepText(const JournalRecord &record, const JournalRecord::Step &step)
{
    // The move shows as its number: 0 direct, 1 to a temporary name, 2 out of it. Both names go in
    // with one call, so a percent sign in the first is not taken for the place of the second.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(int(step.move))
        .arg(QString::fromUtf8(record.name(step.from)), QString::fromUtf8(record.name(step.to)))
        .arg(step.inode)
        .arg(step.born);
}

} // namespace

// JournalState is a column type in the tables below, so Qt's meta-type system has to know it
// before the first use.
Q_DECLARE_METATYPE(JournalState)

class TestJournalFormat : public QObject
{
    Q_OBJECT

private slots:
    void readsBackWhatWasWritten();
    // Qt Test pairs the slots by name: the one ending in _data fills the table, then the other
    // runs once for each row.
    void namesRoundTripByteForByte_data();
    void namesRoundTripByteForByte();
    void firstVersionIsStillRead();
    void secondVersionIsStillRead();
    void thirdVersionIsStillRead();
    void notesSayWhatTheBatchMayHaveLeft();
    void marksGiveTheState_data();
    void marksGiveTheState();
    void checksumIsTheDocumentedOneAtEveryLength_data();
    void checksumIsTheDocumentedOneAtEveryLength();
    void stepCountBeyondTheFileIsDamaged_data();
    void stepCountBeyondTheFileIsDamaged();
    void everyCutShortJournalIsDamaged();
    void everyAlteredByteIsNoticed();
    void foreignFilesAreToldApart_data();
    void foreignFilesAreToldApart();
};

void TestJournalFormat::readsBackWhatWasWritten()
{
    // The mark is appended after the checksum and is not part of it, so a batch can be marked
    // finished without summing the journal again.
    const JournalRecord record = readJournal(sampleJournal() + journalCompleteMark);
    QCOMPARE(record.state, JournalState::Complete);
    QCOMPARE(record.kind, JournalKind::Batch);
    QCOMPARE(record.device, 65024u);
    QCOMPARE(record.inode, 1234567u);
    QCOMPARE(record.directory, QByteArrayLiteral("/home/anna/Foto\nvacanze"));
    QCOMPARE(record.volume, QByteArrayLiteral("exfat 1A2B-3C4D"));
    QCOMPARE(record.identitiesKept, false);
    QCOMPARE(record.temporaryPrefix, QByteArrayLiteral(".moltavo-00ff-"));
    QStringList steps;
    for (const JournalRecord::Step &step : record.steps)
        steps << stepText(record, step);
    QCOMPARE(record.started, 1700000000000000099u);
    // Each file was born no later than the batch began.
    QCOMPARE(steps, QStringList({"0 b_2.jpg Città 2.jpg 11 1700000000000000099",
                                 "1 05-07.jpg .moltavo-00ff-1 12 1700000000000000099",
                                 "0 07-05.jpg 05-07.jpg 13 1700000000000000099",
                                 "2 .moltavo-00ff-1 07-05.jpg 12 1700000000000000099"}));
}

void TestJournalFormat::firstVersionIsStillRead()
{
    // No mark follows, so the batch reads as unfinished.
    const JournalRecord record = readJournal(firstVersionJournal());
    QCOMPARE(record.state, JournalState::Unfinished);
    QCOMPARE(record.kind, JournalKind::Undo);
    QCOMPARE(record.directory, QByteArrayLiteral("/tmp/jt/"));
    // With nothing in the file to say so, identities count as kept for this version.
    QCOMPARE(record.identitiesKept, true);
    QVERIFY(record.temporaryPrefix.isEmpty());
    QStringList steps;
    for (const JournalRecord::Step &step : record.steps)
        steps << stepText(record, step);
    // Zero stands for what the version did not record: the inode of the T step, and both births.
    QCOMPARE(steps, QStringList({"1 05-07.jpg .moltavo-00ff-1 0 0",
                                 "2 .moltavo-00ff-1 05-07.jpg 98765 0"}));
}

void TestJournalFormat::secondVersionIsStillRead()
{
    const JournalRecord record = readJournal(secondVersionJournal() + journalCompleteMark);
    QCOMPARE(record.state, JournalState::Complete);
    QCOMPARE(record.born, 5u);
    QCOMPARE(record.temporaryPrefix, QByteArrayLiteral(".moltavo-00ff-"));
    QStringList steps;
    for (const JournalRecord::Step &step : record.steps)
        steps << stepText(record, step);
    // The births are 0 although the head says "born 5": that value belongs to the head alone and
    // is not passed on to the steps.
    QCOMPARE(steps, QStringList({"1 05-07.jpg .moltavo-00ff-1 98765 0",
                                 "2 .moltavo-00ff-1 05-07.jpg 98765 0"}));
}

void TestJournalFormat::thirdVersionIsStillRead()
{
    const JournalRecord record = readJournal(thirdVersionJournal() + journalCompleteMark);
    QCOMPARE(record.state, JournalState::Complete);
    QStringList steps;
    for (const JournalRecord::Step &step : record.steps)
        steps << stepText(record, step);
    // Here the births come from the records themselves, not from the start of the batch as in the
    // current format.
    QCOMPARE(steps, QStringList({"1 05-07.jpg .moltavo-00ff-1 98765 1700000000000000011",
                                 "2 .moltavo-00ff-1 05-07.jpg 98765 1700000000000000011"}));
}

void TestJournalFormat::notesSayWhatTheBatchMayHaveLeft()
{
    // The notes follow the checksum one to a line, and are read in order: "back 3" takes back the
    // "begun 3" before it, while "begun 1" stands.
    const JournalRecord record =
        readJournal(sampleJournal() + "means link-unlink\nmeans reservation\nbegun 3\n"
                                      "prefix .moltavo-1234-\nback 3\nbegun 1\n");
    QCOMPARE(record.state, JournalState::Unfinished);
    QVERIFY(record.mayLink);
    QVERIFY(record.mayReserve);
    // The fallback is the opposite of what is expected, so a step missing from the map fails the
    // check. Step 3 must be there, as false.
    QCOMPARE(record.begun.value(3, true), false);
    QCOMPARE(record.begun.value(1, false), true);
    // The prefix from the head is not in this list, which holds those that notes added.
    QCOMPARE(record.laterPrefixes, QList<QByteArray>({".moltavo-1234-"}));
    const JournalRecord none = readJournal(sampleJournal());
    QVERIFY(!none.mayLink && !none.mayReserve && none.begun.isEmpty());
}

void TestJournalFormat::namesRoundTripByteForByte_data()
{
    // The rows stand where the encoded length changes: in UTF-8, U+007F takes one byte, U+0080 and
    // U+07FF two, U+0800 three. The emoji is two UTF-16 units and four bytes, so a writer that
    // took each unit alone would break it.
    QTest::addColumn<QString>("name");
    QTest::newRow("last-ascii") << QStringLiteral("a\u007F.jpg");
    QTest::newRow("first-beyond-ascii") << QStringLiteral("a\u0080.jpg");
    QTest::newRow("first-beyond-ascii-alone") << QStringLiteral("\u0080");
    QTest::newRow("last-of-latin-1") << QStringLiteral("\u00FF.jpg");
    QTest::newRow("first-beyond-latin-1") << QStringLiteral("\u0100.jpg");
    QTest::newRow("last-of-two-bytes") << QStringLiteral("x\u07FF");
    QTest::newRow("first-of-three-bytes") << QStringLiteral("x\u0800");
    QTest::newRow("accented") << QStringLiteral("Città 2.jpg");
    QTest::newRow("beyond-the-bmp") << QStringLiteral("😀 1.jpg");
}

// The name the journal keeps is the name the file system holds: recovery renames by it.
void TestJournalFormat::namesRoundTripByteForByte()
{
    QFETCH(QString, name);
    QByteArray bytes = journalHead(headOf("/d"), 1);
    // The new name has one letter more, so mixing up the two names or their lengths would show.
    appendJournalStep(bytes, Move::Direct, name, name + u'x', 7);
    appendJournalChecksum(bytes);
    const JournalRecord record = readJournal(bytes);
    QCOMPARE(record.state, JournalState::Unfinished);
    // A failed QCOMPARE leaves the function, so the lines below never index an empty list.
    QCOMPARE(record.steps.size(), size_t(1));
    // QFile::encodeName gives the bytes Qt passes to the file system for this name.
    QCOMPARE(QByteArray(record.name(record.steps[0].from)), QFile::encodeName(name));
    QCOMPARE(QByteArray(record.name(record.steps[0].to)), QFile::encodeName(name + u'x'));
}

void TestJournalFormat::marksGiveTheState_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<JournalState>("state");
    // The quick look at the last bytes, which pruning and recovery take first: it may call a
    // journal unfinished when unsure (recovery then reads it whole), never finished wrongly.
    QTest::addColumn<JournalState>("tailSays");
    QTest::newRow("no-mark") << QByteArray() << JournalState::Unfinished
                             << JournalState::Unfinished;
    // A last line without its line end is taken as a write cut off midway, as long as it is the
    // beginning of a known line.
    QTest::newRow("mark-half-written")
        << QByteArray("compl") << JournalState::Unfinished << JournalState::Unfinished;
    QTest::newRow("complete") << QByteArray("complete\n") << JournalState::Complete
                              << JournalState::Complete;
    // The two answers differ here: read whole, the journal keeps the finished mark and ignores the
    // stump after it, while the tail alone is not enough to be sure.
    QTest::newRow("undone-half-written")
        << QByteArray("complete\nund") << JournalState::Complete << JournalState::Unfinished;
    QTest::newRow("undone") << QByteArray("complete\nundone\n") << JournalState::Undone
                            << JournalState::Undone;
    QTest::newRow("something-else")
        << QByteArray("finished\n") << JournalState::Damaged << JournalState::Unfinished;
    // Nothing may follow "undone", not even the beginning of a line.
    QTest::newRow("after-undone") << QByteArray("complete\nundone\nx") << JournalState::Damaged
                                  << JournalState::Unfinished;
    QTest::newRow("notes") << QByteArray("means reservation\nbegun 3\n") << JournalState::Unfinished
                           << JournalState::Unfinished;
    QTest::newRow("note-half-written")
        << QByteArray("begun 3\nmeans res") << JournalState::Unfinished << JournalState::Unfinished;
    QTest::newRow("notes-then-complete") << QByteArray("begun 3\nback 3\ncomplete\n")
                                         << JournalState::Complete << JournalState::Complete;
    QTest::newRow("note-after-complete")
        << QByteArray("complete\nbegun 3\n") << JournalState::Damaged << JournalState::Unfinished;
    // Steps count from 0, so the sample's four are 0 to 3 and 4 is the first number out of range.
    QTest::newRow("note-beyond-the-steps")
        << QByteArray("begun 4\n") << JournalState::Damaged << JournalState::Unfinished;
    QTest::newRow("note-cut-short")
        << QByteArray("begun 3\nbegun 1") << JournalState::Unfinished << JournalState::Unfinished;
    // No note has "x" where the number belongs, so this cannot be a write cut short.
    QTest::newRow("note-cut-short-into-junk")
        << QByteArray("begun 3\nbegun x") << JournalState::Damaged << JournalState::Unfinished;
    // A prefix begins file names within the folder; with a slash in it, the names built from it
    // would lead elsewhere.
    QTest::newRow("prefix-with-a-slash") << QByteArray("prefix .moltavo-/../x\n")
                                         << JournalState::Damaged << JournalState::Unfinished;
}

void TestJournalFormat::marksGiveTheState()
{
    QFETCH(QByteArray, tail);
    QFETCH(JournalState, state);
    QFETCH(JournalState, tailSays);
    QCOMPARE(readJournal(sampleJournal() + tail).state, state);
    QCOMPARE(stateFromTail(sampleJournal() + tail), tailSays);
}

void TestJournalFormat::checksumIsTheDocumentedOneAtEveryLength_data()
{
    // The folder runs from 15 to 22 bytes, so its length keeps two digits and adds no byte of its
    // own to the sum.
    QTest::addColumn<QByteArray>("directory");
    // The length summed grows a byte a row, so that one of them is a multiple of eight: then
    // the last bytes summed are a whole word.
    for (int extra = 0; extra < 8; ++extra)
        QTest::addRow("directory-%d-bytes-longer", extra)
            << (QByteArray("/home/anna/Foto") + QByteArray(extra, 'x'));
}

void TestJournalFormat::checksumIsTheDocumentedOneAtEveryLength()
{
    QFETCH(QByteArray, directory);
    QByteArray bytes = journalHead(headOf(directory), 1);
    appendJournalStep(bytes, Move::Direct, u"b_2.jpg", u"c_2.jpg", 7);
    // The copy is taken before the checksum goes in, as that line is not part of what it sums.
    const QByteArray summed = bytes;
    appendJournalChecksum(bytes);
    // The sum is written as 16 lower-case hex digits, filled with zeros from the left: 0x1f would
    // be 000000000000001f.
    const QByteArray documented =
        "checksum " + QByteArray::number(documentedChecksum(summed), 16).rightJustified(16, '0') +
        '\n';
    QCOMPARE(bytes.mid(summed.size()), documented);
    // The reader is tried apart from the writer: it must accept a checksum worked out by the test.
    QCOMPARE(readJournal(summed + documented + journalCompleteMark).state, JournalState::Complete);
    // Every byte of the last word counts.
    for (qsizetype at = summed.size() - 8; at < summed.size(); ++at) {
        // The last eight bytes cover both ways the sum can end: bytes taken singly, or a whole
        // word in the row where the length divides by eight.
        QByteArray altered = summed + documented;
        altered[at] = char(altered.at(at) ^ 0x01);
        QCOMPARE(readJournal(altered).state, JournalState::Damaged);
    }
}

void TestJournalFormat::stepCountBeyondTheFileIsDamaged_data()
{
    QTest::addColumn<QByteArray>("steps");
    QTest::newRow("more-than-bytes") << QByteArray::number(sampleJournal().size() + 100);
    QTest::newRow("a-billion") << QByteArray("1000000000");
    // This is 2 to the power 62. Multiplied by a step size of 4, 8 or 32 bytes it wraps to 0 in 64
    // bits, so a check on the product would let it through.
    QTest::newRow("beyond-any-memory") << QByteArray("4611686018427387904");
    // The largest 64-bit value wraps to 0 as soon as one is added.
    QTest::newRow("largest") << QByteArray("18446744073709551615");
}

// A journal that a failing disk or another program left with an absurd step count is damaged;
// reading it must not first try to make room for that many steps.
void TestJournalFormat::stepCountBeyondTheFileIsDamaged()
{
    QFETCH(QByteArray, steps);
    const QByteArray bytes = sampleJournal().replace("steps 4\n", "steps " + steps + '\n');
    const JournalRecord record = readJournal(bytes);
    QCOMPARE(record.state, JournalState::Damaged);
    // The state alone would not prove the point, since the changed count breaks the checksum too.
    // The capacity shows whether room was made first; one step for each byte of the file is the
    // most allowed.
    QVERIFY(record.steps.capacity() <= size_t(bytes.size()));
}

void TestJournalFormat::everyCutShortJournalIsDamaged()
{
    const QByteArray whole = sampleJournal();
    // The opening word and its space are 16 bytes. Cut at 15 the file cannot be told from a
    // stranger's; from 16 on it is a journal, and a damaged one.
    const qsizetype magic = QByteArrayLiteral("moltavo-journal ").size();
    // The last round leaves off a single byte, the line end of the checksum, and even that must
    // count as damage.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        const JournalState state = readJournal(whole.left(length)).state;
        const JournalState expected =
            length < magic ? JournalState::Foreign : JournalState::Damaged;
        if (state != expected)
            QFAIL(qPrintable(QStringLiteral("cut at %1 of %2 bytes: state %3")
                                 .arg(length)
                                 .arg(whole.size())
                                 .arg(int(state))));
    }
}

void TestJournalFormat::everyAlteredByteIsNoticed()
{
    const QByteArray whole = sampleJournal();
    // Up to the checksum's own line: each byte changed in turn.
    const qsizetype summed = whole.lastIndexOf("checksum ");
    // Turning the lowest bit always gives another byte, so no round tests an unchanged journal.
    for (qsizetype at = 0; at < summed; ++at) {
        QByteArray altered = whole;
        altered[at] = char(altered.at(at) ^ 0x01);
        const JournalState state = readJournal(altered).state;
        // Three answers count as noticed. The version's "4" turns into "5", which is foreign, and
        // a "." in a name turns into "/", which can lead out of the folder. Unfinished, Complete
        // or Undone would mean the change had passed.
        if (state != JournalState::Damaged && state != JournalState::Foreign &&
            state != JournalState::LeavesFolder)
            QFAIL(qPrintable(QStringLiteral("byte %1 altered: state %2").arg(at).arg(int(state))));
    }
}

void TestJournalFormat::foreignFilesAreToldApart_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("Dear diary,\n");
    // Neither this row nor the next has its checksum redone, yet both must be foreign rather than
    // damaged: version and kind are judged before the sum.
    QTest::newRow("later-version")
        << sampleJournal().replace("moltavo-journal 4\n", "moltavo-journal 5\n");
    QTest::newRow("unknown-kind") << sampleJournal().replace("kind batch\n", "kind other\n");
}

void TestJournalFormat::foreignFilesAreToldApart()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(readJournal(bytes).state, JournalState::Foreign);
}

// The tests run with a QCoreApplication and need no display. The moc file is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestJournalFormat)
#include "tst_journalformat.moc"
