// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Why the system refused, in the user's words: the reasons users meet in Italian, any other as
// the system words it.
QString systemReason(int errorNumber, const QString &systemText);
