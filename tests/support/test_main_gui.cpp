#include <QApplication>
#include <gtest/gtest.h>

#include "test_folder.h"

int main(int argc, char** argv) {
    // Screens are driven without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does, for screens that hold a browser; tests run as root, where its sandbox cannot
    // start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!talvex::test::selectTestFolder(argc, argv))
        return 1;
    return RUN_ALL_TESTS();
}
