// SPDX-License-Identifier: MIT
#include "table.h"

#include "visiblename.h"

#include <QFile>

#include <algorithm>

namespace {

// Past this width a long name pushes its arrow out rather than every line being padded to it.
constexpr qsizetype widestColumn = 60;
constexpr qsizetype flushSize = 1 << 16;

// The name as the terminal shows it, in the bytes it reads. Most names are plain ASCII,
// a byte for each unit, and are written as they stand.
void appendShown(QByteArray &bytes, QStringView name)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + name.size());
    char *out = bytes.data() + start;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (unit < 0x20 || unit >= 0x7f) {
            bytes.resize(start);
            bytes += visibleName(name).toLocal8Bit();
            return;
        }
        out[i] = char(unit);
    }
}

void flush(std::FILE *stream, QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    bytes.resize(0); // keeps the buffer for the next lines
}

} // namespace

void writeTable(std::FILE *stream, const NameList &oldNames, const NameList &newNames)
{
    qsizetype width = 0;
    for (qsizetype i = 0; i < oldNames.size(); ++i)
        width = std::max(width, oldNames.at(i).size());
    width = std::min(width, widestColumn);

    const QByteArray arrow = QStringLiteral(" → ").toLocal8Bit();
    QByteArray bytes;
    bytes.reserve(flushSize + 4 * width);
    for (qsizetype i = 0; i < oldNames.size(); ++i) {
        const QStringView oldName = oldNames.at(i);
        appendShown(bytes, oldName);
        if (oldName.size() < width)
            bytes.resize(bytes.size() + width - oldName.size(), ' ');
        bytes += arrow;
        appendShown(bytes, newNames.at(i));
        bytes += '\n';
        if (bytes.size() >= flushSize)
            flush(stream, bytes);
    }
    flush(stream, bytes);
}

void writeNullPairs(std::FILE *stream, const NameList &oldNames, const NameList &newNames)
{
    QByteArray bytes;
    bytes.reserve(flushSize + 1024);
    for (qsizetype i = 0; i < oldNames.size(); ++i) {
        bytes += QFile::encodeName(oldNames.at(i).toString());
        bytes += '\0';
        bytes += QFile::encodeName(newNames.at(i).toString());
        bytes += '\0';
        if (bytes.size() >= flushSize)
            flush(stream, bytes);
    }
    flush(stream, bytes);
}
