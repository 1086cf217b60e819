// SPDX-License-Identifier: MIT
#include "newname.h"
#include "preview.h"

#include "dialoghelpers.h"
#include "modaldriver.h"
#include "testfolder.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

class TestNewName : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void showsTheExampleAsItIs_data();
    void showsTheExampleAsItIs();
    void enterInNameEditPressesOk();
    void endings_data();
    void endings();
};

void TestNewName::cleanup()
{
    const QStringList leftovers = hideLeftoverWindows();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

void TestNewName::showsTheExampleAsItIs_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "IMG_0012.jpg";
    QTest::newRow("markup-characters") << "a<b>&amp; c_1.txt";
    QTest::newRow("quotes") << "say \"hi\" 'there'_1.txt";
    QTest::newRow("latin-1-accents") << QString::fromUtf8("Città_1.jpg");
    QTest::newRow("outside-latin-1")
            << QString::fromUtf8("Σπίτι 日本 \U0001F600 €_1.txt");
    QTest::newRow("space-runs") << "Holiday  2011   07.jpg";
    QTest::newRow("arabic") << QString::fromUtf8("صورة العطلة 12.jpg");
    QTest::newRow("hebrew-then-latin") << QString::fromUtf8("חופשה Rome_3.jpg");
}

// The name reads as it is, left to right whatever its script, in an upright face that has its
// glyphs.
void TestNewName::showsTheExampleAsItIs()
{
    QFETCH(QString, name);
    TestFolder folder({name});
    QVERIFY(folder.isValid());

    NewName dialog(QFileInfo(folder.filePath(name)));
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    QCOMPARE(labels.size(), 2);

    QLabel *oldName = labels.at(0);
    QCOMPARE(oldName->textFormat(), Qt::PlainText);
    QCOMPARE(oldName->text(), QStringLiteral("Vecchio nome: \"") + QChar(0x2066) + name +
                                      QChar(0x2069) + u'"');
    QVERIFY(!oldName->font().italic());
    QTextDocument tip;
    tip.setHtml(oldName->toolTip());
    QCOMPARE(tip.toPlainText(), name);

    QCOMPARE(shownText(labels.at(1)->text()), QStringLiteral("Inserisci un nuovo nome:"));
    QCOMPARE(labels.at(1)->buddy(), nameEditOf(&dialog));
    QLineEdit *edit = nameEditOf(&dialog);
    QCOMPARE(edit->text(), name);
    // Laid out from the left: the end of the name is where the name's width ends.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    edit->end(false);
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    QVERIFY2(end <= edit->fontMetrics().horizontalAdvance(name) + 12,
             qPrintable(QString::number(end)));
    dialog.hide();
}

void TestNewName::enterInNameEditPressesOk()
{
    TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = folder.state();
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));
    QPushButton *ok = buttonWithText(&dialog, "Ok");
    QVERIFY(ok);
    QVERIFY(ok->isDefault());
    QSignalSpy okClicked(ok, &QPushButton::clicked);

    ModalDriver driver;
    driver.then<NewName>([](NewName *window) {
              typeName(window, "Holiday 0012.jpg");
              QTest::keyClick(nameEditOf(window), Qt::Key_Return);
          })
            .then<Preview>([](Preview *preview) { clickButton(preview, "Annulla"); });

    QCOMPARE(dialog.exec(), int(NewName::ShowAgain));
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(okClicked.count(), 1);
    QCOMPARE(folder.state(), before);
}

void TestNewName::endings_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("result");

    QTest::newRow("escape-shows-again") << "escape" << int(NewName::ShowAgain);
    QTest::newRow("annulla-finishes") << "annulla" << int(NewName::Finished);
    QTest::newRow("closing-finishes") << "close" << int(NewName::Finished);
}

void TestNewName::endings()
{
    QFETCH(QString, ending);
    QFETCH(int, result);
    TestFolder folder({"IMG_0012.jpg", "IMG_0013.jpg"});
    const QStringList before = folder.state();
    NewName dialog(QFileInfo(folder.filePath("IMG_0012.jpg")));

    ModalDriver driver;
    driver.then<NewName>([ending](NewName *window) {
        typeName(window, "Holiday 0012.jpg");
        if (ending == "escape")
            QTest::keyClick(nameEditOf(window), Qt::Key_Escape);
        else if (ending == "annulla")
            QVERIFY(clickButton(window, "Annulla"));
        else
            window->close();
    });

    QCOMPARE(dialog.exec(), result);
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QVERIFY(dialog.isHidden());
    // A run shown again starts from what the user left.
    QCOMPARE(nameEditOf(&dialog)->text(), QStringLiteral("Holiday 0012.jpg"));
    QCOMPARE(folder.state(), before);
}

QTEST_MAIN(TestNewName)
#include "tst_newname.moc"
