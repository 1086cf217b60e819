// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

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

private:
    QString m_path;
    int m_descriptor = -1;
};
