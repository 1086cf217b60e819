// SPDX-License-Identifier: MIT
#pragma once

#include "recovery.h"

#include <vector>

// Tells in one box what the start did about batches that did not finish; nothing when there
// were none.
void showRecoveryReports(const std::vector<RecoveryReport> &reports);
