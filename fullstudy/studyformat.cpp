#include "fullstudy/studyformat.h"

#include "study/analysis/answer.h"

#include <cmath>

namespace zelvora::fullstudy {

namespace {

// A number is written with "=" only when the double is the one nearest the number written:
// the core gives exact points as those very doubles (a zero at -1 is -1, not a double beside
// it), so a double a hair away from a number of hundredths is written with "≈". Anything looser
// would write "x = 1" for a proved zero at 1.0000000005.
// From this magnitude on, numbers are written with a power of ten: a student reads 10^8
// better than 100000000.
constexpr double Large = 1e6;

// The answer's own way of writing a number to the hundredths, with a decimal comma.
QString plain(double value)
{
    return answerNumber(value, QLocale::c()).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

bool roundsExactly(double value)
{
    // What is not a number is written as such, not rounded.
    if (!std::isfinite(value))
        return true;
    if (std::abs(value) >= Large) {
        // The number written, "m × 10^e", read back.
        const int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
        const double mantissa = std::nearbyint(value / std::pow(10.0, exponent) * 100.0) / 100.0;
        return (QString::number(mantissa, 'f', 2) + QLatin1Char('e') + QString::number(exponent)).toDouble() == value;
    }
    // k / 100 rounded once is the double nearest the number k hundredths.
    return std::nearbyint(value * 100.0) / 100.0 == value;
}

QString rounded(double value)
{
    if (std::isnan(value))
        return QStringLiteral("?");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+∞") : QStringLiteral("-∞");
    if (std::abs(value) >= Large) {
        const int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
        double mantissa = value / std::pow(10.0, exponent);
        mantissa = std::nearbyint(mantissa * 100.0) / 100.0;
        const QString power = QStringLiteral("10^") + QString::number(exponent);
        if (mantissa == 1.0)
            return power;
        if (mantissa == -1.0)
            return QStringLiteral("-") + power;
        return plain(mantissa) + QStringLiteral(" × ") + power;
    }
    return plain(value);
}

QString approx(double value)
{
    return roundsExactly(value) ? rounded(value) : QStringLiteral("≈ ") + rounded(value);
}

QString equalsOrApprox(const QString& name, double value)
{
    return name + (roundsExactly(value) ? QStringLiteral(" = ") : QStringLiteral(" ≈ ")) + rounded(value);
}

QString interval(double from, double to, bool closedFrom, bool closedTo)
{
    return (closedFrom ? QStringLiteral("[") : QStringLiteral("]")) + rounded(from) + QStringLiteral("; ")
        + rounded(to) + (closedTo ? QStringLiteral("]") : QStringLiteral("["));
}

QString lineEquation(double m, double b)
{
    const bool exact = roundsExactly(m) && roundsExactly(b);
    QString text = exact ? QStringLiteral("y = ") : QStringLiteral("y ≈ ");
    const QString slope = rounded(m);
    const QString intercept = rounded(std::abs(b));
    if (slope == QLatin1String("0"))
        return text + rounded(b);
    text += slope == QLatin1String("1") ? QStringLiteral("x")
        : slope == QLatin1String("-1")  ? QStringLiteral("-x")
                                        : slope + QLatin1Char('x');
    if (intercept != QLatin1String("0"))
        text += (b < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + intercept;
    return text;
}

} // namespace zelvora::fullstudy
