// SPDX-License-Identifier: MIT
#include "lettercase.h"

// Writes a word in a letter case and, the other way round, finds the case that turns one word into
// another by trying each and comparing the result exactly.
QString inLetterCase(QStringView word, ProcedureStep::LetterCase letterCase)
{
    switch (letterCase) {
    case ProcedureStep::LetterCase::Upper:
        return word.toString().toUpper();
    case ProcedureStep::LetterCase::Title: {
        QString title = word.toString().toLower();
        bool startOfWord = true;
        for (QChar &c : title) {
            if (startOfWord && c.isLetter())
                c = c.toUpper();
            // Any non-letter starts a new word: mp3player becomes Mp3Player.
            startOfWord = !c.isLetter();
        }
        return title;
    }
    case ProcedureStep::LetterCase::Lower:
        break;
    }
    return word.toString().toLower();
}

std::optional<ProcedureStep::LetterCase> letterCaseBetween(QStringView oldWord,
                                                           QStringView typedWord)
{
    using LetterCase = ProcedureStep::LetterCase;
    if (oldWord == typedWord || oldWord.compare(typedWord, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // The order decides ties: from a to A both Upper and Title fit, and Upper is returned.
    for (const LetterCase letterCase : {LetterCase::Lower, LetterCase::Upper, LetterCase::Title}) {
        if (inLetterCase(oldWord, letterCase) == typedWord)
            return letterCase;
    }
    return std::nullopt;
}
