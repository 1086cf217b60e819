// SPDX-License-Identifier: MIT
// The batch rename and its undo over a real directory, driven by the input: old names, new
// names (often the old names of other entries, so that chains, swaps and rotations come in any
// list order) and faults (a source removed before the batch, an entry already at a new name or
// at a temporary name, a name taken again before the undo). The oracle checks what must hold
// whatever order the batch takes: a new name that is not plain touches nothing; a success
// leaves every moved file at its new name and everything else as it was; a failure blames an
// entry that could not be renamed, and one that could have been means a fault; after the undo
// the directory is as before but for the files reported as kept. No file is ever lost or left
// twice, and nothing outside the directory is touched or created.

#include "fuzzcheck.h"
#include "batchrename.h"
#include "temporaryname.h"
#include "opendirectory.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <numeric>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The entries that the directory holds, by name; each entry is known by its number.
using State = QMap<QString, int>;

enum class Kind { File, Directory, Symlink };

struct Entry
{
    Kind kind;
    ino_t inode;
    QByteArray content; // a file's bytes or a link's target
};

class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    uint8_t next() { return m_position < m_size ? m_data[m_position++] : 0; }

    // Up to four characters of few, so that names meet; "." makes hidden names and "." and
    // ".." themselves. One name in `notPlainOneIn` (a power of two) is not a plain file name:
    // empty, a path, one that would leave the directory.
    QString name(int notPlainOneIn)
    {
        const uint8_t shape = next();
        if (shape % notPlainOneIn == notPlainOneIn - 1) {
            static const char *const notPlain[] = {"", "/", "a/b", "../a", "..", "."};
            return QString::fromLatin1(notPlain[next() % std::size(notPlain)]);
        }
        static const char alphabet[] = {'a', 'b', '1', '.'};
        QString name;
        for (int length = 1 + (shape >> 5) % 4; length > 0; --length)
            name += QLatin1Char(alphabet[next() % sizeof alphabet]);
        return name;
    }

    // A shuffle of 0 .. count - 1; an exhausted input gives i -> i + 1, a rotation of all.
    QList<qsizetype> permutation(qsizetype count)
    {
        QList<qsizetype> order(count);
        std::iota(order.begin(), order.end(), 0);
        for (qsizetype i = count - 1; i > 0; --i)
            std::swap(order[i], order[next() % (i + 1)]);
        return order;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_position = 0;
};

// The fuzzer's own idea of a name that can be created in the directory.
bool creatable(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/');
}

QByteArray readLink(int directory, const char *name)
{
    char target[256];
    const ssize_t length = ::readlinkat(directory, name, target, sizeof target);
    return length < 0 ? QByteArray() : QByteArray(target, length);
}

QByteArray readFile(int directory, const char *name)
{
    const int fd = ::openat(directory, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    char bytes[256];
    const ssize_t length = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    return length < 0 ? QByteArray() : QByteArray(bytes, length);
}

// Everything below the sandbox but the work directory, with what identifies each entry.
void snapshot(const QString &path, const QString &skipped, QStringList &lines)
{
    QDir directory(path);
    const QFileInfoList entries = directory.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.absoluteFilePath() == skipped)
            continue;
        struct stat status;
        const QByteArray encoded = QFile::encodeName(entry.absoluteFilePath());
        ::lstat(encoded.constData(), &status);
        lines.append(QStringLiteral("%1 %2 %3 %4.%5")
                         .arg(entry.absoluteFilePath())
                         .arg(status.st_mode)
                         .arg(status.st_ino)
                         .arg(status.st_mtim.tv_sec)
                         .arg(status.st_mtim.tv_nsec));
        if (S_ISDIR(status.st_mode))
            snapshot(entry.absoluteFilePath(), skipped, lines);
        else if (S_ISREG(status.st_mode))
            lines.append(QString::fromLatin1(readFile(AT_FDCWD, encoded.constData()).toHex()));
    }
}

