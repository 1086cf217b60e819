<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>BackgroundWork</name>
    <message>
        <source>%1
%2 di %3 file controllati</source>
        <translation>%1
%2 of %3 files checked</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Annullamento…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>%1
%2 di %3 file rinominati</source>
        <translation>%1
%2 of %3 files renamed</translation>
    </message>
    <message>
        <source>Annullamento: i file riprendono il nome di prima…</source>
        <translation>Cancelling: the files take their names back…</translation>
    </message>
</context>
<context>
    <name>ExclusionReason</name>
    <message>
        <source>il file d&apos;esempio non esiste</source>
        <translation>the example file does not exist</translation>
    </message>
    <message>
        <source>il file d&apos;esempio non è un file regolare</source>
        <translation>the example file is not a regular file</translation>
    </message>
    <message>
        <source>il file d&apos;esempio è nascosto (il suo nome comincia con «.»)</source>
        <translation>the example file is hidden (its name starts with “.”)</translation>
    </message>
    <message>
        <source>il volume è in sola lettura</source>
        <translation>the volume is read-only</translation>
    </message>
    <message>
        <source>non hai il permesso di modificare il file d&apos;esempio</source>
        <translation>you may not modify the example file</translation>
    </message>
    <message>
        <source>il nome del file d&apos;esempio non si legge nella codifica del sistema</source>
        <translation>the example file&apos;s name cannot be read in the system&apos;s encoding</translation>
    </message>
    <message>
        <source>nessun file ha la forma del file d&apos;esempio</source>
        <translation>no file has the example file&apos;s shape</translation>
    </message>
    <message>
        <source>il file d&apos;esempio appartiene a un altro utente, in una cartella condivisa dove solo il proprietario può rinominarlo</source>
        <translation>the example file belongs to another user, in a shared folder where only its owner may rename it</translation>
    </message>
</context>
<context>
    <name>JournalRefusalReason</name>
    <message>
        <source>la cartella dei giornali è un collegamento</source>
        <translation>the journals&apos; folder is a link</translation>
    </message>
    <message>
        <source>la cartella dei giornali appartiene a un altro utente</source>
        <translation>the journals&apos; folder belongs to another user</translation>
    </message>
    <message>
        <source>altri utenti possono scrivere nella cartella dei giornali</source>
        <translation>other users may write in the journals&apos; folder</translation>
    </message>
    <message>
        <source>la cartella dei giornali non si può aprire</source>
        <translation>the journals&apos; folder cannot be opened</translation>
    </message>
    <message>
        <source>il giornale appartiene a un altro utente</source>
        <translation>the journal belongs to another user</translation>
    </message>
    <message>
        <source>altri utenti possono modificare il giornale</source>
        <translation>other users may change the journal</translation>
    </message>
    <message>
        <source>il giornale non è un file regolare</source>
        <translation>the journal is not a regular file</translation>
    </message>
    <message>
        <source>il giornale non si può leggere</source>
        <translation>the journal cannot be read</translation>
    </message>
    <message>
        <source>il giornale è più grande di quanto dice la sua intestazione</source>
        <translation>the journal is larger than its head says</translation>
    </message>
    <message>
        <source>il giornale nomina file fuori dalla cartella dell&apos;operazione</source>
        <translation>the journal names files outside the operation&apos;s folder</translation>
    </message>
</context>
<context>
    <name>NewName</name>
    <message>
        <source>Il programma non è stato in grado di capire
come rinominare correttamente i files. Sorry!</source>
        <translation type="vanished">The program could not work out
how to rename the files correctly. Sorry!</translation>
    </message>
    <message>
        <source>I files sono stati rinominati come indicato.</source>
        <translation type="vanished">The files have been renamed as shown.</translation>
    </message>
    <message>
        <source>Questi file non sono nella cartella del file d&apos;esempio,
quindi nessun file è stato rinominato:
%1
Sorry!</source>
        <translation type="vanished">These files are not in the example file&apos;s folder,
so no file has been renamed:
%1
Sorry!</translation>
    </message>
    <message>
        <source>Uno o più nomi non sono stati ritenuti validi, quindi
l&apos;operazione di rinominazione dei file è stata annullata.
Sorry!</source>
        <translation type="vanished">One or more names were not accepted, so
the renaming of the files has been undone.
Sorry!</translation>
    </message>
    <message>
        <source>Non è stato possibile ridare il vecchio nome a questi file,
che hanno tenuto quello nuovo:
%1
Sorry!</source>
        <translation type="vanished">These files could not get their old names back
and have kept the new ones:
%1
Sorry!</translation>
    </message>
    <message>
        <source>Non c&apos;è nessun file da rinominare. Sorry!</source>
        <translation type="vanished">There is no file to rename. Sorry!</translation>
    </message>
    <message>
        <source>Il programma ha incontrato dei problemi
nella fase di indentificazione della procedura
di rinominazione. Sorry!</source>
        <translation type="vanished">The program ran into problems
while working out the renaming
procedure. Sorry!</translation>
    </message>
    <message>
        <source>Il nuovo nome non si può ricavare per «%1».</source>
        <translation type="vanished">The new name cannot be worked out for “%1”.</translation>
    </message>
    <message>
        <source>Più file avrebbero lo stesso nuovo nome:
%1</source>
        <translation type="vanished">Several files would get the same new name:
