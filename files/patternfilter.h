// SPDX-License-Identifier: MIT
#pragma once

#include "tokenizedname.h"

#include <QString>
#include <QStringView>

#include <vector>

// Tells the names that have the example's shape: its text, ignoring case, with its numbers
// free. A name has the shape when it reads as the example's other tokens, in order, with a
// run of one or more digits (the tokenizer's digits) where the example has a number, and
// nothing else: its pattern with each "*" standing for digits only. A digit run is always
// taken whole, since the example's tokens on either side of a number are not digits.
class PatternFilter
{
public:
    explicit PatternFilter(const TokenizedName &example);

    bool matches(QStringView name) const;

private:
    // The example's text between its numbers: one piece more than numbers, and only the
    // first and the last may be empty.
    std::vector<QString> m_pieces;
};
