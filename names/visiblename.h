// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

// The name as a person can check it, each character in its place: control characters as
// their pictures (a newline as ␊), and the characters that reorder text around them
// (bidirectional controls) as their code in brackets, so that no name can pass for another.
QString visibleName(QStringView name);
