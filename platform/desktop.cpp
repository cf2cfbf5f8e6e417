#include "platform/desktop.h"

#include "platform/programfonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

namespace zelvora {

bool installTranslations(QApplication& app)
{
    // Qt's catalogue first: the program's own file, installed last, is searched first and
    // so mends the catalogue's gaps and wording.
    auto* qtCatalogue = new QTranslator(&app);
    if (qtCatalogue->load(QStringLiteral("qt_pt_PT"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtCatalogue);
    else
        delete qtCatalogue;
    auto* own = new QTranslator(&app);
    if (!own->load(QStringLiteral(":/translations/zelvora_pt_PT.qm"))) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    return true;
}

QPalette lightPalette()
{
    const QColor face(212, 208, 200);
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor grey(128, 128, 128);
    QPalette palette(black, face, white, QColor(128, 128, 128), QColor(160, 160, 160), black, white,
                     white, face);
    palette.setColor(QPalette::Midlight, QColor(233, 231, 227));
    palette.setColor(QPalette::Shadow, QColor(64, 64, 64));
    palette.setColor(QPalette::AlternateBase, QColor(245, 244, 241));
    palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, black);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
    palette.setColor(QPalette::PlaceholderText, grey);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, grey);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, grey);
    return palette;
}

void applyLightLook(QApplication& app)
{
    // Fusion draws every control from the palette, so the colours of the windows' tables
    // stand on the backgrounds they were chosen for under any desktop theme.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    app.setPalette(lightPalette());
}

void setUpDesktop(QApplication& app)
{
    registerProgramFonts();
    installTranslations(app);
    applyLightLook(app);
}

} // namespace zelvora
