// SPDX-License-Identifier: MIT
#include "failurebox.h"

#include <QMessageBox>

QIcon moltavoIcon()
{
    return QIcon(QStringLiteral(":/icon.gif"));
}

void showFailure(QWidget *parent, const QString &text, const QString &details)
{
    QMessageBox box(QMessageBox::Critical, QObject::tr("Moltavo has failed -_-'"), text,
                    QMessageBox::Close, parent);
    box.setInformativeText(details);
    box.exec();
}
