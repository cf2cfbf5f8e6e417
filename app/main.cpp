#include "app/reopening.h"
#include "app/windows.h"
#include "calculus/commandline.h"
#include "platform/desktop.h"
#include "platform/qtplatform.h"
#include "platform/scaling.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <iostream>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[])
{
    // A study asked for on the command line runs with no display, before any window exists.
    if (const auto status = zelvora::calculus::runCommandLine(argc, argv, std::cout, std::cerr))
        return *status;
    // Qt takes its scale only when the application starts: the chosen size goes on top of the
    // desktop's own scale before then, and a new choice reopens the program.
    const zelvora::ScaleEnvironment scale;
    const zelvora::SizeInEffect size = zelvora::storedSize(zelvora::programSettings());
    scale.apply(size.factor);
    // The arguments as given: the application object takes its own out of argv.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    // The windows handed over by the program that closed to reopen at this size.
    const QString handedOver = qEnvironmentVariable(zelvora::ReopeningVariable);
    qunsetenv(zelvora::ReopeningVariable);

    QString reopeningFile;
    QByteArray program;
    int status = 0;
    {
        QApplication app(argc, argv);
        zelvora::setUpDesktop(app);
        // Lets a Wayland desktop match the windows to the installed launcher and its icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zelvora"));
        zelvora::QtPlatform platform;
        zelvora::Windows windows(platform);
        windows.setSize(size);
        const std::optional<zelvora::Reopening> reopening = zelvora::takeReopening(handedOver);
        if (reopening)
            windows.reopen(*reopening);
        else
            windows.showStart();
        status = app.exec();
        reopeningFile = windows.reopeningFile();
        program = QFile::encodeName(QCoreApplication::applicationFilePath());
    }
    if (reopeningFile.isEmpty())
        return status;

    // In place: the same process, started again with the desktop's environment and the file
    // that hands the windows over.
    scale.restoreDesktopScale();
    qputenv(zelvora::ReopeningVariable, QFile::encodeName(reopeningFile));
    execv(program.constData(), arguments.data());
    std::perror("zelvora: could not start again");
    QFile::remove(reopeningFile);
    return 1;
}
