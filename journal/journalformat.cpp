// SPDX-License-Identifier: MIT
#include "journalformat.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

const QByteArray journalCompleteMark = QByteArrayLiteral("complete\n");
const QByteArray journalUndoneMark = QByteArrayLiteral("undone\n");

namespace {

const QByteArray magic = QByteArrayLiteral("moltavo-journal ");
const QByteArray version = QByteArrayLiteral("1");
const QByteArray checksumLabel = QByteArrayLiteral("checksum ");

// FNV-1a over 64-bit words (little-endian), then over the bytes left: a word at a time keeps
// a journal of a million files quick to sum.
quint64 checksum(const char *data, qsizetype length)
{
    constexpr quint64 prime = 0x100000001b3ULL;
    quint64 hash = 0xcbf29ce484222325ULL;
    qsizetype i = 0;
    for (; i + 8 <= length; i += 8)
        hash = (hash ^ qFromLittleEndian<quint64>(data + i)) * prime;
    for (; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(data[i])) * prime;
    return hash;
}

// Names are stored as the file system's bytes; ASCII, most names, is copied as it stands.
void appendName(QByteArray &journal, QStringView name)
{
    const qsizetype start = journal.size();
    journal.resize(start + name.size() + 1);
    char *out = journal.data() + start;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (unit >= 0x80) {
            journal.resize(start);
            journal.append(name.toUtf8()).append('\0');
            return;
        }
        out[i] = char(unit);
    }
    out[name.size()] = '\0';
}

char moveLetter(RenameOrder::Move move)
{
    switch (move) {
    case RenameOrder::Move::ToTemporary:
        return 'T';
    case RenameOrder::Move::FromTemporary:
        return 'F';
    case RenameOrder::Move::Direct:
        break;
    }
    return 'D';
}

// A name of the folder itself: not "." or "..", no '/'.
bool isPlainName(QByteArrayView name)
{
    return name != "." && name != ".." && !name.contains('/');
}

// Reads the journal from the front; any shortfall leaves `ok` false.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    qsizetype position() const { return m_position; }
    // Whether a name read was a path: it would reach outside the journal's folder.
    bool leavesFolder() const { return m_leavesFolder; }

    QByteArray line()
    {
        const qsizetype end = m_bytes.indexOf('\n', m_position);
        if (end < 0)
            return fail();
        const QByteArray text = m_bytes.mid(m_position, end - m_position);
        m_position = end + 1;
        return text;
    }
    // "label VALUE" with a decimal value.
    quint64 number(const char *label)
    {
        const QByteArray text = line();
        const QByteArray prefix = QByteArray(label) + ' ';
        bool isNumber = false;
        const quint64 value =
            text.startsWith(prefix) ? text.mid(prefix.size()).toULongLong(&isNumber) : 0;
        if (!isNumber)
            fail();
        return value;
    }
    QByteArray bytes(qsizetype length)
    {
        if (length < 0 || m_bytes.size() - m_position < length + 1 ||
            m_bytes.at(m_position + length) != '\n')
            return fail();
        const QByteArray text = m_bytes.mid(m_position, length);
        m_position += length + 1;
        return text;
    }
    // The offset of a NUL-terminated name, moving past it.
    qsizetype name()
    {
        const char *start = m_bytes.constData() + m_position;
        const void *end = std::memchr(start, '\0', size_t(m_bytes.size() - m_position));
        if (!end)
            return (fail(), 0);
        const qsizetype offset = m_position;
        const qsizetype length = static_cast<const char *>(end) - start;
        m_position += length + 1;
        if (length == 0)
            fail(); // no file has an empty name
        else if (!isPlainName(QByteArrayView(start, length)))
            m_leavesFolder = true;
        return offset;
    }
    char byte()
    {
        if (m_position >= m_bytes.size())
            return (fail(), '\0');
        return m_bytes.at(m_position++);
    }

private:
    QByteArray fail()
    {
        m_ok = false;
        m_position = m_bytes.size();
        return {};
    }

    const QByteArray &m_bytes;
    qsizetype m_position = 0;
    bool m_ok = true;
    bool m_leavesFolder = false;
};

} // namespace

QByteArray journalHead(JournalKind kind, quint64 device, quint64 inode, const QByteArray &directory,
                       qsizetype steps)
{
    QByteArray head = magic + version + '\n';
    head += kind == JournalKind::Undo ? "kind undo\n" : "kind batch\n";
    head += "device " + QByteArray::number(device) + '\n';
    head += "inode " + QByteArray::number(inode) + '\n';
    head += "directory " + QByteArray::number(directory.size()) + '\n' + directory + '\n';
    head += "steps " + QByteArray::number(steps) + '\n';
    return head;
}

