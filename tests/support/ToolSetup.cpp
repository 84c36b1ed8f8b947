/*
 * Prepares the environment and output folder for command-line tools, reporting bad arguments on
 * standard error instead of exiting.
 */
#include "support/ToolSetup.h"

#include "core/Startup.h"

#include <cstdio>

void PrepareToolForOffscreenDrawing()
{
    PinSystemTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::optional<QDir> ToolOutputFolder(int argc, char** argv, const char* usage)
{
    // argc counts the program's name too, so 2 means one argument.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return std::nullopt;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return std::nullopt;
    }
    return output;
}
