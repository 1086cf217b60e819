// SPDX-License-Identifier: MIT
#include "usermessage.h"

#include "exclusionreason.h"
#include "journalrefusalreason.h"
#include "systemreason.h"
#include "volumereason.h"
#include "visiblename.h"

#include <QLocale>

#include <cerrno>

namespace {

// Turns the results of planning, renaming, undoing and recovering into a UserMessage made of a
// kind, a headline, details and advice. Each describe overload switches on the outcome it is
// given: refusals and failures go through failure, which adds an apology line under the headline,
// while successes, cancellations and recoveries build their message directly. An outcome with
// nothing to report gives a default UserMessage. The last part words the problems RowChecks finds,
// for one row or as a count. No state is kept between calls.
QString sorry(const QString &headline)
{
    return headline + u'\n' + UserMessage::tr("Sorry!");
}

// Both names go into one arg call, which fills the two places in a single pass. With two chained
// calls, an old name containing the characters %2 would have them replaced by the new name.
QString pair(const QString &oldName, const QString &newName)
{
    return QStringLiteral("%1 → %2").arg(visibleName(oldName), visibleName(newName));
}

// Callers pass the bare headline, since the apology is added here; passing one that already went
// through sorry would show it twice. Details and advice default to empty, so a refusal with
// nothing to add needs only its headline.
UserMessage failure(const QString &headline, const QStringList &details = {},
                    const QString &advice = {})
{
    return {UserMessage::Kind::Failure, sorry(headline), details, advice};
}

// What stopped a rename, as the headline's first sentence.
QString renameCause(const RenameOutcome &outcome)
{
    // Codes that come to the same thing for the user share a sentence. POSIX lets a rename onto a
    // non-empty directory report either EEXIST or ENOTEMPTY, so both count as a name already
    // taken. The result is a full sentence, because undoneSentence is appended to it after a
    // space.
    switch (outcome.errorNumber) {
    case EACCES:
    case EPERM:
        return UserMessage::tr("Non hai il permesso di rinominare un file di questa cartella.");
    case EROFS:
        return UserMessage::tr("Il volume è in sola lettura.");
    case ENAMETOOLONG:
        return UserMessage::tr("Un nuovo nome è troppo lungo per questo volume.");
    case EEXIST:
    case ENOTEMPTY:
        return UserMessage::tr("Un altro file ha preso uno dei nuovi nomi.");
    case ENOSPC:
    case EDQUOT:
        return UserMessage::tr("Non c'è più spazio sul volume.");
    default:
        return UserMessage::tr("Un file non si è potuto rinominare.");
    }
}

// Uses the same groups of codes as renameCause, so that the advice answers the cause shown in the
// headline; a group changed in one needs a look at the other. A read-only volume, a full one and
// unknown codes have a cause but no advice here.
QString renameAdvice(const RenameOutcome &outcome)
{
    switch (outcome.errorNumber) {
    case EACCES:
    case EPERM:
        return UserMessage::tr(
            "Chiedi il permesso a chi possiede la cartella, o copia i file in una cartella "
            "tua.");
    case ENAMETOOLONG:
        return UserMessage::tr("Scrivi un nome più corto.");
    case EEXIST:
    case ENOTEMPTY:
        return UserMessage::tr("Scegli un altro nuovo nome, o sposta prima quel file.");
    // The empty string stands for no advice, which is also what failure takes by default.
    default:
        return {};
    }
}

// What became of the files renamed before the batch stopped.
QString undoneSentence(const RenameOutcome &outcome)
{
    // An empty kept list means that every file renamed before the stop got its old name back. This
    // is what lets the sentence promise that each file has its former name.
    if (outcome.kept.isEmpty())
        return UserMessage::tr("La rinomina è stata annullata: ogni file ha il nome di prima.");
    // The count is passed to tr itself, which picks the plural form and writes the number in place
    // of %Ln, so no arg call follows. With three names in kept, the sentence speaks of 3 files.
    return UserMessage::tr(
        "La rinomina è stata annullata, ma non è stato possibile ridare il vecchio nome "
        "a %Ln file, che hanno tenuto quello nuovo.",
        nullptr, int(outcome.kept.size()));
}

// Gives one line for each name in kept, in the same order. With nothing kept the list is empty, so
// callers can append it to their details without testing first.
QStringList keptLines(const RenameOutcome &outcome)
{
    QStringList lines;
    for (const QString &name : outcome.kept)
        lines << UserMessage::tr("%1: ha tenuto il nuovo nome").arg(visibleName(name));
    return lines;
}

// Tells only a read-only volume apart; any other Exclusion is worded as a missing permission. It
// therefore suits only verdicts about a folder that cannot be written. The text is a clause
// without capital or full stop, as it is set after a colon in the headline.
QString folderReason(Exclusion why)
{
    if (why == Exclusion::ReadOnlyVolume)
        return UserMessage::tr("il volume è in sola lettura");
    return UserMessage::tr("non hai il permesso di modificare questa cartella");
}

} // namespace

