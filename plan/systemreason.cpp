// SPDX-License-Identifier: MIT
#include "systemreason.h"

#include <QCoreApplication>

#include <cerrno>

// Words an errno value for the user by matching it against groups of codes that mean the same to
// them, such as EACCES and EPERM. A code outside these groups falls through to systemText,
// returned unchanged, so the caller must pass a usable text for it.
QString systemReason(int errorNumber, const QString &systemText)
{
    switch (errorNumber) {
    case EEXIST:
    case ENOTEMPTY:
        return QCoreApplication::translate("SystemReason", "esiste già un file con questo nome");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("SystemReason", "permesso negato");
    case EROFS:
        return QCoreApplication::translate("SystemReason", "il volume è in sola lettura");
    case ENOENT:
        return QCoreApplication::translate("SystemReason", "il file non esiste (più)");
    case ENAMETOOLONG:
        return QCoreApplication::translate("SystemReason", "il nome è troppo lungo");
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("SystemReason", "non c'è più spazio sul volume");
    case EBUSY:
    case ETXTBSY:
        return QCoreApplication::translate("SystemReason", "il file è in uso");
    // On Linux this and ENOTSUP are one number, and two case labels with the same value do not
    // compile. The second label is therefore added only where the values differ.
    case EOPNOTSUPP:
#if EOPNOTSUPP != ENOTSUP
    case ENOTSUP:
#endif
    case ENOSYS:
        return QCoreApplication::translate("SystemReason",
                                           "il volume non consente questa operazione");
    default:
        return systemText;
    }
}