// A sandbox that holds the work directory beside entries with names that the batch also
// uses, so that a rename that left the directory would meet them.
class Sandbox
{
public:
    Sandbox()
    {
        if (!m_root.isValid())
            fail("the sandbox can be made", m_root.errorString());
        const QDir root(m_root.path());
        root.mkdir(QStringLiteral("outside"));
        writeFile(root.filePath(QStringLiteral("a")), "outside a");
        writeFile(root.filePath(QStringLiteral("outside/a")), "outside outside/a");
        writeFile(root.filePath(QStringLiteral("b")), "outside b");
        m_work = root.filePath(QStringLiteral("work"));
        m_before = lines();
    }

    const QString &work() const { return m_work; }

    void checkUntouched() const
    {
        const QStringList after = lines();
        if (after != m_before)
            fail("nothing outside the directory is touched or created", describe(m_before, after));
    }

private:
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            fail("the sandbox can be made", path);
    }

    QStringList lines() const
    {
        QStringList lines;
        snapshot(m_root.path(), m_work, lines);
        return lines;
    }

    QTemporaryDir m_root;
    QString m_work;
    QStringList m_before;
};

Sandbox *sandbox = nullptr;

// The work directory of one run: made empty, filled, read back and removed.
class WorkDirectory
{
public:
    explicit WorkDirectory(const QString &path) : m_path(path)
    {
        const QByteArray encoded = QFile::encodeName(path);
        if (::mkdir(encoded.constData(), 0700) != 0)
            fail("the work directory can be made", path);
        m_fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }

    ~WorkDirectory()
    {
        const State left = read();
        for (auto it = left.begin(); it != left.end(); ++it) {
            const bool isDirectory = m_entries.at(it.value()).kind == Kind::Directory;
            ::unlinkat(m_fd, QFile::encodeName(it.key()).constData(),
                       isDirectory ? AT_REMOVEDIR : 0);
        }
        ::close(m_fd);
        if (::rmdir(QFile::encodeName(m_path).constData()) != 0)
            fail("the work directory holds only known entries", m_path);
    }

