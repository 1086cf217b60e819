// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>

#include <thread>

// While it lives, debug messages go to standard error as Qt's own output writes them, one
// formatted line each in the local 8-bit encoding, but through a buffer: Qt writes and flushes
// every message by itself, and the trace of a million files then takes several times longer
// than the work it traces. The buffers are written on a thread of their own. A line waits a
// tenth of a second at most; any other message, and the end, write what waits first. Needs
// the application object.
class BufferedDebugOutput
{
public:
    BufferedDebugOutput();
    ~BufferedDebugOutput();
    BufferedDebugOutput(const BufferedDebugOutput &) = delete;
    BufferedDebugOutput &operator=(const BufferedDebugOutput &) = delete;

private:
    QTimer m_flush;
    std::thread m_writer;
};
