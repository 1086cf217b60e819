// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a directory tree holds, one line per entry ("<path relative to root>\t<what it is>"),
// sorted. Files show their contents and inode number, so that a copy is told from a rename;
// symbolic links are not followed. Name bytes that are not printable UTF-8 are shown as \xNN.
QStringList snapshot(const QString &root);

// The line that snapshot(root) gives for one entry.
QString snapshotLine(const QString &root, const QByteArray &relativePath);

// `lines` after the entries of `directory` (relative to the root) named oldNames[i] were
// renamed to newNames[i], as one simultaneous step.
QStringList withRenamed(const QStringList &lines, const QString &directory,
                        const QStringList &oldNames, const QStringList &newNames);
