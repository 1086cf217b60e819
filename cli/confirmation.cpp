#include "confirmation.h"

#include "console.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

bool isYes(const QString &answer)
{
    const QString word = answer.trimmed().toLower();
    return word == u"s" || word == u"si" || word == u"sì";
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
