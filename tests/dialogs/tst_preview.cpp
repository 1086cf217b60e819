// SPDX-License-Identifier: MIT
#include "changedpartdelegate.h"
#include "preview.h"

#include "dialoghelpers.h"
#include "modaldriver.h"
#include "previewtiming.h"

#include <QLabel>
#include <QTextDocument>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QSettings>
#include <QtTest>

namespace {


// The two lists pair up by position: row 1 renames IMG_0013.jpg to Holiday 0013.jpg. Tests that
// act on row 1 have an untouched neighbour on either side, so a change that lands on the wrong row
// shows.
const QStringList threeOld{"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg"};
const QStringList threeNew{"Holiday 0012.jpg", "Holiday 0013.jpg", "Holiday 0014.jpg"};

} // namespace

// Checks the preview from the outside: through its widgets, the roles of the models behind its two
// lists, its signals and its result codes. Most tests show the window without blocking, send it
// events directly and close it with reject(); those about buttons and keys use exec() with a
// ModalDriver, because the result code is what they compare. Column 0 of a model holds the current
// names and column 1 the new ones, while namesViews() gives the lists from left to right. The
// settings directory is shared by the whole run, so cleanup() empties the settings after each row.
class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void labelsSayWhatEachListHolds_data();
    void labelsSayWhatEachListHolds();
    void readingAboveTheLists();
    void opensLargeEnoughToCheckAtAGlance();
    void remembersTheSizeTheUserChose();
    void longNamesLoseTheirMiddle();
    void changedPart_data();
    void changedPart();
    void changedParts_data();
    void changedParts();
    void rowsStayLevel();
    void oneCurrentRowInBothLists();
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
    void leavingOutRows_data();
    void leavingOutRows();
    void leavingOutShowsWhatItBreaks();
    void checkingAllAndNone();
    void leavingOutIsPromptAtScale();
    void correctingANewName_data();
    void correctingANewName();
    void holdsTheShownRowsWhileANewPlanIsMade();

private:
    QTemporaryDir configuration;
};

// Runs once, before the first test, so the variable is in place before a Preview or a QSettings is
// created here.
void TestPreview::initTestCase()
{
    // The preview remembers its size in the user's settings: these are the test's own.
    QVERIFY(configuration.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
}

// Clears the stored size so that the next row opens at the default one;
// remembersTheSizeTheUserChose() relies on finding no keys at its start. Clearing comes before the
// check, which returns early when a window was left open.
void TestPreview::cleanup()
{
    QSettings(QStringLiteral("moltavo"), QStringLiteral("moltavo")).clear();
    const QStringList leftovers = hideLeftoverWindows();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

// Both rows end in the same word, since "file" does not change in the Italian plural; only the
// number tells them apart.
void TestPreview::labelsSayWhatEachListHolds_data()
{
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QString>("count");

    QTest::newRow("three") << threeOld << "3 file da rinominare";
    QTest::newRow("one") << QStringList{"IMG_0012.jpg"} << "1 file da rinominare";
}

// The reading is set before the window is shown, so the first layout already has to make room for
// its two lines.
void TestPreview::readingAboveTheLists()
{
    const NameList files = NameList::fromStringList({"Yellow - Coldplay.mp3"});
    const NameList newNames = NameList::fromStringList({"Coldplay - Yellow.mp3"});
    Preview preview(files, newNames);
    const QString reading = QString::fromUtf8("Forma: «* - *.mp3»\n"
                                              "Regola: scambia le parti attorno a « - »");
    preview.showReading(reading);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));

    const auto *label = preview.findChild<QLabel *>("readingLabel");
    QVERIFY(label);
    QCOMPARE(label->text(), reading);
    QVERIFY(label->isVisible());
    // The label and the lists may have different parents, so both positions are mapped to the
    // window before they are compared: the label's bottom edge may touch a list's top edge but not
    // pass it.
    for (QListView *view : namesViews(&preview))
        QVERIFY(label->mapTo(&preview, QPoint(0, label->height())).y() <=
                view->mapTo(&preview, QPoint(0, 0)).y());
}

