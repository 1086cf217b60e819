// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#ifndef Q_OS_WIN

// Tells the regular files of an open directory (or links to them) that this process may write,
// as access() answers, without asking for each file when the answer is known beforehand.
class WritableFiles
{
public:
    explicit WritableFiles(int directory);

    // The name and the type that the directory's entry gives (DT_REG, DT_LNK, DT_UNKNOWN, …).
    bool contains(const char *name, unsigned char type) const;
    // Whether contains() answers yes for every entry of this type without asking the system.
    bool isKnownWritable(unsigned char type) const;

private:
    int m_directory;
    bool m_mayWriteEvery;
};

#endif