// Each problem reads only the fields of the verdict that its text needs: names for a list of
// files, oldName and newName for a single pair, why or reason for the cause. Whoever fills a
// verdict must set the fields used by its problem, or the message shows gaps.
UserMessage describe(const PlanVerdict &verdict)
{
    using Problem = PlanVerdict::Problem;
    // There is no default label, so compilers that check switches over enumerations can point out
    // a Problem added later without a text. Until it has one, such a value would reach the end and
    // give an empty message.
    switch (verdict.problem) {
    case Problem::NothingToRename:
        // The reason comes as a clause without its full stop, which is added here to make it a
        // detail line of its own.
        return failure(UserMessage::tr("Non c'è nessun file da rinominare."),
                       {exclusionReason(verdict.why) + u'.'});
    case Problem::OutsideDirectory:
        return failure(UserMessage::tr("Questi file non sono nella cartella del file d'esempio,\n"
                                       "quindi nessun file è stato rinominato:"),
                       verdict.names,
                       UserMessage::tr("Scegli solo file della cartella del file d'esempio."));
    case Problem::PickedNotOwned:
        return failure(
            UserMessage::tr("Un file scelto appartiene a un altro utente: nessun file è stato "
                            "rinominato."),
            {UserMessage::tr("«%1»: in questa cartella condivisa solo il proprietario può "
                             "rinominarlo.")
                 .arg(visibleName(verdict.oldName))},
            UserMessage::tr("Scegli solo file tuoi."));
    case Problem::FolderNotWritable:
        // The folder and the reason fill %1 and %2 in one call, so percent signs in the folder's
        // name cannot be taken for the second place. The empty braces after the headline hold the
        // position of the details, which this case does not have, so that the advice lands in its
        // own field.
        return failure(
            UserMessage::tr("Nessun file si può rinominare nella cartella «%1»: %2.")
                .arg(visibleName(verdict.directory), folderReason(verdict.why)),
            {},
            UserMessage::tr("Chiedi il permesso a chi possiede la cartella, o copia i file in una "
                            "cartella tua."));
    case Problem::EmptyName:
        return failure(UserMessage::tr("Il nuovo nome è vuoto: nessun file è stato rinominato."),
                       {}, UserMessage::tr("Scrivi il nuovo nome del file d'esempio."));
    case Problem::ProcedureDoesNotFit:
        return failure(UserMessage::tr("Il programma ha incontrato dei problemi\n"
                                       "nella fase di indentificazione della procedura\n"
                                       "di rinominazione."),
                       {UserMessage::tr("Il nuovo nome non si può ricavare per «%1».")
                            .arg(visibleName(verdict.oldName))},
                       UserMessage::tr("Scegli file che hanno la forma del file d'esempio."));
    case Problem::ExampleDoesNotFit:
        // The detail shows the example that could not be met as old name and new name, because the
        // advice asks the user to check the new name written for that very one.
        return failure(
            UserMessage::tr("Gli esempi non si accordano: nessuna lettura dà a ogni esempio il "
                            "nuovo nome scritto, quindi nessun file è stato rinominato."),
            {pair(verdict.oldName, verdict.newName)},
            UserMessage::tr("Controlla il nuovo nome scritto per questo esempio."));
    case Problem::DuplicateNames:
        return failure(
            UserMessage::tr("Più file avrebbero lo stesso nuovo nome: nessun file è stato "
                            "rinominato."),
            verdict.names,
            UserMessage::tr("Tieni nel nuovo nome il numero del file d'esempio, perché ogni file "
                            "abbia il suo."));
    case Problem::NotPlainFileName:
        return failure(
            UserMessage::tr("Il nuovo nome non è un semplice nome di file: nessun file è stato "
                            "rinominato."),
            {UserMessage::tr("%1: un nome di file non contiene «/» e non è «.» né «..».")
                 .arg(pair(verdict.oldName, verdict.newName))},
            UserMessage::tr("Scrivi un nome senza «/»: i file restano nella loro cartella."));
    case Problem::NameHeldOutside:
        return failure(UserMessage::tr(
                           "Un nuovo nome è già di un altro file: nessun file è stato rinominato."),
                       {UserMessage::tr("%1: esiste già un altro file con questo nome.")
                            .arg(pair(verdict.oldName, verdict.newName))},
                       UserMessage::tr("Scegli un altro nuovo nome, o sposta prima quel file."));
    case Problem::VolumeRefusesName:
        // The pattern supplies the final full stop, so verdict.reason has to come without one. The
        // pattern holds only punctuation and is not passed to tr; its two parts are worded before
        // they get here.
        return failure(
            UserMessage::tr("Il volume della cartella non accetta un nuovo nome: nessun file è "
                            "stato rinominato."),
            {QStringLiteral("%1: %2.").arg(pair(verdict.oldName, verdict.newName), verdict.reason)},
            UserMessage::tr("Scrivi un nome che questo volume accetta."));
    // Neither case is a refusal to explain: the caller gets a default UserMessage and has to look
    // at the verdict to tell what happened.
    case Problem::None:
    case Problem::Cancelled:
        break;
    }
    return {};
}

