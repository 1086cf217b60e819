// SPDX-License-Identifier: MIT
#pragma once

#include "recovery.h"

#include <vector>

// Tells on standard error what the start did about batches that did not finish.
void writeRecoveryReports(const std::vector<RecoveryReport> &reports);
