// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdio>

// Writes text in the terminal's encoding, as it stands (no newline added).
void write(std::FILE *stream, const QString &text);

// Writes the text and a newline on standard error.
void writeError(const QString &text);

bool isTerminal(std::FILE *stream);

struct UserMessage;
// Writes the message on standard error: the headline after the prefix, then the files
// concerned and the advice, a line each.
void writeMessage(const UserMessage &message, const QString &prefix = {});
