// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

class QEvent;

// Installed as an event filter on a widget, reports once, right after its first paint.
class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(std::function<void()> painted) : painted(std::move(painted)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> painted;
    bool seen = false;
};