%1</translation>
    </message>
    <message>
        <source>%1 → %2: il nuovo nome non è un semplice nome di file.</source>
        <translation type="vanished">%1 → %2: the new name is not a plain file name.</translation>
    </message>
    <message>
        <source>%1 → %2: esiste già un altro file con questo nome.</source>
        <translation type="vanished">%1 → %2: another file already has this name.</translation>
    </message>
    <message>
        <source>&amp;Inserisci un nuovo nome:</source>
        <translation>&amp;Enter a new name:</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Vecchio nome: &quot;%1&quot;</source>
        <translation>Old name: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Scegli i file da rinominare</source>
        <translation type="vanished">Choose the files to rename</translation>
    </message>
    <message>
        <source>Lettura dei file…</source>
        <translation type="vanished">Reading the files…</translation>
    </message>
    <message>
        <source>Preparazione dei nuovi nomi…</source>
        <translation type="vanished">Preparing the new names…</translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>Nome a&amp;ttuale</source>
        <translation>C&amp;urrent name</translation>
    </message>
    <message>
        <source>&amp;Nuovo nome</source>
        <translation>&amp;New name</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Seleziona manualmente</source>
        <translation>&amp;Select manually</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message numerus="yes">
        <source>%n file da rinominare</source>
        <translation type="vanished">
            <numerusform>%n file to rename</numerusform>
            <numerusform>%n files to rename</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file da rinominare</source>
        <translation>
            <numerusform>%Ln file to rename</numerusform>
            <numerusform>%Ln files to rename</numerusform>
        </translation>
    </message>
    <message>
        <source>Seleziona t&amp;utto</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>&amp;Deseleziona tutto</source>
        <translation>&amp;Deselect all</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Moltavo has failed -_-&apos;</source>
        <translation>Moltavo has failed -_-&apos;</translation>
    </message>
</context>
<context>
    <name>Reading</name>
    <message>
        <source>aggiunge %1 al numero</source>
        <translation>adds %1 to the number</translation>
    </message>
    <message>
        <source>toglie %1 dal numero</source>
        <translation>takes %1 from the number</translation>
    </message>
    <message>
        <source>scrive il numero con almeno %1 cifre</source>
        <translation>writes the number with at least %1 digits</translation>
    </message>
    <message>
        <source>toglie gli zeri davanti al numero</source>
        <translation>drops the zeros in front of the number</translation>
    </message>
    <message>
        <source>scrive «%1» in maiuscolo</source>
        <translation>writes “%1” in upper case</translation>
    </message>
    <message>
        <source>scrive «%1» con l&apos;iniziale maiuscola</source>
        <translation>writes “%1” with a capital initial</translation>
    </message>
    <message>
        <source>scrive «%1» in minuscolo</source>
        <translation>writes “%1” in lower case</translation>
    </message>
    <message>
        <source>scambia le parti attorno a «%1»</source>
        <translation>swaps the parts around “%1”</translation>
    </message>
    <message>
        <source>ricompone il nome come «%1», dove *1, *2… sono le parti della forma</source>
        <translation>puts the name together as “%1”, where *1, *2… are the parts of the shape</translation>
    </message>
    <message>
        <source>numera i file da «%1» in su, nell&apos;ordine dei nomi</source>
        <translation>numbers the files from “%1” up, in the order of their names</translation>
    </message>
    <message>
        <source>toglie «%1» da ogni nome che lo contiene</source>
        <translation>removes “%1” from every name that holds it</translation>
    </message>
    <message>
        <source>sostituisce «%1» con «%2» in ogni nome che lo contiene</source>
        <translation>replaces “%1” with “%2” in every name that holds it</translation>
    </message>
    <message>
        <source>toglie l&apos;estensione «.%1»</source>
        <translation>drops the extension “.%1”</translation>
    </message>
    <message>
        <source>cambia l&apos;estensione «.%1» in «.%2»</source>
        <translation>changes the extension “.%1” to “.%2”</translation>
    </message>
    <message>
        <source>Forma: «%1»</source>
        <translation>Shape: “%1”</translation>
    </message>
    <message>
        <source>copia le parti che il nuovo nome ripete, il resto come scritto</source>
        <translation>copies the parts that the new name repeats, the rest as typed</translation>
    </message>
    <message>
        <source>Regola: %1</source>
        <translation>Rule: %1</translation>
    </message>
    <message>
        <source>scrive il nome in maiuscolo, tranne l&apos;estensione «.%1»</source>
        <translation>writes the name in upper case, except the extension “.%1”</translation>
    </message>
    <message>
        <source>scrive ogni parola del nome con l&apos;iniziale maiuscola, tranne l&apos;estensione «.%1»</source>
        <translation>writes each word of the name with a capital initial, except the extension “.%1”</translation>
    </message>
    <message>
        <source>scrive il nome in minuscolo, tranne l&apos;estensione «.%1»</source>
        <translation>writes the name in lower case, except the extension “.%1”</translation>
    </message>
</context>
<context>
    <name>RecoveryBox</name>
    <message>
        <source>Un&apos;operazione interrotta in «%1» è stata annullata: %2 file hanno riavuto il nome di prima.</source>
        <translation type="vanished">An operation cut short in “%1” has been undone: %2 files got their previous names back.</translation>
    </message>
    <message>
        <source>Non è stato possibile ridare il vecchio nome a questi file:
%1</source>
        <translation type="vanished">These files could not get their old names back:
%1</translation>
    </message>
    <message>
        <source>Il giornale «%1» è danneggiato o incompleto: messo da parte, nessun file è stato toccato.</source>
        <translation type="vanished">The journal “%1” is damaged or incomplete: set aside, no file has been touched.</translation>
    </message>
    <message>
        <source>«%1» non è un giornale di Moltavo: messo da parte, nessun file è stato toccato.</source>
        <translation type="vanished">“%1” is not a Moltavo journal: set aside, no file has been touched.</translation>
    </message>
    <message>
        <source>La cartella «%1» di un&apos;operazione interrotta non c&apos;è più: giornale messo da parte in «%2», nessun file è stato toccato.</source>
        <translation type="vanished">The folder “%1” of an operation cut short is gone: journal set aside as “%2”, no file has been touched.</translation>
    </message>
    <message>
        <source>«%1» non è più la cartella di un&apos;operazione interrotta: giornale messo da parte in «%2», nessun file è stato toccato.</source>
        <translation type="vanished">“%1” is no longer the folder of an operation cut short: journal set aside as “%2”, no file has been touched.</translation>
    </message>
