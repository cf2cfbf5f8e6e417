#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// The one main of the window tests: they need one application object for the whole run.
int main(int argc, char* argv[])
{
    // Headless unless told otherwise: the build lists the cases by running this program.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows format numbers in the user's locale: pin one, so that the tests read the
    // same anywhere.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
