#include "failurebox.h"

#include <QMessageBox>

QIcon moltavoIcon()
{
    return QIcon(QStringLiteral(":/icon.gif"));
}

void showFailure(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, QObject::tr("Moltavo has failed -_-'"), text,
                          QMessageBox::Close);
}
