// SPDX-License-Identifier: MIT
#pragma once

#include "renamemeans.h"

#include <QString>

#include <atomic>

// A directory held open, so that every listing and rename in it is made relative to the same
// directory even if its path changes meanwhile.
class OpenDirectory
{
public:
    explicit OpenDirectory(const QString &path);
    ~OpenDirectory();
    OpenDirectory(const OpenDirectory &) = delete;
    OpenDirectory &operator=(const OpenDirectory &) = delete;

    bool isOpen() const;
    const QString &path() const { return m_path; }
    int descriptor() const { return m_descriptor; }

    // The strongest no-replace rename that the directory's volume has accepted so far, kept
    // so that a large batch does not try a refused means again for every file.
    RenameMeans renameMeans() const { return m_renameMeans.load(std::memory_order_relaxed); }
    void learnRenameMeans(RenameMeans means) const
    {
        m_renameMeans.store(means, std::memory_order_relaxed);
    }

private:
    QString m_path;
    int m_descriptor = -1;
    mutable std::atomic<RenameMeans> m_renameMeans{RenameMeans::NoReplaceFlag};
};
