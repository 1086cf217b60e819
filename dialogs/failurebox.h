// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QString>

class QWidget;

// The window icon of the program's own windows.
QIcon moltavoIcon();

// Tells the user that something failed, in the box that every failure of the program uses;
// `details`, if any, say which file and why, below the text.
void showFailure(QWidget *parent, const QString &text, const QString &details = {});
