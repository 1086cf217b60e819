// SPDX-License-Identifier: MIT
#pragma once

#include "options.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The words of the command line as the program reads them, and those whose bytes do not read
// back as the same bytes: as a name, such a word would stand for another file.
struct DecodedArguments
{
    QStringList words;
    QSet<QString> undecodable;
};

DecodedArguments decodeArguments(int argc, char *argv[]);

// Why the example, the new name or one of the files cannot be used, as a message that names
// the argument and the reason; nothing when all can. Only looks: touches no file.
std::optional<QString> refusedArgument(const Options &options, const QSet<QString> &undecodable);
