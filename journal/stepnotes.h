// SPDX-License-Identifier: MIT
#pragma once

#include "batchrename.h"
#include "renamemeans.h"

#include <QByteArray>

#include <functional>

// The notes a batch or its putting back appends to its journal while it renames, each forced to
// disk before what it announces: a weaker means before its first use and, from then on, every
// step before it begins, so that a later start knows which step may have left a reservation or
// a second link; and, where identities are unsure, the steps out of a temporary name.
class StepNotes : public StepWitness
{
public:
    using Writer = std::function<bool(const QByteArray &note)>;

    // `weak`: a weaker means is in use already (a batch being put back that used one).
    StepNotes(Writer write, bool identitiesKept, bool weak = false);

    // For the directory's means witness.
    bool meansLearned(RenameMeans means);

    bool stepBegins(qsizetype step, RenameOrder::Move move, bool takenBack) override;
    void fromTemporaryNotMade(qsizetype step) override;

private:
    bool noteStep();

    Writer m_write;
    bool m_identitiesKept;
    bool m_weak;
    qsizetype m_step = -1;
    bool m_takenBack = false;
};
