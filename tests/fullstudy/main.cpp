#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Headless unless told otherwise: the build lists the cases by running this program.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The study window formats numbers in the user's locale: pin one.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
