// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdio>

// Writes text in the terminal's encoding, as it stands (no newline added).
void write(std::FILE *stream, const QString &text);

// Writes the text and a newline on standard error.
void writeError(const QString &text);

bool isTerminal(std::FILE *stream);
