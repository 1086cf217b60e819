// SPDX-License-Identifier: MIT
#include "rowchecks.h"

#include "nameindex.h"
#include "plainfilename.h"
#include "renameplan.h"
#include "sharednames.h"
#include "systemcalls.h"

#include <QtAlgorithms>

#include <QFile>

#include <algorithm>

#include <unistd.h>

namespace {

constexpr RowChecks::Problems warningsOnly = RowChecks::Problem::ExtensionChanged;

// What follows the last dot, unless the dot begins the name.
QStringView extensionOf(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot + 1) : QStringView();
}

// What the volume and the folder say of a new name on its own. A ready plan has judged its new
// names plain, taken by the volume and free: then only their extension and length are looked
// at. Otherwise `heldByBatch` tells that a file of the batch has the name now.
RowChecks::Problems ownProblems(QStringView oldName, QStringView newName, bool ready,
                                bool heldByBatch, const RenamePlan &plan, VolumeKind volume,
                                long longestName)
{
    using Problem = RowChecks::Problem;
    if (newName.isEmpty())
        return Problem::DoesNotFit;
    RowChecks::Problems found;
    const QStringView oldExtension = extensionOf(oldName);
    if (!oldExtension.isEmpty() &&
        extensionOf(newName).compare(oldExtension, Qt::CaseInsensitive) != 0)
        found |= Problem::ExtensionChanged;
    if (newName == oldName)
        return found;
    if (!ready && !isPlainFileName(newName))
        return found | Problem::NotPlainName;
    // A UTF-16 unit takes three bytes at most: most names need no encoding to be measured.
    if (longestName > 0 && newName.size() * 3 > longestName &&
        QFile::encodeName(newName.toString()).size() > longestName)
        found |= Problem::TooLong;
    if (ready)
        return found;
    if (volume != VolumeKind::Other &&
        volumeRefusal(volume, newName).rule != VolumeRefusal::Rule::None)
        found |= Problem::RefusedByVolume;
    const OpenDirectory &directory = plan.files().heldDirectory();
    if (!heldByBatch && plan.files().heldNames().contains(directory, newName))
        found |= Problem::HeldOutside;
    return found;
}

} // namespace

RowChecks::RowChecks(const NameList &oldNames, const NameList &newNames, VolumeKind volume)
    : RowChecks(oldNames, newNames, volume, nullptr)
{
}

RowChecks::RowChecks(const RenamePlan &plan)
    : RowChecks(plan.oldNames(), plan.newNames(),
                volumeKind(plan.files().heldDirectory().descriptor()), &plan)
{
}

RowChecks::RowChecks(const NameList &oldNames, const NameList &newNames, VolumeKind volume,
                     const RenamePlan *plan)
    : m_oldNames(oldNames), m_newNames(newNames), m_checked(size_t(oldNames.size()), true),
      m_unchanged(size_t(oldNames.size()), false), m_own(size_t(oldNames.size()), 0),
      m_volume(volume)
{
    Q_ASSERT(oldNames.size() == newNames.size());
    if (ignoresCase(m_volume) || !linkInOrder())
        linkByIndex(plan && plan->isReady());
    if (!m_sameHead.empty())
        m_checkedSame.assign(size_t(size()), 0);
    long longestName = 0;
    if (plan)
        longestName = System::fpathconf(plan->files().heldDirectory().descriptor(), _PC_NAME_MAX);
    const bool ready = plan && plan->isReady();
    for (qsizetype row = 0; row < size(); ++row) {
        m_unchanged[size_t(row)] = newNames.at(row) == oldNames.at(row);
        if (plan)
            m_own[size_t(row)] =
                quint8(ownProblems(oldNames.at(row), newNames.at(row), ready,
                                   linked(m_heldBy, row) != none, *plan, m_volume, longestName));
    }
    recount();
}

