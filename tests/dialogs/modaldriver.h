// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Plays the user's part in modal runs. Each step waits for the next modal window, checks that
// it is of the expected type and answers it. Answers run from a fresh event, never from inside
// the polling, so an answer may start nested runs that the following steps answer in turn.
// A window that no step expects, or a step whose window never comes, is recorded as an error
// and the window in front is rejected, so that a fault ends the run instead of hanging it.
class ModalDriver : public QObject
{
public:
    ModalDriver()
    {
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, &ModalDriver::check);
        poll.start();
        sinceLastStep.start();
    }

    template<typename Window, typename Answer>
    ModalDriver &then(Answer answer)
    {
        steps.push_back({Window::staticMetaObject.className(),
                         [](QWidget *window) { return qobject_cast<Window *>(window) != nullptr; },
                         [answer](QWidget *window) { answer(static_cast<Window *>(window)); }});
        return *this;
    }

    bool finished() const { return steps.empty(); }
    const QStringList &errors() const { return failures; }
    // The windows answered so far, by class name, in order.
    const QStringList &answered() const { return answeredWindows; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched == lastAnswered)
            lastAnswered = nullptr;
        return QObject::eventFilter(watched, event);
    }

private:
    struct Step
    {
        const char *type;
        std::function<bool(QWidget *)> matches;
        std::function<void(QWidget *)> answer;
    };

    static constexpr qint64 patienceMs = 10000;
    static constexpr qint64 leavingMs = 300;

    void check()
    {
        if (lastAnswered && lastAnswered->isHidden())
            lastAnswered = nullptr;
        QWidget *window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || window == lastAnswered) {
            if (window && window == lastAnswered && sinceLastStep.elapsed() > patienceMs) {
                failures << QStringLiteral("%1 stayed open after its answer")
                                .arg(QString::fromLatin1(window->metaObject()->className()));
                steps.clear();
                reject(window);
            } else if (!steps.empty() && sinceLastStep.elapsed() > patienceMs) {
                failures << QStringLiteral("no %1 appeared").arg(steps.front().type);
                steps.clear();
                if (window)
                    reject(window);
            }
            return;
        }
        // A progress box goes away by itself: it is answered only where a step expects one.
        if (qobject_cast<QProgressDialog *>(window) &&
            (steps.empty() || !steps.front().matches(window)))
            return;
        const QString type = QString::fromLatin1(window->metaObject()->className());
        // With every step answered, the window in front may still be on its way out: an
        // earlier window whose run ends once the last answer's run has returned.
        if (steps.empty() && sinceLastStep.elapsed() <= patienceMs)
            return;
        if (steps.empty() || !steps.front().matches(window)) {
            // A window whose run is about to end (a preview behind the box that was just
            // answered) may be in front for a moment.
            if (mismatched != window) {
                mismatched = window;
                mismatchedFor.restart();
                return;
            }
            if (mismatchedFor.elapsed() < leavingMs)
                return;
            failures << QStringLiteral("%1 appeared where %2 was expected")
                            .arg(type, steps.empty() ? QStringLiteral("nothing")
                                                     : QString::fromLatin1(steps.front().type));
            steps.clear();
            reject(window);
            return;
        }
        mismatched = nullptr;
        const Step step = steps.front();
        steps.pop_front();
        answeredWindows << type;
        lastAnswered = window;
        // Hidden and shown again, it is a new run to answer, however soon it comes back.
        window->installEventFilter(this);
        sinceLastStep.restart();
        QPointer<QWidget> target(window);
        QTimer::singleShot(0, this, [step, target] {
            if (target)
                step.answer(target);
        });
    }

    void reject(QWidget *window)
    {
        lastAnswered = window;
        sinceLastStep.restart();
        if (auto *dialog = qobject_cast<QDialog *>(window))
            QTimer::singleShot(0, dialog, &QDialog::reject);
        else
            QTimer::singleShot(0, window, &QWidget::close);
    }

    QTimer poll;
    QElapsedTimer sinceLastStep;
    std::deque<Step> steps;
    QPointer<QWidget> lastAnswered;
    QPointer<QWidget> mismatched;
    QElapsedTimer mismatchedFor;
    QStringList failures;
    QStringList answeredWindows;
};
