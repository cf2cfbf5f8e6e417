#pragma once

#include <QFont>
#include <QString>

namespace zelvora {

/// The mapped font of a typeface named by the program, smoothed for captions and labels of
/// the start window and the viewers (unlike text drawn on the drawing surfaces).
QFont windowFont(const QString& family, qreal pointSize, bool bold = false);

} // namespace zelvora
