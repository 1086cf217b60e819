// SPDX-License-Identifier: MIT
#pragma once

#include "renamemeans.h"

#include <QString>

#include <atomic>
#include <functional>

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
    // False, and the means not taken, when the witness refuses it.
    bool learnRenameMeans(RenameMeans means) const
    {
        if (m_meansWitness && !m_meansWitness(means))
            return false;
        m_renameMeans.store(means, std::memory_order_relaxed);
        return true;
    }
    // Told of a weaker means before its first use: a journal writes it down first. Like the
    // means learnt, who listens is not part of which directory is held.
    void setMeansWitness(std::function<bool(RenameMeans)> witness) const
    {
        m_meansWitness = std::move(witness);
    }

private:
    QString m_path;
    int m_descriptor = -1;
    mutable std::atomic<RenameMeans> m_renameMeans{RenameMeans::NoReplaceFlag};
    mutable std::function<bool(RenameMeans)> m_meansWitness;
};
