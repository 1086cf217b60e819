// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records the texts of the debug messages written while it lives, in order. Messages of any
// other type go on to the handler that was installed before (QtTest's, which reports them).
class DebugCapture
{
public:
    DebugCapture() : m_previous(qInstallMessageHandler(&DebugCapture::handle)) { s_current = this; }
    ~DebugCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    DebugCapture(const DebugCapture &) = delete;
    DebugCapture &operator=(const DebugCapture &) = delete;

    const QStringList &messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtDebugMsg)
            s_current->m_messages.append(text);
        else if (s_current->m_previous)
            s_current->m_previous(type, context, text);
    }

    inline static DebugCapture *s_current = nullptr;
    QtMessageHandler m_previous;
    QStringList m_messages;
};
