// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

class QWidget;

// The room a window has on the screen it is on (the primary one before it is shown), in the
// screen's own logical pixels, with a margin for the window manager's frame.
QSize roomOnScreen(const QWidget *window);

// Keeps a window within its screen: it can grow no larger than the room it has there, and its
// buttons stay in reach at any scale factor.
void keepWithinScreen(QWidget *window);
