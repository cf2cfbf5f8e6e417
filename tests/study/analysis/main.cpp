#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Numbers are formatted with the user's locale; pin it so that the tests read the same anywhere.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
