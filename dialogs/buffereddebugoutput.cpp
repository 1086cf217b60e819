// SPDX-License-Identifier: MIT
#include "buffereddebugoutput.h"

#include <QByteArray>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace {

constexpr qsizetype bufferBytes = 64 * 1024;
// Buffers handed over and not yet written, at most: a slow standard error holds the trace
// back rather than let it fill memory.
constexpr size_t buffersAhead = 16;
constexpr int waitMilliseconds = 100;

// Messages come from any thread; standard error is written on a thread of its own, so that
// the work that traces does not wait for it.
std::mutex lock;
std::condition_variable handedOver;
std::condition_variable written;
QByteArray waiting;
std::deque<QByteArray> toWrite;
bool writing = false;
bool stopping = false;
QtMessageHandler previous = nullptr;
// Whether a line is its message as it stands, as the pattern set below makes it; the
// environment may set another.
bool messageAsItStands = false;

// Under the lock.
void handOver(std::unique_lock<std::mutex> &guard)
{
    if (waiting.isEmpty())
        return;
    written.wait(guard, [] { return toWrite.size() < buffersAhead; });
    toWrite.push_back(std::move(waiting));
    waiting = QByteArray();
    waiting.reserve(bufferBytes + 1024);
    handedOver.notify_one();
}

// Under the lock: until all that waits is on standard error.
void writeAll(std::unique_lock<std::mutex> &guard)
{
    handOver(guard);
    written.wait(guard, [] { return toWrite.empty() && !writing; });
}

void writeHandedOver()
{
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        handedOver.wait(guard, [] { return !toWrite.empty() || stopping; });
        if (toWrite.empty())
            return;
        const QByteArray bytes = std::move(toWrite.front());
        toWrite.pop_front();
        writing = true;
        guard.unlock();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
        guard.lock();
        writing = false;
        written.notify_all();
    }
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
            handOver(guard);
        return;
    }
    writeAll(guard);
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
    stopping = false;
    m_writer = std::thread(writeHandedOver);
    previous = qInstallMessageHandler(handle);
    QObject::connect(&m_flush, &QTimer::timeout, [] {
        std::unique_lock<std::mutex> guard(lock);
        handOver(guard);
    });
    m_flush.start(waitMilliseconds);
}

BufferedDebugOutput::~BufferedDebugOutput()
{
    qInstallMessageHandler(previous);
    std::unique_lock<std::mutex> guard(lock);
    writeAll(guard);
    stopping = true;
    handedOver.notify_one();
    guard.unlock();
    m_writer.join();
}
