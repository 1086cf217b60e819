// The batch rename and its undo over a real directory, driven by the input: old names, new
// names and faults (a source removed before the batch, an entry already at a new name, a name
// taken again before the undo). Afterwards every original entry exists under exactly one
// name: at its new name after a success, at its old name after an undo that met no fault; a
// reported undo failure names exactly the entries left with their new names; and nothing
// outside the directory was touched or created.

#include "fuzzcheck.h"
#include "batchrename.h"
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

    // Few characters and at most four, so that names collide often; "." and "/" give names
    // that are not plain file names, "../a" one that would leave the directory.
    QString name()
    {
        static const char alphabet[] = {'a', 'b', '1', '.', '/'};
        QString name;
        for (int length = next() % 5; length > 0; --length)
            name += QLatin1Char(alphabet[next() % sizeof alphabet]);
        return name;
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

bool plain(const QString &name)
{
    return creatable(name);
}

// What the batch must do: renames in list order, each only when both names are plain, the
// entry's own file still has its old name and nothing has the new one.
struct Expected
{
    qsizetype renamed = 0;
    qsizetype failedEntry = -1;
};

Expected expectedBatch(State &state, const QStringList &oldNames, const QStringList &newNames,
                       const QList<std::optional<int>> &sources)
{
    Expected expected;
    for (qsizetype i = 0; i < newNames.size(); ++i) {
        if (!plain(newNames.at(i))) {
            expected.failedEntry = i;
            return expected;
        }
    }
    for (qsizetype i = 0; i < oldNames.size(); ++i) {
        const QString &from = oldNames.at(i);
        const QString &to = newNames.at(i);
        if (!plain(from) || !sources.at(i) || state.value(from, -1) != *sources.at(i) ||
            state.contains(to)) {
            expected.failedEntry = i;
            return expected;
        }
        state.insert(to, state.take(from));
        expected.renamed = i + 1;
    }
    return expected;
}

QStringList expectedUndo(State &state, const QStringList &oldNames, const QStringList &newNames,
                         qsizetype renamed)
{
    QStringList kept;
    for (qsizetype j = renamed - 1; j >= 0; --j) {
        if (state.contains(newNames.at(j)) && !state.contains(oldNames.at(j)))
            state.insert(oldNames.at(j), state.take(newNames.at(j)));
        else
            kept.prepend(newNames.at(j));
    }
    return kept;
}

void checkState(const char *promise, const State &actual, const State &expected,
                const QStringList &oldNames, const QStringList &newNames)
{
    if (actual != expected)
        fail(promise, describe(oldNames, newNames, "now", actual, "expected", expected));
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
    QStringList oldNames, newNames;
    QList<bool> removed;
    for (int count = 1 + input.next() % 6; count > 0; --count) {
        const QString oldName = input.name();
        const QString newName = input.name();
        const bool sourceRemoved = input.next() % 4 == 3;
        // The entries of a batch are files of one listing: their old names differ.
        if (oldNames.contains(oldName))
            continue;
        oldNames.append(oldName);
        newNames.append(newName);
        removed.append(sourceRemoved);
    }
    QList<QPair<QString, Kind>> present;
    for (int count = input.next() % 4; count > 0; --count) {
        const Kind kind = Kind(input.next() % 3);
        present.append({input.name(), kind});
    }
    QList<QPair<QString, Kind>> retaken;
    for (int count = input.next() % 3; count > 0; --count) {
        const uint8_t how = input.next();
        const QString name = how & 1 ? oldNames.at((how >> 1) % oldNames.size()) : input.name();
        retaken.append({name, how & 2 ? Kind::Symlink : Kind::File});
    }

    {
        WorkDirectory work(sandbox->work());
        for (qsizetype i = 0; i < oldNames.size(); ++i) {
            if (!removed.at(i))
                work.create(oldNames.at(i), Kind::File);
        }
        for (const auto &[name, kind] : std::as_const(present))
            work.create(name, kind);
        const State initial = work.read();
        // The entry's file is whatever holds its old name when the batch starts.
        QList<std::optional<int>> sources;
        for (const QString &oldName : std::as_const(oldNames)) {
            sources.append(initial.contains(oldName) ? std::optional<int>(initial.value(oldName))
                                                     : std::nullopt);
        }
        State expected = initial;

        const OpenDirectory directory(sandbox->work());
        const BatchRenameResult result = renameInOrder(directory, oldNames, newNames);
        const Expected batch = expectedBatch(expected, oldNames, newNames, sources);
        if (result.renamed != batch.renamed || result.failedEntry != batch.failedEntry)
            fail("the batch stops exactly at the first rename that cannot be made",
                 describe(oldNames, newNames, initial, result, "expected renamed", batch.renamed,
                          "failed entry", batch.failedEntry));
        if (!result.succeeded() && result.error.isEmpty())
            fail("a failed batch says why", describe(result));
        State now = work.read();
        checkState("the batch renames the entries before the failing one", now, expected, oldNames,
                   newNames);
        if (result.succeeded()) {
            for (qsizetype i = 0; i < oldNames.size(); ++i) {
                if (!sources.at(i) || now.value(newNames.at(i), -1) != *sources.at(i))
                    fail("after a success every entry has its new name",
                         describe(oldNames, newNames, initial, now));
            }
        }

        if (!result.succeeded()) {
            State beforeUndo = now;
            State back = initial;
            for (const auto &[name, kind] : std::as_const(retaken)) {
                if (const std::optional<int> id = work.create(name, kind)) {
                    beforeUndo.insert(name, *id);
                    back.insert(name, *id);
                }
            }
            const QStringList kept = undoRenames(directory, oldNames, newNames, result.renamed);
            expected = beforeUndo;
            const QStringList expectedKept =
                expectedUndo(expected, oldNames, newNames, result.renamed);
            now = work.read();
            checkState("the undo gives back every old name it can", now, expected, oldNames,
                       newNames);

            QStringList leftNew;
            for (qsizetype j = 0; j < result.renamed; ++j) {
                const int id = *sources.at(j);
                if (now.value(oldNames.at(j), -1) == id)
                    continue;
                if (now.value(newNames.at(j), -1) != id)
                    fail("an entry that is not back has its new name",
                         describe(oldNames, newNames, j, now));
                leftNew.append(newNames.at(j));
            }
            if (kept != leftNew || kept != expectedKept)
                fail("a reported undo failure names exactly the entries left with new names",
                     describe(oldNames, newNames, kept, leftNew, expectedKept));
            if (kept.isEmpty()) {
                checkState("after an undo that met no fault every entry has its old name", now,
                           back, oldNames, newNames);
            }
        }
        if (now.size() != work.entryCount())
            fail("every original entry exists under exactly one name",
                 describe(now, work.entryCount()));
    }
    sandbox->checkUntouched();
    return 0;
}
