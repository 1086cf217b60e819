// SPDX-License-Identifier: MIT
#include "usertranslation.h"

#include <QCoreApplication>
#include <QLocale>

UserTranslation::UserTranslation()
{
    const QString language = QLocale::languageToCode(QLocale().language());
    if (translator.load(QStringLiteral(":/i18n/moltavo_%1").arg(language)))
        QCoreApplication::installTranslator(&translator);
}
