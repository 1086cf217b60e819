// SPDX-License-Identifier: MIT
#pragma once

#include "tokenlist.h"

#include <QString>
#include <QStringList>

#include <vector>

// A procedure read once, to be applied to many names: each step's text, or the token it
// refers to.
class PreparedProcedure
{
public:
    explicit PreparedProcedure(const QStringList &proc);

    // Writes into newName the name that the procedure gives to a name of these tokens; false
    // when a step refers to a token that is not there (a tail step may start at the token
    // count, and then copies nothing). Traces each tail step when tracing.
    bool apply(const TokenList &tokens, QString &newName) const;

private:
    struct Step
    {
        QString text;         // for literal steps
        int token = 0;        // for references: "*N" is token N, "**N" tokens N to the end
        bool isReference = false;
        bool isTail = false;
    };
    std::vector<Step> m_steps;
};
