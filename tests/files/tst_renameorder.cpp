// SPDX-License-Identifier: MIT
#include "renameorder.h"

#include <QtTest>

class TestRenameOrder : public QObject
{
    Q_OBJECT

private slots:
    void ordersChains_data();
    void ordersChains();
};

namespace {

// Each step as its entry: "2" renamed directly, "0>" to its temporary name, ">0" out of it.
QString shownSteps(const RenameOrder &order)
{
    QStringList steps;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const RenameOrder::Step &step = order.at(i);
        const QString entry = QString::number(step.entry);
        switch (step.move) {
        case RenameOrder::Move::Direct:
            steps << entry;
            break;
        case RenameOrder::Move::ToTemporary:
            steps << entry + u'>';
            break;
        case RenameOrder::Move::FromTemporary:
            steps << u'>' + entry;
            break;
        }
    }
    return steps.join(u' ');
}

} // namespace

void TestRenameOrder::ordersChains_data()
{
    QTest::addColumn<VolumeKind>("volume");
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");
    QTest::addColumn<QList<quint32>>("preferred");
    QTest::addColumn<QString>("steps");

    const QStringList shiftOld{"a_1.jpg", "a_2.jpg", "a_3.jpg"};
    const QStringList swapOld{"a_1_2", "a_2_1"};
    QTest::newRow("free-targets") << VolumeKind::Other << shiftOld
                                  << QStringList{"b_1.jpg", "b_2.jpg", "b_3.jpg"}
                                  << QList<quint32>{} << "0 1 2";
    QTest::newRow("shift") << VolumeKind::Other << shiftOld
                           << QStringList{"a_2.jpg", "a_3.jpg", "a_4.jpg"} << QList<quint32>{}
                           << "2 1 0";
    // Names in natural order, a number growing a digit, are walked in that order.
    QTest::newRow("shift-grows-a-digit")
        << VolumeKind::Other << QStringList{"a_8.jpg", "a_9.jpg", "a_10.jpg"}
        << QStringList{"a_9.jpg", "a_10.jpg", "a_11.jpg"} << QList<quint32>{} << "2 1 0";
    QTest::newRow("swap") << VolumeKind::Other << swapOld << QStringList{"a_2_1", "a_1_2"}
                          << QList<quint32>{} << "0> 1 >0";
    // Where case is kept, a name in other case is another name, free at once.
    const QStringList shiftInCase{"A_2.jpg", "A_3.jpg", "A_4.jpg"};
    QTest::newRow("shift-in-case-kept")
        << VolumeKind::Other << shiftOld << shiftInCase << QList<quint32>{} << "0 1 2";
    QTest::newRow("shift-in-case-on-fat")
        << VolumeKind::Fat << shiftOld << shiftInCase << QList<quint32>{} << "2 1 0";
    QTest::newRow("swap-in-case-on-exfat")
        << VolumeKind::Exfat << swapOld << QStringList{"A_2_1", "A_1_2"} << QList<quint32>{}
        << "0> 1 >0";
    // A file that takes its own name in other case waits for no one, itself included.
    QTest::newRow("case-only-on-fat")
        << VolumeKind::Fat << QStringList{"img_1.jpg", "img_2.jpg"}
        << QStringList{"IMG_1.jpg", "IMG_2.jpg"} << QList<quint32>{} << "0 1";
    QTest::newRow("unchanged-on-fat") << VolumeKind::Fat << QStringList{"a.jpg", "b.jpg"}
                                      << QStringList{"a.jpg", "c.jpg"} << QList<quint32>{} << "1";
    // Asked for another order, free entries and the heads of chains follow it; a chain and a
    // cycle keep their own.
    QTest::newRow("preferred-free")
        << VolumeKind::Other << shiftOld << QStringList{"b_1.jpg", "b_2.jpg", "b_3.jpg"}
        << QList<quint32>{2, 0, 1} << "2 0 1";
    QTest::newRow("preferred-chain-and-free")
        << VolumeKind::Other << QStringList{"a_1", "a_2", "x", "y"}
        << QStringList{"a_2", "a_3", "z", "w"} << QList<quint32>{3, 0, 2, 1} << "3 2 1 0";
    QTest::newRow("preferred-swap") << VolumeKind::Other << swapOld << QStringList{"a_2_1", "a_1_2"}
                                    << QList<quint32>{1, 0} << "1> 0 >1";
}

void TestRenameOrder::ordersChains()
{
    QFETCH(VolumeKind, volume);
    QFETCH(QStringList, oldNames);
    QFETCH(QStringList, newNames);
    QFETCH(QList<quint32>, preferred);
    QFETCH(QString, steps);
    const NameList oldList = NameList::fromStringList(oldNames);
    const NameList newList = NameList::fromStringList(newNames);
    const LargeVector<quint32> order(preferred.begin(), preferred.end());
    QCOMPARE(shownSteps(RenameOrder(oldList, newList, volume, order)), steps);
}

QTEST_GUILESS_MAIN(TestRenameOrder)
#include "tst_renameorder.moc"
