// SPDX-License-Identifier: MIT
#pragma once

#include "journalrefusal.h"

#include <QString>

// Why a journal, or the folder of the journals, is not used, in the user's words.
QString journalRefusalReason(JournalRefusal refusal);

// Whether the refusal is about the folder of the journals rather than one journal.
bool refusesStateFolder(JournalRefusal refusal);
