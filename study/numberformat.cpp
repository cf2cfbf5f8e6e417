#include "study/numberformat.h"

#include <cmath>

namespace zelvora {

QString generalNumber(double value, int significantDigits, const QLocale& locale)
{
    if (value == 0.0)
        value = 0.0; // no "-0"
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'G', significantDigits);
}

QString printedNumber(double value, const QLocale& locale)
{
    const QString digits = generalNumber(value, 15, locale);
    return (value < 0 ? QString() : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled))
        return value;
    // The scaled value is rounded as the decimal number it is written as (0.125 * 100 is
    // exactly 12.5, but 2.675 * 100 is 267.49999...); nearbyint rounds halves to even.
    return std::nearbyint(scaled) / scale;
}

} // namespace zelvora