void appendJournalStep(QByteArray &journal, RenameOrder::Move move, QStringView from,
                       QStringView to, quint64 inode)
{
    journal.append(moveLetter(move));
    appendName(journal, from);
    appendName(journal, to);
    if (move == RenameOrder::Move::FromTemporary)
        journal.append(QByteArray::number(inode)).append('\0');
}

void appendJournalChecksum(QByteArray &journal)
{
    const quint64 sum = checksum(journal.constData(), journal.size());
    journal += checksumLabel + QByteArray::number(sum, 16).rightJustified(16, '0') + '\n';
}

JournalState stateFromTail(const QByteArray &tail)
{
    if (tail.endsWith(journalCompleteMark + journalUndoneMark))
        return JournalState::Undone;
    if (tail.endsWith('\n' + journalCompleteMark))
        return JournalState::Complete;
    return JournalState::Unfinished;
}

qint64 largestJournalSize(const QByteArray &head)
{
    // Room for a step of the longest names with every field, and more for what a step may
    // come to hold; a journal larger than any batch could write is not read at all.
    constexpr qint64 largestStep = 2048;
    constexpr qint64 largestJournal = qint64(2) << 30;
    Reader reader(head);
    if (reader.line() != magic + version || !reader.ok())
        return -1;
    reader.line();
    reader.number("device");
    reader.number("inode");
    reader.bytes(qsizetype(reader.number("directory")));
    const quint64 count = reader.number("steps");
    if (!reader.ok() || count > quint64(largestJournal / largestStep))
        return -1;
    const qint64 largest = reader.position() + qint64(count) * largestStep + checksumLabel.size() +
                           17 + journalCompleteMark.size() + journalUndoneMark.size();
    return std::min(largest, largestJournal);
}

JournalRecord readJournal(const QByteArray &bytes)
{
    JournalRecord record;
    record.bytes = bytes;
    Reader reader(record.bytes);
    if (!bytes.startsWith(magic)) {
        record.state = JournalState::Foreign;
        return record;
    }
    const QByteArray first = reader.line();
    if (!reader.ok())
        return record;
    if (first != magic + version) {
        record.state = JournalState::Foreign;
        return record;
    }
    const QByteArray kind = reader.line();
    if (!reader.ok())
        return record;
    if (kind != "kind batch" && kind != "kind undo") {
        record.state = JournalState::Foreign;
        return record;
    }
    record.kind = kind == "kind undo" ? JournalKind::Undo : JournalKind::Batch;
    record.device = reader.number("device");
    record.inode = reader.number("inode");
    record.directory = reader.bytes(qsizetype(reader.number("directory")));
    const quint64 count = reader.number("steps");
    if (!reader.ok() || count > quint64(bytes.size()))
        return record;
    record.steps.reserve(size_t(count));
    for (quint64 i = 0; i < count && reader.ok(); ++i) {
        JournalRecord::Step step{};
        switch (reader.byte()) {
        case 'D':
            step.move = RenameOrder::Move::Direct;
            break;
        case 'T':
            step.move = RenameOrder::Move::ToTemporary;
            break;
        case 'F':
            step.move = RenameOrder::Move::FromTemporary;
            break;
        default:
            return record;
        }
        step.from = reader.name();
        step.to = reader.name();
        if (step.move == RenameOrder::Move::FromTemporary) {
            bool isNumber = false;
            step.inode = QByteArray(record.name(reader.name())).toULongLong(&isNumber);
            if (!isNumber)
                return record;
        }
        record.steps.push_back(step);
    }
    const qsizetype summed = reader.position();
    const QByteArray sumLine = reader.line();
    if (!reader.ok() || !sumLine.startsWith(checksumLabel))
        return record;
    bool isNumber = false;
    const quint64 sum = sumLine.mid(checksumLabel.size()).toULongLong(&isNumber, 16);
    if (!isNumber || sum != checksum(bytes.constData(), summed))
        return record;
    // A folder that is not absolute (another program's working directory would decide where the
    // steps happen) or a step's name that is a path: told only once the checksum holds, since a
    // damaged journal is damaged whatever its bytes now say.
    if (!record.directory.startsWith('/') || reader.leavesFolder()) {
        record.state = JournalState::LeavesFolder;
        return record;
    }

    // After the checksum only the marks may follow, or the first bytes of one: a process ended
    // while it wrote a mark did not finish it.
    const QByteArray tail = bytes.mid(reader.position());
    const QByteArray complete = journalCompleteMark;
    const QByteArray undone = journalCompleteMark + journalUndoneMark;
    if (tail == undone)
        record.state = JournalState::Undone;
    else if (tail.startsWith(complete) && undone.startsWith(tail))
        record.state = JournalState::Complete;
    else if (complete.startsWith(tail))
        record.state = JournalState::Unfinished;
    return record;
}