// Covers a batch that was started, so unlike a refused plan it may have renamed some files before
// stopping. The cases where that can matter add undoneSentence to the headline and keptLines to
// the details, both drawn from outcome.kept, so that the number and the list agree.
UserMessage describe(const RenameOutcome &outcome)
{
    using Failure = RenameOutcome::Failure;
    switch (outcome.failure) {
    case Failure::None:
        break;
    case Failure::Journal:
        // The state folder is put in as an argument rather than written in the translated text, so
        // a translation cannot alter the path.
        return failure(
            UserMessage::tr("Il giornale dell'operazione non si può scrivere: nessun file è stato "
                            "rinominato."),
            {outcome.reason},
            UserMessage::tr("Libera spazio sul volume della tua cartella personale, o controlla "
                            "i permessi di «%1».")
                .arg(QStringLiteral("~/.local/state/moltavo")));
    case Failure::FolderMoved:
        return failure(UserMessage::tr("La cartella è stata spostata o sostituita: nessun file è "
                                       "stato rinominato."),
                       {outcome.reason},
                       UserMessage::tr("Riapri la cartella e rinomina di nuovo."));
    case Failure::CompleteMark:
        // The headline joins two full sentences: what failed, then what became of the files. The
        // system's reason comes first in the details and the kept names follow, so the first line
        // is the cause even when the list is long.
        return failure(UserMessage::tr("La fine della rinomina non si può registrare.") + u' ' +
                           undoneSentence(outcome),
                       QStringList{outcome.reason} + keptLines(outcome),
                       UserMessage::tr("Libera spazio sul volume della tua cartella personale."));
    case Failure::Cancelled:
        // A cancellation is the user's own choice, so it does not go through failure and carries
        // no apology. With nothing kept it is plain information.
        if (outcome.kept.isEmpty())
            return {
                UserMessage::Kind::Information,
                UserMessage::tr("La rinomina è stata interrotta: ogni file ha il nome di prima."),
                {},
                {}};
        // Files left with their new names turn the cancellation into a warning, since the folder
        // is no longer as it was. undoneSentence takes its second form here, because kept is known
        // not to be empty.
        return {UserMessage::Kind::Warning,
                UserMessage::tr("La rinomina è stata interrotta.") + u' ' + undoneSentence(outcome),
                keptLines(outcome), QString()};
    case Failure::Rename: {
        // The first detail names the rename that stopped the batch and why. The names kept by
        // other files come after it, and none are added when everything was put back.
        QStringList details{
            QStringLiteral("%1: %2").arg(pair(outcome.oldName, outcome.newName), outcome.reason)};
        details += keptLines(outcome);
        return failure(renameCause(outcome) + u' ' + undoneSentence(outcome), details,
                       renameAdvice(outcome));
    }
    }
    return {};
}

