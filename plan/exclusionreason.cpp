// SPDX-License-Identifier: MIT
#include "exclusionreason.h"

#include <QCoreApplication>

// Turns the cause of an exclusion into a sentence for the user, with the Italian text as the
// source for translation. The lookup is made at each call, so the answer follows the translators
// installed at that moment.
QString exclusionReason(Exclusion exclusion)
{
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a new value without a sentence.
    switch (exclusion) {
    case Exclusion::Missing:
        return QCoreApplication::translate("ExclusionReason", "il file d'esempio non esiste");
    case Exclusion::NotRegularFile:
        return QCoreApplication::translate("ExclusionReason",
                                           "il file d'esempio non è un file regolare");
    case Exclusion::Hidden:
        return QCoreApplication::translate(
            "ExclusionReason", "il file d'esempio è nascosto (il suo nome comincia con «.»)");
    case Exclusion::ReadOnlyVolume:
        return QCoreApplication::translate("ExclusionReason", "il volume è in sola lettura");
    case Exclusion::NotWritable:
        return QCoreApplication::translate("ExclusionReason",
                                           "non hai il permesso di modificare il file d'esempio");
    case Exclusion::NotOwnedShared:
        return QCoreApplication::translate(
            "ExclusionReason", "il file d'esempio appartiene a un altro utente, in una cartella "
                               "condivisa dove solo il proprietario può rinominarlo");
    case Exclusion::UndecodableName:
        return QCoreApplication::translate(
            "ExclusionReason",
            "il nome del file d'esempio non si legge nella codifica del sistema");
    case Exclusion::None:
        break;
    }
    // Reached with None: nothing bars the example itself, so the sentence speaks of the shape that
    // no file has.
    return QCoreApplication::translate("ExclusionReason",
                                       "nessun file ha la forma del file d'esempio");
}
