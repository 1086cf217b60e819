// SPDX-License-Identifier: MIT
#include "console.h"

#include "usermessage.h"

#include <unistd.h>

// Text leaves through write, which encodes it for the locale; writeError adds the newline, and
// writeMessage builds on writeError line by line.
void write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

void writeError(const QString &text)
{
    write(stderr, text + u'\n');
}

bool isTerminal(std::FILE *stream)
{
    return ::isatty(::fileno(stream));
}

void writeMessage(const UserMessage &message, const QString &prefix)
{
    writeError(prefix + message.headline);
    for (const QString &line : message.details)
        writeError(line);
    // Without this check, an empty advice would print a blank line.
    if (!message.advice.isEmpty())
        writeError(message.advice);
}
