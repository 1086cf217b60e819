// SPDX-License-Identifier: MIT
#include "preview.h"

#include "dialoghelpers.h"
#include "modaldriver.h"
#include "previewtiming.h"

#include <QListView>
#include <QScrollBar>
#include <QtTest>

namespace {


const QStringList threeOld{"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"};
const QStringList threeNew{"Holiday 0012.jpg", "Holiday 0013.jpg", "Holiday 0014.jpg"};

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void showsBothListsSideBySide_data();
    void showsBothListsSideBySide();
    void buttons_data();
    void buttons();
    void keysWithAListFocused_data();
    void keysWithAListFocused();
    void showsHiddenCharactersVisibly();
    void listsScrollTogether();
    void opensPromptly_data();
    void opensPromptly();
};

void TestPreview::cleanup()
{
    const QStringList leftovers = hideLeftoverWindows();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

void TestPreview::showsBothListsSideBySide_data()
{
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");

    QTest::newRow("three-names") << threeOld << threeNew;
    QTest::newRow("empty-lists") << QStringList() << QStringList();
    QTest::newRow("other-scripts")
            << QStringList{QString::fromUtf8("Σπίτι_1.txt"), "a<b>&amp;_2.txt"}
            << QStringList{QString::fromUtf8("日本 1.txt"), QString::fromUtf8("日本 2.txt")};
}

void TestPreview::showsBothListsSideBySide()
{
    QFETCH(QStringList, oldNames);
    QFETCH(QStringList, newNames);
    const NameList files = NameList::fromStringList(oldNames);
    const NameList given = NameList::fromStringList(newNames);

    Preview preview(files, given);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QList<QListView *> views = namesViews(&preview);
    QCOMPARE(views.size(), 2);
    QVERIFY(views.at(0)->x() + views.at(0)->width() <= views.at(1)->x());
    QCOMPARE(shownNames(views.at(0)), oldNames);
    QCOMPARE(shownNames(views.at(1)), newNames);
    // The buttons are below the lists.
    QPushButton *ok = buttonWithText(&preview, "Ok");
    QVERIFY(ok);
    QVERIFY(ok->y() >= views.at(0)->y() + views.at(0)->height());
    preview.close();
}

void TestPreview::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");
    QTest::addColumn<int>("result");

    QTest::newRow("ok") << "Ok" << threeOld << threeNew << int(Preview::Rename);
    QTest::newRow("manual") << "Seleziona manualmente" << threeOld << threeNew
                            << int(Preview::SelectManually);
    QTest::newRow("annulla") << "Annulla" << threeOld << threeNew << int(Preview::Cancel);
    QTest::newRow("ok-empty-lists") << "Ok" << QStringList() << QStringList()
                                    << int(Preview::Rename);
    QTest::newRow("manual-empty-lists") << "Seleziona manualmente" << QStringList()
                                        << QStringList() << int(Preview::SelectManually);
    QTest::newRow("annulla-empty-lists") << "Annulla" << QStringList() << QStringList()
                                         << int(Preview::Cancel);
}

void TestPreview::buttons()
{
    QFETCH(QString, button);
    QFETCH(QStringList, oldNames);
    QFETCH(QStringList, newNames);
    QFETCH(int, result);
    const NameList files = NameList::fromStringList(oldNames);
    const NameList given = NameList::fromStringList(newNames);

    Preview preview(files, given);
    QVERIFY(buttonWithText(&preview, "Ok")->isDefault());
    ModalDriver driver;
    driver.then<Preview>([button](Preview *window) { QVERIFY(clickButton(window, button)); });

    QCOMPARE(preview.exec(), result);
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(files.toStringList(), oldNames);
    QCOMPARE(given.toStringList(), newNames);
}

void TestPreview::keysWithAListFocused_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("result");

    QTest::newRow("enter-old-names") << 0 << "enter" << int(Preview::Rename);
    QTest::newRow("enter-new-names") << 1 << "enter" << int(Preview::Rename);
    QTest::newRow("return-new-names") << 1 << "return" << int(Preview::Rename);
    QTest::newRow("escape-old-names") << 0 << "escape" << int(Preview::Cancel);
    QTest::newRow("escape-new-names") << 1 << "escape" << int(Preview::Cancel);
    QTest::newRow("closing") << 0 << "close" << int(Preview::Cancel);
    // Names are not edited in place: F2 opens nothing, and Enter renames as shown.
    QTest::newRow("enter-after-trying-to-edit") << 1 << "edit" << int(Preview::Rename);
}

