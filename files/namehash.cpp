// SPDX-License-Identifier: MIT
#include "namehash.h"

#include <QFile>
#include <QHashFunctions>
#include <QVarLengthArray>

quint64 nameHash(QByteArrayView name)
{
    return qHash(name, 0);
}

// Most names are ASCII, a byte for each unit: those are hashed without making their bytes
// anew, since every name of a batch is looked up.
quint64 nameHash(QStringView name)
{
    QVarLengthArray<char, 256> bytes(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (unit >= 0x80)
            return nameHash(QByteArrayView(QFile::encodeName(name.toString())));
        bytes[i] = char(unit);
    }
    return nameHash(QByteArrayView(bytes.data(), bytes.size()));
}

bool sameName(QStringView name, QByteArrayView bytes)
{
    if (name.size() == bytes.size()) {
        qsizetype i = 0;
        while (i < name.size() && name[i].unicode() < 0x80 && name[i].unicode() == uchar(bytes[i]))
            ++i;
        if (i == name.size())
            return true;
        if (name[i].unicode() < 0x80)
            return false;
    } else if (name.size() > bytes.size()) {
        // A unit of text takes one byte at least.
        return false;
    }
    return QFile::encodeName(name.toString()) == bytes;
}
