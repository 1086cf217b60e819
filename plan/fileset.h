// SPDX-License-Identifier: MIT
#pragma once

#include "heldnames.h"
#include "namelist.h"
#include "opendirectory.h"
#include "nameshape.h"
#include "tokenizedname.h"
#include "workprogress.h"

#include <QString>
#include <QStringList>

#include <memory>

// The example, the directory that holds it and the files to rename there, all by plain name.
class FileSet
{
public:
    // The files of the example's directory with the example's shape. The directory is the one
    // that holds the path given, its own links resolved: a link given as example is renamed as
    // a link, in the directory where the user saw it. `progress`, if given, hears how many
    // files have been checked, and may cancel: the set then means nothing.
    static FileSet byPattern(const QString &examplePath, const WorkProgress *progress = nullptr);
    // The files of the same directory that have a shape the learner chose instead.
    FileSet withShape(const NameShape &shape, const WorkProgress *progress = nullptr) const;
    // Hand-picked files, in the order given; those outside the example's directory are left
    // out and named in outside().
    static FileSet fromPaths(const QString &examplePath, const QStringList &paths);

    // These files and hand-picked ones besides, each once, as a hand-picked set; those outside
    // the example's directory are left out and named in outside().
    FileSet withAdded(const QStringList &paths) const;

    const TokenizedName &example() const { return m_example; }
    const QString &directory() const { return m_directory; }
    // The directory as it was opened when the files were collected: every later look and
    // rename is made in it, whatever its path leads to by then.
    const OpenDirectory &heldDirectory() const { return *m_opened; }
    const NameList &names() const { return m_names; }
    const QStringList &outside() const { return m_outside; }
    // Files of the directory left out because their names do not decode.
    qsizetype undecodable() const { return m_undecodable; }
    // Files of the shape left out because this user may not change them.
    qsizetype notWritable() const { return m_notWritable; }
    // Files of the shape left out because, in a shared folder, they belong to another user.
    qsizetype notOwned() const { return m_notOwned; }
    // Whether the files were picked by hand rather than found by the example's shape.
    bool isHandPicked() const { return m_handPicked; }
    // The names the directory holds besides these files.
    const HeldNames &heldNames() const { return m_held; }

private:
    explicit FileSet(const QString &examplePath);
    FileSet() = default;

    TokenizedName m_example;
    QString m_directory;
    std::shared_ptr<const OpenDirectory> m_opened;
    NameList m_names;
    QStringList m_outside;
    qsizetype m_undecodable = 0;
    qsizetype m_notWritable = 0;
    qsizetype m_notOwned = 0;
    bool m_handPicked = false;
    HeldNames m_held;
};
