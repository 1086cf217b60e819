// SPDX-License-Identifier: MIT
// Reading a journal from any bytes: nothing is read outside them, a journal that is not known
// good is never taken for one whose steps may be acted on, and one read as good holds exactly
// the steps its head announces, each with two plain file names (not empty, no '/', not "." or
// "..") in a folder given by an absolute path.

#include "fuzzcheck.h"
#include "journalformat.h"

#include <cstdint>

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
    if (!record.directory.startsWith('/'))
        fail("the folder is given by an absolute path");
    for (const JournalRecord::Step &step : record.steps) {
        for (const qsizetype offset : {step.from, step.to}) {
            if (offset < 0 || offset >= bytes.size())
                fail("a name lies inside the journal");
            const QByteArray name(record.name(offset));
            if (name.isEmpty())
                fail("no name is empty");
            if (name.contains('/') || name == "." || name == "..")
                fail("no name leaves the folder");
        }
    }
    // A good journal cut anywhere before its checksum's end is no longer good.
    const qsizetype summed = bytes.lastIndexOf("checksum ");
    if (summed > 0 && trusted(readJournal(bytes.left(summed)).state))
        fail("a journal without its checksum is not good");
    return 0;
}