void TestPreview::labelsSayWhatEachListHolds()
{
    QFETCH(QStringList, oldNames);
    QFETCH(QString, count);
    // The old names serve as new names too, since only the labels matter here.
    const NameList files = NameList::fromStringList(oldNames);
    const NameList newNames = NameList::fromStringList(oldNames);
    Preview preview(files, newNames);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));

    const QList<QListView *> views = namesViews(&preview);
    QStringList shown;
    const QList<QLabel *> labels = preview.findChildren<QLabel *>();
    for (QLabel *label : labels) {
        shown << shownText(label->text());
        // A label with a buddy is a list's heading. The count has none, so only its text is
        // collected, to be looked up after the loop.
        if (!label->buddy())
            continue;
        // Above its list, and its shortcut leads there.
        QWidget *list = label->buddy();
        QVERIFY(views.contains(list));
        QCOMPARE(label->x(), list->x());
        QVERIFY(label->y() + label->height() <= list->y());
    }
    // Three labels are the count and the two headings: with no call to showReading() there must
    // not be a fourth. The indexes below depend on this and on the order in which the labels were
    // added.
    QCOMPARE(labels.size(), 3);
    QVERIFY(shown.contains(count));
    QCOMPARE(labels.at(1)->buddy(), views.at(0));
    QCOMPARE(shownText(labels.at(1)->text()), QStringLiteral("Nome attuale"));
    QCOMPARE(labels.at(2)->buddy(), views.at(1));
    QCOMPARE(shownText(labels.at(2)->text()), QStringLiteral("Nuovo nome"));
    preview.reject();
}

// At least 20 rows of names of 60 characters, whatever the number of files.
void TestPreview::opensLargeEnoughToCheckAtAGlance()
{
    const PreviewNames names = previewNames(500);
    Preview preview(names.files, names.newNames);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // The room for the window depends on the screen, so its size is logged to make a failure below
    // readable.
    const QScreen *screen = preview.screen();
    qInfo("screen %dx%d", screen->size().width(), screen->size().height());
    for (QListView *view : namesViews(&preview)) {
        // The viewport leaves out the frame and the scroll bars, so this is the room that the
        // names really have.
        const QSize shown = view->viewport()->size();
        QVERIFY2(shown.height() >= 20 * view->sizeHintForRow(0),
                 qPrintable(QString::number(shown.height())));
        QVERIFY2(shown.width() >= 60 * view->fontMetrics().averageCharWidth(),
                 qPrintable(QString::number(shown.width())));
    }
    preview.reject();
}

void TestPreview::remembersTheSizeTheUserChose()
{
    const NameList files = NameList::fromStringList(threeOld);
    const NameList newNames = NameList::fromStringList(threeNew);
    // Opened under the names that cleanup() clears. The test looks into the stored settings
    // directly as well as through a new preview.
    QSettings settings(QStringLiteral("moltavo"), QStringLiteral("moltavo"));
    QSize shownFirst;
    {
        // The first of three previews is only shown and closed. The block destroys it before the
        // settings are read, so a size stored as late as its destruction would be noticed too.
        Preview preview(files, newNames);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        shownFirst = preview.size();
        preview.reject();
    }
    // Brings in what other QSettings objects have written since this one was opened; without it
    // the check could look at an outdated state.
    settings.sync();
    // Merely shown, it leaves the user's settings alone.
    QVERIFY2(settings.allKeys().isEmpty(), qPrintable(settings.allKeys().join(u' ')));

    // Smaller than the default, so it fits wherever the default did, and different in both
    // directions, so a preview that ignores the stored size cannot match it by chance.
    const QSize chosen = shownFirst - QSize(40, 30);
    {
        Preview preview(files, newNames);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.resize(chosen);
        // The window system may apply a new size only after a while. Closing before it has arrived
        // could store the old one, so the test waits.
        QTRY_COMPARE(preview.size(), chosen);
        preview.reject();
    }
    Preview preview(files, newNames);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.size(), chosen);
    preview.reject();
}