// Both lists in order, as they usually are: one walk along both finds every name that is both
// a new name and an old one, and no two new names are equal. False when they are not in order.
bool RowChecks::linkInOrder()
{
    return forEachSharedNameInOrder(m_newNames, m_oldNames,
                                    [this](qsizetype row, qsizetype holder) {
                                        link(m_namedAfter, holder, qint32(row));
                                        if (holder != row)
                                            link(m_heldBy, row, qint32(holder));
                                    });
}

// Names in any order, matched through an index: as the volume compares them, which may fold
// case. One index at a time: on a million names each takes 16 MB. `distinctNewNames` when no
// two new names are equal, even folded, as in a ready plan: then the old names' index is enough.
void RowChecks::linkByIndex(bool distinctNewNames)
{
    NameList foldedOld;
    NameList foldedNew;
    if (ignoresCase(m_volume)) {
        foldedOld = comparedForms(m_volume, m_oldNames);
        foldedNew = comparedForms(m_volume, m_newNames);
    }
    const NameList &oldForms = ignoresCase(m_volume) ? foldedOld : m_oldNames;
    const NameList &newForms = ignoresCase(m_volume) ? foldedNew : m_newNames;
    if (!distinctNewNames) {
        const NameIndex byNewForm(newForms);
        for (qsizetype row = 0; row < size(); ++row) {
            const QStringView newForm = newForms.at(row);
            // A file without a new name shares it with no other.
            if (const qsizetype head = byNewForm.indexOf(newForm);
                head != row && !newForm.isEmpty()) {
                link(m_sameHead, head, qint32(head));
                link(m_sameHead, row, qint32(head));
                link(m_sameNext, row, linked(m_sameNext, head));
                link(m_sameNext, head, qint32(row));
            }
            if (const qsizetype named = byNewForm.indexOf(oldForms.at(row)); named >= 0)
                link(m_namedAfter, row, qint32(named));
        }
    }
    const NameIndex byOldForm(oldForms);
    for (qsizetype row = 0; row < size(); ++row) {
        // A file is no holder of its own new name, even one that differs from its old one in
        // case only.
        const qsizetype holder = byOldForm.indexOf(newForms.at(row));
        if (holder < 0)
            continue;
        if (distinctNewNames)
            link(m_namedAfter, holder, qint32(row));
        if (holder != row)
            link(m_heldBy, row, qint32(holder));
    }
}

qint32 RowChecks::linked(const std::vector<qint32> &rows, qsizetype row)
{
    return rows.empty() ? none : rows[size_t(row)];
}

void RowChecks::link(std::vector<qint32> &rows, qsizetype row, qint32 value)
{
    if (rows.empty())
        rows.assign(size_t(size()), none);
    rows[size_t(row)] = value;
}

RowChecks::Problems RowChecks::problems(qsizetype row) const
{
    const size_t at = size_t(row);
    Problems found = Problems::fromInt(m_own[at]);
    if (const qint32 head = linked(m_sameHead, row);
        head != none && m_checkedSame[size_t(head)] - (m_checked[at] ? 1 : 0) > 0)
        found |= Problem::Duplicate;
    if (const qint32 holder = linked(m_heldBy, row); holder != none && !m_checked[size_t(holder)])
        found |= Problem::HeldByLeftOut;
    return found;
}

QStringView RowChecks::twinInOtherCase(qsizetype row) const
{
    const QStringView newName = m_newNames.at(row);
    if (const qint32 holder = linked(m_heldBy, row);
        holder != none && !m_checked[size_t(holder)] && m_oldNames.at(holder) != newName)
        return m_oldNames.at(holder);
    if (const qint32 head = linked(m_sameHead, row); head != none) {
        for (const qsizetype other : sharingNewName(head, row)) {
            if (m_checked[size_t(other)] && m_newNames.at(other) != newName)
                return m_newNames.at(other);
        }
    }
    return {};
}

qsizetype RowChecks::checkedWith(Problem problem) const
{
    const uint bit = qCountTrailingZeroBits(uint(problem));
    return m_checkedWith[size_t(bit)];
}

bool RowChecks::canRename() const
{
    return m_checkedChanging > 0 && m_checkedBlocked == 0;
}

