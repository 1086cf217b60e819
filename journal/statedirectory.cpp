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
    // A relative XDG_STATE_HOME is not meant to be used: the default stands instead.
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