// A long name is shortened to fit its list, keeping in sight the part that changes and its
// beginning and end; the tooltip has all of it.
void TestPreview::longNamesLoseTheirMiddle()
{
    // 200 letters and "_0012.jpg" make 209 characters, and the new name has one more in front.
    const QString longName = QString(200, u'a') + QStringLiteral("_0012.jpg");
    const NameList files = NameList::fromStringList({longName});
    const NameList newNames = NameList::fromStringList({u'b' + longName});
    Preview preview(files, newNames);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QList<QListView *> views = namesViews(&preview);
    // Shortened to the list's width, not run past it.
    for (QListView *view : views) {
        // A maximum of 0 means that there is nothing to scroll to sideways. The row's rectangle is
        // checked as well, since it could still reach past the viewport.
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        const QRect row = view->visualRect(view->model()->index(0, view->modelColumn()));
        QVERIFY(view->viewport()->rect().contains(row));
    }
    preview.reject();
    QTextDocument tip;
    // Column 1 is the new name. Closing the preview has not destroyed it, so its model can still
    // be asked.
    tip.setHtml(views.at(1)->model()->index(0, 1).data(Qt::ToolTipRole).toString());
    QCOMPARE(tip.toPlainText(), u'b' + longName);
}

void TestPreview::changedPart_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<int>("start");

    QTest::newRow("text-before-the-number") << "IMG_0012.jpg" << "Holiday 0012.jpg" << "Holiday "
                                            << 0;
    // The names share "IMG_0012.jp" in front and "g" at the end, so nothing of the new name is
    // left in between. The start, 11, still tells where the "e" went.
    QTest::newRow("extension-shortened") << "IMG_0012.jpeg" << "IMG_0012.jpg" << "" << 11;
    // "IMG_0012." is shared in front, 9 characters, and "g" at the end, which leaves "pn" of the
    // new name.
    QTest::newRow("extension-replaced") << "IMG_0012.jpeg" << "IMG_0012.png" << "pn" << 9;
    // Only "0" in front and "-2011.jpg" at the end are shared, so the part between them counts as
    // changed, its hyphen included.
    QTest::newRow("in-the-middle") << "05-07-2011.jpg" << "07-05-2011.jpg" << "7-05" << 1;
    QTest::newRow("unchanged") << "IMG_0012.jpg" << "IMG_0012.jpg" << "" << 12;
    QTest::newRow("added-at-the-end") << "a_1" << "a_1 copy" << " copy" << 3;
    // The shared beginning "a_11" takes 4 characters and leaves ".txt" of the old name for the
    // shared ending. An ending that also counted the ones again would overlap it and give a
    // negative length.
    QTest::newRow("repeated-character") << "a_11.txt" << "a_111.txt" << "1" << 4;
    // A character outside the basic plane is two code units; neither is split off.
    QTest::newRow("emoji") << QString::fromUtf8("a😀_1") << QString::fromUtf8("a😁_1")
                           << QString::fromUtf8("😁") << 1;
}

void TestPreview::changedPart()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(QString, changed);
    QFETCH(int, start);
    // The leading :: is needed, because the test's own method of this name hides the function. The
    // start is compared on its own below, since an empty text does not tell where the change is.
    const ChangedPart part = ::changedPart(oldName, newName);
    QCOMPARE(newName.mid(part.start, part.length), changed);
    QCOMPARE(part.start, start);
}

void TestPreview::changedParts_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("changed");

    // "0012" is in both names, so it splits the change in two. What lies between it and the shared
    // final "g" is one part, the dot included.
    QTest::newRow("number-kept-between-changes")
        << "IMG_0012.jpg" << "Holiday 0012.png" << QStringList{"Holiday ", ".pn"};
    QTest::newRow("number-changed") << "IMG_0012.jpg" << "IMG_0013.jpg" << QStringList{"3"};
    // The number counts as kept although it stood at the beginning of the old name, so only "Trip
    // " is new.
    QTest::newRow("number-moved") << "0012 IMG.jpg" << "Trip 0012.jpg"
                                  << QStringList{"Trip "};
    // "12" is not taken for a kept piece of "123": a number is kept whole or not at all, and here
    // the change runs from "c" to "d".
    QTest::newRow("number-of-another-length") << "a_12_b.txt" << "c_123_d.txt"
                                              << QStringList{"c_123_d"};
    QTest::newRow("unchanged") << "IMG_0012.jpg" << "IMG_0012.jpg" << QStringList();
}

// What is bold is exactly what changes: a number the old name had is not.
void TestPreview::changedParts()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(QStringList, changed);
    QStringList shown;
    // Comparing whole lists also checks the order and number of the parts. An unchanged name must
    // give no part, which differs from one empty part.
    for (const ChangedPart &part : ::changedParts(oldName, newName))
        shown << newName.mid(part.start, part.length);
    QCOMPARE(shown, changed);
}

