// SPDX-License-Identifier: MIT
#include "namepieces.h"

#include "tokenlist.h"

namespace {

enum class Run { Letter, Digit, Other };

Run runOf(QChar c)
{
    if (isNameDigit(c))
        return Run::Digit;
    // Combining marks count as letters, so that an accent is not parted from its letter.
    return c.isLetter() || c.isMark() ? Run::Letter : Run::Other;
}

// Whether a cut between position at - 1 and at keeps words and numbers whole.
bool cutsNothing(QStringView name, qsizetype at)
{
    if (at <= 0 || at >= name.size())
        return true;
    const Run before = runOf(name[at - 1]);
    return before == Run::Other || before != runOf(name[at]);
}

} // namespace

QList<qsizetype> wholeOccurrences(QStringView name, QStringView text)
{
    QList<qsizetype> found;
    // An empty text would be found without the search ever moving on.
    if (text.isEmpty())
        return found;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = name.indexOf(text, from);
        if (at < 0)
            return found;
        if (cutsNothing(name, at) && cutsNothing(name, at + text.size())) {
            found.append(at);
            from = at + text.size();
        } else {
            // One unit on, not past the whole text, as a good occurrence may overlap the refused
            // one: "a-a" in "ba-a-a" is refused at 1 and found at 3.
            from = at + 1;
        }
    }
}

std::optional<qsizetype> extensionDot(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // ".profile" and "name." have no extension; "a.tar.gz" gives 5.
    if (dot <= 0 || dot + 1 >= name.size())
        return std::nullopt;
    return dot;
}
