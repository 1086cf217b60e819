#include "failurebox.h"
#include "newname.h"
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
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setViewMode(QFileDialog::Detail);
    chooser.setWindowIcon(moltavoIcon());
    if (chooser.exec() == QDialog::Rejected)
        return std::nullopt;
    return QFileInfo(chooser.selectedFiles().join(QString()));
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
    const UserTranslation translation;

    std::optional<QFileInfo> exampleFile = exampleFromArguments(argc, argv);
    if (!exampleFile)
        exampleFile = askForExample();
    if (!exampleFile)
        return 0;

    NewName newName(*exampleFile);
    newName.setWindowIcon(moltavoIcon());
    int result;
    do {
        result = newName.exec();
    } while (result == NewName::ShowAgain);
    return exitStatus(result);
}