</context>
<context>
    <name>RenameFlow</name>
    <message>
        <source>Lettura dei file…</source>
        <translation>Reading the files…</translation>
    </message>
    <message>
        <source>Preparazione dei nuovi nomi…</source>
        <translation>Preparing the new names…</translation>
    </message>
    <message numerus="yes">
        <source>%Ln file scelti</source>
        <translation>
            <numerusform>%Ln file picked</numerusform>
            <numerusform>%Ln files picked</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file come «%1»</source>
        <translation>
            <numerusform>%Ln file like “%1”</numerusform>
            <numerusform>%Ln files like “%1”</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln esclusi: sola lettura</source>
        <translation>
            <numerusform>%Ln left out: read-only</numerusform>
            <numerusform>%Ln left out: read-only</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln esclusi: nome non leggibile</source>
        <translation>
            <numerusform>%Ln left out: unreadable name</numerusform>
            <numerusform>%Ln left out: unreadable name</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln esclusi: di altri utenti</source>
        <translation>
            <numerusform>%Ln left out: another user&apos;s</numerusform>
            <numerusform>%Ln left out: other users&apos;</numerusform>
        </translation>
    </message>
    <message>
        <source>Rinomina dei file…</source>
        <translation>Renaming the files…</translation>
    </message>
    <message>
        <source>&amp;Annulla la rinomina</source>
        <translation>&amp;Undo the renaming</translation>
    </message>
    <message>
        <source>Annullamento della rinomina…</source>
        <translation>Undoing the renaming…</translation>
    </message>
    <message>
        <source>Scegli i file da rinominare</source>
        <translation type="vanished">Choose the files to rename</translation>
    </message>
    <message>
        <source>Nessun file è scelto per la rinomina.</source>
        <translation>No file is chosen for renaming.</translation>
    </message>
    <message>
        <source>I file segnati non si possono rinominare così: escludili per rinominare gli altri.</source>
        <translation>The marked files cannot be renamed like this: leave them out to rename the others.</translation>
    </message>
    <message numerus="yes">
        <source>%1 di %Ln file scelti</source>
        <translation>
            <numerusform>%1 of %Ln file chosen</numerusform>
            <numerusform>%1 of %Ln files chosen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 di %Ln file come «%2»</source>
        <translation>
            <numerusform>%1 of %Ln file like “%2”</numerusform>
            <numerusform>%1 of %Ln files like “%2”</numerusform>
        </translation>
    </message>
    <message>
        <source>Scegli i file da aggiungere</source>
        <translation>Choose the files to add</translation>
    </message>
</context>
<context>
    <name>RenameOutcome</name>
    <message>
        <source>il giornale dell&apos;operazione non si può scrivere: %1</source>
        <translation>the operation&apos;s journal cannot be written: %1</translation>
    </message>
    <message>
        <source>«%1» non è più la cartella i cui file sono stati mostrati: è stata spostata o sostituita, e nessun file è stato toccato</source>
        <translation>“%1” is no longer the folder whose files were shown: it was moved or replaced, and no file has been touched</translation>
    </message>
    <message>
        <source>il giornale dell&apos;operazione non si può scrivere in «%1»: %2</source>
        <translation>the operation&apos;s journal cannot be written in “%1”: %2</translation>
    </message>
    <message>
        <source>il giornale dell&apos;operazione non si può segnare come completo: %1</source>
        <translation>the operation&apos;s journal cannot be marked complete: %1</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>esiste già un file con questo nome</source>
        <translation>a file with this name already exists</translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>il volume è in sola lettura</source>
        <translation>the volume is read-only</translation>
    </message>
    <message>
        <source>il file non esiste (più)</source>
        <translation>the file does not exist (any more)</translation>
    </message>
    <message>
        <source>il nome è troppo lungo</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>non c&apos;è più spazio sul volume</source>
        <translation>there is no space left on the volume</translation>
    </message>
    <message>
        <source>il file è in uso</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>il volume non consente questa operazione</source>
        <translation>the volume does not allow this operation</translation>
    </message>
</context>
<context>
    <name>UserMessage</name>
    <message>
        <source>Sorry!</source>
        <translation>Sorry!</translation>
    </message>
    <message>
        <source>Non hai il permesso di rinominare un file di questa cartella.</source>
        <translation>You may not rename a file of this folder.</translation>
    </message>
    <message>
        <source>Il volume è in sola lettura.</source>
        <translation>The volume is read-only.</translation>
    </message>
    <message>
        <source>Un nuovo nome è troppo lungo per questo volume.</source>
        <translation>A new name is too long for this volume.</translation>
    </message>
    <message>
        <source>Un altro file ha preso uno dei nuovi nomi.</source>
        <translation>Another file has taken one of the new names.</translation>
    </message>
    <message>
        <source>Non c&apos;è più spazio sul volume.</source>
        <translation>The volume is full.</translation>
    </message>
    <message>
        <source>Un file non si è potuto rinominare.</source>
        <translation>A file could not be renamed.</translation>
    </message>
    <message>
        <source>Chiedi il permesso a chi possiede la cartella, o copia i file in una cartella tua.</source>
        <translation>Ask the folder&apos;s owner for permission, or copy the files to a folder of yours.</translation>
    </message>
    <message>
        <source>Scrivi un nome più corto.</source>
        <translation>Type a shorter name.</translation>
    </message>
    <message>
        <source>Scegli un altro nuovo nome, o sposta prima quel file.</source>
        <translation>Choose another new name, or move that file first.</translation>
    </message>
    <message>
        <source>La rinomina è stata annullata: ogni file ha il nome di prima.</source>
        <translation>The renaming was undone: every file has its name from before.</translation>
    </message>
    <message numerus="yes">
        <source>La rinomina è stata annullata, ma non è stato possibile ridare il vecchio nome a %Ln file, che hanno tenuto quello nuovo.</source>
        <translation>
            <numerusform>The renaming was undone, but %Ln file could not get its old name back and kept the new one.</numerusform>
            <numerusform>The renaming was undone, but %Ln files could not get their old names back and kept the new ones.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: ha tenuto il nuovo nome</source>
        <translation>%1: kept its new name</translation>
    </message>
    <message>
        <source>il volume è in sola lettura</source>
        <translation>the volume is read-only</translation>
    </message>
    <message>
        <source>non hai il permesso di modificare questa cartella</source>
        <translation>you may not change this folder</translation>
    </message>
    <message>
        <source>Non c&apos;è nessun file da rinominare.</source>
        <translation>There is no file to rename.</translation>
    </message>
    <message>
        <source>Questi file non sono nella cartella del file d&apos;esempio,
