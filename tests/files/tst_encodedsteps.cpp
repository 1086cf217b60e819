// SPDX-License-Identifier: MIT
#include "batchrename.h"
#include "encodedsteps.h"

#include <QFile>
#include <QtTest>

class TestEncodedSteps : public QObject
{
    Q_OBJECT

private slots:
    void walksEveryStepInOrder_data();
    void walksEveryStepInOrder();
};

void TestEncodedSteps::walksEveryStepInOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("refused");

    QTest::newRow("few") << 5 << -1;
    QTest::newRow("few-one-refused") << 5 << 3;
    // Enough steps to be encoded in two parts at once.
    QTest::newRow("many-refused-in-the-second-part") << 150001 << 140000;
    QTest::newRow("many-refused-where-the-parts-meet") << 150001 << 74999;
}

// Names that cycle and chain among themselves, some not ASCII; each walked step carries the
// names its order gives it, and a name that cannot be renamed to refuses its step alone.
void TestEncodedSteps::walksEveryStepInOrder()
{
    QFETCH(int, count);
    QFETCH(int, refused);
    NameList oldNames, newNames;
    for (int i = 0; i < count; ++i) {
        oldNames.append(QStringLiteral("IMG_%1.jpg").arg(i));
        if (i < 2)
            newNames.append(QStringLiteral("IMG_%1.jpg").arg(1 - i));
        else if (i == refused)
            newNames.append(u"a/b");
        else
            newNames.append(QStringLiteral("Città %1.jpg").arg(i));
    }
    const RenameOrder order(oldNames, newNames);
    const EncodedSteps encoded(order, oldNames, newNames);

    EncodedSteps::Walk walk(encoded);
    for (qsizetype i = 0; i < order.size(); ++i) {
        const EncodedSteps::Names names = walk.next();
        if (int(order.at(i).entry) == refused) {
            QVERIFY2(names.isRefused(), qPrintable(QString::number(i)));
            continue;
        }
        const StepNames expected = stepNames(order.at(i), oldNames, newNames);
        QVERIFY(!names.isRefused());
        if (QFile::decodeName(names.from) != expected.from ||
            QFile::decodeName(names.to) != expected.to)
            QFAIL(qPrintable(QStringLiteral("step %1: %2 -> %3").arg(i).arg(names.from, names.to)));
    }
}

QTEST_GUILESS_MAIN(TestEncodedSteps)
#include "tst_encodedsteps.moc"