// Rows side by side are as tall in both lists, whatever script or emoji either name has.
void TestPreview::rowsStayLevel()
{
    const NameList files = NameList::fromStringList(
        {QString::fromUtf8("😀😁 party_1.jpg"), "IMG_2.jpg", QString::fromUtf8("ทดสอบ_3.jpg")});
    const NameList newNames = NameList::fromStringList(
        {"a_1.jpg", QString::fromUtf8("日本語 ✨_2.jpg"), QString::fromUtf8("עברית_3.jpg")});
    Preview preview(files, newNames);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QList<QListView *> views = namesViews(&preview);
    // The first rows would start level even if their heights differed, so heights are compared
    // too; a difference in one row would also push apart the tops of the rows after it.
    for (int row = 0; row < 3; ++row) {
        const QRect left = views.at(0)->visualRect(views.at(0)->model()->index(row, 0));
        const QRect right = views.at(1)->visualRect(views.at(1)->model()->index(row, 1));
        QCOMPARE(left.top(), right.top());
        QCOMPARE(left.height(), right.height());
    }
    preview.reject();
}

// One row is current, in both lists: the file and its new name.
void TestPreview::oneCurrentRowInBothLists()
{
    const NameList files = NameList::fromStringList(threeOld);
    const NameList newNames = NameList::fromStringList(threeNew);
    Preview preview(files, newNames);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QList<QListView *> views = namesViews(&preview);
    // The first pass clicks row 2 in the left list, the second row 1 in the right one. As the rows
    // differ, the second pass cannot succeed on what the first left selected.
    for (int clicked : {0, 1}) {
        QListView *view = views.at(clicked);
        const QRect row = view->visualRect(view->model()->index(2 - clicked, view->modelColumn()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        for (QListView *each : views) {
            QCOMPARE(each->currentIndex().row(), 2 - clicked);
            QCOMPARE(each->selectionModel()->selectedRows().size(), 1);
        }
    }
    preview.reject();
}

void TestPreview::showsBothListsSideBySide_data()
{
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QStringList>("newNames");

    QTest::newRow("three-names") << threeOld << threeNew;
    // Without names the window must still open with both lists in place.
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
    // Checked before the lists are taken by index, which would be out of range if one were
    // missing.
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
    // The codes are stored as int because that is what exec() returns.
    QTest::addColumn<int>("result");

    QTest::newRow("ok") << "Ok" << threeOld << threeNew << int(Preview::Rename);
    QTest::newRow("manual") << "Seleziona manualmente" << threeOld << threeNew
                            << int(Preview::SelectManually);
    QTest::newRow("annulla") << "Annulla" << threeOld << threeNew << int(Preview::Cancel);
    // Empty lists do not change what the buttons answer: Ok still gives Rename.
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
    // The preview only reports the choice; it must leave the lists it was given as they were.
    QCOMPARE(files.toStringList(), oldNames);
    QCOMPARE(given.toStringList(), newNames);
}

void TestPreview::keysWithAListFocused_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("result");

    // Qt::Key_Enter is the key on the keypad and Qt::Key_Return the main one. They are separate
    // codes, so both have a row.
    QTest::newRow("enter-old-names") << 0 << "enter" << int(Preview::Rename);
    QTest::newRow("enter-new-names") << 1 << "enter" << int(Preview::Rename);
    QTest::newRow("return-new-names") << 1 << "return" << int(Preview::Rename);
    QTest::newRow("escape-old-names") << 0 << "escape" << int(Preview::Cancel);
    QTest::newRow("escape-new-names") << 1 << "escape" << int(Preview::Cancel);
    QTest::newRow("closing") << 0 << "close" << int(Preview::Cancel);
    // Escape leaves a correction begun with F2, not the preview; Enter then renames as shown.
    QTest::newRow("enter-after-a-correction-left") << 1 << "edit" << int(Preview::Rename);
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
    // The keys go to the list, not to the window, so the list has to let them through. If it kept
    // one, the preview would stay open until the driver reported and rejected it.
    driver.then<Preview>([list, key](Preview *window) {
        QListView *view = namesViews(window).at(list);
        view->setFocus();
        // F2 edits the current item, so the row and the column shown in this list are set first.
        view->setCurrentIndex(view->model()->index(1, view->modelColumn()));
        if (key == "enter") {
            QTest::keyClick(view, Qt::Key_Enter);
        } else if (key == "return") {
            QTest::keyClick(view, Qt::Key_Return);
        } else if (key == "escape") {
            QTest::keyClick(view, Qt::Key_Escape);
        } else if (key == "close") {
            window->close();
        } else {
            // Escape is sent to the editor. If it reached the preview too, exec() would return
            // Cancel instead of the expected Rename.
            QTest::keyClick(view, Qt::Key_F2);
            auto *editor = view->findChild<QLineEdit *>();
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_Escape);
            // The editor may close only after some events have run. Return is sent after that, so
            // that it means Ok and not the end of the correction.
            QTRY_VERIFY(!editor->isVisible());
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
    // The line feed appears as the symbol "␊". The right-to-left override appears as its code
    // point in brackets, so the "txt." after it keeps its order on screen.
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
    // The left list is moved to row 100, then the right one to row 300, so each list leads once
    // and the second pass has to move again.
    for (int scrolled : {0, 1}) {
        QListView *moved = views.at(scrolled);
        QListView *other = views.at(1 - scrolled);
        moved->scrollTo(moved->model()->index(100 + 200 * scrolled, moved->modelColumn()),
                        QAbstractItemView::PositionAtTop);
        // The other list may follow only once events have run, so the test waits for equal values
        // before it compares rows.
        QTRY_COMPARE(other->verticalScrollBar()->value(), moved->verticalScrollBar()->value());
        const int top = moved->indexAt(QPoint(2, 2)).row();
        // Rules out two lists that agree because neither moved, and the -1 that indexAt() gives
        // where there is no row.
        QVERIFY(top > 0);
        QCOMPARE(other->indexAt(QPoint(2, 2)).row(), top);
    }
    preview.reject();
}

void TestPreview::opensPromptly_data()
{
    QTest::addColumn<int>("count");

    QTest::newRow("1000-names") << 1000;
    // A hundred times the names under the same limit, so the time to open must not grow in step
    // with their number.
    QTest::newRow("100000-names") << 100000;
}

void TestPreview::opensPromptly()
{
    QFETCH(int, count);
    const PreviewNames names = previewNames(count);
    const qint64 shownAfterNs = previewShownAfterNs(names.files, names.newNames);
    // A negative time means that nothing was painted. It has to be caught before the division,
    // which rounds towards zero: -1 ns would become 0 ms and pass as very fast.
    QVERIFY2(shownAfterNs >= 0, "the names were never painted");
    const qint64 shownAfterMs = shownAfterNs / 1000000;
    qInfo("The preview of %d names was shown after %lld ms", count, shownAfterMs);
    QVERIFY2(shownAfterMs < 2000, qPrintable(QString::number(shownAfterMs)));
}

void TestPreview::leavingOutRows_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("list");
    QTest::addColumn<QList<bool>>("checked");

    QTest::newRow("space-on-the-old-name") << "space" << 0 << QList<bool>{true, false, true};
    QTest::newRow("space-on-the-new-name") << "space" << 1 << QList<bool>{true, false, true};
    // Space toggles the check, so pressing it twice restores it. Delete only takes the check away,
    // so a second press changes nothing.
    QTest::newRow("space-twice-takes-it-back") << "space space" << 0
                                               << QList<bool>{true, true, true};
    QTest::newRow("delete") << "delete" << 1 << QList<bool>{true, false, true};
    QTest::newRow("delete-twice-stays-out") << "delete delete" << 0
                                            << QList<bool>{true, false, true};
    QTest::newRow("click-on-the-box") << "click" << 0 << QList<bool>{true, false, true};
    QTest::newRow("click-on-the-name-leaves-it") << "name" << 0
                                                 << QList<bool>{true, true, true};
}

// Every row can be left out and taken back, from either list, and the flow hears of it.
void TestPreview::leavingOutRows()
{
    QFETCH(QString, how);
    QFETCH(int, list);
    QFETCH(QList<bool>, checked);
    const NameList files = NameList::fromStringList(threeOld);
    const NameList newNames = NameList::fromStringList(threeNew);
    Preview preview(files, newNames);
    // Connected before the first key or click, so that no change is missed.
    QSignalSpy changes(&preview, &Preview::checksChanged);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QListView *view = namesViews(&preview).at(list);
    view->setFocus();
    const QModelIndex row = view->model()->index(1, view->modelColumn());
    view->setCurrentIndex(row);
    for (const QString &step : how.split(u' ')) {
        if (step == "space") {
            QTest::keyClick(view, Qt::Key_Space);
        } else if (step == "delete") {
            QTest::keyClick(view, Qt::Key_Delete);
        } else if (step == "click") {
            // Asks the style where it draws the check box. initFrom() sets the rectangle to the
            // whole widget, so the row's own is filled in after it, and the check indicator must
            // be requested for the style to place one.
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.rect = view->visualRect(row);
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
            const QRect box =
                view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
        } else if (step == "name") {
            // The middle of the row lies on the name, away from the check box, so this click may
            // select the row but not change its check.
            const QRect rect = view->visualRect(row);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              QPoint(rect.center().x(), rect.center().y()));
        }
    }
    QList<bool> shown;
    // The checks are read twice, from the preview and from the left list's model, even when the
    // key went to the right list: the two must agree.
    for (int each = 0; each < 3; ++each) {
        shown << preview.checks().isChecked(each);
        QCOMPARE(namesViews(&preview).at(0)->model()->index(each, 0).data(Qt::CheckStateRole),
                 QVariant(shown.last() ? Qt::Checked : Qt::Unchecked));
    }
    QCOMPARE(shown, checked);
    // Silence is expected only where nothing changed. "name" leaves three checks and no signal;
    // "space space" also ends with three checks but changed on the way, so it is excepted; the
    // other rows end with one check fewer.
    QCOMPARE(changes.isEmpty(), checked == QList<bool>({true, true, true}) && how != "space space");
    preview.reject();
}

// A file left out keeps its name: the one that was to take it is marked at once.
void TestPreview::leavingOutShowsWhatItBreaks()
{
    const NameList files = NameList::fromStringList({"a_1.txt", "a_2.txt", "a_3.txt"});
    // Each of the first two new names is the current name of the next file, so it is free only
    // while that file is renamed as well.
    const NameList newNames = NameList::fromStringList({"a_2.txt", "a_3.txt", "a_4.txt"});
    Preview preview(files, newNames);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QListView *view = namesViews(&preview).at(1);
    // The model returns an icon only for a row with a warning, so a valid value stands for the
    // mark.
    const auto warning = [view](int row) {
        return view->model()->index(row, 1).data(Qt::DecorationRole);
    };
    QVERIFY(!warning(0).isValid());
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 1));
    // Leaves out a_2.txt, which then keeps its name. Row 0 wanted that name and gets the mark; row
    // 1 is no longer renamed and has none.
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(warning(0).isValid());
    QVERIFY(!warning(1).isValid());
    QTextDocument tip;
    tip.setHtml(view->model()->index(0, 1).data(Qt::ToolTipRole).toString());
    QCOMPARE(tip.toPlainText(),
             QString::fromUtf8("a_2.txt\nIl nuovo nome è quello di un file escluso, che lo "
                               "tiene."));
    // Checking the row again frees a_2.txt, and the warning has to go with its cause.
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(!warning(0).isValid());
    preview.reject();
}

