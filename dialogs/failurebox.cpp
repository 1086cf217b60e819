// SPDX-License-Identifier: MIT
#include "failurebox.h"

#include <QFile>
#include <QMessageBox>

// Every size the program installs, so that a task switcher or a large title bar need not
// scale up the smallest; the first icon, of one size, where they are not built in.
QIcon moltavoIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 256}) {
        const QString png =
            QStringLiteral(":/icons/hicolor/%1x%1/apps/io.github.moltavo.Moltavo.png").arg(size);
        if (QFile::exists(png))
            icon.addFile(png, QSize(size, size));
    }
    if (icon.isNull())
        icon.addFile(QStringLiteral(":/icon.gif"));
    return icon;
}

void showFailure(QWidget *parent, const QString &text, const QString &details)
{
    QMessageBox box(QMessageBox::Critical, QObject::tr("Moltavo has failed -_-'"), text,
                    QMessageBox::Close, parent);
    box.setInformativeText(details);
    box.exec();
}