    // Makes a new entry, unless the name is taken or cannot be made; its number then.
    std::optional<int> create(const QString &name, Kind kind)
    {
        if (!creatable(name))
            return std::nullopt;
        const QByteArray encoded = QFile::encodeName(name);
        const int id = int(m_entries.size());
        QByteArray content = "entry " + QByteArray::number(id);
        switch (kind) {
        case Kind::File: {
            const int fd =
                ::openat(m_fd, encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0)
                return std::nullopt;
            const bool written =
                ::write(fd, content.constData(), size_t(content.size())) == content.size();
            ::close(fd);
            if (!written)
                fail("an entry can be made", name);
            break;
        }
        case Kind::Directory:
            if (::mkdirat(m_fd, encoded.constData(), 0700) != 0)
                return std::nullopt;
            content.clear();
            break;
        case Kind::Symlink:
            // Dangling, and aimed outside: a write through it would show in the sandbox.
            content = "../missing-" + QByteArray::number(id);
            if (::symlinkat(content.constData(), m_fd, encoded.constData()) != 0)
                return std::nullopt;
            break;
        }
        struct stat status;
        if (::fstatat(m_fd, encoded.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            fail("an entry can be made", name);
        m_entries.append(Entry{kind, status.st_ino, content});
        return id;
    }

    // The entries that the directory holds now, each checked to be one that was made, whole.
    State read() const
    {
        State state;
        QSet<int> seen;
        DIR *dir = ::fdopendir(::dup(m_fd));
        ::rewinddir(dir);
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            struct stat status;
            if (::fstatat(m_fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                fail("an entry that is listed exists", QString::fromLatin1(name));
            int id = 0;
            while (id < m_entries.size() && m_entries.at(id).inode != status.st_ino)
                ++id;
            if (id == m_entries.size())
                fail("no entry appears from nowhere", QString::fromLatin1(name));
            if (seen.contains(id))
                fail("every original entry exists under exactly one name",
                     describe(QString::fromLatin1(name), id, state));
            seen.insert(id);
            const Entry &known = m_entries.at(id);
            bool whole = false;
            switch (known.kind) {
            case Kind::File:
                whole = S_ISREG(status.st_mode) && readFile(m_fd, entry->d_name) == known.content;
                break;
            case Kind::Directory:
                whole = S_ISDIR(status.st_mode);
                break;
            case Kind::Symlink:
                whole = S_ISLNK(status.st_mode) && readLink(m_fd, entry->d_name) == known.content;
                break;
            }
            if (!whole)
                fail("no entry is changed", describe(QString::fromLatin1(name), id));
            state.insert(QString::fromLatin1(name), id);
        }
        ::closedir(dir);
        return state;
    }

    qsizetype entryCount() const { return m_entries.size(); }

private:
    QString m_path;
    int m_fd = -1;
    QList<Entry> m_entries;
};

bool hasDuplicates(const QStringList &names)
{
    return QSet<QString>(names.begin(), names.end()).size() != names.size();
}

// Entry i takes the file that held oldNames[i] when the batch started, sources[i], to
// newNames[i].
struct Batch
{
    QStringList oldNames;
    QStringList newNames;
    QList<std::optional<int>> sources;

    qsizetype size() const { return oldNames.size(); }
    bool changes(qsizetype entry) const { return oldNames.at(entry) != newNames.at(entry); }
    qsizetype holderOf(const QString &name) const { return oldNames.indexOf(name); }

    // Equal old or new names are a caller's error, refused before a batch is made: then only
    // "no file lost" is promised.
    bool wellFormed() const { return !hasDuplicates(oldNames) && !hasDuplicates(newNames); }

    qsizetype notPlainNewName() const
    {
        for (qsizetype i = 0; i < size(); ++i) {
            if (!creatable(newNames.at(i)))
                return i;
        }
        return -1;
    }

    // Whether going from the entry to the one whose old name is its new name, and so on, comes
    // back to it: then one entry of the cycle must wait at its temporary name.
    bool inCycle(qsizetype entry) const
    {
        qsizetype next = entry;
        for (qsizetype steps = 0; steps < size(); ++steps) {
            next = holderOf(newNames.at(next));
            if (next < 0)
                return false;
            if (next == entry)
                return true;
        }
        return false;
    }

    // The entry and the name it may hold while the batch runs: its new or temporary name.
    bool mayHold(const QString &oldName, const QString &name) const
    {
        const qsizetype entry = holderOf(oldName);
        return entry >= 0 && changes(entry) &&
               (name == newNames.at(entry) || name == temporaryName(entry));
    }
};

QString describeBatch(const Batch &batch, const State &initial)
{
    return describe("old", batch.oldNames, "new", batch.newNames, "initial", initial);
}

// Where every file is after a success, or nothing when some file cannot get there: its source
// is missing or a file that stays holds its new name.
std::optional<State> afterSuccess(const State &initial, const Batch &batch)
{
    State after = initial;
    for (qsizetype i = 0; i < batch.size(); ++i) {
        if (batch.changes(i))
            after.remove(batch.oldNames.at(i));
    }
    for (qsizetype i = 0; i < batch.size(); ++i) {
        if (!batch.changes(i))
            continue;
        if (!batch.sources.at(i) || after.contains(batch.newNames.at(i)))
            return std::nullopt;
        after.insert(batch.newNames.at(i), *batch.sources.at(i));
    }
    return after;
}

bool temporaryNameTaken(const State &initial, const Batch &batch)
{
    for (qsizetype i = 0; i < batch.size(); ++i) {
        if (batch.changes(i) && batch.inCycle(i) && initial.contains(temporaryName(i)))
            return true;
    }
    return false;
}

// Whether the entry's rename cannot be made in any order: its source is missing, a file that
// stays holds its new name, or it is in a cycle and a file holds its temporary name.
bool cannotBeRenamed(qsizetype entry, const State &initial, const Batch &batch)
{
    if (!batch.changes(entry))
        return false;
    if (!batch.sources.at(entry))
        return true;
    const QString &target = batch.newNames.at(entry);
    if (initial.contains(target) && batch.holderOf(target) < 0)
        return true;
    return batch.inCycle(entry) && initial.contains(temporaryName(entry));
}

void checkRefused(const BatchRenameResult &result, const State &now, const State &initial,
                  const Batch &batch)
{
    const qsizetype failed = result.failedEntry;
    if (result.succeeded() || failed >= batch.size() || creatable(batch.newNames.at(failed)) ||
        result.renamed != 0)
        fail("a new name that is not plain stops the batch at such an entry",
             describeBatch(batch, initial) + describe(result));
    if (now != initial)
        fail("a batch refused for a name touches nothing",
             describeBatch(batch, initial) + describe("now", now));
}

void checkSucceeded(const State &now, const State &initial, const Batch &batch)
{
    const std::optional<State> expected = afterSuccess(initial, batch);
    if (!expected)
        fail("a batch whose file is missing or whose new name a staying file holds fails",
             describeBatch(batch, initial) + describe("now", now));
    if (now != *expected)
        fail("after a success every moved file has its new name and nothing else changed",
             describeBatch(batch, initial) + describe("now", now, "expected", *expected));
}

void checkFailed(const BatchRenameResult &result, const State &now, const State &initial,
                 const Batch &batch)
{
    const qsizetype failed = result.failedEntry;
    if (failed >= batch.size() || !cannotBeRenamed(failed, initial, batch))
        fail("the batch fails only at an entry that cannot be renamed",
             describeBatch(batch, initial) + describe(result, "now", now));
    if (afterSuccess(initial, batch) && !temporaryNameTaken(initial, batch))
        fail("a batch that can be done is done", describeBatch(batch, initial) + describe(result));

    QMap<int, QString> home;
    for (auto it = initial.begin(); it != initial.end(); ++it)
        home.insert(it.value(), it.key());
    qsizetype away = 0;
    qsizetype waiting = 0;
    for (auto it = now.begin(); it != now.end(); ++it) {
        const QString &homeName = home.value(it.value());
        if (it.key() == homeName)
            continue;
        ++away;
        if (!batch.mayHold(homeName, it.key()))
            fail("a moved file is at its entry's new or temporary name",
                 describeBatch(batch, initial) + describe(result, "now", now));
        if (it.key().startsWith(u".moltavo-"))
            ++waiting;
    }
    if (away > result.renamed || waiting > 1)
        fail("the batch moved no more files than it counts, one cycle at a time",
             describeBatch(batch, initial) + describe(result, "now", now));
}

// After the undo every file is where it was, but for the files reported as kept, each a file of
// the batch under a name that is not its own, which another file holds; the files made before
// the undo did not move.
void checkUndone(const QStringList &kept, const State &now, const State &initial,
                 const State &retaken, const Batch &batch)
{
    QMap<int, QString> place;
    for (auto it = initial.begin(); it != initial.end(); ++it)
        place.insert(it.value(), it.key());
    const QMap<int, QString> home = place;
    for (auto it = retaken.begin(); it != retaken.end(); ++it)
        place.insert(it.value(), it.key());
    for (const QString &name : kept) {
        const int id = now.value(name, -1);
        if (!home.contains(id) || home.value(id) == name || place.value(id) != home.value(id))
            fail("each name reported as kept holds, once, a file of the batch away from home",
                 describeBatch(batch, initial) + describe("kept", kept, "now", now));
        place.insert(id, name);
    }
    State expected;
    for (auto it = place.begin(); it != place.end(); ++it)
        expected.insert(it.value(), it.key());
    if (now != expected)
        fail("the undo gives back every old name but those reported as kept",
             describeBatch(batch, initial) +
                 describe("retaken", retaken, "kept", kept, "now", now, "expected", expected));
    for (const QString &name : kept) {
        if (!now.contains(home.value(now.value(name))))
            fail("a file stays away only when its own name is taken",
                 describeBatch(batch, initial) +
                     describe("retaken", retaken, "kept", kept, "now", now));
    }
}

// Where an entry's new name comes from: its own bytes for a quarter of the entries, the entry
// before's new name (a caller's error) for one in sixteen, an old name of the batch otherwise.
enum class NewName { Own, Shuffled, Previous };

NewName newNameKind(int choice)
{
    if (choice < 4)
        return NewName::Own;
    return choice == 4 ? NewName::Previous : NewName::Shuffled;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    sandbox = new Sandbox;
    std::atexit([] { delete sandbox; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input input(data, size);
    Batch batch;
    QList<NewName> kinds;
    QList<bool> removed;
    for (int count = 1 + input.next() % 6; count > 0; --count) {
        // Old names come from a listing; the rare one that is not plain must fail alone.
        const QString oldName = input.name(32);
        const uint8_t shape = input.next();
        const NewName kind = newNameKind((shape >> 3) % 16);
        const QString newName = kind == NewName::Own ? input.name(8) : QString();
        // The entries of a batch are files of one listing: their old names differ, but for
        // a caller's error now and then.
        if (batch.oldNames.contains(oldName) && !(shape & 0x80))
            continue;
        batch.oldNames.append(oldName);
        batch.newNames.append(newName);
        kinds.append(kind);
        removed.append(shape % 8 == 7);
    }
    // Most new names are old names of the batch, shuffled: unchanged entries, swaps and
    // rotations, and chains where an entry with a name of its own opens a cycle, listed in
    // any order.
    const QList<qsizetype> targets = input.permutation(batch.size());
    for (qsizetype i = 0; i < batch.size(); ++i) {
        if (kinds.at(i) != NewName::Own)
            batch.newNames[i] = batch.oldNames.at(targets.at(i));
    }
    for (qsizetype i = 1; i < batch.size(); ++i) {
        if (kinds.at(i) == NewName::Previous)
            batch.newNames[i] = batch.newNames.at(i - 1);
    }
    QList<QPair<QString, Kind>> present;
    for (int count = input.next() % 4; count > 0; --count) {
        const uint8_t how = input.next();
        const qsizetype entry = (how & 0x3f) % batch.size();
        QString name;
        if (how >= 0xc0)
            name = temporaryName(entry);
        else if (how >= 0x80)
            name = batch.newNames.at(entry);
        else
            name = input.name(8);
        present.append({name, Kind(how % 3)});
    }
    QList<QPair<QString, Kind>> retaken;
    for (int count = input.next() % 3; count > 0; --count) {
        const uint8_t how = input.next();
        const QString name = how & 1 ? batch.oldNames.at((how >> 1) % batch.size()) : input.name(8);
        retaken.append({name, how & 2 ? Kind::Symlink : Kind::File});
    }

    {
        WorkDirectory work(sandbox->work());
        for (qsizetype i = 0; i < batch.size(); ++i) {
            if (!removed.at(i))
                work.create(batch.oldNames.at(i), Kind::File);
        }
        for (const auto &[name, kind] : std::as_const(present))
            work.create(name, kind);
        const State initial = work.read();
        for (const QString &oldName : std::as_const(batch.oldNames)) {
            batch.sources.append(initial.contains(oldName)
                                     ? std::optional<int>(initial.value(oldName))
                                     : std::nullopt);
        }

        const OpenDirectory directory(sandbox->work());
        QList<qsizetype> heard;
        const BatchRenameResult result =
            renameInOrder(directory, batch.oldNames, batch.newNames,
                          [&heard](qsizetype renamed) { heard.append(renamed); });
        QList<qsizetype> steps(result.renamed);
        std::iota(steps.begin(), steps.end(), 1);
        if (heard != steps)
            fail("progress hears each step done, in turn", describe(heard, result));
        if (!result.succeeded() && result.error.isEmpty())
            fail("a failed batch says why", describe(result));
        if (!result.succeeded() && result.errorNumber != 0 && batch.notPlainNewName() < 0 &&
            result.error != QString::fromLocal8Bit(std::strerror(result.errorNumber)))
            fail("the system's reason, when given, is the one the batch tells", describe(result));
        State now = work.read();
        const bool wellFormed = batch.wellFormed();
        if (batch.notPlainNewName() >= 0)
            checkRefused(result, now, initial, batch);
        else if (wellFormed && result.succeeded())
            checkSucceeded(now, initial, batch);
        else if (wellFormed)
            checkFailed(result, now, initial, batch);

        if (!result.succeeded()) {
            State made;
            for (const auto &[name, kind] : std::as_const(retaken)) {
                if (const std::optional<int> id = work.create(name, kind))
                    made.insert(name, *id);
            }
            const QStringList kept =
                undoRenames(directory, batch.oldNames, batch.newNames, result.renamed);
            now = work.read();
            if (wellFormed)
                checkUndone(kept, now, initial, made, batch);
        }
        if (now.size() != work.entryCount())
            fail("every original entry exists under exactly one name",
                 describe(now, work.entryCount()));
    }
    sandbox->checkUntouched();
    return 0;
}