void TestPreview::checkingAllAndNone()
{
    const NameList files = NameList::fromStringList(threeOld);
    const NameList newNames = NameList::fromStringList(threeNew);
    Preview preview(files, newNames);
    QSignalSpy changes(&preview, &Preview::checksChanged);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // The rows start out checked, so unchecking comes first; otherwise the second button would
    // have nothing to change.
    QVERIFY(clickButton(&preview, "Deseleziona tutto"));
    QCOMPARE(preview.checks().checkedCount(), 0);
    QVERIFY(clickButton(&preview, "Seleziona tutto"));
    QCOMPARE(preview.checks().checkedCount(), 3);
    // One signal for each click, not one for each of the three rows.
    QCOMPARE(changes.size(), 2);
    // Neither button is the one Enter presses.
    QVERIFY(buttonWithText(&preview, "Ok")->isDefault());
    preview.reject();
}

// At 200,000 rows, leaving one out, taking it back and checking all are done before a person
// notices, the lists painted again.
void TestPreview::leavingOutIsPromptAtScale()
{
    constexpr int count = 200000;
    const PreviewNames names = previewNames(count);
    Preview preview(names.files, names.newNames);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QListView *view = namesViews(&preview).at(0);
    view->setFocus();
    // Works in the middle, at row 100000, so a cost that depends on the rows before or after the
    // changed one is included.
    view->scrollTo(view->model()->index(count / 2, 0), QAbstractItemView::PositionAtTop);
    view->setCurrentIndex(view->model()->index(count / 2, 0));
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(view, Qt::Key_Space);
    // repaint() paints at once, where update() would only queue it, so the measured time includes
    // the drawing.
    view->viewport()->repaint();
    // restart() returns the time so far and begins again from zero, so each figure covers one
    // action with its repaint.
    const qint64 leftOut = clock.restart();
    QTest::keyClick(view, Qt::Key_Space);
    view->viewport()->repaint();
    const qint64 takenBack = clock.restart();
    QVERIFY(clickButton(&preview, "Deseleziona tutto"));
    view->viewport()->repaint();
    const qint64 noneChecked = clock.restart();
    QVERIFY(clickButton(&preview, "Seleziona tutto"));
    view->viewport()->repaint();
    const qint64 allChecked = clock.elapsed();
    qInfo("%d rows: left out in %lld ms, taken back in %lld ms, none in %lld ms, all in %lld ms",
          count, leftOut, takenBack, noneChecked, allChecked);
    // Speed alone is not enough: after the four actions every row must be checked again.
    QCOMPARE(preview.checks().checkedCount(), count);
    for (const qint64 elapsed : {leftOut, takenBack, noneChecked, allChecked})
        QVERIFY2(elapsed < 500, qPrintable(QString::number(elapsed)));
    preview.reject();
}

