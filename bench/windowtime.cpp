// SPDX-License-Identifier: MIT
// Prints the seconds from the start until the window on EXAMPLE has painted, and from Enter
// on NEW-NAME until both name lists of the preview have painted, as a person would see them;
// then cancels the preview and closes the window. With --batch it presses Ok in the preview
// instead, and the program ends once the box that says the batch is done has shown: the whole
// run is the window's batch, to be timed beside moltavo-cli's. With --fix it leaves out the
// middle row and takes it back, then corrects row ROW to CORRECTED, and prints the seconds each
// took until the lists painted again.
//   windowtime [--batch] EXAMPLE NEW-NAME
//   windowtime --fix EXAMPLE NEW-NAME ROW CORRECTED
#include "buffereddebugoutput.h"
#include "newname.h"
#include "paintwatcher.h"
#include "preview.h"
#include "renameflow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Watches every preview that shows, and calls back once both of its name lists have painted.
class PreviewWatcher : public QObject
{
public:
    explicit PreviewWatcher(std::function<void(Preview *)> painted) : painted(std::move(painted)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *preview = qobject_cast<Preview *>(watched);
        if (event->type() != QEvent::Show || !preview || !watchers.empty())
            return QObject::eventFilter(watched, event);
        for (QListView *view : preview->findChildren<QListView *>()) {
            watchers.push_back(std::make_unique<PaintWatcher>([this, preview] {
                if (++viewsPainted == 2)
                    painted(preview);
            }));
            view->viewport()->installEventFilter(watchers.back().get());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Preview *)> painted;
    std::vector<std::unique_ptr<PaintWatcher>> watchers;
    int viewsPainted = 0;
};

// The button of the window, by its text without mnemonic marks.
QPushButton *button(QWidget *window, const QString &text)
{
    for (QPushButton *candidate : window->findChildren<QPushButton *>()) {
        if (candidate->window() == window && candidate->text().remove(u'&') == text)
            return candidate;
    }
    return nullptr;
}

// The seconds until both lists painted again after: leaving out the middle row by Space, taking
// it back, and correcting `row` to `corrected` by F2 (the new plan shown).
std::vector<double> timeFixes(Preview *preview, int row, const QString &corrected)
{
    std::vector<double> seconds;
    QList<QListView *> views = preview->findChildren<QListView *>();
    std::sort(views.begin(), views.end(),
              [](QListView *a, QListView *b) { return a->x() < b->x(); });
    QListView *oldNames = views.at(0);
    QListView *newNames = views.at(1);
    const auto repainted = [&](QElapsedTimer &clock) {
        oldNames->viewport()->repaint();
        newNames->viewport()->repaint();
        seconds.push_back(clock.nsecsElapsed() / 1e9);
    };
    const auto key = [](QWidget *to, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
    };
    const int rows = oldNames->model()->rowCount();
    oldNames->setFocus();
    oldNames->setCurrentIndex(oldNames->model()->index(rows / 2, 0));
    QElapsedTimer clock;
    clock.start();
    key(oldNames, Qt::Key_Space);
    repainted(clock);
    clock.restart();
    key(oldNames, Qt::Key_Space);
    repainted(clock);

    newNames->setCurrentIndex(newNames->model()->index(row, 1));
    key(newNames, Qt::Key_F2);
    auto *editor = newNames->findChild<QLineEdit *>();
    if (!editor)
        return seconds;
    editor->setText(corrected);
    bool replanned = false;
    QObject::connect(newNames->model(), &QAbstractItemModel::modelReset, preview,
                     [&] { replanned = true; });
    clock.restart();
    key(editor, Qt::Key_Return);
    while (!replanned && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (replanned)
        repainted(clock);
    if (newNames->model()->index(row, 1).data().toString() != corrected)
        seconds.clear();
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // As the program writes its trace.
    const BufferedDebugOutput debugOutput;
    const bool batch = argc == 4 && std::strcmp(argv[1], "--batch") == 0;
    const bool fix = argc == 6 && std::strcmp(argv[1], "--fix") == 0;
    if (argc != 3 && !batch && !fix) {
        std::fprintf(stderr, "usage: %s [--batch] EXAMPLE NEW-NAME\n", argv[0]);
        std::fprintf(stderr, "       %s --fix EXAMPLE NEW-NAME ROW CORRECTED\n", argv[0]);
        return 2;
    }
    const int options = batch || fix ? 1 : 0;
    // A flow that stops at an unexpected box ends the run instead of hanging it.
    QTimer::singleShot(15 * 60 * 1000, [] {
        std::fprintf(stderr, "the flow never came to its end\n");
        std::_Exit(1);
    });

    const QString example = QFile::decodeName(argv[1 + options]);
    const QString typedName = QFile::decodeName(argv[2 + options]);
    std::vector<double> fixSeconds;
    qint64 shownNs = -1, enterNs = -1, previewNs = -1;
    bool renamed = false;
    PreviewWatcher previewPainted([&](Preview *preview) {
        previewNs = clock.nsecsElapsed();
        if (batch)
            button(preview, QStringLiteral("Ok"))->click();
        else if (fix)
            QTimer::singleShot(0, preview, [&, preview] {
                fixSeconds = timeFixes(preview, std::atoi(argv[4]), QFile::decodeName(argv[5]));
                preview->reject();
            });
        else
            preview->reject();
    });
    application.installEventFilter(&previewPainted);
    std::unique_ptr<PaintWatcher> windowPainted;
    // Answers each window of the flow as it comes to the front.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *window = QApplication::activeModalWidget();
        if (auto *newName = qobject_cast<NewName *>(window)) {
            if (windowPainted) {
                if (previewNs >= 0)
                    button(newName, QStringLiteral("Annulla"))->click();
                return;
            }
            windowPainted =
                std::make_unique<PaintWatcher>([newName, &shownNs, &enterNs, &clock, &typedName] {
                    shownNs = clock.nsecsElapsed();
                    newName->findChild<QLineEdit *>()->setText(typedName);
                    enterNs = clock.nsecsElapsed();
                    QTimer::singleShot(
                        0, newName, [newName] { button(newName, QStringLiteral("Ok"))->click(); });
                });
            newName->installEventFilter(windowPainted.get());
        } else if (auto *box = qobject_cast<QMessageBox *>(window)) {
            renamed = true;
            box->defaultButton()->click();
        }
    });
    answer.start(1);
    RenameFlow flow(QFileInfo(example).absoluteFilePath());
    flow.run();
    if (batch) {
        if (!renamed) {
            std::fprintf(stderr, "the batch was never done\n");
            return 1;
        }
        std::printf("%.3f\n", clock.nsecsElapsed() / 1e9);
        return 0;
    }
    if (previewNs < 0) {
        std::fprintf(stderr, "the preview was never painted\n");
        return 1;
    }
    if (fix) {
        for (const double seconds : fixSeconds)
            std::printf("%.3f ", seconds);
        std::printf("\n");
        return fixSeconds.size() == 3 ? 0 : 1;
    }
    std::printf("%.3f %.3f\n", shownNs / 1e9, (previewNs - enterNs) / 1e9);
    return 0;
}
