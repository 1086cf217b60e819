#include "exclusionreason.h"

#include <QCoreApplication>

QString exclusionReason(Exclusion exclusion)
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("ExclusionReason", text);
    };
    switch (exclusion) {
    case Exclusion::Missing:
        return tr("il file d'esempio non esiste");
    case Exclusion::NotRegularFile:
        return tr("il file d'esempio non è un file regolare");
    case Exclusion::Hidden:
        return tr("il file d'esempio è nascosto (il suo nome comincia con «.»)");
    case Exclusion::ReadOnlyVolume:
        return tr("il volume è in sola lettura");
    case Exclusion::NotWritable:
        return tr("non hai il permesso di modificare il file d'esempio");
    case Exclusion::UndecodableName:
        return tr("il nome del file d'esempio non si legge nella codifica del sistema");
    case Exclusion::None:
        break;
    }
    return tr("nessun file ha la forma del file d'esempio");
}