quindi nessun file è stato rinominato:</source>
        <translation>These files are not in the example&apos;s folder,
so no file was renamed:</translation>
    </message>
    <message>
        <source>Scegli solo file della cartella del file d&apos;esempio.</source>
        <translation>Choose only files of the example&apos;s folder.</translation>
    </message>
    <message>
        <source>Un file scelto appartiene a un altro utente: nessun file è stato rinominato.</source>
        <translation>A chosen file belongs to another user: no file was renamed.</translation>
    </message>
    <message>
        <source>«%1»: in questa cartella condivisa solo il proprietario può rinominarlo.</source>
        <translation>“%1”: in this shared folder only its owner may rename it.</translation>
    </message>
    <message>
        <source>Scegli solo file tuoi.</source>
        <translation>Choose only files of your own.</translation>
    </message>
    <message>
        <source>Nessun file si può rinominare nella cartella «%1»: %2.</source>
        <translation>No file can be renamed in the folder “%1”: %2.</translation>
    </message>
    <message>
        <source>Il nuovo nome è vuoto: nessun file è stato rinominato.</source>
        <translation>The new name is empty: no file was renamed.</translation>
    </message>
    <message>
        <source>Scrivi il nuovo nome del file d&apos;esempio.</source>
        <translation>Type the example&apos;s new name.</translation>
    </message>
    <message>
        <source>Il programma ha incontrato dei problemi
nella fase di indentificazione della procedura
di rinominazione.</source>
        <translation>The program ran into problems
