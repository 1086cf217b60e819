// SPDX-License-Identifier: MIT
#include "buffereddebugoutput.h"
#include "failurebox.h"
#include "givenpath.h"
#include "newname.h"
#include "recoverybox.h"
#include "usertranslation.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <optional>

namespace {

// The first argument that names an existing entry; the arguments after it are ignored.
std::optional<QFileInfo> exampleFromArguments(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QFileInfo candidate(QFile::decodeName(argv[i]));
        if (candidate.exists())
            return candidate;
    }
    return std::nullopt;
}

std::optional<QFileInfo> askForExample()
{
    QFileDialog chooser;
    chooser.setWindowTitle(QCoreApplication::translate("main", "Scegli il file d'esempio"));
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setViewMode(QFileDialog::Detail);
    chooser.setWindowIcon(moltavoIcon());
    if (chooser.exec() == QDialog::Rejected)
        return std::nullopt;
    return QFileInfo(chooser.selectedFiles().join(QString()));
}

// Why the path cannot be the example, or nothing when it can: only a regular file (or a link
// to one) has siblings of its shape to rename.
std::optional<QString> refusedExample(const QFileInfo &example)
{
    switch (pathKind(example.filePath())) {
    case PathKind::RegularFile:
        return std::nullopt;
    case PathKind::Directory:
        return QCoreApplication::translate("main", "«%1» è una cartella: il file d'esempio deve "
                                                   "essere un file.")
            .arg(example.filePath());
    case PathKind::Missing:
        return QCoreApplication::translate("main", "Il file d'esempio «%1» non esiste.")
            .arg(example.filePath());
    case PathKind::Other:
        break;
    }
    return QCoreApplication::translate("main", "«%1» non è un file regolare: il file d'esempio "
                                               "deve essere un file.")
        .arg(example.filePath());
}

int exitStatus(int result)
{
    switch (result) {
    case NewName::Finished:
        return 0;
    case NewName::ProcedureFailed:
        return 1;
    default:
        return -1;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Window titles name the program, the task bar finds it by its desktop file, and every
    // window, the boxes too, carries its icon in all its sizes.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Moltavo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.moltavo.Moltavo"));
    QApplication::setWindowIcon(moltavoIcon());
    const UserTranslation translation;
    const BufferedDebugOutput debugOutput;
    // Before the example is looked for: it may be one of the names a cut-short batch changed.
    showRecoveryReports(recoverUnfinishedBatches());

    std::optional<QFileInfo> exampleFile = exampleFromArguments(argc, argv);
    if (!exampleFile)
        exampleFile = askForExample();
    if (!exampleFile)
        return 0;
    if (const std::optional<QString> why = refusedExample(*exampleFile)) {
        showFailure(nullptr, *why);
        return 2;
    }

    NewName newName(*exampleFile);
    newName.setWindowIcon(moltavoIcon());
    int result;
    do {
        result = newName.exec();
    } while (result == NewName::ShowAgain);
    return exitStatus(result);
}
