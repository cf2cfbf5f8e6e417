#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

namespace zelvora {

/// The font for a typeface named by the program ("MS Sans Serif", "MS Serif", "symbol",
/// "Arial", "Comic Sans MS"), mapped to an installed family.
QFont mappedFont(const QString& family, qreal pointSize, bool bold = false);

/// The 36 x 36 program icon that every window shares.
QIcon programIcon();

} // namespace zelvora
