#include "plainfilename.h"

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
#ifdef Q_OS_WIN
    return !name.contains(u'/') && !name.contains(u'\\');
#else
    return !name.contains(u'/');
#endif
}
