#include "systemreason.h"

#include <QCoreApplication>

#include <cerrno>

QString systemReason(int errorNumber, const QString &systemText)
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("SystemReason", text);
    };
    switch (errorNumber) {
    case EEXIST:
    case ENOTEMPTY:
        return tr("esiste già un file con questo nome");
    case EACCES:
    case EPERM:
        return tr("permesso negato");
    case EROFS:
        return tr("il volume è in sola lettura");
    case ENOENT:
        return tr("il file non esiste (più)");
    case ENAMETOOLONG:
        return tr("il nome è troppo lungo");
    case ENOSPC:
    case EDQUOT:
        return tr("non c'è più spazio sul volume");
    case EBUSY:
    case ETXTBSY:
        return tr("il file è in uso");
    case EOPNOTSUPP:
#if EOPNOTSUPP != ENOTSUP
    case ENOTSUP:
#endif
    case ENOSYS:
        return tr("il volume non consente questa operazione");
    default:
        return systemText;
    }
}
