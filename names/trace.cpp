// SPDX-License-Identifier: MIT
#include "trace.h"

Q_LOGGING_CATEGORY(moltavoTrace, "moltavo.trace")
