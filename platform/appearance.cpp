#include "platform/appearance.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Q_INIT_RESOURCE must be used outside any namespace; the icon lives in a static library.
static void initProgramIconResource()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(programicon);
        return true;
    }();
    (void)registered;
}

namespace zelvora {

namespace {

struct FaceMapping {
    const char* programName;
    const char* installed[2]; // preferred family, then a fallback
};

// The typefaces the program names, mapped once to families shipped by Debian packages.
constexpr FaceMapping faceMappings[] = {
    {"ms sans serif", {"Liberation Sans", "DejaVu Sans"}},
    {"arial", {"Liberation Sans", "DejaVu Sans"}},
    {"ms serif", {"Liberation Serif", "DejaVu Serif"}},
    {"comic sans ms", {"Comic Neue", "DejaVu Sans"}},
    {"symbol", {"Liberation Serif", "DejaVu Serif"}},
};

QString installedFamily(const QString& family)
{
    const QString key = family.trimmed().toLower();
    for (const FaceMapping& m : faceMappings) {
        if (key != QLatin1String(m.programName))
            continue;
        const QStringList families = QFontDatabase::families();
        for (const char* candidate : m.installed)
            if (families.contains(QLatin1String(candidate), Qt::CaseInsensitive))
                return QString::fromLatin1(candidate);
        return QString::fromLatin1(m.installed[0]);
    }
    return family;
}

} // namespace

QFont mappedFont(const QString& family, qreal pointSize, bool bold)
{
    QFont font(installedFamily(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QString textInFace(const QString& family, const QString& text)
{
    if (family.trimmed().compare(QLatin1String("symbol"), Qt::CaseInsensitive) != 0)
        return text;
    QString shown = text;
    shown.replace(QLatin1Char('p'), QChar(0x03C0));
    return shown;
}

QIcon programIcon()
{
    // Drawn from the same SVG file that the desktop's icon theme gets at install, at the
    // program's own icon size.
    initProgramIconResource();
    constexpr int side = 36;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QSvgRenderer(QStringLiteral(":/zelvora/zelvora.svg")).render(&p, QRectF(0, 0, side, side));
    p.end();
    return QIcon(pixmap);
}

} // namespace zelvora
