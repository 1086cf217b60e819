// Prints the milliseconds from building the preview of COUNT names until both of its name
// views have painted, as a person would first see them.
//   previewtime COUNT
#include "preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Reports once, right after the first paint of the widget it watches.
class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(std::function<void()> painted) : painted(std::move(painted)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            // The view paints after this filter returns; the zero timer fires once it has.
            QTimer::singleShot(0, this, painted);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> painted;
    bool seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bool valid = false;
    const int count = argc == 2 ? QString::fromLocal8Bit(argv[1]).toInt(&valid) : 0;
    if (!valid || count < 0) {
        std::fprintf(stderr, "usage: %s COUNT\n", argv[0]);
        return 2;
    }

    QList<TokenizedName> files;
    QStringList newNames;
    files.reserve(count);
    newNames.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i).rightJustified(6, u'0');
        files.append(TokenizedName(QStringLiteral("IMG_%1.jpg").arg(number)));
        newNames.append(QStringLiteral("Holiday %1.jpg").arg(number));
    }

    QElapsedTimer clock;
    clock.start();
    Preview preview(files, newNames);
    qint64 shownAfterNs = -1;
    int viewsPainted = 0;
    const auto painted = [&] {
        if (++viewsPainted < 2)
            return;
        shownAfterNs = clock.nsecsElapsed();
        preview.reject();
    };
    PaintWatcher oldNamesPainted(painted);
    PaintWatcher newNamesPainted(painted);
    const QList<QListView *> views = preview.findChildren<QListView *>();
    if (views.size() != 2) {
        std::fprintf(stderr, "the preview has %lld name views, not 2\n",
                     static_cast<long long>(views.size()));
        return 1;
    }
    views.at(0)->viewport()->installEventFilter(&oldNamesPainted);
    views.at(1)->viewport()->installEventFilter(&newNamesPainted);
    // A view that never paints ends the run instead of hanging it.
    QTimer::singleShot(60000, &preview, &QDialog::reject);

    preview.exec();
    if (shownAfterNs < 0) {
        std::fprintf(stderr, "the names were never painted\n");
        return 1;
    }
    std::printf("%.3f\n", shownAfterNs / 1e6);
    return 0;
}
