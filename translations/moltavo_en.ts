<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>ExclusionReason</name>
    <message>
        <source>il file d&apos;esempio non esiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il file d&apos;esempio non è un file regolare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il file d&apos;esempio è nascosto (il suo nome comincia con «.»)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il volume è in sola lettura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non hai il permesso di modificare il file d&apos;esempio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il nome del file d&apos;esempio non si legge nella codifica del sistema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nessun file ha la forma del file d&apos;esempio</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewName</name>
    <message>
        <source>Vecchio nome: &lt;i&gt;&quot;</source>
        <translation>Old name: &lt;i&gt;&quot;</translation>
    </message>
    <message>
        <source>Inserisci un nuovo nome:</source>
        <translation>Enter a new name:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Il programma non è stato in grado di capire
come rinominare correttamente i files. Sorry!</source>
        <translation>The program could not work out
how to rename the files correctly. Sorry!</translation>
    </message>
    <message>
        <source>I files sono stati rinominati come indicato.</source>
        <translation>The files have been renamed as shown.</translation>
    </message>
    <message>
        <source>Questi file non sono nella cartella del file d&apos;esempio,
quindi nessun file è stato rinominato:
%1
Sorry!</source>
        <translation>These files are not in the example file&apos;s folder,
so no file has been renamed:
%1
Sorry!</translation>
    </message>
    <message>
        <source>Uno o più nomi non sono stati ritenuti validi, quindi
l&apos;operazione di rinominazione dei file è stata annullata.
Sorry!</source>
        <translation>One or more names were not accepted, so
the renaming of the files has been undone.
Sorry!</translation>
    </message>
    <message>
        <source>Non è stato possibile ridare il vecchio nome a questi file,
che hanno tenuto quello nuovo:
%1
Sorry!</source>
        <translation>These files could not get their old names back
and have kept the new ones:
%1
Sorry!</translation>
    </message>
    <message>
        <source>Non c&apos;è nessun file da rinominare. Sorry!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il programma ha incontrato dei problemi
nella fase di indentificazione della procedura
di rinominazione. Sorry!</source>
        <translation type="unfinished">The program ran into problems
while working out the renaming
procedure. Sorry!</translation>
    </message>
    <message>
        <source>Il nuovo nome non si può ricavare per «%1».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Più file avrebbero lo stesso nuovo nome:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 → %2: il nuovo nome non è un semplice nome di file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 → %2: esiste già un altro file con questo nome.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Seleziona manualmente</source>
        <translation>Select manually</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Moltavo has failed -_-&apos;</source>
        <translation>Moltavo has failed -_-&apos;</translation>
    </message>
    <message>
        <source>Il programma ha incontrato dei problemi
nella fase di indentificazione della procedura
di rinominazione. Sorry!</source>
        <translation type="vanished">The program ran into problems
while working out the renaming
procedure. Sorry!</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>esiste già un file con questo nome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il volume è in sola lettura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il file non esiste (più)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il nome è troppo lungo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non c&apos;è più spazio sul volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il file è in uso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il volume non consente questa operazione</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>moltavo-cli</name>
    <message>
        <source>Rinominare %1 file? [s/N] </source>
        <translation>Rename %1 files? [y/N] </translation>
    </message>
    <message>
        <source>moltavo-cli: il file d&apos;esempio «%1» non esiste.</source>
        <translation>moltavo-cli: the example file “%1” does not exist.</translation>
    </message>
    <message>
        <source>Nessun file da rinominare.</source>
        <translation type="vanished">No files to rename.</translation>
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
        <source>Rinomina tutti i file che hanno la stessa forma di EXAMPLE (lo stesso testo,
i numeri liberi) come EXAMPLE diventa NEW-NAME. Mostra i vecchi e i nuovi nomi,
chiede conferma e li rinomina tutti; se una rinominazione fallisce, annulla
le altre. Non sovrascrive mai un file.

Stato d&apos;uscita:
  0  fatto (anche --dry-run, nessun file da rinominare o risposta no)
  1  la rinominazione imparata dall&apos;esempio non si applica a uno dei file
  2  uso errato, esempio inesistente, file fuori dalla cartella dell&apos;esempio,
     oppure nessun terminale a cui chiedere conferma e niente --yes
  3  due file avrebbero lo stesso nuovo nome
  4  una rinominazione è fallita e le altre sono state annullate
  5  inoltre alcuni file non hanno riavuto il vecchio nome (elencati)</source>
        <translation>Renames every file with the same shape as EXAMPLE (the same text, the numbers
free) the way EXAMPLE becomes NEW-NAME. Shows the old and new names, asks for
confirmation and renames them all; if one rename fails, it undoes the others.
It never overwrites a file.

Exit status:
  0  done (also --dry-run, no file to rename, or the answer was no)
  1  the renaming learned from the example does not apply to one of the files
  2  bad usage, missing example, a file outside the example&apos;s folder,
     or no terminal to ask for confirmation and no --yes
  3  two files would get the same new name
  4  a rename failed and the others were undone
  5  as 4, and some files did not get their old names back (listed)</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questi file non sono nella cartella del file d&apos;esempio,
quindi nessun file è stato rinominato:
%1
Sorry!</source>
        <translation type="unfinished">These files are not in the example file&apos;s folder,
so no file has been renamed:
%1
Sorry!</translation>
    </message>
    <message>
        <source>Il programma ha incontrato dei problemi
nella fase di indentificazione della procedura
di rinominazione. Sorry!</source>
        <translation type="unfinished">The program ran into problems
while working out the renaming
procedure. Sorry!</translation>
    </message>
    <message>
        <source>Il nuovo nome non si può ricavare per «%1».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il programma non è stato in grado di capire
come rinominare correttamente i files. Sorry!</source>
        <translation type="unfinished">The program could not work out
how to rename the files correctly. Sorry!</translation>
    </message>
    <message>
        <source>Più file avrebbero lo stesso nuovo nome:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nessun file è stato rinominato.
%1: il nuovo nome non è un semplice nome di file (contiene «/» o è vuoto).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nessun file è stato rinominato.
%1: esiste già un altro file con questo nome.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uno o più nomi non sono stati ritenuti validi, quindi
l&apos;operazione di rinominazione dei file è stata annullata.
Sorry!</source>
        <translation type="unfinished">One or more names were not accepted, so
the renaming of the files has been undone.
Sorry!</translation>
    </message>
    <message>
        <source>Non è stato possibile ridare il vecchio nome a questi file,
che hanno tenuto quello nuovo:
%1
Sorry!</source>
        <translation type="unfinished">These files could not get their old names back
and have kept the new ones:
%1
Sorry!</translation>
    </message>
    <message>
        <source>I files sono stati rinominati come indicato.</source>
        <translation type="unfinished">The files have been renamed as shown.</translation>
    </message>
</context>
</TS>
