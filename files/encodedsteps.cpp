// SPDX-License-Identifier: MIT
#include "encodedsteps.h"

#include "batchrename.h"
#include "plainfilename.h"
#include "twohalves.h"

#include <algorithm>
#include <cstring>

namespace {

// Packs each step's two names as consecutive NUL-terminated strings, one buffer for each half of
// the order. The walk then reads the first buffer to its end and goes on in the second, finding
// where a name stops by its NUL. It points into those buffers, so the steps must outlive it.
void appendName(LargeVector<char> &part, const QByteArray &name)
{
    part.insert(part.end(), name.cbegin(), name.cend());
    part.push_back('\0');
}

void appendStep(LargeVector<char> &part, QStringView from, QStringView to, QByteArray &scratch,
                QByteArray &target)
{
    if (!encodePlainFileName(from, scratch) || !encodePlainFileName(to, target)) {
        // Two bare NULs hold the step's place, so that later pairs still line up with the order.
        part.insert(part.end(), 2, '\0');
        return;
    }
    appendName(part, scratch);
    appendName(part, target);
}

} // namespace

EncodedSteps::EncodedSteps(const RenameOrder &order, const NameList &oldNames,
                           const NameList &newNames)
{
    // Room for names of one byte a character, as most are, and their NULs.
    const qsizetype characters = oldNames.characterCount() + newNames.characterCount();
    inTwoHalves(order.size(), [&](int half, qsizetype begin, qsizetype end) {
        Part &part = m_parts[size_t(half)];
        const qsizetype steps = end - begin;
        // The half's share of the characters plus two NULs a step: 100 of 200 steps, with 6000
        // characters in all, reserve 3000 + 200 + 64 bytes.
        part.reserve(
            size_t(characters * steps / std::max<qsizetype>(1, order.size()) + steps * 2 + 64));
        QByteArray from, to;
        forEachStepNames(order, begin, end, oldNames, newNames,
                         [&](const RenameOrder::Step &, QStringView oldName, QStringView newName) {
                             appendStep(part, oldName, newName, from, to);
                         });
    });
}

EncodedSteps::Walk::Walk(const EncodedSteps &steps) : m_steps(steps), m_at(steps.m_parts[0].data())
{
}

EncodedSteps::Names EncodedSteps::Walk::next()
{
    // A loop, as a half may be empty. Call at most once per step: after the last there is no part
    // to move to.
    while (m_at == m_steps.m_parts[m_part].data() + m_steps.m_parts[m_part].size())
        m_at = m_steps.m_parts[++m_part].data();
    Names names;
    names.from = m_at;
    m_at += std::strlen(m_at) + 1;
    names.to = m_at;
    m_at += std::strlen(m_at) + 1;
    return names;
}
