// SPDX-License-Identifier: MIT
#include "journalformat.h"

#include <QtTest>

namespace {

using Move = RenameOrder::Move;

// A journal of four steps: a chain, a swap through a temporary name, and names beyond ASCII.
QByteArray sampleJournal()
{
    JournalHead head;
    head.device = 65024;
    head.inode = 1234567;
    head.volume = QByteArrayLiteral("exfat 1A2B-3C4D");
    head.identitiesKept = false;
    head.temporaryPrefix = QByteArrayLiteral(".moltavo-00ff-");
    head.directory = QByteArrayLiteral("/home/anna/Foto\nvacanze");
    QByteArray bytes = journalHead(head, 4);
    appendJournalStep(bytes, Move::Direct, u"b_2.jpg", u"Città 2.jpg", 11);
    appendJournalStep(bytes, Move::ToTemporary, u"05-07.jpg", u".moltavo-00ff-1", 12);
    appendJournalStep(bytes, Move::Direct, u"07-05.jpg", u"05-07.jpg", 13);
    appendJournalStep(bytes, Move::FromTemporary, u".moltavo-00ff-1", u"07-05.jpg", 12);
    appendJournalChecksum(bytes);
    return bytes;
}

// The same batch as the first version of the format wrote it: an inode for F records only.
QByteArray firstVersionJournal()
{
    QByteArray bytes = "moltavo-journal 1\nkind undo\ndevice 65024\ninode 1234567\n"
                       "directory 8\n/tmp/jt/\nsteps 2\n";
    for (const char *field :
         {"T05-07.jpg", ".moltavo-00ff-1", "F.moltavo-00ff-1", "05-07.jpg", "98765"})
        bytes.append(field).append('\0');
    appendJournalChecksum(bytes);
    return bytes;
}

QString stepText(const JournalRecord &record, const JournalRecord::Step &step)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(int(step.move))
        .arg(QString::fromUtf8(record.name(step.from)), QString::fromUtf8(record.name(step.to)))
        .arg(step.inode);
}

} // namespace

Q_DECLARE_METATYPE(JournalState)

class TestJournalFormat : public QObject
{
    Q_OBJECT

private slots:
    void readsBackWhatWasWritten();
    void firstVersionIsStillRead();
    void notesSayWhatTheBatchMayHaveLeft();
    void marksGiveTheState_data();
    void marksGiveTheState();
    void everyCutShortJournalIsDamaged();
    void everyAlteredByteIsNoticed();
    void foreignFilesAreToldApart_data();
    void foreignFilesAreToldApart();
};

void TestJournalFormat::readsBackWhatWasWritten()
{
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
    QCOMPARE(steps, QStringList({"0 b_2.jpg Città 2.jpg 11", "1 05-07.jpg .moltavo-00ff-1 12",
                                 "0 07-05.jpg 05-07.jpg 13", "2 .moltavo-00ff-1 07-05.jpg 12"}));
}

void TestJournalFormat::firstVersionIsStillRead()
{
    const JournalRecord record = readJournal(firstVersionJournal());
    QCOMPARE(record.state, JournalState::Unfinished);
    QCOMPARE(record.kind, JournalKind::Undo);
    QCOMPARE(record.directory, QByteArrayLiteral("/tmp/jt/"));
    QCOMPARE(record.identitiesKept, true);
    QVERIFY(record.temporaryPrefix.isEmpty());
    QStringList steps;
    for (const JournalRecord::Step &step : record.steps)
        steps << stepText(record, step);
    QCOMPARE(steps,
             QStringList({"1 05-07.jpg .moltavo-00ff-1 0", "2 .moltavo-00ff-1 05-07.jpg 98765"}));
}

void TestJournalFormat::notesSayWhatTheBatchMayHaveLeft()
{
    const JournalRecord record =
        readJournal(sampleJournal() + "means link-unlink\nmeans reservation\nbegun 3\n"
                                      "prefix .moltavo-1234-\nback 3\nbegun 1\n");
    QCOMPARE(record.state, JournalState::Unfinished);
    QVERIFY(record.mayLink);
    QVERIFY(record.mayReserve);
    QCOMPARE(record.begun.value(3, true), false);
    QCOMPARE(record.begun.value(1, false), true);
    QCOMPARE(record.laterPrefixes, QList<QByteArray>({".moltavo-1234-"}));
    const JournalRecord none = readJournal(sampleJournal());
    QVERIFY(!none.mayLink && !none.mayReserve && none.begun.isEmpty());
}

void TestJournalFormat::marksGiveTheState_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<JournalState>("state");
    QTest::newRow("no-mark") << QByteArray() << JournalState::Unfinished;
    QTest::newRow("mark-half-written") << QByteArray("compl") << JournalState::Unfinished;
    QTest::newRow("complete") << QByteArray("complete\n") << JournalState::Complete;
    QTest::newRow("undone-half-written") << QByteArray("complete\nund") << JournalState::Complete;
    QTest::newRow("undone") << QByteArray("complete\nundone\n") << JournalState::Undone;
    QTest::newRow("something-else") << QByteArray("finished\n") << JournalState::Damaged;
    QTest::newRow("after-undone") << QByteArray("complete\nundone\nx") << JournalState::Damaged;
    QTest::newRow("notes") << QByteArray("means reservation\nbegun 3\n")
                           << JournalState::Unfinished;
    QTest::newRow("note-half-written")
        << QByteArray("begun 3\nmeans res") << JournalState::Unfinished;
    QTest::newRow("notes-then-complete")
        << QByteArray("begun 3\nback 3\ncomplete\n") << JournalState::Complete;
    QTest::newRow("note-after-complete")
        << QByteArray("complete\nbegun 3\n") << JournalState::Damaged;
    QTest::newRow("note-beyond-the-steps") << QByteArray("begun 4\n") << JournalState::Damaged;
    QTest::newRow("prefix-with-a-slash")
        << QByteArray("prefix .moltavo-/../x\n") << JournalState::Damaged;
}

void TestJournalFormat::marksGiveTheState()
{
    QFETCH(QByteArray, tail);
    QFETCH(JournalState, state);
    QCOMPARE(readJournal(sampleJournal() + tail).state, state);
    // The quick look at the tail never takes an unfinished journal for a finished one.
    if (state == JournalState::Unfinished)
        QCOMPARE(stateFromTail(sampleJournal() + tail), JournalState::Unfinished);
}

void TestJournalFormat::everyCutShortJournalIsDamaged()
{
    const QByteArray whole = sampleJournal();
    const qsizetype magic = QByteArrayLiteral("moltavo-journal ").size();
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
    for (qsizetype at = 0; at < summed; ++at) {
        QByteArray altered = whole;
        altered[at] = char(altered.at(at) ^ 0x01);
        const JournalState state = readJournal(altered).state;
        if (state != JournalState::Damaged && state != JournalState::Foreign)
            QFAIL(qPrintable(QStringLiteral("byte %1 altered: state %2").arg(at).arg(int(state))));
    }
}

void TestJournalFormat::foreignFilesAreToldApart_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("Dear diary,\n");
    QTest::newRow("later-version")
        << sampleJournal().replace("moltavo-journal 2\n", "moltavo-journal 3\n");
    QTest::newRow("unknown-kind") << sampleJournal().replace("kind batch\n", "kind other\n");
}

void TestJournalFormat::foreignFilesAreToldApart()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(readJournal(bytes).state, JournalState::Foreign);
}

QTEST_GUILESS_MAIN(TestJournalFormat)
#include "tst_journalformat.moc"
