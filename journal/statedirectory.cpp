// SPDX-License-Identifier: MIT
#include "statedirectory.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

QString stateDirectory()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // The base directory specification ignores a relative path.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/moltavo");
}

QString madeStateDirectory(QString *error)
{
    const QString path = stateDirectory();
    if (!QDir().mkpath(path)) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    ::chmod(QFile::encodeName(path).constData(), 0700);
    return path;
}
