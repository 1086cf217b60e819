// SPDX-License-Identifier: MIT
// Reading a journal from any bytes: nothing is read outside them, a journal that is not known
// good is never taken for one whose steps may be acted on, and one read as good holds exactly
// the steps its head announces, each with two names that are not empty.

#include "fuzzcheck.h"
#include "journalformat.h"

#include <cstdint>
#include <cstring>

namespace {

bool trusted(JournalState state)
{
    return state == JournalState::Unfinished || state == JournalState::Complete ||
           state == JournalState::Undone;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const JournalRecord record = readJournal(bytes);
    if (!trusted(record.state))
        return 0;
    const QByteArray head = "steps " + QByteArray::number(qsizetype(record.steps.size())) + '\n';
    if (!bytes.contains(head))
        fail("a good journal holds the steps its head announces");
    for (const JournalRecord::Step &step : record.steps) {
        for (const qsizetype offset : {step.from, step.to}) {
            if (offset < 0 || offset >= bytes.size())
                fail("a name lies inside the journal");
            if (std::strlen(record.name(offset)) == 0)
                fail("no name is empty");
        }
    }
    // A good journal cut anywhere before its checksum's end is no longer good.
    const qsizetype summed = bytes.lastIndexOf("checksum ");
    if (summed > 0 && trusted(readJournal(bytes.left(summed)).state))
        fail("a journal without its checksum is not good");
    return 0;
}
