// Writes the program icon, which the program draws in code, to a PNG file for the
// desktop's icon theme: zelvora-icon <file.png>.
#include "platform/appearance.h"

#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zelvora-icon <file.png>\n");
        return 2;
    }
    constexpr int side = 36;
    if (!zelvora::programIcon().pixmap(side, side).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
