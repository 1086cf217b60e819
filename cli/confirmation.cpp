// SPDX-License-Identifier: MIT
#include "confirmation.h"

#include "console.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

bool isYes(const QString &answer)
{
    const QString word = answer.trimmed().toLower();
    // The question's [s/N] changes with the language, and so do the answers it takes.
    const QString yes = QCoreApplication::translate(
        "moltavo-cli", "s|si|sì", "the answers to the question that mean yes, separated by |");
    return yes.split(u'|').contains(word);
}

bool askToRename(qsizetype count)
{
    write(stderr,
          QCoreApplication::translate("moltavo-cli", "Rinominare %1 file? [s/N] ").arg(count));
    std::fflush(stderr);
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    return isYes(QString::fromLocal8Bit(answer.data(), qsizetype(answer.size())));
}
