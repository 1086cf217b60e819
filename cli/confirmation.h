// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// "s", "si" or "sì" (in English "y" or "yes"), in any letter case and with spaces around.
bool isYes(const QString &answer);

// Asks "Rinominare N file? [s/N]" on standard error and reads the answer from standard input.
// No answer (end of input) is no.
bool askToRename(qsizetype count);
