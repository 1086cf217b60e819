// SPDX-License-Identifier: MIT
#include "encodedsteps.h"

#include "batchrename.h"
#include "plainfilename.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

void appendName(LargeVector<char> &part, const QByteArray &name)
{
    part.insert(part.end(), name.cbegin(), name.cend());
    part.push_back('\0');
}

void appendStep(LargeVector<char> &part, QStringView from, QStringView to, QByteArray &scratch,
                QByteArray &target)
{
    if (!encodePlainFileName(from, scratch) || !encodePlainFileName(to, target)) {
        part.insert(part.end(), 2, '\0');
        return;
    }
    appendName(part, scratch);
    appendName(part, target);
}

void appendSteps(LargeVector<char> &part, const RenameOrder &order, qsizetype begin, qsizetype end,
                 const NameList &oldNames, const NameList &newNames)
{
    QByteArray from, to;
    for (qsizetype i = begin; i < end; ++i) {
        order.askForNamesAhead(i, end, NameList::placeAhead, NameList::textAhead);
        const RenameOrder::Step &step = order.at(i);
        if (step.move == RenameOrder::Move::Direct) {
            appendStep(part, oldNames.at(step.entry), newNames.at(step.entry), from, to);
            continue;
        }
        const StepNames names = stepNames(step, oldNames, newNames);
        appendStep(part, names.from, names.to, from, to);
    }
}

} // namespace

EncodedSteps::EncodedSteps(const RenameOrder &order, const NameList &oldNames,
                           const NameList &newNames)
{
    constexpr qsizetype stepsWorthAThread = 100000;
    const qsizetype half = order.size() < stepsWorthAThread ? order.size() : order.size() / 2;
    // Room for names of one byte a character, as most are, and their NULs.
    const qsizetype characters = oldNames.characterCount() + newNames.characterCount();
    const auto reserve = [&](Part &part, qsizetype steps) {
        part.reserve(
            size_t(characters * steps / std::max<qsizetype>(1, order.size()) + steps * 2 + 64));
    };
    std::thread helper;
    if (half < order.size()) {
        helper = std::thread([&] {
            reserve(m_parts[1], order.size() - half);
            appendSteps(m_parts[1], order, half, order.size(), oldNames, newNames);
        });
    }
    reserve(m_parts[0], half);
    appendSteps(m_parts[0], order, 0, half, oldNames, newNames);
    if (helper.joinable())
        helper.join();
}

EncodedSteps::Walk::Walk(const EncodedSteps &steps) : m_steps(steps), m_at(steps.m_parts[0].data())
{
}

EncodedSteps::Names EncodedSteps::Walk::next()
{
    while (m_at == m_steps.m_parts[m_part].data() + m_steps.m_parts[m_part].size())
        m_at = m_steps.m_parts[++m_part].data();
    Names names;
    names.from = m_at;
    m_at += std::strlen(m_at) + 1;
    names.to = m_at;
    m_at += std::strlen(m_at) + 1;
    return names;
}
