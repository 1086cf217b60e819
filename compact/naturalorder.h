// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

// The order in which a person lists names: runs of digits by their value (IMG_9 before IMG_10),
// the rest code unit by code unit; names equal so (IMG_01, IMG_1) in code unit order.
bool naturallyBefore(QStringView a, QStringView b);
