// SPDX-License-Identifier: MIT
#include "backgroundwork.h"

#include <QEventLoop>
#include <QLocale>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

constexpr int updateMilliseconds = 100;

// What the work last reported, read by the windows' thread.
struct Reported
{
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
};

void showProgress(QProgressDialog &box, const QString &what, BackgroundWork::Kind kind,
                  const Reported &reported)
{
    const qint64 total = reported.total.load(std::memory_order_relaxed);
    const qint64 done = std::min(reported.done.load(std::memory_order_relaxed), total);
    if (total <= 0) {
        box.setRange(0, 0);
        return;
    }
    // The bar counts in steps of an int; the text gives the files themselves.
    constexpr int steps = 1000;
    box.setRange(0, steps);
    box.setValue(int(done * steps / total));
    const QString counted = kind == BackgroundWork::Kind::Renaming
                                ? BackgroundWork::tr("%1\n%2 di %3 file rinominati")
                                : BackgroundWork::tr("%1\n%2 di %3 file controllati");
    box.setLabelText(counted.arg(what, QLocale().toString(done), QLocale().toString(total)));
}

} // namespace

bool BackgroundWork::run(QWidget *parent, const QString &what, const Work &work, Kind kind)
{
    Reported reported;
    WorkProgress progress([&reported](qint64 done, qint64 total) {
        reported.total.store(total, std::memory_order_relaxed);
        reported.done.store(done, std::memory_order_relaxed);
    });
    QEventLoop loop;
    std::atomic_bool finished{false};
    std::thread worker([&] {
        work(progress);
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    // Until the box shows, the windows repaint but take no input: the work is not theirs to
    // change.
    QTimer::singleShot(kind == Kind::Renaming ? quietRenamingMilliseconds : quietMilliseconds,
                       &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        QProgressDialog box(what, tr("Annulla"), 0, 0, parent);
        // The task bar tells it from the windows it stands before.
        box.setWindowTitle(what);
        box.setWindowModality(Qt::ApplicationModal);
        box.setAutoReset(false);
        box.setAutoClose(false);
        box.setMinimumDuration(0);
        if (kind == Kind::Recovering) {
            box.setCancelButton(nullptr);
        } else {
            QObject::connect(&box, &QProgressDialog::canceled, &box, [&] {
                progress.cancel();
                // Cancelling hides the box; it stays while the work winds down.
                box.show();
                box.setLabelText(kind == Kind::Renaming
                                     ? tr("Annullamento: i file riprendono il nome di prima…")
                                     : tr("Annullamento…"));
            });
        }
        QTimer update;
        QObject::connect(&update, &QTimer::timeout, &box, [&] {
            if (!progress.isCancelled())
                showProgress(box, what, kind, reported);
        });
        update.start(updateMilliseconds);
        showProgress(box, what, kind, reported);
        box.show();
        // The work's quit may have come while the first wait was ending.
        if (!finished)
            loop.exec();
    }
    worker.join();
    return !progress.isCancelled();
}
