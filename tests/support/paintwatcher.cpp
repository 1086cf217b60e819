// SPDX-License-Identifier: MIT
#include "paintwatcher.h"

#include <QEvent>
#include <QTimer>

bool PaintWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !seen) {
        seen = true;
        // The widget paints after this filter returns; the zero timer fires once it has.
        QTimer::singleShot(0, this, painted);
    }
    return QObject::eventFilter(watched, event);
}
