// SPDX-License-Identifier: MIT
#include "screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// What a window manager's frame and title bar may take.
constexpr int frameAllowance = 48;

} // namespace

QSize roomOnScreen(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize available = screen->availableGeometry().size();
    return {available.width() - frameAllowance, available.height() - frameAllowance};
}

void keepWithinScreen(QWidget *window)
{
    window->setMaximumSize(roomOnScreen(window));
}
