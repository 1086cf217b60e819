// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QStringView>

#include <optional>

// Where `text` stands in `name` as whole words and numbers, from left to right and without
// overlapping: an occurrence never parts two letters or two digits, so "old" is not found in
// "golden" nor "1" in "12", while "%20" is found in "a%20b".
QList<qsizetype> wholeOccurrences(QStringView name, QStringView text);

// Where the dot of the name's extension stands: the last dot, with something in front of it
// and something after it. Nothing for a name without an extension.
std::optional<qsizetype> extensionDot(QStringView name);