while working out how
to rename the files.</translation>
    </message>
    <message>
        <source>Il nuovo nome non si può ricavare per «%1».</source>
        <translation>The new name cannot be worked out for “%1”.</translation>
    </message>
    <message>
        <source>Scegli file che hanno la forma del file d&apos;esempio.</source>
        <translation>Choose files with the example&apos;s shape.</translation>
    </message>
    <message>
        <source>Più file avrebbero lo stesso nuovo nome: nessun file è stato rinominato.</source>
        <translation>Several files would get the same new name: no file was renamed.</translation>
    </message>
    <message>
        <source>Tieni nel nuovo nome il numero del file d&apos;esempio, perché ogni file abbia il suo.</source>
        <translation>Keep the example&apos;s number in the new name, so that every file gets its own.</translation>
    </message>
    <message>
        <source>Il nuovo nome non è un semplice nome di file: nessun file è stato rinominato.</source>
        <translation>The new name is not a plain file name: no file was renamed.</translation>
    </message>
    <message>
        <source>%1: un nome di file non contiene «/» e non è «.» né «..».</source>
        <translation>%1: a file name holds no “/” and is neither “.” nor “..”.</translation>
    </message>
    <message>
        <source>Scrivi un nome senza «/»: i file restano nella loro cartella.</source>
        <translation>Type a name without “/”: the files stay in their folder.</translation>
    </message>
    <message>
        <source>Un nuovo nome è già di un altro file: nessun file è stato rinominato.</source>
        <translation>A new name already belongs to another file: no file was renamed.</translation>
    </message>
    <message>
        <source>%1: esiste già un altro file con questo nome.</source>
        <translation>%1: another file already has this name.</translation>
    </message>
    <message>
        <source>Il giornale dell&apos;operazione non si può scrivere: nessun file è stato rinominato.</source>
        <translation>The batch&apos;s journal cannot be written: no file was renamed.</translation>
    </message>
    <message>
        <source>Libera spazio sul volume della tua cartella personale, o controlla i permessi di «%1».</source>
        <translation>Free some space on your home folder&apos;s volume, or check the permissions of “%1”.</translation>
    </message>
    <message>
        <source>La rinomina è stata interrotta: ogni file ha il nome di prima.</source>
        <translation>The renaming was stopped: every file has its name from before.</translation>
    </message>
    <message>
        <source>La rinomina è stata interrotta.</source>
        <translation>The renaming was stopped.</translation>
    </message>
    <message>
        <source>Nessuna operazione da annullare in «%1».</source>
        <translation>Nothing to undo in “%1”.</translation>
    </message>
    <message>
        <source>Nessun file è stato rinominato.</source>
        <translation>No file was renamed.</translation>
    </message>
    <message>
        <source>«%1» non c&apos;è più: il file è stato rinominato o tolto dopo l&apos;operazione.</source>
        <translation>“%1” is gone: the file was renamed or removed after the batch.</translation>
    </message>
    <message>
        <source>«%1»: un altro file ha preso questo nome dopo l&apos;operazione.</source>
        <translation>“%1”: another file has taken this name since the batch.</translation>
    </message>
    <message>
        <source>Sposta o rinomina quel file, poi annulla di nuovo.</source>
        <translation>Move or rename that file, then undo again.</translation>
    </message>
    <message>
        <source>Un&apos;operazione interrotta in «%1» è stata annullata: %2 file hanno riavuto il nome di prima.</source>
        <translation>A batch cut short in “%1” was undone: %2 files got their names back.</translation>
    </message>
    <message numerus="yes">
        <source>Non è stato possibile ridare il vecchio nome a %Ln file.</source>
        <translation>
            <numerusform>%Ln file could not get its old name back.</numerusform>
            <numerusform>%Ln files could not get their old names back.</numerusform>
        </translation>
    </message>
    <message>
        <source>Il giornale «%1» è danneggiato o incompleto: messo da parte, nessun file è stato toccato.</source>
        <translation>The journal “%1” is damaged or incomplete: set aside, no file was touched.</translation>
    </message>
    <message>
        <source>«%1» non è un giornale di Moltavo: messo da parte, nessun file è stato toccato.</source>
        <translation>“%1” is not a Moltavo journal: set aside, no file was touched.</translation>
    </message>
    <message>
        <source>La cartella «%1» di un&apos;operazione interrotta non c&apos;è più: giornale messo da parte in «%2», nessun file è stato toccato.</source>
        <translation>The folder “%1” of a batch cut short is gone: journal set aside as “%2”, no file was touched.</translation>
    </message>
    <message>
        <source>«%1» non è più la cartella di un&apos;operazione interrotta: giornale messo da parte in «%2», nessun file è stato toccato.</source>
        <translation>“%1” is no longer the folder of a batch cut short: journal set aside as “%2”, no file was touched.</translation>
    </message>
    <message>
        <source>I files sono stati rinominati come indicato.</source>
        <translation>The files were renamed as shown.</translation>
    </message>
    <message numerus="yes">
        <source>File rinominati: %Ln.</source>
        <translation>
            <numerusform>Files renamed: %Ln.</numerusform>
            <numerusform>Files renamed: %Ln.</numerusform>
        </translation>
    </message>
    <message>
        <source>I files hanno riavuto i nomi di prima.</source>
        <translation>The files have their names from before again.</translation>
    </message>
    <message numerus="yes">
        <source>File che hanno riavuto il vecchio nome: %Ln.</source>
        <translation>
            <numerusform>Files that got their old name back: %Ln.</numerusform>
            <numerusform>Files that got their old names back: %Ln.</numerusform>
        </translation>
    </message>
    <message>
        <source>Non c&apos;è niente da rinominare: ogni file terrebbe il nome che ha.</source>
        <translation>There is nothing to rename: every file would keep the name it has.</translation>
    </message>
    <message>
        <source>Scrivi un nuovo nome diverso da quello del file d&apos;esempio.</source>
        <translation>Type a new name that differs from the example&apos;s.</translation>
    </message>
    <message>
        <source>Gli esempi non si accordano: nessuna lettura dà a ogni esempio il nuovo nome scritto, quindi nessun file è stato rinominato.</source>
        <translation>The examples do not agree: no reading gives every example the new name typed, so no file was renamed.</translation>
    </message>
    <message>
        <source>Controlla il nuovo nome scritto per questo esempio.</source>
        <translation>Check the new name typed for this example.</translation>
    </message>
    <message>
        <source>Il volume della cartella non accetta un nuovo nome: nessun file è stato rinominato.</source>
        <translation>The folder&apos;s volume does not accept a new name: no file was renamed.</translation>
    </message>
    <message>
        <source>Scrivi un nome che questo volume accetta.</source>
        <translation>Type a name this volume accepts.</translation>
    </message>
    <message>
        <source>La cartella è stata spostata o sostituita: nessun file è stato rinominato.</source>
        <translation>The folder was moved or replaced: no file was renamed.</translation>
    </message>
    <message>
        <source>Riapri la cartella e rinomina di nuovo.</source>
        <translation>Open the folder again and rename again.</translation>
    </message>
    <message>
        <source>La fine della rinomina non si può registrare.</source>
        <translation>The end of the renaming cannot be recorded.</translation>
    </message>
    <message>
        <source>Libera spazio sul volume della tua cartella personale.</source>
        <translation>Free some space on your home folder&apos;s volume.</translation>
    </message>
    <message>
        <source>Se è la stessa cartella, rimasta rinominata a metà, «moltavo-cli --undo %1» ridà ai file i nomi di prima.</source>
        <translation>If it is the same folder, left half renamed, “moltavo-cli --undo %1” gives the files their names from before.</translation>
    </message>
    <message>
        <source>I giornali in «%1» non sono stati letti: %2. Nessun file è stato toccato.</source>
        <translation>The journals in “%1” were not read: %2. No file has been touched.</translation>
    </message>
    <message>
        <source>Il giornale «%1» non è stato usato: %2. Nessun file è stato toccato.</source>
        <translation>The journal “%1” was not used: %2. No file has been touched.</translation>
    </message>
    <message>
        <source>Un altro file da rinominare avrebbe lo stesso nuovo nome.</source>
        <translation>Another file to rename would get the same new name.</translation>
    </message>
    <message>
        <source>Il nuovo nome è quello di un file escluso, che lo tiene.</source>
        <translation>The new name is that of a file left out, which keeps it.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln con lo stesso nuovo nome di un altro</source>
        <translation>
            <numerusform>%Ln with the same new name as another</numerusform>
            <numerusform>%Ln with the same new name as another</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln col nome di un file escluso</source>
        <translation>
            <numerusform>%Ln with the name of a file left out</numerusform>
            <numerusform>%Ln with the name of a file left out</numerusform>
        </translation>
    </message>
    <message>
        <source>Il nuovo nome è quello di un altro file della cartella.</source>
        <translation>The new name is that of another file of the folder.</translation>
    </message>
    <message>
        <source>Il nuovo nome è troppo lungo per questo volume.</source>
        <translation>The new name is too long for this volume.</translation>
    </message>
    <message>
        <source>Il nuovo nome non è un semplice nome di file.</source>
        <translation>The new name is not a plain file name.</translation>
    </message>
    <message>
        <source>Il nuovo nome perde l&apos;estensione «%1».</source>
        <translation>The new name loses the extension “%1”.</translation>
    </message>
    <message>
        <source>L&apos;estensione cambia da «%1» a «%2».</source>
        <translation>The extension changes from “%1” to “%2”.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln col nome di un altro file della cartella</source>
        <translation>
            <numerusform>%Ln with the name of another file of the folder</numerusform>
            <numerusform>%Ln with the name of another file of the folder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln con un nome troppo lungo</source>
        <translation>
            <numerusform>%Ln with a name too long</numerusform>
            <numerusform>%Ln with a name too long</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln con un nome che il volume non accetta</source>
        <translation>
            <numerusform>%Ln with a name the volume refuses</numerusform>
            <numerusform>%Ln with a name the volume refuses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln con un nome che non è un semplice nome di file</source>
        <translation>
            <numerusform>%Ln with a name that is not a plain file name</numerusform>
            <numerusform>%Ln with a name that is not a plain file name</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln con un&apos;altra estensione</source>
        <translation>
            <numerusform>%Ln with another extension</numerusform>
            <numerusform>%Ln with another extension</numerusform>
        </translation>
    </message>
    <message>
        <source>Corretto a mano: è un esempio della regola.</source>
        <translation>Corrected by hand: it is an example of the rule.</translation>
    </message>
    <message>
        <source>Nessuna lettura dà questo nome insieme agli altri esempi: la regola resta com&apos;era, e il nome scritto resta qui da correggere.</source>
        <translation>No reading gives this name together with the other examples: the rule stays as it was, and the name written stays here to be corrected.</translation>
    </message>
    <message>
        <source>La regola imparata non si applica a questo file: non ha un nuovo nome.</source>
        <translation>The rule learned does not apply to this file: it has no new name.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln a cui la regola non si applica</source>
        <translation>
            <numerusform>%Ln the rule does not apply to</numerusform>
            <numerusform>%Ln the rule does not apply to</numerusform>
        </translation>
    </message>
    <message>
        <source>Un altro file da rinominare avrebbe lo stesso nuovo nome in altre maiuscole e minuscole, «%1»: questo volume non le distingue.</source>
        <translation>Another file to rename would get the same new name in other letter case, “%1”: this volume does not tell them apart.</translation>
    </message>
    <message>
        <source>Il nuovo nome è, in altre maiuscole e minuscole, quello di un file escluso, «%1», che lo tiene: questo volume non le distingue.</source>
        <translation>The new name is, in other letter case, that of a file left out, “%1”, which keeps it: this volume does not tell them apart.</translation>
    </message>
    <message>
        <source>Il nuovo nome, in queste o in altre maiuscole e minuscole, è quello di un altro file della cartella: questo volume non le distingue.</source>
        <translation>The new name, in this or in other letter case, is that of another file of the folder: this volume does not tell them apart.</translation>
    </message>