void TestPreview::correctingANewName_data()
{
    QTest::addColumn<bool>("byDoubleClick");

    QTest::newRow("f2") << false;
    QTest::newRow("double-click") << true;
}

// The preview asks for the correction and keeps its lists; a correction refused stays in its
// row, marked, to be mended.
void TestPreview::correctingANewName()
{
    QFETCH(bool, byDoubleClick);
    const NameList files = NameList::fromStringList(threeOld);
    const NameList newNames = NameList::fromStringList(threeNew);
    Preview preview(files, newNames);
    QSignalSpy asked(&preview, &Preview::correctionAsked);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QListView *view = namesViews(&preview).at(1);
    view->setFocus();
    const QModelIndex row = view->model()->index(1, 1);
    view->setCurrentIndex(row);
    if (byDoubleClick) {
        const QPoint inside = view->visualRect(row).center();
        // A plain click comes before the double click, so that the list has already met a press on
        // this row, as it would with a real mouse.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inside);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, inside);
    } else {
        QTest::keyClick(view, Qt::Key_F2);
    }
    auto *editor = view->findChild<QLineEdit *>();
    QVERIFY(editor);
    // Typing then replaces the whole name, whatever part of it the editor had selected when it
    // opened.
    editor->selectAll();
    QTest::keyClicks(editor, "Trip 0013.jpg");
    QTest::keyClick(editor, Qt::Key_Return);
    // The request may come only after events have run, so the test waits. It must come once, with
    // the row first and the typed name second.
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), 1);
    QCOMPARE(asked.at(0).at(1).toString(), QStringLiteral("Trip 0013.jpg"));
    // The preview only asks: until it gets an answer, the list goes on showing the name it was
    // given.
    QCOMPARE(shownNames(view), threeNew);
    QVERIFY(preview.isVisible());

    // Plays the part of the receiver that turns the correction down. The typed name then takes the
    // row's place, with a mark and the reason in the tooltip.
    preview.refuseCorrection(1, "Trip 0013.jpg");
    QCOMPARE(shownNames(view).at(1), QStringLiteral("Trip 0013.jpg"));
    QVERIFY(row.data(Qt::DecorationRole).isValid());
    QTextDocument tip;
    tip.setHtml(row.data(Qt::ToolTipRole).toString());
    QVERIFY2(tip.toPlainText().contains(QStringLiteral("Nessuna lettura")),
             qPrintable(tip.toPlainText()));
    preview.reject();
}

