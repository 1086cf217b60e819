// SPDX-License-Identifier: MIT
#include "stepnotes.h"

#include "journalformat.h"

StepNotes::StepNotes(Writer write, bool identitiesKept, bool weak)
    : m_write(std::move(write)), m_identitiesKept(identitiesKept), m_weak(weak)
{
}

bool StepNotes::meansLearned(RenameMeans means)
{
    if (!m_write(journalMeansNote(means)))
        return false;
    // The step under way was not noted while the means could leave nothing behind.
    const bool wasWeak = m_weak;
    m_weak = true;
    // A step begun when the means were already weak has its note, and m_step is -1 until the first
    // one begins. Otherwise the step's note follows here, after that of the means.
    return wasWeak || m_step < 0 || noteStep();
}

bool StepNotes::stepBegins(qsizetype step, RenameOrder::Move move, bool takenBack)
{
    m_step = step;
    m_takenBack = takenBack;
    const bool swapUnsure =
        !takenBack && move == RenameOrder::Move::FromTemporary && !m_identitiesKept;
    // True without writing when no note is needed. On false the step must not be made: takeBack()
    // stops there.
    return !(m_weak || swapUnsure) || noteStep();
}

void StepNotes::fromTemporaryNotMade(qsizetype step)
{
    if (!m_identitiesKept)
        m_write(journalBackNote(step));
}

bool StepNotes::noteStep()
{
    return m_write(m_takenBack ? journalUndoNote(m_step) : journalBegunNote(m_step));
}
