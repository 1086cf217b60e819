// SPDX-License-Identifier: MIT
#pragma once

#include "procedure.h"

#include <QString>
#include <QStringView>

#include <optional>

// The word in the letter case given; title case has each word's first letter upper.
QString inLetterCase(QStringView word, ProcedureStep::LetterCase letterCase);

// The letter case that turns the old word into the typed one, when one does and the two differ.
std::optional<ProcedureStep::LetterCase> letterCaseBetween(QStringView oldWord,
                                                           QStringView typedWord);