</context>
<context>
    <name>VolumeReason</name>
    <message>
        <source>un volume %1 non accetta il carattere «%2» nei nomi</source>
        <translation>a %1 volume does not accept the character “%2” in names</translation>
    </message>
    <message>
        <source>un volume %1 non accetta nomi che finiscono con un punto o uno spazio</source>
        <translation>a %1 volume does not accept names that end in a dot or a space</translation>
    </message>
    <message>
        <source>un volume %1 non distingue le maiuscole dalle minuscole, e «%2» sarebbe lo stesso nome</source>
        <translation>a %1 volume does not tell capital letters from small ones, and “%2” would be the same name</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>«%1» è una cartella: il file d&apos;esempio deve essere un file.</source>
        <translation>“%1” is a folder: the example must be a file.</translation>
    </message>
    <message>
        <source>Il file d&apos;esempio «%1» non esiste.</source>
        <translation>The example file “%1” does not exist.</translation>
    </message>
    <message>
        <source>«%1» non è un file regolare: il file d&apos;esempio deve essere un file.</source>
        <translation>“%1” is not a regular file: the example must be a file.</translation>
    </message>
    <message>
        <source>Scegli il file d&apos;esempio</source>
        <translation>Choose the example file</translation>
    </message>
    <message>
        <source>«%1» è una cartella, non un file.</source>
        <translation>“%1” is a folder, not a file.</translation>
    </message>
    <message>
        <source>Il file «%1» non esiste.</source>
        <translation>The file “%1” does not exist.</translation>
    </message>
    <message>
        <source>«%1» non è un file regolare.</source>
        <translation>“%1” is not a regular file.</translation>
    </message>
    <message>
        <source>Ripristino di un&apos;operazione interrotta…</source>
        <translation>Putting back a batch cut short…</translation>
    </message>
    <message>
        <source>Sorry!</source>
        <translation>Sorry!</translation>
    </message>
</context>
<context>
    <name>moltavo-cli</name>
    <message>
        <source>Rinominare %1 file? [s/N] </source>
        <translation>Rename %1 files? [y/N] </translation>
    </message>
    <message>
        <source>Nessun file è stato rinominato: senza un terminale non si può chiedere
conferma. Usa --yes per rinominare senza domanda.</source>
        <translation>No file has been renamed: without a terminal there is no one to ask
