// SPDX-License-Identifier: MIT
#include "plainfilename.h"

#include <QFile>

bool isPlainFileName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    // One pass, as every name of a batch is asked: the system would cut a name at its first
    // NUL and see another name.
    for (const QChar unit : name) {
        if (unit == u'/' || unit.isNull())
            return false;
    }
    return true;
}

bool encodePlainFileName(QStringView name, QByteArray &encoded)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    // ASCII is its own encoding, both ways: checked and copied in one pass, as every name of a
    // batch comes here.
    encoded.resize(name.size());
    char *out = encoded.data();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (unit >= 0x80) {
            if (!isPlainFileName(name))
                return false;
            encoded = QFile::encodeName(name.toString());
            return !encoded.contains('\0') && QFile::decodeName(encoded) == name;
        }
        if (unit == u'/' || unit == u'\0')
            return false;
        out[i] = char(unit);
    }
    return true;
}
