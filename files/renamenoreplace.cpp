// SPDX-License-Identifier: MIT
#include "renamenoreplace.h"
#include "systemcalls.h"

#include "plainfilename.h"
#include "temporaryname.h"

#include <QFile>

#include "directoryentries.h"
#include "noreplacemeans.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool fail(QString *error, int *errorNumber, const QString &why, int number = 0)
{
    if (error)
        *error = why;
    if (errorNumber)
        *errorNumber = number;
    return false;
}

bool failWithErrno(QString *error, int *errorNumber, int number)
{
    return fail(error, errorNumber, QString::fromLocal8Bit(std::strerror(number)), number);
}

// Exact bytes: a volume that ignores case when looking a name up still lists it as written.
bool hasEntryNamed(int directory, const char *name)
{
    // A descriptor of its own, so that the listing does not move the directory's.
    const int listing = System::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return true;
    bool found = false;
    forEachEntry(listing, [&](const char *entry, unsigned char, quint64) {
        if (!found && std::strcmp(name, entry) == 0)
            found = true;
    });
    System::close(listing);
    return found;
}

// The volume found an entry at a name that differs from the file's own only in case, and the
// directory lists no entry spelled like it: on a volume that ignores case that entry is the file
// itself. The file moves aside to a name of its own, and if the new spelling is then free it
// takes it; otherwise another file holds it, and the file goes back. A plain rename would not
// do: the system does nothing when both names lead to the same file. Returns 0 or the errno.
int changeCaseOnly(const OpenDirectory &directory, const char *source, const char *target,
                   QByteArray &leftAt)
{
    const QByteArray aside = caseChangeName(QFile::encodeName(temporaryPrefix()), target);
    if (const int result = renameByStrongestMeans(directory, source, aside.constData()))
        return result;
    const int result = renameByStrongestMeans(directory, aside.constData(), target);
    if (result != 0 && renameByStrongestMeans(directory, aside.constData(), source))
        leftAt = aside;
    return result;
}

} // namespace

bool renameNoReplace(const OpenDirectory &directory, QStringView from, QStringView to,
                     QString *error, int *errorNumber)
{
    QByteArray source, target;
    if (!encodePlainFileName(from, source) || !encodePlainFileName(to, target))
        return fail(error, errorNumber, QStringLiteral("not a plain file name"));
    return renameEncodedNoReplace(directory, source.constData(), target.constData(), error,
                                  errorNumber);
}

bool renameEncodedNoReplace(const OpenDirectory &directory, const char *from, const char *to,
                            QString *error, int *errorNumber)
{
    if (!directory.isOpen())
        return fail(error, errorNumber, QStringLiteral("the directory is not open"));
    int result = renameByStrongestMeans(directory, from, to);
    if (result == EEXIST && std::strcmp(from, to) != 0 &&
        QFile::decodeName(from).compare(QFile::decodeName(to), Qt::CaseInsensitive) == 0 &&
        !hasEntryNamed(directory.descriptor(), to)) {
        QByteArray leftAt;
        result = changeCaseOnly(directory, from, to, leftAt);
        if (!leftAt.isEmpty())
            return fail(
                error, errorNumber,
                QStringLiteral("%1; the file is now named %2")
                    .arg(QString::fromLocal8Bit(std::strerror(result)), QFile::decodeName(leftAt)),
                result);
    }
    if (result != 0)
        return failWithErrno(error, errorNumber, result);
    return true;
}
