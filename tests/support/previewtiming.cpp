// SPDX-License-Identifier: MIT
#include "previewtiming.h"

#include "paintwatcher.h"
#include "preview.h"

#include <QElapsedTimer>
#include <QListView>
#include <QTimer>

// Builds numbered name lists and times a preview from its construction to the first paint of both
// its list views. The dialog's own event loop drives the timing: the second paint report stops the
// clock and rejects the dialog, which ends exec().
PreviewNames previewNames(int count)
{
    PreviewNames names;
    // IMG_000000.jpg has 14 characters and Holiday 000000.jpg 18.
    names.files.reserve(count, count * 14);
    names.newNames.reserve(count, count * 18);
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i).rightJustified(6, u'0');
        names.files.append(QStringLiteral("IMG_%1.jpg").arg(number));
        names.newNames.append(QStringLiteral("Holiday %1.jpg").arg(number));
    }
    return names;
}

qint64 previewShownAfterNs(const NameList &files, const NameList &newNames)
{
    QElapsedTimer clock;
    clock.start();
    Preview preview(files, newNames);
    // Stays -1 when the timer rejects the preview before both views have painted.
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
    if (views.size() != 2)
        return -1;
    // An item view draws on its viewport, so the paint events arrive there.
    views.at(0)->viewport()->installEventFilter(&oldNamesPainted);
    views.at(1)->viewport()->installEventFilter(&newNamesPainted);
    // A view that never paints ends the run instead of hanging it.
    QTimer::singleShot(60000, &preview, &QDialog::reject);
    preview.exec();
    return shownAfterNs;
}
