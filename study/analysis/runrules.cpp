/*
 * Turns speed-bar values and abscissas into the pause, beep and sleep decisions of the study runs,
 * and writes asymptote coefficients as text.
 */
#include "study/analysis/runrules.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zelvora {

int pauseMilliseconds(int speed)
{
    // Speed 50 gives 2.5, rounded to 2 ms; speed 70 gives 3.5, rounded to 4.
    return static_cast<int>(roundHalfEven(speed / 20.0));
}

std::optional<int> thousandths(double x)
{
    const double n = roundHalfEven(x * 1000.0);
    // The negated test also rejects NaN, so a NaN or infinite x yields nothing.
    if (!(n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<int>(n);
}

bool beepsAt(double x, int modulus)
{
    const std::optional<int> n = thousandths(x);
    return n && modulus != 0 && *n % modulus == 0;
}

bool approachSleepsAt(double x, int speed)
{
    const int divisor = 20 - speed;
    const std::optional<int> n = thousandths(x);
    // Speed 20 makes the divisor zero, so every sample sleeps.
    if (!n || divisor == 0)
        return true;
    return *n % divisor == 0;
}

QString coefficientText(double v)
{
    // QString::number ignores the user's locale, so the separator is always a point.
    QString text = QString::number(v, 'f', 10);
    // Zeros are trimmed only after a point: 3.0000000000 becomes 3, 2.5000000000 becomes 2.5.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    if (!text.startsWith(QLatin1Char('-')))
        text.prepend(QLatin1Char(' '));
    return text;
}

} // namespace zelvora
