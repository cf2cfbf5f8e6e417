#include "app/windows.h"
#include "platform/desktop.h"
#include "platform/qtplatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zelvora::setUpDesktop(app);
    // Lets a Wayland desktop match the windows to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zelvora"));
    zelvora::QtPlatform platform;
    zelvora::Windows windows(platform);
    windows.showStart();
    return app.exec();
}
