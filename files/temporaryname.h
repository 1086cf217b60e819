// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// Where a file waits between two renames of this process: hidden, plainly the program's own,
// and held by no file. The same entry of a batch always waits at the same name, so that an
// undo finds it; a file that changes only the case of its name waits at a name made from the
// name it goes to, so that a journal that knows the prefix finds it too.
QString temporaryName(qsizetype entry);
// What every hidden name of this process begins with; a journal keeps it.
QString temporaryPrefix();
QByteArray caseChangeName(const QByteArray &prefix, const QByteArray &target);