for confirmation. Use --yes to rename without asking.</translation>
    </message>
    <message>
        <source>Nessun file è stato rinominato.</source>
        <translation>No file has been renamed.</translation>
    </message>
    <message>
        <source>Usa «moltavo-cli --help» per l&apos;aiuto.</source>
        <translation>Use “moltavo-cli --help” for help.</translation>
    </message>
    <message>
        <source>Mostra questo aiuto.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Mostra la versione.</source>
        <translation>Shows the version.</translation>
    </message>
    <message>
        <source>Rinomina senza chiedere conferma.</source>
        <translation>Renames without asking for confirmation.</translation>
    </message>
    <message>
        <source>Mostra i nomi e non rinomina niente.</source>
        <translation>Shows the names and renames nothing.</translation>
    </message>
    <message>
        <source>Scrive le coppie vecchio nome, nuovo nome terminate da NUL, per gli script.</source>
        <translation>Writes the pairs old name, new name, each ended by NUL, for scripts.</translation>
    </message>
    <message>
        <source>Scrive la traccia diagnostica (schema, procedura, applicazioni) su standard error.</source>
        <translation>Writes the diagnostic trace (pattern, procedure, applications) to standard error.</translation>
    </message>
    <message>
        <source>Il file d&apos;esempio.</source>
        <translation>The example file.</translation>
    </message>
    <message>
        <source>Il suo nuovo nome.</source>
        <translation>Its new name.</translation>
    </message>
    <message>
        <source>I file da rinominare, nella cartella dell&apos;esempio (senza: quelli con la stessa forma).</source>
        <translation>The files to rename, in the example&apos;s folder (without: those with the same shape).</translation>
    </message>
    <message>
        <source>servono il file d&apos;esempio e il suo nuovo nome.</source>
        <translation>the example file and its new name are needed.</translation>
    </message>
    <message>
        <source>Rinominati %1 file su %2</source>
        <translation>Renamed %1 of %2 files</translation>
    </message>
    <message>
        <source>s|si|sì</source>
        <comment>the answers to the question that mean yes, separated by |</comment>
        <translation>y|yes</translation>
    </message>
    <message>
        <source>Nessun file da rinominare: %1.</source>
        <translation type="vanished">No file to rename: %1.</translation>
    </message>
    <message>
        <source>Questi file non sono nella cartella del file d&apos;esempio,
quindi nessun file è stato rinominato:
%1
Sorry!</source>
        <translation type="vanished">These files are not in the example file&apos;s folder,
so no file has been renamed:
%1
Sorry!</translation>
    </message>
    <message>
        <source>Il programma ha incontrato dei problemi
nella fase di indentificazione della procedura
di rinominazione. Sorry!</source>
        <translation type="vanished">The program ran into problems
while working out the renaming
procedure. Sorry!</translation>
    </message>
    <message>
        <source>Il nuovo nome non si può ricavare per «%1».</source>
        <translation type="vanished">The new name cannot be worked out for “%1”.</translation>
    </message>
    <message>
        <source>Il programma non è stato in grado di capire
come rinominare correttamente i files. Sorry!</source>
        <translation type="vanished">The program could not work out
how to rename the files correctly. Sorry!</translation>
    </message>
    <message>
        <source>Più file avrebbero lo stesso nuovo nome:
%1</source>
        <translation type="vanished">Several files would get the same new name:
%1</translation>
    </message>
    <message>
        <source>Nessun file è stato rinominato.
%1: il nuovo nome non è un semplice nome di file (contiene «/» o è vuoto).</source>
        <translation type="vanished">No file has been renamed.
%1: the new name is not a plain file name (it holds “/” or is empty).</translation>
    </message>
    <message>
        <source>Nessun file è stato rinominato.
%1: esiste già un altro file con questo nome.</source>
        <translation type="vanished">No file has been renamed.
%1: another file already has this name.</translation>
    </message>
    <message>
        <source>Uno o più nomi non sono stati ritenuti validi, quindi
l&apos;operazione di rinominazione dei file è stata annullata.
Sorry!</source>
        <translation type="vanished">One or more names were not accepted, so
the renaming of the files has been undone.
Sorry!</translation>
    </message>
    <message>
        <source>Non è stato possibile ridare il vecchio nome a questi file,
che hanno tenuto quello nuovo:
%1
Sorry!</source>
        <translation type="vanished">These files could not get their old names back
and have kept the new ones:
%1
Sorry!</translation>
    </message>
    <message>
        <source>I files sono stati rinominati come indicato.</source>
        <translation type="vanished">The files have been renamed as shown.</translation>
    </message>
    <message>
        <source>il nome del file d&apos;esempio «%1» non è codificabile.</source>
        <translation>the name of the example file “%1” cannot be encoded.</translation>
    </message>
    <message>
        <source>il file d&apos;esempio «%1» non esiste.</source>
        <translation>the example file “%1” does not exist.</translation>
    </message>
    <message>
        <source>il file d&apos;esempio «%1» è una cartella.</source>
        <translation>the example file “%1” is a folder.</translation>
    </message>
    <message>
        <source>il file d&apos;esempio «%1» non è un file regolare.</source>
        <translation>the example file “%1” is not a regular file.</translation>
    </message>
    <message>
        <source>il nome del file «%1» non è codificabile.</source>
        <translation>the name of the file “%1” cannot be encoded.</translation>
    </message>
    <message>
        <source>il file «%1» non esiste.</source>
        <translation>the file “%1” does not exist.</translation>
    </message>
    <message>
        <source>«%1» è una cartella, non un file.</source>
        <translation>“%1” is a folder, not a file.</translation>
    </message>
    <message>
        <source>«%1» non è un file regolare.</source>
        <translation>“%1” is not a regular file.</translation>
    </message>
    <message>
        <source>il nuovo nome «%1» contiene byte che non formano testo: non è codificabile.</source>
        <translation>the new name “%1” holds bytes that do not form text: it cannot be encoded.</translation>
    </message>
    <message>
        <source>moltavo-cli: %1 file esclusi: il nome non è decodificabile.</source>
        <translation>moltavo-cli: %1 files left out: their names cannot be decoded.</translation>
    </message>
    <message>
        <source>moltavo-cli: %1 file esclusi: sono di altri utenti, in una cartella condivisa.</source>
        <translation>moltavo-cli: %1 files left out: they belong to other users, in a shared folder.</translation>
    </message>
    <message>
        <source>moltavo-cli: «%1» non è una cartella.</source>
        <translation>moltavo-cli: “%1” is not a folder.</translation>
    </message>
    <message>
        <source>Nessuna operazione da annullare in «%1».</source>
        <translation type="vanished">No operation to take back in “%1”.</translation>
    </message>
    <message>
        <source>Nessun file è stato rinominato.
«%1» non c&apos;è più: il file è stato rinominato o tolto dopo l&apos;operazione.</source>
        <translation type="vanished">No file has been renamed.
“%1” is gone: the file has been renamed or removed since the operation.</translation>
    </message>
    <message>
        <source>Nessun file è stato rinominato.
