#include "table.h"

#include <QFile>

#include <algorithm>

namespace {

// Past this width a long name pushes its arrow out rather than every line being padded to it.
constexpr qsizetype widestColumn = 60;
constexpr qsizetype flushSize = 1 << 16;

QString visible(QStringView name)
{
    QString shown = name.toString();
    for (QChar &c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7f)
            c = QChar(0x2421);
    }
    return shown;
}

bool hasControlCharacter(QStringView name)
{
    return std::any_of(name.begin(), name.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

void append(QString &line, QStringView name)
{
    if (hasControlCharacter(name))
        line += visible(name);
    else
        line += name;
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

    QString lines;
    lines.reserve(flushSize + 2 * width);
    QByteArray bytes;
    for (qsizetype i = 0; i < oldNames.size(); ++i) {
        const QStringView oldName = oldNames.at(i);
        append(lines, oldName);
        if (oldName.size() < width)
            lines.resize(lines.size() + width - oldName.size(), u' ');
        lines += u" → ";
        append(lines, newNames.at(i));
        lines += u'\n';
        if (lines.size() >= flushSize) {
            bytes = lines.toLocal8Bit();
            flush(stream, bytes);
            lines.resize(0);
        }
    }
    bytes = lines.toLocal8Bit();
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
