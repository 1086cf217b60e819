// SPDX-License-Identifier: MIT
#include "journalformat.h"

#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstring>
#include <limits>

const QByteArray journalCompleteMark = QByteArrayLiteral("complete\n");
const QByteArray journalUndoneMark = QByteArrayLiteral("undone\n");

namespace {

const QByteArray magic = QByteArrayLiteral("moltavo-journal ");
// The version written; journals of the versions before it are still read.
constexpr int version = 4;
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

void appendName(QByteArray &journal, const char *name)
{
    journal.append(name).append('\0');
}

void appendInode(QByteArray &journal, quint64 inode)
{
    // Written in place: a million steps, a million numbers.
    char digits[std::numeric_limits<quint64>::digits10 + 2];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), inode);
    journal.append(digits, written.ptr - digits).append('\0');
}

QByteArray lengthAndText(const char *label, const QByteArray &text)
{
    return label + (' ' + QByteArray::number(text.size())) + '\n' + text + '\n';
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

QByteArray journalHead(const JournalHead &head, qsizetype steps)
{
    QByteArray bytes = magic + QByteArray::number(version) + '\n';
    bytes += head.kind == JournalKind::Undo ? "kind undo\n" : "kind batch\n";
    bytes += "device " + QByteArray::number(head.device) + '\n';
    bytes += "inode " + QByteArray::number(head.inode) + '\n';
    bytes += "born " + QByteArray::number(head.born) + '\n';
    bytes += "started " + QByteArray::number(head.started) + '\n';
    bytes += lengthAndText("volume", head.volume);
    bytes += head.identitiesKept ? "identities kept\n" : "identities unsure\n";
    bytes += lengthAndText("temporary", head.temporaryPrefix);
    bytes += lengthAndText("directory", head.directory);
    bytes += "steps " + QByteArray::number(steps) + '\n';
    return bytes;
}

void appendJournalStep(QByteArray &journal, RenameOrder::Move move, QStringView from,
                       QStringView to, quint64 inode)
{
    journal.append(moveLetter(move));
    appendName(journal, from);
    appendName(journal, to);
    appendInode(journal, inode);
}

void appendJournalStep(QByteArray &journal, RenameOrder::Move move, const char *from,
                       const char *to, quint64 inode)
{
    journal.append(moveLetter(move));
    appendName(journal, from);
    appendName(journal, to);
    appendInode(journal, inode);
}

QByteArray journalMeansNote(RenameMeans means)
{
    return QByteArray("means ") + renameMeansName(means) + '\n';
}

QByteArray journalBegunNote(qsizetype step)
{
    return "begun " + QByteArray::number(step) + '\n';
}

QByteArray journalBackNote(qsizetype step)
{
    return "back " + QByteArray::number(step) + '\n';
}

QByteArray journalUndoNote(qsizetype step)
{
    return "undo " + QByteArray::number(step) + '\n';
}

QByteArray journalPrefixNote(const QByteArray &prefix)
{
    return "prefix " + prefix + '\n';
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

namespace {

// The prefix this program's hidden names begin with: ".moltavo-", hexadecimal digits, "-".
bool isHiddenPrefixText(QByteArrayView text)
{
    const QByteArrayView hidden(".moltavo-");
    if (text.size() <= hidden.size())
        return hidden.startsWith(text);
    return text.startsWith(hidden) &&
           std::all_of(text.begin() + hidden.size(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-';
           });
}

bool isPrefixOfNote(const QByteArray &part)
{
    static const QByteArray fixed[] = {"complete", journalMeansNote(RenameMeans::LinkThenUnlink),
                                       journalMeansNote(RenameMeans::Reservation)};
    for (const QByteArray &note : fixed) {
        if (note.startsWith(part))
            return true;
    }
    // What may follow the label of a note cut short: the first digits of a step, or the first
    // bytes of a hidden name's prefix, so that no text but the notes' own is taken for one.
    const auto isDigits = [](QByteArrayView rest) {
        return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (const char *label : {"begun ", "back ", "undo ", "prefix "}) {
        const QByteArray word(label);
        if (part.size() <= word.size()) {
            if (word.startsWith(part))
                return true;
            continue;
        }
        if (!part.startsWith(word))
            continue;
        const QByteArrayView rest = QByteArrayView(part).sliced(word.size());
        return word == "prefix " ? isHiddenPrefixText(rest) : isDigits(rest);
    }
    return false;
}

// "begun K" or "back K" with K a step of the journal: its number, or -1.
qsizetype noteStep(const QByteArray &line, const char *label, qsizetype steps)
{
    const QByteArray prefix(label);
    if (!line.startsWith(prefix))
        return -1;
    bool isNumber = false;
    const qsizetype step = line.mid(prefix.size()).toLongLong(&isNumber);
    return isNumber && step >= 0 && step < steps ? step : -1;
}

bool isHiddenPrefix(const QByteArray &line)
{
    const QByteArrayView label("prefix ");
    return line.startsWith(label) && line.size() > label.size() + 9 &&
           isHiddenPrefixText(QByteArrayView(line).sliced(label.size()));
}

// The notes and marks after the checksum; a process ended while it wrote one did not finish
// it, and what that line would have announced was not done.
JournalState readNotes(JournalRecord &record, const QByteArray &tail)
{
    enum { Notes, Complete, Undone } at = Notes;
    const qsizetype steps = qsizetype(record.steps.size());
    qsizetype position = 0;
    for (qsizetype end; (end = tail.indexOf('\n', position)) >= 0; position = end + 1) {
        const QByteArray line = tail.mid(position, end - position);
        qsizetype step;
        if (at == Notes && line == "complete")
            at = Complete;
        else if (at == Complete && line == "undone")
            at = Undone;
        else if (at == Notes && line + '\n' == journalMeansNote(RenameMeans::LinkThenUnlink))
            record.mayLink = true;
        else if (at == Notes && line + '\n' == journalMeansNote(RenameMeans::Reservation))
            record.mayReserve = true;
        else if (at == Notes && (step = noteStep(line, "begun ", steps)) >= 0) {
            record.begun.insert(step, true);
            record.stepUnderWay = step;
            record.underWayBack = false;
        } else if (at == Notes && (step = noteStep(line, "undo ", steps)) >= 0) {
            record.stepUnderWay = step;
            record.underWayBack = true;
        } else if (at == Notes && (step = noteStep(line, "back ", steps)) >= 0)
            record.begun.insert(step, false);
        else if (at == Notes && isHiddenPrefix(line))
            record.laterPrefixes.append(line.mid(qstrlen("prefix ")));
        else
            return JournalState::Damaged;
    }
    const QByteArray part = tail.mid(position);
    switch (at) {
    case Notes:
        return isPrefixOfNote(part) ? JournalState::Unfinished : JournalState::Damaged;
    case Complete:
        return QByteArray("undone").startsWith(part) ? JournalState::Complete
                                                     : JournalState::Damaged;
    case Undone:
        break;
    }
    return part.isEmpty() ? JournalState::Undone : JournalState::Damaged;
}

// The head up to the number of steps, which it returns, and the version; -1 where the head is
// not whole or not a journal of this program's (the record's state then says which).
qint64 readHead(Reader &reader, JournalRecord &record, int &format)
{
    if (!record.bytes.startsWith(magic)) {
        record.state = JournalState::Foreign;
        return -1;
    }
    const QByteArray first = reader.line();
    if (!reader.ok())
        return -1;
    const QByteArray number = first.mid(magic.size());
    format = number.size() == 1 ? number.toInt() : 0;
    if (format < 1 || format > version) {
        record.state = JournalState::Foreign;
        return -1;
    }
    const QByteArray kind = reader.line();
    if (!reader.ok())
        return -1;
    if (kind != "kind batch" && kind != "kind undo") {
        record.state = JournalState::Foreign;
        return -1;
    }
    record.kind = kind == "kind undo" ? JournalKind::Undo : JournalKind::Batch;
    record.device = reader.number("device");
    record.inode = reader.number("inode");
    if (format >= 2) {
        record.born = reader.number("born");
        if (format >= 4)
            record.started = reader.number("started");
        record.volume = reader.bytes(qsizetype(reader.number("volume")));
        const QByteArray identities = reader.line();
        if (identities != "identities kept" && identities != "identities unsure")
            return -1;
        record.identitiesKept = identities == "identities kept";
        record.temporaryPrefix = reader.bytes(qsizetype(reader.number("temporary")));
    }
    record.directory = reader.bytes(qsizetype(reader.number("directory")));
    const quint64 count = reader.number("steps");
    if (!reader.ok() || count > quint64(std::numeric_limits<qint64>::max()))
        return -1;
    return qint64(count);
}

// A decimal field of a record, followed by a NUL byte.
bool readNumberField(Reader &reader, const JournalRecord &record, quint64 &value)
{
    bool isNumber = false;
    value = QByteArray(record.name(reader.name())).toULongLong(&isNumber);
    return isNumber;
}

} // namespace

qint64 largestJournalSize(const QByteArray &head)
{
    // Room for a step of the longest names with every field and the notes it may get; a
    // journal larger than any batch could write is not read at all.
    constexpr qint64 largestStep = 2048;
    constexpr qint64 largestJournal = qint64(2) << 30;
    JournalRecord record;
    record.bytes = head;
    Reader reader(record.bytes);
    int format = 0;
    const qint64 count = readHead(reader, record, format);
    if (count < 0 || count > largestJournal / largestStep)
        return -1;
    const qint64 largest = reader.position() + count * largestStep + checksumLabel.size() + 17 +
                           journalCompleteMark.size() + journalUndoneMark.size();
    return std::min(largest, largestJournal);
}

JournalRecord readJournal(const QByteArray &bytes)
{
    JournalRecord record;
    record.bytes = bytes;
    Reader reader(record.bytes);
    int format = 0;
    const qint64 count = readHead(reader, record, format);
    // Each step takes more than a byte: no more of them are read, or room kept, than the bytes
    // could hold.
    if (count < 0 || count > bytes.size())
        return record;
    record.steps.reserve(size_t(count));
    for (qint64 i = 0; i < count && reader.ok(); ++i) {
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
        if ((format >= 2 || step.move == RenameOrder::Move::FromTemporary) &&
            !readNumberField(reader, record, step.inode))
            return record;
        if (format == 3 && !readNumberField(reader, record, step.born))
            return record;
        if (format >= 4)
            step.born = record.started;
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
    // steps happen) or a name that is a path: told only once the checksum holds, since a
    // damaged journal is damaged whatever its bytes now say.
    if (!record.directory.startsWith('/') || reader.leavesFolder() ||
        (!record.temporaryPrefix.isEmpty() && !isPlainName(record.temporaryPrefix))) {
        record.state = JournalState::LeavesFolder;
        return record;
    }
    record.state = readNotes(record, bytes.mid(reader.position()));
    return record;
}