// Works on a plan that has already judged itself when it was built, so nothing is looked up on
// disk here. plan.name() is set only for NameGone and NameTaken, which is why NothingToUndo speaks
// of the directory instead. A plan that is ready gives a default UserMessage.
UserMessage describe(const UndoPlan &plan)
{
    switch (plan.problem()) {
    case UndoPlan::Problem::NothingToUndo:
        return failure(UserMessage::tr("Nessuna operazione da annullare in «%1».")
                           .arg(visibleName(plan.directory())));
    case UndoPlan::Problem::NameGone:
        return failure(UserMessage::tr("Nessun file è stato rinominato."),
                       {UserMessage::tr("«%1» non c'è più: il file è stato rinominato o tolto dopo "
                                        "l'operazione.")
                            .arg(visibleName(plan.name()))});
    case UndoPlan::Problem::NameTaken:
        return failure(
            UserMessage::tr("Nessun file è stato rinominato."),
            {UserMessage::tr("«%1»: un altro file ha preso questo nome dopo l'operazione.")
                 .arg(visibleName(plan.name()))},
            UserMessage::tr("Sposta o rinomina quel file, poi annulla di nuovo."));
    case UndoPlan::Problem::None:
        break;
    }
    return {};
}

// Every outcome gives a headline, and no outcome is treated as a failure with an apology.
UserMessage describe(const RecoveryReport &report)
{
    using Outcome = RecoveryReport::Outcome;
    // The message starts as a warning, and only a recovery that put back every file lowers it to
    // information. An outcome added later is thus shown as a warning unless its case says
    // otherwise.
    UserMessage message{UserMessage::Kind::Warning, {}, {}, {}};
    switch (report.outcome) {
    case Outcome::PutBack:
        // QLocale writes the number with the user's own digit grouping. It must be turned into
        // text first, because the arg call that fills both places at once takes strings only.
        message.headline =
            UserMessage::tr("Un'operazione interrotta in «%1» è stata annullata: %2 file hanno "
                            "riavuto il nome di prima.")
                .arg(visibleName(report.directory), QLocale().toString(report.restored));
        if (report.kept.isEmpty()) {
            message.kind = UserMessage::Kind::Information;
        } else {
            // A partial recovery keeps the warning kind and extends the headline instead of
            // replacing it. With 5 files restored and 2 kept, the headline gives both numbers and
            // the details name the 2.
            message.headline +=
                u' ' + UserMessage::tr("Non è stato possibile ridare il vecchio nome a %Ln file.",
                                       nullptr, int(report.kept.size()));
            for (const QString &name : report.kept)
                message.details
                    << UserMessage::tr("%1: ha tenuto il nuovo nome").arg(visibleName(name));
        }
        break;
    case Outcome::Damaged:
        message.headline =
            UserMessage::tr("Il giornale «%1» è danneggiato o incompleto: messo da parte, "
                            "nessun file è stato toccato.")
                .arg(visibleName(report.journal));
        break;
    case Outcome::Foreign:
        message.headline =
            UserMessage::tr("«%1» non è un giornale di Moltavo: messo da parte, nessun file "
                            "è stato toccato.")
                .arg(visibleName(report.journal));
        break;
    case Outcome::DirectoryGone:
        message.headline =
            UserMessage::tr("La cartella «%1» di un'operazione interrotta non c'è più: "
                            "giornale messo da parte in «%2», nessun file è stato toccato.")
                .arg(visibleName(report.directory), visibleName(report.journal));
        break;
    case Outcome::DirectoryChanged:
        message.headline =
            UserMessage::tr("«%1» non è più la cartella di un'operazione interrotta: giornale "
                            "messo da parte in «%2», nessun file è stato toccato.")
                .arg(visibleName(report.directory), visibleName(report.journal));
        // This is the one recovery outcome with advice: the folder at that path may still be the
        // right one with its files half renamed, and then only the user can decide to take the
        // batch back.
        message.advice = UserMessage::tr("Se è la stessa cartella, rimasta rinominata a metà, "
                                         "«moltavo-cli --undo %1» ridà ai file i nomi di prima.")
                             .arg(visibleName(report.directory));
        break;
    case Outcome::Refused:
        // A refusal may concern the whole state folder or a single journal. In the first case
        // report.journal is worded as the place that holds the journals, in the second as the
        // journal itself, so the two need different sentences.
        if (refusesStateFolder(report.refusal))
            message.headline =
                UserMessage::tr("I giornali in «%1» non sono stati letti: %2. "
                                "Nessun file è stato toccato.")
                    .arg(visibleName(report.journal), journalRefusalReason(report.refusal));
        else
            message.headline =
                UserMessage::tr("Il giornale «%1» non è stato usato: %2. Nessun "
                                "file è stato toccato.")
                    .arg(visibleName(report.journal), journalRefusalReason(report.refusal));
        break;
    }
    return message;
}

