// SPDX-License-Identifier: MIT
#pragma once

#include "tokenlist.h"

#include <QFileInfo>
#include <QString>

#include <memory>

// A file name (without directory) with its tokens. Never changed after construction: copies
// share one token list.
class TokenizedName
{
public:
    TokenizedName();
    explicit TokenizedName(const QFileInfo &file);
    explicit TokenizedName(const QString &fileName);

    static TokenList splitName(const QString &text);

    const QString &name() const { return m_name; }
    const TokenList &tokens() const { return *m_tokens; }

    // The name's shape, as the trace shows it: a "*" at each number, the other characters as
    // they are, the name's own wildcard characters ("*", "?", "[", "]") each in brackets.
    // Read as a wildcard pattern it admits every name of the shape, and more: a name has the
    // shape only when each "*" stands for digits (see PatternFilter).
    QString namePattern() const;

private:
    QString m_name;
    std::shared_ptr<const TokenList> m_tokens;
};

QDebug operator<<(QDebug debug, const TokenizedName &name);
