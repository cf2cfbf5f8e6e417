#include "app/windows.h"
#include "calculus/commandline.h"
#include "platform/desktop.h"
#include "platform/qtplatform.h"

#include <QApplication>
#include <iostream>

int main(int argc, char* argv[])
{
    // A study asked for on the command line runs with no display, before any window exists.
    if (const auto status = zelvora::calculus::runCommandLine(argc, argv, std::cout, std::cerr))
        return *status;
    QApplication app(argc, argv);
    zelvora::setUpDesktop(app);
    // Lets a Wayland desktop match the windows to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zelvora"));
    zelvora::QtPlatform platform;
    zelvora::Windows windows(platform);
    windows.showStart();
    return app.exec();
}
