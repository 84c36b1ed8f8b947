// Runs the GoogleTest cases of one test binary inside the application object its side needs:
// window tests get a QApplication on the offscreen platform, model tests a QGuiApplication,
// which gives fonts and text layout without linking the widgets. Windows open where the
// program opens them, and draw scripts no font sets in the box font the program adds.
#ifdef VS_TEST_WIDGETS
#include "platform/text/BoxFont.h"
#include "platform/windows/WindowPlacement.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
#ifdef VS_TEST_WIDGETS
    CentreOpeningWindowsOverTheirOpeners();
    BoxFont::install();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
