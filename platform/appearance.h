#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

namespace zelvora {

/// The font for a typeface named by the program ("MS Sans Serif", "MS Serif", "symbol",
/// "Arial", "Comic Sans MS"), mapped to an installed family.
QFont mappedFont(const QString& family, qreal pointSize, bool bold = false);

/// Text as it shows in the typeface named by the program: in "symbol" the letter p is π.
QString textInFace(const QString& family, const QString& text);

/// The 36 x 36 program icon that every window shares.
QIcon programIcon();

} // namespace zelvora
