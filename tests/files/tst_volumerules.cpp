// SPDX-License-Identifier: MIT
#include "volumerules.h"

#include <QtTest>

// Checks the form in which a volume compares names. Each row pairs a kind of volume and a name
// with the form expected, and the test asks for it twice, from the function that takes one name
// and from the one that takes a list. Where case is kept the name comes back as it was; the FAT,
// exFAT and NTFS rows expect lower case, beyond ASCII too.
class TestVolumeRules : public QObject
{
    Q_OBJECT

private slots:
    void comparedForm_data();
    void comparedForm();
};

void TestVolumeRules::comparedForm_data()
{
    QTest::addColumn<VolumeKind>("volume");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("form");

    QTest::newRow("case-kept") << VolumeKind::Other << "IMG_0012.JPG"
                               << "IMG_0012.JPG";
    QTest::newRow("ascii-on-fat") << VolumeKind::Fat << "IMG_0012.JPG"
                                  << "img_0012.jpg";
    QTest::newRow("ascii-on-exfat") << VolumeKind::Exfat << "Trip [Z].jpg"
                                    << "trip [z].jpg";
    QTest::newRow("accented-on-fat") << VolumeKind::Fat << "CITTÀ.jpg"
                                     << "città.jpg";
    QTest::newRow("greek-on-ntfs") << VolumeKind::Ntfs << "ΣΟΦΙΑ.txt"
                                   << "σοφια.txt";
    QTest::newRow("kelvin-sign") << VolumeKind::Exfat << "\u212A.txt"
                                 << "k.txt";
    QTest::newRow("empty") << VolumeKind::Fat << ""
                           << "";
}

// The planning compares names one at a time, the rows a whole list at once: both the same way.
void TestVolumeRules::comparedForm()
{
    QFETCH(VolumeKind, volume);
    QFETCH(QString, name);
    QFETCH(QString, form);
    QCOMPARE(::comparedForm(volume, name), form);
    // The name sits between two others, so an empty or shortened form that shifted its neighbours
    // would show.
    const NameList forms = comparedForms(volume, NameList::fromStringList({"a", name, "B"}));
    QCOMPARE(forms.at(1), form);
    QCOMPARE(forms.size(), 3);
}

QTEST_GUILESS_MAIN(TestVolumeRules)
#include "tst_volumerules.moc"
