#include <QApplication>
#include <gtest/gtest.h>

// Window tests need one application object for the whole run.
int main(int argc, char* argv[])
{
    // Headless unless told otherwise: the build lists the cases by running this program.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
