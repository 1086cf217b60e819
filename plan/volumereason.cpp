// SPDX-License-Identifier: MIT
#include "volumereason.h"

#include "visiblename.h"

#include <QCoreApplication>

// Words the refusal of a new name as a translated sentence, filling its placeholders with the
// volume's kind and the offending character or name.
QString volumeReason(VolumeKind kind, const VolumeRefusal &refusal)
{
    switch (refusal.rule) {
    case VolumeRefusal::Rule::Character:
        return QCoreApplication::translate("VolumeReason",
                                           "un volume %1 non accetta il carattere «%2» nei nomi")
            .arg(volumeKindName(kind), visibleName(QString(refusal.character)));
    case VolumeRefusal::Rule::TrailingDotOrSpace:
        return QCoreApplication::translate(
                   "VolumeReason", "un volume %1 non accetta nomi che finiscono con un punto o "
                                   "uno spazio")
            .arg(volumeKindName(kind));
    // Without a broken rule the result is a null QString.
    case VolumeRefusal::Rule::None:
        break;
    }
    return {};
}

QString caseTwinReason(VolumeKind kind, const QString &other)
{
    // One arg() call fills both places, so a name that itself contains %1 or %2 is not filled in
    // again.
    return QCoreApplication::translate(
               "VolumeReason", "un volume %1 non distingue le maiuscole dalle minuscole, e «%2» "
                               "sarebbe lo stesso nome")
        .arg(volumeKindName(kind), visibleName(other));
}