// Folds several reports into one message by describing each on its own. Details are joined in
// report order without a mark of where one report ends, so each line has to make sense by itself.
// An empty vector gives an information message with no text.
UserMessage describe(const std::vector<RecoveryReport> &reports)
{
    UserMessage all{UserMessage::Kind::Information, {}, {}, {}};
    QStringList headlines;
    QStringList advices;
    for (const RecoveryReport &report : reports) {
        const UserMessage one = describe(report);
        headlines << one.headline;
        all.details += one.details;
        // Reports without advice are skipped, as joining their empty strings would leave blank
        // lines in the result.
        if (!one.advice.isEmpty())
            advices << one.advice;
        // The kind only ever rises: one report that is not plain information makes the whole
        // message a warning, whatever comes after it. A complete recovery followed by a damaged
        // journal gives a warning with two headlines.
        if (one.kind != UserMessage::Kind::Information)
            all.kind = UserMessage::Kind::Warning;
    }
    // A headline can itself hold more than one sentence, so a blank line keeps the reports apart.
    // Advice lines need only a line break.
    all.headline = headlines.join(QStringLiteral("\n\n"));
    all.advice = advices.join(u'\n');
    return all;
}

// The headline is the same for any count; the number appears only in the detail, where tr chooses
// the plural form.
UserMessage renamedMessage(qsizetype count)
{
    return {UserMessage::Kind::Information,
            UserMessage::tr("I files sono stati rinominati come indicato."),
            {UserMessage::tr("File rinominati: %Ln.", nullptr, int(count))},
            {}};
}

UserMessage undoneMessage(qsizetype count)
{
    return {UserMessage::Kind::Information,
            UserMessage::tr("I files hanno riavuto i nomi di prima."),
            {UserMessage::tr("File che hanno riavuto il vecchio nome: %Ln.", nullptr, int(count))},
            {}};
}

// Built as information without an apology, because names that stay the same are no error; the
// advice still tells the user how to get a change.
UserMessage nothingChangesMessage()
{
    return {UserMessage::Kind::Information,
            UserMessage::tr("Non c'è niente da rinominare: ogni file terrebbe il nome che ha."),
            {},
            UserMessage::tr("Scrivi un nuovo nome diverso da quello del file d'esempio.")};
}

namespace {

// Gives the last extension with its dot: "foto.tar.gz" gives ".gz".
QString extensionOf(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // The test is for more than zero, not for found. A name without a dot gives -1, and a hidden
    // file such as ".profile" gives 0; in both cases the whole name counts as the stem and the
    // result is empty.
    return dot > 0 ? name.mid(dot).toString() : QString();
}

// Words one problem at a time, so problem must be a single flag and one that the row really has:
// the text is chosen from the flag alone and is not checked against the row again.
QString rowProblemText(const RowChecks &checks, qsizetype row, RowChecks::Problem problem)
{
    const QStringView newName = checks.newNames().at(row);
    // On a volume that does not tell upper from lower case, a clash may be with another case.
    const QStringView twin = checks.twinInOtherCase(row);
    switch (problem) {
    case RowChecks::Problem::Duplicate:
        // A twin is given only when the two names differ in letter case. The user then sees two
        // names that look different, so the text must show the other one and say that the volume
        // treats them alike. For identical names the short text is enough.
        if (!twin.isEmpty())
            return UserMessage::tr("Un altro file da rinominare avrebbe lo stesso nuovo nome in "
                                   "altre maiuscole e minuscole, «%1»: questo volume non le "
                                   "distingue.")
                .arg(visibleName(twin.toString()));
        return UserMessage::tr("Un altro file da rinominare avrebbe lo stesso nuovo nome.");
    case RowChecks::Problem::HeldByLeftOut:
        if (!twin.isEmpty())
            return UserMessage::tr("Il nuovo nome è, in altre maiuscole e minuscole, quello di un "
                                   "file escluso, «%1», che lo tiene: questo volume non le "
                                   "distingue.")
                .arg(visibleName(twin.toString()));
        return UserMessage::tr("Il nuovo nome è quello di un file escluso, che lo tiene.");
    case RowChecks::Problem::HeldOutside:
        // The twin covers only names among the rows, so for a file outside them the other spelling
        // is not known here. On a volume that ignores case the text therefore allows for both
        // possibilities instead of naming the file.
        if (ignoresCase(checks.volume()))
            return UserMessage::tr("Il nuovo nome, in queste o in altre maiuscole e minuscole, è "
                                   "quello di un altro file della cartella: questo volume non le "
                                   "distingue.");
        return UserMessage::tr("Il nuovo nome è quello di un altro file della cartella.");
    case RowChecks::Problem::TooLong:
        return UserMessage::tr("Il nuovo nome è troppo lungo per questo volume.");
    case RowChecks::Problem::RefusedByVolume:
        // RowChecks keeps only a flag for this problem, not the cause, so volumeRefusal is asked
        // again with the same volume and name. The full stop is added because volumeReason gives a
        // clause.
        return volumeReason(checks.volume(), volumeRefusal(checks.volume(), newName)) + u'.';
    case RowChecks::Problem::NotPlainName:
        return UserMessage::tr("Il nuovo nome non è un semplice nome di file.");
    case RowChecks::Problem::DoesNotFit:
        return UserMessage::tr("La regola imparata non si applica a questo file: non ha un nuovo "
                               "nome.");
    case RowChecks::Problem::ExtensionChanged: {
        const QString before = extensionOf(checks.oldNames().at(row));
        const QString after = extensionOf(newName);
        // An empty result means the new name has no extension left, which reads better as a loss
        // than as a change to nothing. "foto.jpg" becoming "foto" loses ".jpg", while "foto.jpg"
        // becoming "foto.png" names both extensions.
        if (after.isEmpty())
            return UserMessage::tr("Il nuovo nome perde l'estensione «%1».")
                .arg(visibleName(before));
        return UserMessage::tr("L'estensione cambia da «%1» a «%2».")
            .arg(visibleName(before), visibleName(after));
    }
    }
    return {};
}

} // namespace

