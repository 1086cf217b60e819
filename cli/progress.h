// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// A counter of renamed files on standard error, rewritten in place. Shown only for batches long
// enough to make the user wait, and only when standard error is a terminal.
class Progress
{
public:
    explicit Progress(qsizetype total);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    bool isShown() const { return m_shown; }
    void update(qsizetype renamed);

private:
    void show(qsizetype renamed);

    qsizetype m_total;
    bool m_shown;
    bool m_drawn = false;
};
