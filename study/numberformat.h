#pragma once

#include <QLocale>
#include <QString>

namespace zelvora {

/// A number in the general format of the locale: its decimal separator, at most
/// `significantDigits` significant digits, no trailing zeros, no thousands separator.
QString generalNumber(double value, int significantDigits, const QLocale& locale = QLocale());

/// A number as the drawing surfaces print it: a blank before it when it is not negative,
/// and a blank after it (15 significant digits).
QString printedNumber(double value, const QLocale& locale = QLocale());

/// Rounds to `decimals` places (to a whole number by default) with a half going to the even
/// neighbour.
double roundHalfEven(double value, int decimals = 0);

} // namespace zelvora
