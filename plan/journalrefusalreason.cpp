// SPDX-License-Identifier: MIT
#include "journalrefusalreason.h"

#include <QCoreApplication>

// Puts the refusal of a journal into words and tells whether it concerns the folder of the
// journals or a single journal. Both functions switch over the same enumeration, so a new value
// has to be considered in each. The texts are Italian sources for translation, looked up at each
// call.
QString journalRefusalReason(JournalRefusal refusal)
{
    // The texts begin in lower case and have no full stop, since renameUnderJournal() sets them
    // after a colon within a longer sentence.
    switch (refusal) {
    case JournalRefusal::StateFolderIsLink:
        return QCoreApplication::translate("JournalRefusalReason",
                                           "la cartella dei giornali è un collegamento");
    case JournalRefusal::StateFolderNotOwned:
        return QCoreApplication::translate("JournalRefusalReason",
                                           "la cartella dei giornali appartiene a un altro utente");
    case JournalRefusal::StateFolderOpenToOthers:
        return QCoreApplication::translate(
            "JournalRefusalReason", "altri utenti possono scrivere nella cartella dei giornali");
    case JournalRefusal::StateFolderUnreadable:
        return QCoreApplication::translate("JournalRefusalReason",
                                           "la cartella dei giornali non si può aprire");
    // From here on the refusals concern one journal, even where the wording resembles that for the
    // folder, as with a different owner.
    case JournalRefusal::NotOwned:
        return QCoreApplication::translate("JournalRefusalReason",
                                           "il giornale appartiene a un altro utente");
    case JournalRefusal::OpenToOthers:
        return QCoreApplication::translate("JournalRefusalReason",
                                           "altri utenti possono modificare il giornale");
    case JournalRefusal::NotRegularFile:
        return QCoreApplication::translate("JournalRefusalReason",
                                           "il giornale non è un file regolare");
    case JournalRefusal::Unreadable:
        return QCoreApplication::translate("JournalRefusalReason",
                                           "il giornale non si può leggere");
    case JournalRefusal::TooLarge:
        return QCoreApplication::translate(
            "JournalRefusalReason", "il giornale è più grande di quanto dice la sua intestazione");
    case JournalRefusal::NamesOutsideFolder:
        return QCoreApplication::translate(
            "JournalRefusalReason", "il giornale nomina file fuori dalla cartella dell'operazione");
    case JournalRefusal::None:
        break;
    }
    // None has no words: the empty string means that there is nothing to explain, so callers check
    // for a refusal before building a sentence around it.
    return {};
}

bool refusesStateFolder(JournalRefusal refusal)
{
    switch (refusal) {
    case JournalRefusal::StateFolderIsLink:
    case JournalRefusal::StateFolderNotOwned:
    case JournalRefusal::StateFolderOpenToOthers:
    case JournalRefusal::StateFolderUnreadable:
        return true;
    // None ends here as well. A new value about the folder has to be added above, because the
    // default would quietly answer false for it.
    default:
        return false;
    }
}
