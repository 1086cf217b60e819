// SPDX-License-Identifier: MIT
#include "journalwriter.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Checks that a batch written by JournalWriter reads back from disk with its steps in listing
// order. The one test builds old names, new names and inode numbers by index, shuffles the listing
// order, writes a journal, then finds and parses the file on its own. initTestCase has to run
// first, since it points the state folder at the temporary directory that the test later searches.
class TestJournalWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stepsAreWrittenInTheOrderTheyRun_data();
    void stepsAreWrittenInTheOrderTheyRun();

private:
    QTemporaryDir state;
};

void TestJournalWriter::initTestCase()
{
    QVERIFY(state.isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
}

void TestJournalWriter::stepsAreWrittenInTheOrderTheyRun_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("a few") << 3;
    // Enough for the records to be made in two halves side by side.
    QTest::newRow("many") << 150000;
}

// However many, the steps come back from the journal in the order the folder lists the files,
// each with its own names and inode number.
void TestJournalWriter::stepsAreWrittenInTheOrderTheyRun()
{
    QFETCH(int, count);
    NameList oldNames;
    NameList newNames;
    ListedFiles listed;
    listed.takenAt = 1;
    for (int i = 0; i < count; ++i) {
        oldNames.append(QStringLiteral("IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0')));
        newNames.append(QStringLiteral("Città %1.jpg").arg(i, 6, 10, QLatin1Char('0')));
        // Each number is tied to its index: entry 2 has IMG_000002.jpg, Città 000002.jpg and inode
        // 1002, so a step that mixes two files' data shows up.
        listed.inodes.push_back(quint64(1000 + i));
        listed.listingOrder.push_back(quint32(i));
    }
    // The fixed seed repeats the same shuffle on each run. Without shuffling, a writer that
    // ignored listingOrder would still pass.
    QRandomGenerator random(7);
    std::shuffle(listed.listingOrder.begin(), listed.listingOrder.end(), random);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const OpenDirectory directory(folder.path());
    const RenameOrder order(oldNames, newNames, VolumeKind::Other, listed.listingOrder);
    JournalWriter writer(JournalKind::Batch, directory, order, oldNames, newNames, listed);
    QVERIFY2(writer.isWritten(), qPrintable(writer.error()));

    QDirIterator journals(state.path(), {QStringLiteral("*.journal")}, QDir::Files,
                          QDirIterator::Subdirectories);
    QVERIFY(journals.hasNext());
    QFile file(journals.next());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const JournalRecord record = readJournal(file.readAll());
    // The record is already in memory. A failing QCOMPARE returns at once, so calling this after
    // the checks could leave it out.
    writer.remove();

    QCOMPARE(record.state, JournalState::Unfinished);
    QCOMPARE(record.steps.size(), size_t(count));
    for (qsizetype k = 0; k < count; ++k) {
        const JournalRecord::Step &step = record.steps[size_t(k)];
        // Step k belongs to the file at listingOrder[k], not to file k.
        const quint32 entry = listed.listingOrder[size_t(k)];
        QCOMPARE(QString::fromUtf8(record.name(step.from)), oldNames.at(entry));
        QCOMPARE(QString::fromUtf8(record.name(step.to)), newNames.at(entry));
        QCOMPARE(step.inode, listed.inodes[entry]);
    }
}

QTEST_GUILESS_MAIN(TestJournalWriter)
#include "tst_journalwriter.moc"
