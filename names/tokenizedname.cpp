// SPDX-License-Identifier: MIT
#include "tokenizedname.h"

// Splits a file name once, at construction, and rebuilds from its tokens the pattern that the
// trace shows. The other constructors delegate to the one taking a string, so the token list is
// never null, even for an empty name.
TokenizedName::TokenizedName() : TokenizedName(QString()) {}

TokenizedName::TokenizedName(const QFileInfo &file) : TokenizedName(file.fileName()) {}

TokenizedName::TokenizedName(const QString &fileName)
    : m_name(fileName), m_tokens(std::make_shared<const TokenList>(splitName(fileName)))
{
}

TokenList TokenizedName::splitName(const QString &text)
{
    return TokenList(text);
}

namespace {

// Wildcard characters of the name stand for themselves: each goes in a set of its own.
void appendLiterally(QString &pattern, QStringView text)
{
    // A name's own "[" becomes "[[]" and its "]" becomes "[]]".
    for (const QChar c : text) {
        if (c == u'[' || c == u']' || c == u'*' || c == u'?') {
            pattern += u'[';
            pattern += c;
            pattern += u']';
        } else {
            pattern += c;
        }
    }
}

} // namespace

QString TokenizedName::namePattern() const
{
    QString pattern;
    for (qsizetype i = 0; i < m_tokens->size(); ++i) {
        // A whole run of digits gives one star: "IMG_0012[a].jpg" becomes "IMG_*[[]a[]].jpg".
        if (m_tokens->isNumber(i))
            pattern += u'*';
        else
            appendLiterally(pattern, m_tokens->at(i));
    }
    return pattern;
}

QDebug operator<<(QDebug debug, const TokenizedName &name)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "TokenizedName(" << name.name() << ", " << name.tokens() << ')';
    return debug;
}
