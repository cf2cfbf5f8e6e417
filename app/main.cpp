#include "help/windows.h"
#include "platform/desktop.h"
#include "platform/qtplatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zelvora::setUpDesktop(app);
    zelvora::QtPlatform platform;
    zelvora::Windows windows(platform);
    windows.showStart();
    return app.exec();
}
