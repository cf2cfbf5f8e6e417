// Renders the start window and the study window (with a graph and a study's answer)
// offscreen into PNG files for the README: zelvora-screenshots <folder>.
#include "app/windows.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QScrollBar>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }

    // The recording platform never blocks on a message box, so the tool cannot hang.
    zelvora::FakePlatform platform;
    zelvora::Windows windows(platform, [] {});
    windows.showStart();
    windows.showStudy();
    QApplication::processEvents();
    zelvora::Form1* study = windows.study();

    // The opening expression, its graph and its relative maxima.
    ui(study)->HScroll1->setValue(0);
    study->Desenhar_Click();
    ui(study)->MáximosRelativos->setChecked(true);
    QApplication::processEvents();

    const std::pair<QWidget*, const char*> shots[] = {
        {windows.start(), "start-window.png"},
        {study, "study-window.png"},
    };
    for (const auto& [window, name] : shots) {
        // The offscreen screen is smaller than the windows, which fit themselves to it:
        // the pictures show them whole, at their natural size.
        window->resize(window->maximumSize());
        QApplication::processEvents();
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (!window->grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    for (const auto& message : platform.messages)
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
    return 0;
}