// Adds a checked row's part to the counts, or takes it away.
void RowChecks::count(qsizetype row, int sign)
{
    if (!m_checked[size_t(row)])
        return;
    const Problems found = problems(row);
    if (found & ~warningsOnly)
        m_checkedBlocked += sign;
    for (int bit = 0; bit < problemKinds; ++bit) {
        if (found.testFlag(Problem(1 << bit)))
            m_checkedWith[size_t(bit)] += sign;
    }
    if (!m_unchanged[size_t(row)])
        m_checkedChanging += sign;
}

void RowChecks::recount()
{
    m_checkedCount = 0;
    m_checkedChanging = 0;
    m_checkedBlocked = 0;
    m_checkedWith.fill(0);
    std::fill(m_checkedSame.begin(), m_checkedSame.end(), 0);
    for (qsizetype row = 0; row < size(); ++row) {
        if (!m_checked[size_t(row)])
            continue;
        ++m_checkedCount;
        if (const qint32 head = linked(m_sameHead, row); head != none)
            ++m_checkedSame[size_t(head)];
    }
    for (qsizetype row = 0; row < size(); ++row)
        count(row, +1);
}

// The rows of the chain that starts at `head`, but `except`.
std::vector<qsizetype> RowChecks::sharingNewName(qsizetype head, qsizetype except) const
{
    std::vector<qsizetype> rows;
    for (qint32 row = qint32(head); row != none; row = linked(m_sameNext, row)) {
        if (row != except)
            rows.push_back(row);
    }
    return rows;
}

std::vector<qsizetype> RowChecks::setChecked(qsizetype row, bool checked)
{
    const size_t at = size_t(row);
    if (m_checked[at] == checked)
        return {};
    // Only the rows that share its new name, and those named after it, see the change.
    std::vector<qsizetype> touched{row};
    if (const qint32 head = linked(m_sameHead, row); head != none) {
        const std::vector<qsizetype> same = sharingNewName(head, row);
        touched.insert(touched.end(), same.begin(), same.end());
    }
    if (const qint32 named = linked(m_namedAfter, row); named != none) {
        const std::vector<qsizetype> after = sharingNewName(named, row);
        touched.insert(touched.end(), after.begin(), after.end());
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());

    for (const qsizetype each : touched)
        count(each, -1);
    m_checked[at] = checked;
    m_checkedCount += checked ? 1 : -1;
    if (const qint32 head = linked(m_sameHead, row); head != none)
        m_checkedSame[size_t(head)] += checked ? 1 : -1;
    for (const qsizetype each : touched)
        count(each, +1);
    return touched;
}

void RowChecks::setAllChecked(bool checked)
{
    std::fill(m_checked.begin(), m_checked.end(), checked);
    recount();
}

void RowChecks::leaveOutAsIn(const NameList &earlierOldNames, const RowChecks &earlier)
{
    if (earlier.checkedCount() == earlier.size())
        return;
    auto leaveOut = [&](qsizetype row, qsizetype earlierRow) {
        if (!earlier.isChecked(earlierRow))
            m_checked[size_t(row)] = false;
    };
    // Mostly the same files in the same order, found by a walk along both lists.
    if (!forEachSharedNameInOrder(m_oldNames, earlierOldNames, leaveOut)) {
        const NameIndex byOldName(m_oldNames);
        for (qsizetype row = 0; row < earlier.size(); ++row) {
            if (const qsizetype same = byOldName.indexOf(earlierOldNames.at(row)); same >= 0)
                leaveOut(same, row);
        }
    }
    recount();
}

NameList RowChecks::checkedOf(const NameList &names) const
{
    NameList checked;
    for (qsizetype row = 0; row < size(); ++row) {
        if (m_checked[size_t(row)])
            checked.append(names.at(row));
    }
    return checked;
}

NameList RowChecks::checkedOldNames() const
{
    return checkedOf(m_oldNames);
}

NameList RowChecks::checkedNewNames() const
{
    return checkedOf(m_newNames);
}
