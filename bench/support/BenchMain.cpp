// Runs the benchmarks of one binary inside a QApplication on the offscreen platform, so that
// model and window code alike find the application object they need.
#include "core/Startup.h"
#include "platform/text/BoxFont.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    PinSystemTimeZone(); // as the program does
    KeepFreedMemoryForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BoxFont::install();   // as the program does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
