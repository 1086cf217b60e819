// SPDX-License-Identifier: MIT
#pragma once

#include "usermessage.h"

class QMessageBox;
class QWidget;

// Frames a message in a box: its headline as the text, the files concerned and the advice
// below it, all the files in the details when they are many. A failure is titled as every
// failure of the program.
void fillBox(QMessageBox &box, const UserMessage &message);

// Shows the message in its box and waits for the user to close it.
void showMessage(QWidget *parent, const UserMessage &message);
