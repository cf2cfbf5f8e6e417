/*
 * Takes the mapped font for the typeface, size and weight, and resets its style strategy to Qt's
 * default smoothing.
 */
#include "help/windowfont.h"

#include "platform/appearance.h"

namespace zelvora {

QFont windowFont(const QString& family, qreal pointSize, bool bold)
{
    QFont font = mappedFont(family, pointSize, bold);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

} // namespace zelvora
