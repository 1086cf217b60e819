// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include "failurebox.h"

#include <QMessageBox>

namespace {

// Lines shown below the text; more go to the details, which scroll.
constexpr qsizetype shownDetails = 12;

QMessageBox::Icon iconOf(UserMessage::Kind kind)
{
    switch (kind) {
    case UserMessage::Kind::Information:
        return QMessageBox::Information;
    case UserMessage::Kind::Warning:
        return QMessageBox::Warning;
    // Failure shares the return below the switch, so a value outside the enumeration also shows as
    // critical.
    case UserMessage::Kind::Failure:
        break;
    }
    return QMessageBox::Critical;
}

} // namespace

// Sets neither buttons nor parent and does not run the box: showMessage does that around this
// call.
void fillBox(QMessageBox &box, const UserMessage &message)
{
    box.setIcon(iconOf(message.kind));
    if (message.kind == UserMessage::Kind::Failure)
        box.setWindowTitle(QObject::tr("Moltavo has failed -_-'"));
    box.setWindowIcon(moltavoIcon());
    box.setText(message.headline);
    // With 12 details or fewer this is the whole list; with 13, the first 12 and an ellipsis stand
    // below the text, and the detailed text holds all 13.
    QStringList below = message.details.mid(0, shownDetails);
    if (message.details.size() > shownDetails) {
        below << QStringLiteral("…");
        box.setDetailedText(message.details.join(u'\n'));
    }
    QString informative = below.join(u'\n');
    // The blank line parts the advice from the details, so it is left out when there are none.
    if (!message.advice.isEmpty())
        informative +=
            (informative.isEmpty() ? QString() : QStringLiteral("\n\n")) + message.advice;
    box.setInformativeText(informative);
}

void showMessage(QWidget *parent, const UserMessage &message)
{
    QMessageBox box(parent);
    fillBox(box, message);
    box.setStandardButtons(message.kind == UserMessage::Kind::Failure ? QMessageBox::Close
                                                                      : QMessageBox::Ok);
    box.exec();
}
