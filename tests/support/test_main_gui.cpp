#include <QApplication>
#include <gtest/gtest.h>

#include "test_folder.h"

int main(int argc, char** argv) {
    // Screens are driven without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!talvex::test::selectTestFolder(argc, argv))
        return 1;
    return RUN_ALL_TESTS();
}
