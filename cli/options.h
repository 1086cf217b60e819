// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

// What the command line asks for.
struct Options
{
    QString example;
    QString newName;
    QStringList files; // instead of the example's siblings, when given
    // More examples: a file of the example's folder and its new name, each.
    QList<std::pair<QString, QString>> moreExamples;
    bool undo = false; // take back the last batch of `directory` instead
    QString directory; // for undo; empty: the current one
    bool yes = false;
    bool dryRun = false;
    bool null = false;
    bool verbose = false;
};

// Options to run with, or no options and the status to end with (help, version, bad usage),
// whatever had to be said already written.
struct ParsedCommandLine
{
    std::optional<Options> options;
    int exitStatus = 0;
};

ParsedCommandLine parseCommandLine(const QStringList &arguments);
