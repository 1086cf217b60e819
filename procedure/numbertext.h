// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The value of a run of digits (of any script), when it fits in 18 digits.
std::optional<qint64> numberValue(QStringView digits);

// Whether the run is written with zeros in front: "01", not "0" or "10".
bool hasLeadingZero(QStringView digits);

// Appends the run without its leading zeros, then with zeros in front up to `width` digits;
// a longer number keeps all its digits.
void appendRepadded(QString &name, QStringView digits, int width);

// Appends a value of at least `width` digits; false, appending nothing, when it is negative.
bool appendNumber(QString &name, qint64 value, int width);
