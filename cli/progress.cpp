// SPDX-License-Identifier: MIT
#include "progress.h"

#include "console.h"

#include <QCoreApplication>

namespace {

// Decides once, at construction, whether a batch deserves a counter, then thins the updates; the
// destructor ends the line if one was drawn.
constexpr qsizetype longBatch = 5000;
constexpr qsizetype step = 1000; // a thousand renames take a few milliseconds

} // namespace

Progress::Progress(qsizetype total)
    : m_total(total), m_shown(total > longBatch && isTerminal(stderr))
{
}

Progress::~Progress()
{
    if (m_drawn)
        write(stderr, QStringLiteral("\n"));
}

void Progress::update(qsizetype renamed)
{
    // The total is tested too, so the count ends complete: 5400 files draw at 5000 and again at
    // 5400.
    if (m_shown && (renamed % step == 0 || renamed == m_total))
        show(renamed);
}

void Progress::show(qsizetype renamed)
{
    write(stderr, u'\r' + QCoreApplication::translate("moltavo-cli", "Rinominati %1 file su %2")
                              .arg(renamed)
                              .arg(m_total));
    std::fflush(stderr);
    m_drawn = true;
}
