// SPDX-License-Identifier: MIT
#pragma once

#include <QDebug>
#include <QString>

#include <cstdio>
#include <cstdlib>

// A broken promise: says which and with what, then aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char *promise, const QString &detail = QString())
{
    std::fprintf(stderr, "\nbroken promise: %s\n%s\n", promise, qUtf8Printable(detail));
    std::abort();
}

// The values as QDebug writes them, for the detail of a failure.
template <typename... Values> QString describe(const Values &...values)
{
    QString text;
    QDebug debug(&text);
    (debug << ... << values);
    return text;
}
