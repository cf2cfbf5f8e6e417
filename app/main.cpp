#include "help/windows.h"
#include "platform/qtplatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zelvora::QtPlatform platform;
    zelvora::Windows windows(platform);
    windows.showStart();
    return app.exec();
}
