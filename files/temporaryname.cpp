// SPDX-License-Identifier: MIT
#include "temporaryname.h"

#include <QRandomGenerator>

QString temporaryPrefix()
{
    // Random once per process: no file of a folder has it, and later calls find it again.
    static const QString prefix =
        QStringLiteral(".moltavo-%1-")
            .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    return prefix;
}

QString temporaryName(qsizetype entry)
{
    return temporaryPrefix() + QString::number(entry);
}

QByteArray caseChangeName(const QByteArray &prefix, const QByteArray &target)
{
    // FNV-1a of the target's bytes: two targets of one batch meeting here is a refusal to
    // rename, never a file replaced.
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const char byte : target)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ULL;
    return prefix + 'c' + QByteArray::number(hash, 16).rightJustified(16, '0');
}
