// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QStringView>

// The hash of a file name's bytes, the same whether the name is given as the bytes a listing
// reads or as the text a plan holds.
quint64 nameHash(QByteArrayView name);
quint64 nameHash(QStringView name);

// Whether the bytes a listing read are the name's.
bool sameName(QStringView name, QByteArrayView bytes);
