#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Numbers are formatted with the user's locale; pin it so that the tests read the same anywhere.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // Headless unless told otherwise: the build lists the cases by running this program.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