«%1»: un altro file ha preso questo nome dopo l&apos;operazione.</source>
        <translation type="vanished">No file has been renamed.
“%1”: another file has taken this name since the operation.</translation>
    </message>
    <message>
        <source>I files hanno riavuto i nomi di prima.</source>
        <translation type="vanished">The files have their previous names back.</translation>
    </message>
    <message>
        <source>moltavo-cli: «%1» contiene byte che non formano testo.</source>
        <translation>moltavo-cli: “%1” holds bytes that do not form text.</translation>
    </message>
    <message>
        <source>Rinomina tutti i file che hanno la stessa forma di EXAMPLE (lo stesso testo,
maiuscole o minuscole, con cifre qualsiasi dove EXAMPLE ha un numero) come
EXAMPLE diventa NEW-NAME. Mostra i vecchi e i nuovi nomi, chiede conferma e
li rinomina tutti; se una rinominazione fallisce, annulla le altre. Non
sovrascrive mai un file.

Stato d&apos;uscita:
  0  fatto (anche --dry-run, nessun file da rinominare o risposta no)
  1  la rinominazione imparata dall&apos;esempio non si applica a uno dei file
  2  uso errato; esempio o file inesistente, cartella o non un file regolare;
     argomento non codificabile; file fuori dalla cartella dell&apos;esempio;
     oppure nessun terminale a cui chiedere conferma e niente --yes
  3  due file avrebbero lo stesso nuovo nome
  4  una rinominazione è fallita e le altre sono state annullate
  5  inoltre alcuni file non hanno riavuto il vecchio nome (elencati)
  6  --undo: nessuna operazione da annullare in quella cartella

Con --undo [DIRECTORY] riporta ai nomi di prima i file dell&apos;ultima operazione
fatta in DIRECTORY (senza: la cartella corrente); se un file non ha più il
nome nuovo o un vecchio nome è stato preso, non tocca niente (stato 4).
All&apos;avvio, un&apos;operazione interrotta (per esempio da un crash) viene annullata.</source>
        <translation>Renames every file with the same shape as EXAMPLE (the same text, upper or
lower case, with any digits where EXAMPLE has a number) the way EXAMPLE becomes
NEW-NAME. Shows the old and new names, asks for confirmation and renames them
all; if one rename fails, it undoes the others. It never overwrites a file.

Exit status:
  0  done (also --dry-run, no file to rename, or the answer no)
  1  the renaming learned from the example does not apply to one of the files
  2  bad usage; example or file missing, a folder or not a regular file;
     an argument that cannot be encoded; a file outside the example&apos;s folder;
     or no terminal to ask for confirmation and no --yes
  3  two files would get the same new name
  4  a rename failed and the others have been undone
  5  moreover some files did not get their old names back (listed)
  6  --undo: no operation to take back in that folder

With --undo [DIRECTORY] gives the files of the last operation made in DIRECTORY
(without: the current folder) their previous names back; if a file no longer
has its new name or an old name has been taken, it touches nothing (status 4).
At start, an operation cut short (by a crash, for instance) is undone.</translation>
    </message>
    <message>
        <source>Annulla l&apos;ultima operazione fatta nella cartella DIRECTORY (senza: quella corrente).</source>
        <translation>Takes back the last operation made in the folder DIRECTORY (without: the current one).</translation>
    </message>
    <message>
        <source>--undo vuole al più una cartella.</source>
        <translation>--undo takes at most one folder.</translation>
    </message>
    <message>
        <source>moltavo-cli: un&apos;operazione interrotta in «%1» è stata annullata: %2 file hanno riavuto il nome di prima.</source>
        <translation type="vanished">moltavo-cli: an operation cut short in “%1” has been undone: %2 files got their previous names back.</translation>
    </message>
    <message>
        <source>Non è stato possibile ridare il vecchio nome a questi file:
%1</source>
        <translation type="vanished">These files could not get their old names back:
%1</translation>
    </message>
    <message>
        <source>moltavo-cli: il giornale «%1» è danneggiato o incompleto: messo da parte, nessun file è stato toccato.</source>
        <translation type="vanished">moltavo-cli: the journal “%1” is damaged or incomplete: set aside, no file has been touched.</translation>
    </message>
    <message>
        <source>moltavo-cli: «%1» non è un giornale di Moltavo: messo da parte, nessun file è stato toccato.</source>
        <translation type="vanished">moltavo-cli: “%1” is not a Moltavo journal: set aside, no file has been touched.</translation>
    </message>
    <message>
        <source>moltavo-cli: la cartella «%1» di un&apos;operazione interrotta non c&apos;è più: giornale messo da parte in «%2», nessun file è stato toccato.</source>
        <translation type="vanished">moltavo-cli: the folder “%1” of an operation cut short is gone: journal set aside as “%2”, no file has been touched.</translation>
    </message>
    <message>
        <source>moltavo-cli: «%1» non è più la cartella di un&apos;operazione interrotta: giornale messo da parte in «%2», nessun file è stato toccato.</source>
        <translation type="vanished">moltavo-cli: “%1” is no longer the folder of an operation cut short: journal set aside as “%2”, no file has been touched.</translation>
    </message>
    <message>
        <source>moltavo-cli: l&apos;esempio «%1» non è nella cartella del file d&apos;esempio.</source>
        <translation>moltavo-cli: the example “%1” is not in the example file&apos;s folder.</translation>
    </message>
    <message>
        <source>--example vuole un file della cartella dell&apos;esempio e il suo nuovo nome.</source>
        <translation>--example wants a file of the example&apos;s folder and its new name.</translation>
    </message>
    <message>
        <source>Un altro esempio: il file OLD, nella cartella dell&apos;esempio, diventa NEW. Si può ripetere.</source>
        <translation>Another example: the file OLD, in the example&apos;s folder, becomes NEW. May be repeated.</translation>
    </message>
</context>
</TS>
