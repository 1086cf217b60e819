// SPDX-License-Identifier: MIT
// Prints the seconds from the start until the window on EXAMPLE has painted, and from Enter
// on NEW-NAME until both name lists of the preview have painted, as a person would see them;
// then cancels the preview and closes the window.
//   windowtime EXAMPLE NEW-NAME
#include "buffereddebugoutput.h"
#include "newname.h"
#include "paintwatcher.h"
#include "preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s EXAMPLE NEW-NAME\n", argv[0]);
        return 2;
    }
    // A flow that stops at a box instead of the preview ends the run instead of hanging it.
    QTimer::singleShot(15 * 60 * 1000, [] {
        std::fprintf(stderr, "the preview was never painted\n");
        std::_Exit(1);
    });

    NewName newName{QFileInfo(QFile::decodeName(argv[1]))};
    const QString typedName = QFile::decodeName(argv[2]);
    qint64 shownNs = -1, enterNs = -1, previewNs = -1;
    PreviewWatcher previewPainted([&](Preview *preview) {
        previewNs = clock.nsecsElapsed();
        preview->reject();
    });
    application.installEventFilter(&previewPainted);
    PaintWatcher windowPainted([&] {
        shownNs = clock.nsecsElapsed();
        newName.findChild<QLineEdit *>()->setText(typedName);
        enterNs = clock.nsecsElapsed();
        newName.findChild<QPushButton *>()->click();
        newName.done(NewName::Finished);
    });
    newName.installEventFilter(&windowPainted);
    newName.exec();
    if (previewNs < 0) {
        std::fprintf(stderr, "the preview was never painted\n");
        return 1;
    }
    std::printf("%.3f %.3f\n", shownNs / 1e9, (previewNs - enterNs) / 1e9);
    return 0;
}