void TestPreview::keysWithAListFocused()
{
    QFETCH(int, list);
    QFETCH(QString, key);
    QFETCH(int, result);
    const NameList files = NameList::fromStringList(threeOld);
    const NameList newNames = NameList::fromStringList(threeNew);

    Preview preview(files, newNames);
    ModalDriver driver;
    driver.then<Preview>([list, key](Preview *window) {
        QListView *view = namesViews(window).at(list);
        view->setFocus();
        view->setCurrentIndex(view->model()->index(1, 0));
        if (key == "enter") {
            QTest::keyClick(view, Qt::Key_Enter);
        } else if (key == "return") {
            QTest::keyClick(view, Qt::Key_Return);
        } else if (key == "escape") {
            QTest::keyClick(view, Qt::Key_Escape);
        } else if (key == "close") {
            window->close();
        } else {
            QTest::keyClick(view, Qt::Key_F2);
            QVERIFY(!view->findChild<QLineEdit *>());
            QTest::keyClick(view, Qt::Key_Return);
        }
    });

    QCOMPARE(preview.exec(), result);
    QCOMPARE(driver.errors(), QStringList());
    QVERIFY(driver.finished());
    QCOMPARE(files.toStringList(), threeOld);
    QCOMPARE(newNames.toStringList(), threeNew);
}

// A name that hides a character, or reorders what follows, cannot pass for another.
void TestPreview::showsHiddenCharactersVisibly()
{
    const NameList oldNames = NameList::fromStringList(
        {QString::fromUtf8("a_2\n.txt"), QString::fromUtf8("a_5\u202etxt.")});
    const NameList newNames = NameList::fromStringList(
        {QString::fromUtf8("b_2\n.txt"), QString::fromUtf8("b_5\u202etxt.")});
    Preview preview(oldNames, newNames);
    const QList<QListView *> views = namesViews(&preview);
    QCOMPARE(shownNames(views.at(0)),
             QStringList({QString::fromUtf8("a_2␊.txt"), QStringLiteral("a_5[U+202E]txt.")}));
    QCOMPARE(shownNames(views.at(1)),
             QStringList({QString::fromUtf8("b_2␊.txt"), QStringLiteral("b_5[U+202E]txt.")}));
}

// Rows side by side always belong together, whichever list is scrolled.
void TestPreview::listsScrollTogether()
{
    const PreviewNames names = previewNames(500);
    Preview preview(names.files, names.newNames);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QList<QListView *> views = namesViews(&preview);
    for (int scrolled : {0, 1}) {
        QListView *moved = views.at(scrolled);
        QListView *other = views.at(1 - scrolled);
        moved->scrollTo(moved->model()->index(100 + 200 * scrolled, moved->modelColumn()),
                        QAbstractItemView::PositionAtTop);
        QTRY_COMPARE(other->verticalScrollBar()->value(), moved->verticalScrollBar()->value());
        const int top = moved->indexAt(QPoint(2, 2)).row();
        QVERIFY(top > 0);
        QCOMPARE(other->indexAt(QPoint(2, 2)).row(), top);
    }
    preview.reject();
}

void TestPreview::opensPromptly_data()
{
    QTest::addColumn<int>("count");

    QTest::newRow("1000-names") << 1000;
    QTest::newRow("100000-names") << 100000;
}

void TestPreview::opensPromptly()
{
    QFETCH(int, count);
    const PreviewNames names = previewNames(count);
    const qint64 shownAfterNs = previewShownAfterNs(names.files, names.newNames);
    QVERIFY2(shownAfterNs >= 0, "the names were never painted");
    const qint64 shownAfterMs = shownAfterNs / 1000000;
    qInfo("The preview of %d names was shown after %lld ms", count, shownAfterMs);
    QVERIFY2(shownAfterMs < 2000, qPrintable(QString::number(shownAfterMs)));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
