#include "platform/appearance.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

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
    // A small graph on axes: drawn in code so the program ships no icon file.
    QPixmap pixmap(36, 36);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 230));
    p.drawRoundedRect(QRectF(1, 1, 34, 34), 5, 5);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(4, 18), QPointF(32, 18));
    p.drawLine(QPointF(18, 32), QPointF(18, 4));
    p.drawLine(QPointF(32, 18), QPointF(29, 15.5));
    p.drawLine(QPointF(32, 18), QPointF(29, 20.5));
    p.drawLine(QPointF(18, 4), QPointF(15.5, 7));
    p.drawLine(QPointF(18, 4), QPointF(20.5, 7));
    QPainterPath wave;
    wave.moveTo(4, 18);
    wave.cubicTo(9, 2, 13, 2, 18, 18);
    wave.cubicTo(23, 34, 27, 34, 32, 18);
    p.setPen(QPen(QColor(0, 0, 255), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(QPointF(11, 8), 2.5, 2.5);
    return QIcon(pixmap);
}

} // namespace zelvora
