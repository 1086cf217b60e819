// SPDX-License-Identifier: MIT
#pragma once

#include <QTranslator>

// Installs, for as long as it lives, the catalogue of the language of the user's locale. The
// texts in the sources are Italian: an Italian user, and one whose language has no catalogue,
// reads them as they stand. Qt's own texts (standard buttons, file dialogs) follow in the same
// language, from Qt's catalogue.
class UserTranslation
{
public:
    UserTranslation();

private:
    // Both leave the application when destroyed.
    QTranslator translator;
    QTranslator qtTranslator;
};
