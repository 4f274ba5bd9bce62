/*
 * Starts a Qt application without a GUI, lets GoogleTest take its options first, then runs the
 * tests of the chosen folder.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "test_folder.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!talvex::test::selectTestFolder(argc, argv))
        return 1;
    return RUN_ALL_TESTS();
}
