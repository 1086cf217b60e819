// SPDX-License-Identifier: MIT
#include "temporaryname.h"

#include <QRandomGenerator>

#include <atomic>

namespace {

// Random once per process: no file of a folder has it, and later calls find it again.
const QString &prefix()
{
    static const QString prefix =
        QStringLiteral(".moltavo-%1-")
            .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    return prefix;
}

} // namespace

QString temporaryName(qsizetype entry)
{
    return prefix() + QString::number(entry);
}

QString temporaryNameForCaseChange()
{
    static std::atomic<quint64> counter{0};
    return prefix() + u'c' + QString::number(counter.fetch_add(1));
}