// Gives one text for each problem of the row, and an empty list for a row without problems. It
// also works for a row left out, for which RowChecks answers as if it were to be renamed with the
// checked ones.
QStringList rowProblemTexts(const RowChecks &checks, qsizetype row)
{
    QStringList texts;
    const RowChecks::Problems problems = checks.problems(row);
    // Walks the flags from the lowest bit up, so the texts follow the order in which the problems
    // are declared. A row with Duplicate (1) and ExtensionChanged (64) has the value 65 and gets
    // two texts, the duplicate first. The loop reaches a new flag only if problemKinds grows with
    // it.
    for (int bit = 0; bit < RowChecks::problemKinds; ++bit) {
        const auto problem = RowChecks::Problem(1 << bit);
        if (problems.testFlag(problem))
            texts << rowProblemText(checks, row, problem);
    }
    return texts;
}

// Gives a fragment that starts with the number and has no full stop, unlike the sentences of
// rowProblemText, so it can be set into a longer line. A count of zero still gives a text; leaving
// it out is up to the caller.
QString rowProblemCount(RowChecks::Problem problem, qsizetype count)
{
    switch (problem) {
    case RowChecks::Problem::Duplicate:
        return UserMessage::tr("%Ln con lo stesso nuovo nome di un altro", nullptr, int(count));
    case RowChecks::Problem::HeldByLeftOut:
        return UserMessage::tr("%Ln col nome di un file escluso", nullptr, int(count));
    case RowChecks::Problem::HeldOutside:
        return UserMessage::tr("%Ln col nome di un altro file della cartella", nullptr, int(count));
    case RowChecks::Problem::TooLong:
        return UserMessage::tr("%Ln con un nome troppo lungo", nullptr, int(count));
    case RowChecks::Problem::RefusedByVolume:
        return UserMessage::tr("%Ln con un nome che il volume non accetta", nullptr, int(count));
    case RowChecks::Problem::NotPlainName:
        return UserMessage::tr("%Ln con un nome che non è un semplice nome di file", nullptr,
                               int(count));
    case RowChecks::Problem::ExtensionChanged:
        return UserMessage::tr("%Ln con un'altra estensione", nullptr, int(count));
    case RowChecks::Problem::DoesNotFit:
        return UserMessage::tr("%Ln a cui la regola non si applica", nullptr, int(count));
    }
    return {};
}

QString correctedText()
{
    return UserMessage::tr("Corretto a mano: è un esempio della regola.");
}

// The text speaks of "this name" and says it stays "here" without quoting it, so it makes sense
// only next to the place where the typed name is still shown. It also promises that the rule is
// unchanged, so the caller must have kept the earlier one.
QString correctionRefusedText()
{
    return UserMessage::tr("Nessuna lettura dà questo nome insieme agli altri esempi: la regola "
                           "resta com'era, e il nome scritto resta qui da correggere.");
}