namespace {

// Pads the number to four digits: with "IMG_" and 1000 it runs from IMG_0000.jpg to IMG_0999.jpg.
// From 10000 on names would just grow longer, since rightJustified() does not cut by default.
NameList numbered(const QString &prefix, int count)
{
    NameList names;
    for (int i = 0; i < count; ++i)
        names.append(prefix + QString::number(i).rightJustified(4, u'0') + QStringLiteral(".jpg"));
    return names;
}

// What the rows on screen show in a list: text, check and warning.
QStringList shownRows(const QListView *view)
{
    QStringList rows;
    const QRect shown = view->viewport()->rect();
    // indexAt() gives row -1 below the last name, so the list must be long enough to fill its
    // viewport; otherwise the loop would return nothing.
    const int first = view->indexAt(shown.topLeft()).row();
    const int last = view->indexAt(shown.bottomLeft()).row();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = view->model()->index(row, view->modelColumn());
        // An unchecked current name gives "IMG_0500.jpg 0 ". A new name has no check state, so its
        // middle field is empty, as in "Trip 0500.jpg  ". Passing the three texts in one arg()
        // call keeps a "%2" inside a name from being replaced.
        rows << QStringLiteral("%1 %2 %3")
                    .arg(index.data().toString(), index.data(Qt::CheckStateRole).toString(),
                         index.data(Qt::DecorationRole).isValid() ? "!" : "");
    }
    return rows;
}

} // namespace

