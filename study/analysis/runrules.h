#pragma once

#include "study/numberformat.h"

#include <QColor>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>

namespace zelvora {

/// The colours of the study marks, entries of the standard 16-colour palette.
namespace palette {
inline QColor black() { return QColor(0, 0, 0); }       ///< entry 0
inline QColor blue() { return QColor(0, 0, 255); }      ///< entry 9
inline QColor green() { return QColor(0, 255, 0); }     ///< entry 10
inline QColor red() { return QColor(255, 0, 0); }       ///< entry 12
inline QColor magenta() { return QColor(255, 0, 255); } ///< entry 13
} // namespace palette

/// The pause after a sample for the speed bar's value: value / 20 ms, rounded half to even.
int pauseMilliseconds(int speed);

/// x * 1000 rounded half to even, or nothing when that lies outside the signed 32-bit range.
std::optional<int> thousandths(double x);

/// Whether a pair mark at abscissa x beeps: x * 1000 rounded is a multiple of the modulus.
bool beepsAt(double x, int modulus);

/// Whether the approach sweep of the horizontal asymptotes sleeps 10 ms at abscissa x: when
/// x * 1000 rounded is divisible by 20 minus the speed, and always when it cannot be divided.
bool approachSleepsAt(double x, int speed);

/// v in single precision, or nothing when it is not a number or lies outside that range.
/// Inline: the plot hands every point through it.
inline std::optional<float> single(double v)
{
    if (!(std::abs(v) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(v);
}

/// A coefficient as the non-vertical asymptote run writes it into an expression: rounded to
/// ten decimal places, plain decimal notation with a point, one blank before it when it is
/// not negative (2 gives " 2", -1 gives "-1").
QString coefficientText(double v);

} // namespace zelvora
