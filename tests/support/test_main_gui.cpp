#include "platform/ui/aplicacao.h"

#include <gtest/gtest.h>

#include "test_folder.h"

int main(int argc, char** argv) {
    // Screens are driven without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's application object, with its guard around every event.
    talvex::ui::TAplicacao app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!talvex::test::selectTestFolder(argc, argv))
        return 1;
    return RUN_ALL_TESTS();
}
