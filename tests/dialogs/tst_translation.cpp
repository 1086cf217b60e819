// SPDX-License-Identifier: MIT
#include "newname.h"
#include "preview.h"
#include "usertranslation.h"

#include "dialoghelpers.h"
#include "testfolder.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QtTest>

// The windows speak the language of the user's locale when a catalogue has it, and Italian,
// the language of their texts, otherwise.
class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot by name after each data row, including a row whose checks failed
    // midway.
    void cleanup();
    void windowsSpeakTheLocaleLanguage_data();
    void windowsSpeakTheLocaleLanguage();
};

void TestTranslation::cleanup()
{
    // The default locale is process-wide, so the one a row installed would otherwise carry over
    // into whatever runs next.
    QLocale::setDefault(QLocale::system());
    const QStringList leftovers = hideLeftoverWindows();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

// Each row pairs a locale with the texts expected under it. Values are streamed in the order the
// columns are added, and QFETCH later picks them up by column name and type.
void TestTranslation::windowsSpeakTheLocaleLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("newNameButtons");
    QTest::addColumn<QStringList>("previewButtons");
    // Qt's own buttons: Close, Cancel, Open, Save, Yes, No.
    QTest::addColumn<QStringList>("standardButtons");

    // The locale's own name labels the row, giving en_US and en_GB.
    const auto english = [](const QLocale &locale) {
        QTest::newRow(qPrintable(locale.name()))
            << locale << "Old name: " << "Enter a new name:" << QStringList{"OK", "Cancel"}
            << QStringList{"OK", "Select manually", "Cancel"}
            << QStringList{"Close", "Cancel", "Open", "Save", "Yes", "No"};
    };
    // Several locales share the Italian texts, so the caller passes a row name that tells them
    // apart.
    const auto italian = [](const char *row, const QLocale &locale) {
        QTest::newRow(row) << locale << "Vecchio nome: " << "Inserisci un nuovo nome:"
                           << QStringList{"Ok", "Annulla"}
                           << QStringList{"Ok", "Seleziona manualmente", "Annulla"}
                           << QStringList{"Chiudi", "Annulla", "Apri", "Salva", "Sì", "No"};
    };
    english(QLocale(QLocale::English, QLocale::UnitedStates));
    english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    italian("c", QLocale::c());
    italian("italian", QLocale(QLocale::Italian, QLocale::Italy));
    // Qt's own buttons must fall back as well: this row wants "Chiudi", not a German word for
    // Close.
    italian("german-has-no-catalogue", QLocale(QLocale::German, QLocale::Germany));
}

void TestTranslation::windowsSpeakTheLocaleLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, oldName);
    QFETCH(QString, prompt);
    QFETCH(QStringList, newNameButtons);
    QFETCH(QStringList, previewButtons);
    QFETCH(QStringList, standardButtons);
    TestFolder folder({QStringLiteral("IMG_0012.jpg")});
    QVERIFY(folder.isValid());
    // The locale goes in first, then the translation, then the windows, so that their texts are
    // made with both in place.
    QLocale::setDefault(locale);

    // Locals are destroyed in reverse order, so the translation outlives both windows and the
    // button box below.
    const UserTranslation translation;
    NewName newName(QStringLiteral("IMG_0012.jpg"));
    const NameList oldNames = NameList::fromStringList({QStringLiteral("IMG_0012.jpg")});
    const NameList newNames = NameList::fromStringList({QStringLiteral("Holiday 0012.jpg")});
    Preview preview(oldNames, newNames);

    const QList<QLabel *> labels = newName.findChildren<QLabel *>();
    // A failed check returns from the function, so the indexing below is reached only with exactly
    // two labels.
    QCOMPARE(labels.size(), 2);
    // Only the start is compared, up to the opening quote, for example Old name: ", because the
    // file name follows it.
    QVERIFY2(labels.at(0)->text().startsWith(oldName + u'"'), qPrintable(labels.at(0)->text()));
    QCOMPARE(shownText(labels.at(1)->text()), prompt);
    for (const QString &button : newNameButtons)
        QVERIFY2(buttonWithText(&newName, button), qPrintable(button));
    for (const QString &button : previewButtons)
        QVERIFY2(buttonWithText(&preview, button), qPrintable(button));
    // The boxes and file dialogs speak the same language as the program's own texts.
    QDialogButtonBox box(QDialogButtonBox::Close | QDialogButtonBox::Cancel |
                         QDialogButtonBox::Open | QDialogButtonBox::Save | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    for (const QString &button : standardButtons)
        QVERIFY2(buttonWithText(&box, button), qPrintable(button));
}

// Supplies main() with an application object for the widgets. The .moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
