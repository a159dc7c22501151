#include <QCoreApplication>

#include <gtest/gtest.h>

// The D-Bus backends and the local sockets need an application object, as they have in the program.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
