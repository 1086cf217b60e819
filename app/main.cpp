// SPDX-License-Identifier: MIT
#include "backgroundwork.h"
#include "buffereddebugoutput.h"
#include "failurebox.h"
#include "fileset.h"
#include "givenpath.h"
#include "messagebox.h"
#include "recovery.h"
#include "renameflow.h"
#include "usermessage.h"
#include "usertranslation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <optional>

namespace {

// What the command line gives: the example first, then the files to rename instead of those
// of the example's shape, if any. Qt's own options are gone by now.
struct Arguments
{
    QString example;
    QStringList files;
};

Arguments argumentsOf(int argc, char *argv[])
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        if (i == 1)
            arguments.example = path;
        else
            arguments.files << path;
    }
    return arguments;
}

// The nearest folder that exists on the way to the path: where a chooser opens for it.
QString nearestFolder(const QString &path)
{
    QDir folder = QFileInfo(path).absoluteDir();
    while (!folder.exists() && folder.cdUp()) {
    }
    return folder.absolutePath();
}

std::optional<QString> askForExample(const QString &folder)
{
    QFileDialog chooser(nullptr, QCoreApplication::translate("main", "Scegli il file d'esempio"),
                        folder);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setViewMode(QFileDialog::Detail);
    chooser.setWindowIcon(moltavoIcon());
    if (chooser.exec() == QDialog::Rejected)
        return std::nullopt;
    return chooser.selectedFiles().join(QString());
}

// Why the path cannot be the example, or nothing when it can: only a regular file (or a link
// to one) has siblings of its shape to rename.
std::optional<QString> refusedExample(const QString &path)
{
    switch (pathKind(path)) {
    case PathKind::RegularFile:
        return std::nullopt;
    case PathKind::Directory:
        return QCoreApplication::translate("main", "«%1» è una cartella: il file d'esempio deve "
                                                   "essere un file.")
            .arg(path);
    case PathKind::Missing:
        return QCoreApplication::translate("main", "Il file d'esempio «%1» non esiste.").arg(path);
    case PathKind::Other:
        break;
    }
    return QCoreApplication::translate("main", "«%1» non è un file regolare: il file d'esempio "
                                               "deve essere un file.")
        .arg(path);
}

// Why a file given to rename cannot be, or nothing when it can.
std::optional<QString> refusedFile(const QString &path)
{
    switch (pathKind(path)) {
    case PathKind::RegularFile:
        return std::nullopt;
    case PathKind::Directory:
        return QCoreApplication::translate("main", "«%1» è una cartella, non un file.").arg(path);
    case PathKind::Missing:
        return QCoreApplication::translate("main", "Il file «%1» non esiste.").arg(path);
    case PathKind::Other:
        break;
    }
    return QCoreApplication::translate("main", "«%1» non è un file regolare.").arg(path);
}

// Puts back what a batch cut short changed, with a box that moves meanwhile, and says so.
void recover()
{
    std::vector<RecoveryReport> reports;
    BackgroundWork::run(
        nullptr, QCoreApplication::translate("main", "Ripristino di un'operazione interrotta…"),
        [&](const WorkProgress &) { reports = recoverUnfinishedBatches(); },
        BackgroundWork::Kind::Recovering);
    if (!reports.empty())
        showMessage(nullptr, describe(reports));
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
    recover();

    Arguments arguments = argumentsOf(argc, argv);
    if (!arguments.example.isEmpty() && pathKind(arguments.example) == PathKind::Missing) {
        // Most often renamed already: the chooser opens where it was.
        showFailure(nullptr, *refusedExample(arguments.example) + u'\n' +
                                 QCoreApplication::translate("main", "Sorry!"));
        const std::optional<QString> chosen = askForExample(nearestFolder(arguments.example));
        if (!chosen)
            return 0;
        arguments.example = *chosen;
    } else if (arguments.example.isEmpty()) {
        const std::optional<QString> chosen = askForExample(QString());
        if (!chosen)
            return 0;
        arguments.example = *chosen;
    }
    std::optional<QString> why = refusedExample(arguments.example);
    for (qsizetype i = 0; !why && i < arguments.files.size(); ++i)
        why = refusedFile(arguments.files.at(i));
    if (why) {
        showFailure(nullptr, *why + u'\n' + QCoreApplication::translate("main", "Sorry!"));
        return 2;
    }
    const QString examplePath = QFileInfo(arguments.example).absoluteFilePath();
    if (!arguments.files.isEmpty()) {
        // As with moltavo-cli: files from another folder are a mistake of the command line.
        PlanVerdict outside{PlanVerdict::Problem::OutsideDirectory};
        outside.names = FileSet::fromPaths(examplePath, arguments.files).outside();
        if (!outside.names.isEmpty()) {
            showMessage(nullptr, describe(outside));
            return 2;
        }
    }

    RenameFlow flow(examplePath, arguments.files);
    return flow.run() == RenameFlow::End::LearningFailed ? 1 : 0;
}
