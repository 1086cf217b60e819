// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

// A fresh directory of small files, each holding its own first name as content, so that after
// a batch one can tell which file ended up under which name. It lies one level below the
// temporary directory, so that a file moved out of it can still be seen.
class TestFolder
{
public:
    explicit TestFolder(const QStringList &names = {})
        : folder(temporary.path() + QStringLiteral("/photos"))
    {
        QDir().mkpath(folder);
        create(names);
    }

    bool isValid() const { return temporary.isValid() && QFileInfo(folder).isDir(); }
    QString path() const { return folder; }
    QString parentPath() const { return temporary.path(); }
    QString filePath(const QString &name) const { return folder + u'/' + name; }

    void create(const QStringList &names)
    {
        for (const QString &name : names)
            write(name, name.toUtf8());
    }

    bool write(const QString &name, const QByteArray &content)
    {
        QFile file(filePath(name));
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(content) >= 0;
    }

    // Every entry as "name = content" ("name/" for a directory, "name -> target" for a link),
    // sorted by name.
    QStringList state() const { return stateOf(folder); }
    QStringList parentState() const { return stateOf(temporary.path()); }

private:
    static QStringList stateOf(const QString &path)
    {
        QStringList lines;
        const QFileInfoList entries = QDir(path).entryInfoList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (entry.isSymLink()) {
                lines << entry.fileName() + QStringLiteral(" -> ") + entry.symLinkTarget();
                continue;
            }
            if (entry.isDir()) {
                lines << entry.fileName() + u'/';
                continue;
            }
            QFile file(entry.filePath());
            file.open(QIODevice::ReadOnly);
            lines << entry.fileName() + QStringLiteral(" = ") + QString::fromUtf8(file.readAll());
        }
        return lines;
    }

    QTemporaryDir temporary;
    QString folder;
};
