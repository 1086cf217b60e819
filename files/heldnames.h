// SPDX-License-Identifier: MIT
#pragma once

#include "hashedindices.h"
#include "opendirectory.h"
#include "volumerules.h"

#include <QByteArrayView>
#include <QStringView>

#include <vector>

// The names of a directory's entries that a batch does not rename: a new name among them would
// replace a file that stays. Kept as hashes of the names' bytes, or of their folded case on a
// volume that ignores case, confirmed by asking the directory; without a listing, every name is
// asked for.
class HeldNames
{
public:
    HeldNames() = default;
    // For the entries of a directory on `volume`, compared as it compares them.
    explicit HeldNames(VolumeKind volume) : m_volume(volume) {}

    // While listing: an entry the batch leaves alone.
    void add(QByteArrayView name);
    // Once the listing is over.
    void finish();

    bool contains(const OpenDirectory &directory, QStringView name) const;

private:
    // While listing; then the table holds them.
    std::vector<quint64> m_hashes;
    HashedIndices m_table;
    VolumeKind m_volume = VolumeKind::Other;
    bool m_listed = false;
};
