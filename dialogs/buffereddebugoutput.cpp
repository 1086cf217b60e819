// SPDX-License-Identifier: MIT
#include "buffereddebugoutput.h"

#include <QByteArray>

#include <cstdio>
#include <mutex>

namespace {

constexpr qsizetype bufferBytes = 64 * 1024;
constexpr int waitMilliseconds = 100;

// Messages come from any thread.
std::mutex lock;
QByteArray waiting;
QtMessageHandler previous = nullptr;
// Whether a line is its message as it stands, as the pattern set below makes it; the
// environment may set another.
bool messageAsItStands = false;

void writeWaiting()
{
    if (waiting.isEmpty())
        return;
    std::fwrite(waiting.constData(), 1, size_t(waiting.size()), stderr);
    std::fflush(stderr);
    waiting.resize(0);
}

// The trace repeats a line for every file: it is encoded once. Under the lock.
const QByteArray &encoded(const QString &message)
{
    static QString last;
    static QByteArray lastEncoded;
    if (message != last) {
        last = message;
        lastEncoded = message.toLocal8Bit();
    }
    return lastEncoded;
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    std::unique_lock<std::mutex> guard(lock);
    if (type == QtDebugMsg) {
        if (messageAsItStands)
            waiting += encoded(message);
        else
            waiting += qFormatLogMessage(type, context, message).toLocal8Bit();
        waiting += '\n';
        if (waiting.size() >= bufferBytes)
            writeWaiting();
        return;
    }
    writeWaiting();
    guard.unlock();
    if (previous) {
        previous(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n",
                 qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

} // namespace

BufferedDebugOutput::BufferedDebugOutput()
{
    waiting.reserve(bufferBytes + 1024);
    // The trace's lines as they stand, without the name of their category.
    qSetMessagePattern(QStringLiteral("%{message}"));
    messageAsItStands = !qEnvironmentVariableIsSet("QT_MESSAGE_PATTERN");
    previous = qInstallMessageHandler(handle);
    QObject::connect(&m_flush, &QTimer::timeout, [] {
        const std::lock_guard<std::mutex> guard(lock);
        writeWaiting();
    });
    m_flush.start(waitMilliseconds);
}

BufferedDebugOutput::~BufferedDebugOutput()
{
    qInstallMessageHandler(previous);
    const std::lock_guard<std::mutex> guard(lock);
    writeWaiting();
}
