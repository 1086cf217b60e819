// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSet>

// What a folder holds, as the names it lists: a volume that finds names whatever their case
// still lists each as it is written, so a change of case shows.
class FolderLook
{
public:
    struct Entry
    {
        bool listed = false;
        bool emptyFile = false; // a regular file of no bytes
        quint64 inode = 0;
        quint64 links = 0;
    };

    explicit FolderLook(int directory);
    // After renames in the folder.
    void refresh();

    bool lists(const char *name) const;
    Entry look(const char *name) const;
    // Whether a listed name begins with `prefix`.
    bool listsNameBeginningWith(const QByteArray &prefix) const;
    // Removes an empty file, only if it is still empty and still the file looked at.
    bool removeEmptyFile(const char *name, quint64 inode);
    // Removes one of two names of a file, only if both still name it.
    bool removeSecondName(const char *name, const char *kept);

private:
    int m_directory;
    QSet<QByteArray> m_names;
};
