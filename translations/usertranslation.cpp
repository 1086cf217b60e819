// SPDX-License-Identifier: MIT
#include "usertranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

// Loads the catalogue of the locale's language, then Qt's for the same one. When the first is not
// found the language becomes "it", so that qtbase_it matches the Italian source texts.
UserTranslation::UserTranslation()
{
    QString language = QLocale::languageToCode(QLocale().language());
    if (translator.load(QStringLiteral(":/i18n/moltavo_%1").arg(language)))
        QCoreApplication::installTranslator(&translator);
    else
        language = QStringLiteral("it");
    if (qtTranslator.load(QStringLiteral("qtbase_%1").arg(language),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);
}
