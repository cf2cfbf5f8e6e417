#pragma once

// Numbers and intervals as a Portuguese exam writes them: a decimal comma, rounded to the
// hundredths, whole numbers as whole numbers, intervals with outward brackets and a semicolon.

#include <QString>

namespace zelvora::fullstudy {

/// The number rounded to the hundredths with a decimal comma and no trailing zeros ("1,73",
/// "0,5", "2", "-3"); never "-0". Magnitudes from a million on are written with a power of
/// ten ("1,5 × 10^16").
QString rounded(double value);

/// Whether the number is written exactly by rounded(): the double is the one nearest the whole
/// number, or the number with at most two decimals, that rounded() writes.
bool roundsExactly(double value);

/// A number standing alone: rounded(), after "≈ " when the rounding changed it ("≈ 1,73", "2").
QString approx(double value);

/// "x = 2" or "x ≈ 1,73".
QString equalsOrApprox(const QString& name, double value);

/// The equation of a line as a teacher writes it: "y = x + 1", "y = -0,5x - 2", "y = 3"; with
/// "y ≈" when a coefficient is rounded.
QString lineEquation(double m, double b);

/// An interval with its ends open or closed: "]a; b[", "[a; b]", "[a; b[", "]a; b]".
QString interval(double from, double to, bool closedFrom, bool closedTo);

} // namespace zelvora::fullstudy
