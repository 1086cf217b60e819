// SPDX-License-Identifier: MIT
// Prints the milliseconds from building the preview of COUNT names until both of its name
// views have painted, as a person would first see them.
//   previewtime COUNT
#include "previewtiming.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bool valid = false;
    const int count = argc == 2 ? QString::fromLocal8Bit(argv[1]).toInt(&valid) : 0;
    if (!valid || count < 0) {
        std::fprintf(stderr, "usage: %s COUNT\n", argv[0]);
        return 2;
    }

    const PreviewNames names = previewNames(count);
    const qint64 shownAfterNs = previewShownAfterNs(names.files, names.newNames);
    if (shownAfterNs < 0) {
        std::fprintf(stderr, "the names were never painted\n");
        return 1;
    }
    std::printf("%.3f\n", shownAfterNs / 1e6);
    return 0;
}