// While a new plan is made the rows on screen stay as they were, whatever becomes of the lists
// behind them, and take no input; the new plan's lists then show where the user was.
void TestPreview::holdsTheShownRowsWhileANewPlanIsMade()
{
    NameList oldNames = numbered("IMG_", 1000);
    NameList newNames = numbered("Holiday ", 1000);
    // The test keeps the checks itself and hands them to the preview, so it can change them behind
    // the window's back.
    RowChecks checks(oldNames, newNames);
    Preview preview(oldNames, newNames, checks);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QList<QListView *> views = namesViews(&preview);
    views.at(0)->setFocus();
    views.at(0)->setCurrentIndex(views.at(0)->model()->index(500, 0));
    QTest::keyClick(views.at(0), Qt::Key_Space);
    // The key pressed in the list has changed the test's own object, which shows that the preview
    // works on it and not on a copy.
    QVERIFY(!checks.isChecked(500));
    const QStringList oldShown = shownRows(views.at(0));
    const QStringList newShown = shownRows(views.at(1));
    QVERIFY2(oldShown.contains(QStringLiteral("IMG_0500.jpg 0 ")), qPrintable(oldShown.join('|')));

    // Must come before the lists and checks change, so that the rows are kept as the user last saw
    // them.
    preview.holdShownRows();
    newNames = numbered("Trip ", 1000);
    // Row 500 was unchecked. If the held list read the current checks, it would now show it
    // checked and differ from oldShown.
    checks.setAllChecked(true);
    // Makes the list paint while held, so drawing, too, has to work from the kept rows.
    views.at(0)->grab();
    QCOMPARE(shownRows(views.at(0)), oldShown);
    QCOMPARE(shownRows(views.at(1)), newShown);
    QTest::keyClick(views.at(0), Qt::Key_Space);
    QTest::keyClick(views.at(1), Qt::Key_F2);
    // F2 must not have opened an editor: a correction begun now would belong to a plan that is
    // being replaced.
    QVERIFY(!views.at(1)->findChild<QLineEdit *>());
    QCOMPARE(shownRows(views.at(0)), oldShown);

    RowChecks newChecks(oldNames, newNames);
    // Ends the hold and puts the new lists in. The current row is still 500, so the user does not
    // have to find the place again.
    preview.showNames(oldNames, newNames, newChecks, {});
    QCOMPARE(views.at(0)->currentIndex().row(), 500);
    QVERIFY2(shownRows(views.at(1)).contains(QStringLiteral("Trip 0500.jpg  ")),
             qPrintable(shownRows(views.at(1)).join('|')));
    // Keys work again, and they now change the checks handed over with the new lists.
    QTest::keyClick(views.at(0), Qt::Key_Space);
    QVERIFY(!newChecks.isChecked(500));
    preview.reject();
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
