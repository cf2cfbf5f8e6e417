/*
 * Maps function tokens to identifiers and computes the library functions, integer division, powers
 * and number literals for the interpreter's steps. Every computing helper reports failure through
 * an int fault: FaultUndefined marks a point outside the domain, while 5, 6 and 11 are numbered
 * errors, and on failure a helper returns 0 so that its caller returns at once. callFunction runs
 * computeFunction, which hands the longer formulas to trigonometric, hyperbolic and
 * inverseHyperbolic, and passes only a clean value on to checkedResult. findFunction and
 * convertNumberText serve the builder, which looks up a function token and turns a number token
 * into a constant.
 */
#include "interpreter/library.h"

#include <array>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <string>

namespace zelvora {

namespace {

// A token as the scanner gives it, with its opening parenthesis, and the function it names;
// several tokens share one id, as "sen(" and "sin(".
struct FunctionName {
    std::string_view token;
    FunctionId id;
};

// The 56 names of the library, in the order they are tested.
constexpr std::array<FunctionName, 56> FunctionNames{{
    {"abs(", FunctionId::Abs},         {"arctg(", FunctionId::Atn},
    {"atn(", FunctionId::Atn},         {"cos(", FunctionId::Cos},
    {"exp(", FunctionId::Exp},         {"fix(", FunctionId::Fix},
    {"int(", FunctionId::Int},         {"log(", FunctionId::Log},
    {"rnd(", FunctionId::Rnd},         {"sgn(", FunctionId::Sgn},
    {"sin(", FunctionId::Sin},         {"sen(", FunctionId::Sin},
    {"sqr(", FunctionId::Sqr},         {"tg(", FunctionId::Tan},
    {"tan(", FunctionId::Tan},         {"min(", FunctionId::Min},
    {"max(", FunctionId::Max},         {"random(", FunctionId::Random},
    {"mod(", FunctionId::Mod},         {"logn(", FunctionId::Logn},
    {"rand(", FunctionId::Rand},       {"sec(", FunctionId::Sec},
    {"cosec(", FunctionId::Cosec},     {"cotan(", FunctionId::Cotan},
    {"cotg(", FunctionId::Cotan},      {"arcsin(", FunctionId::Arcsin},
    {"arcsen(", FunctionId::Arcsin},   {"arccos(", FunctionId::Arccos},
    {"arcsec(", FunctionId::Arcsec},   {"arccosec(", FunctionId::Arccosec},
    {"arccotg(", FunctionId::Arccotg}, {"arccotan(", FunctionId::Arccotg},
    {"sinh(", FunctionId::Sinh},       {"senh(", FunctionId::Sinh},
    {"cosh(", FunctionId::Cosh},       {"tgh(", FunctionId::Tanh},
    {"tanh(", FunctionId::Tanh},       {"sech(", FunctionId::Sech},
    {"cosech(", FunctionId::Cosech},   {"cotgh(", FunctionId::Cotgh},
    {"cotanh(", FunctionId::Cotgh},    {"arcsinh(", FunctionId::Arcsinh},
    {"arcsenh(", FunctionId::Arcsinh}, {"arccosh(", FunctionId::Arccosh},
    {"arctgh(", FunctionId::Arctgh},   {"arctanh(", FunctionId::Arctgh},
    {"arcsech(", FunctionId::Arcsech}, {"arccosech(", FunctionId::Arccosech},
    {"arccotgh(", FunctionId::Arccotgh}, {"arccotanh(", FunctionId::Arccotgh},
    {"log10(", FunctionId::Log10},     {"log2(", FunctionId::Log2},
    {"ln(", FunctionId::Ln},           {"graus(", FunctionId::Graus},
    {"rad(", FunctionId::Rad},         {"mant(", FunctionId::Mant},
}};

// Helpers that mirror the refusals of the arithmetic they wrap. Each sets fault and
// returns 0 on failure; callers return at once when fault is set.

double lnOf(double v, int& fault)
{
    if (v <= 0) { // the logarithm refuses its argument (reached only where no domain test applies)
        fault = FaultArgument;
        return 0;
    }
    return std::log(v);
}

double expOf(double v, int& fault)
{
    // Overflow is found from the infinite result, not by testing v first; an exponential that
    // underflows to 0 is returned as a value.
    const double e = std::exp(v);
    if (std::isinf(e))
        fault = FaultOverflow; // the exponential overflows above about 709.78
    return e;
}

double squareOf(double x, int& fault)
{
    // The square goes through checkedResult with the caller's fault; every squareOf caller below
    // tests fault before using the square.
    return checkedResult(x * x, fault);
}

double quotientOf(double n, double d, int& fault)
{
    // The zero divisor is refused before dividing, so no infinity is formed: 1/0 is FaultDivision,
    // while 0/0 and NaN/0 are FaultOverflow.
    if (d == 0) {
        fault = (n == 0 || std::isnan(n)) ? FaultOverflow : FaultDivision; // 0/0 is an invalid operation
        return 0;
    }
    return checkedResult(n / d, fault);
}

double signOf(double x)
{
    // NaN fails both comparisons, so signOf(NaN) is 0, as is signOf(-0.0).
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

bool toInt32(double v, std::int32_t& out)
{
    const double r = std::nearbyint(v); // the default rounding sends halves to the even neighbour
    // The negated test also refuses NaN, for which both comparisons are false; 2147483647.5 rounds
    // to 2147483648 and is refused.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return false;
    out = static_cast<std::int32_t>(r);
    return true;
}

// Both operands are rounded to 32-bit integers and widened to 64 bits for the callers' division.
// An out-of-range operand is FaultOverflow, tested before the divisor, and a divisor that rounds
// to 0, as 0.4 does, is FaultDivision.
bool integerOperands(double x, double y, std::int64_t& a, std::int64_t& b, int& fault)
{
    std::int32_t ia = 0;
    std::int32_t ib = 0;
    if (!toInt32(x, ia) || !toInt32(y, ib)) {
        fault = FaultOverflow;
        return false;
    }
    if (ib == 0) {
        fault = FaultDivision;
        return false;
    }
    a = ia;
    b = ib;
    return true;
}

// Marks a point outside the domain; the 0 it returns is never used as a value, since callFunction
// returns at once on fault.
double undefined(int& fault)
{
    fault = FaultUndefined;
    return 0;
}

double hyperbolic(FunctionId id, double x, int& fault)
{
    // cosech and cotgh have a pole at 0, where e^x - e^-x is exactly 0, so they are undefined
    // there before any exponential is taken.
    if ((id == FunctionId::Cosech || id == FunctionId::Cotgh) && x == 0)
        return undefined(fault);
    const double ep = std::exp(x);
    const double em = std::exp(-x);
    // sinh and cosh grow without bound, so an infinite exponential on either side, as exp(710), is
    // an overflow error and not a limit.
    if (id == FunctionId::Sinh || id == FunctionId::Cosh) {
        if (std::isinf(ep) || std::isinf(em)) {
            fault = FaultOverflow; // the exponential overflows above about 709.78
            return 0;
        }
        return checkedResult(id == FunctionId::Sinh ? (ep - em) / 2 : (ep + em) / 2, fault);
    }
    // tgh, sech, cosech and cotgh keep their formula wherever it gives a value, and take their
    // limits where it fails although the value exists: far out, where e^|x| overflows, they
    // are ±1 and ±2e^-|x| (e^-|x| is negligible beside e^|x| there); next to 0, where
    // e^x - e^-x vanishes (|x| below about 10^-16), cosech and cotgh are 1/x to within x/3.
    if (std::isinf(ep) || std::isinf(em)) {
        const double sign = x < 0 ? -1.0 : 1.0;
        const double tail = 2 * std::exp(-std::abs(x)); // rounds to 0 far out, as the value does
        // Example: at x = -800, ep is 0 and em is infinite, so tanh and cotgh give -1, sech gives
        // 2e^-800, which rounds to 0, and cosech gives -0.
        switch (id) {
        case FunctionId::Tanh:
        case FunctionId::Cotgh: return sign;
        case FunctionId::Sech: return tail;
        default: return sign * tail; // Cosech
        }
    }
    // Example: at x = 1e-17 both exponentials round to exactly 1, so cosech and cotgh return 1/x =
    // 1e17 rather than a division by zero.
    if ((id == FunctionId::Cosech || id == FunctionId::Cotgh) && ep == em)
        return quotientOf(1, x, fault); // overflows only for subnormal x, whose 1/x is no double
    // In these formulas em + ep is always positive, and for cosech and cotgh ep - em is nonzero
    // after the test above.
    switch (id) {
    case FunctionId::Tanh: return quotientOf(ep - em, em + ep, fault);
    case FunctionId::Sech: return quotientOf(2, em + ep, fault);
    case FunctionId::Cosech: return quotientOf(2, ep - em, fault);
    default: return quotientOf(ep + em, ep - em, fault); // Cotgh
    }
}

double inverseHyperbolic(FunctionId id, double x, int& fault)
{
    switch (id) {
    case FunctionId::Arcsinh: {
        const double t = squareOf(x, fault);
        if (fault)
            return 0;
        // For negative x the sum would cancel (and reach ln(0) below about -10^8); the odd
        // symmetry gives the same function from a sum of two positive terms.
        if (std::signbit(x))
            return -lnOf(std::sqrt(t + 1) - x, fault);
        // Example: x = 1 gives ln(√2 + 1) ≈ 0.8814, and x = -1 gives -0.8814 through the branch
        // above.
        return lnOf(std::sqrt(t + 1) + x, fault);
    }
    case FunctionId::Arccosh: {
        const double t = squareOf(x, fault);
        if (fault)
            return 0;
        // Below |x| = 1 the root has no real value, so the point is undefined rather than an
        // error.
        if (t - 1 < 0)
            return undefined(fault);
        const double s = std::sqrt(t - 1) + x;
        // For x <= -1, √(x²-1) is smaller than |x|, so s is negative and only x >= 1 reaches the
        // logarithm.
        if (s <= 0)
            return undefined(fault);
        return lnOf(s, fault);
    }
    case FunctionId::Arctgh: {
        // x = 1 is a pole, refused as undefined before quotientOf could report a division by zero.
        if (1 - x == 0)
            return undefined(fault);
        const double q = quotientOf(x + 1, 1 - x, fault);
        if (fault)
            return 0;
        // q <= 0 exactly when |x| >= 1 away from the pole (x = -1 gives q = 0), so lnOf never sees
        // a refused argument.
        if (q <= 0)
            return undefined(fault);
        // Example: x = 0.5 gives q = 3 and ln 3 / 2 ≈ 0.5493.
        return lnOf(q, fault) / 2;
    }
    case FunctionId::Arcsech: {
        const double t = squareOf(x, fault);
        if (fault)
            return 0;
        // The domain is 0 < |x| <= 1: x = 0 would divide by zero, and |x| > 1 has no real root.
        if (1 - t < 0 || x == 0)
            return undefined(fault);
        const double q = quotientOf(std::sqrt(1 - t) + 1, x, fault);
        if (fault)
            return 0;
        // Negative x gives a negative q, so only 0 < x <= 1 reaches the logarithm; x = 1 gives ln
        // 1 = 0.
        if (q <= 0)
            return undefined(fault);
        return lnOf(q, fault);
    }
    case FunctionId::Arccosech: {
        if (x == 0)
            return undefined(fault);
        const double t = squareOf(x, fault);
        if (fault)
            return 0;
        // The root takes the sign of x so that q stays positive for both signs: x = -1 gives (-√2
        // + 1)/(-1) ≈ 0.414, whose logarithm is about -0.881.
        const double q = quotientOf(signOf(x) * std::sqrt(t + 1) + 1, x, fault);
        if (fault)
            return 0;
        if (q <= 0)
            return undefined(fault);
        return lnOf(q, fault);
    }
    default: { // Arccotgh
        // x = 1 is a pole; |x| < 1 makes q <= 0 (x = -1 gives q = 0), so the domain is |x| > 1,
        // and x = 3 gives q = 2 and ln 2 / 2 ≈ 0.3466.
        if (x - 1 == 0)
            return undefined(fault);
        const double q = quotientOf(x + 1, x - 1, fault);
        if (fault)
            return 0;
        if (q <= 0)
            return undefined(fault);
        return lnOf(q, fault) / 2;
    }
    }
}

double trigonometric(FunctionId id, double x, int& fault)
{
    // 2·atan(1) is π/2 to double precision.
    const double halfPi = 2 * std::atan(1.0);
    switch (id) {
    // A zero denominator in the reciprocal functions is reported by quotientOf as a division by
    // zero (n is 1), not as an undefined point.
    case FunctionId::Sec: return quotientOf(1, std::cos(x), fault);
    case FunctionId::Cosec: return quotientOf(1, std::sin(x), fault);
    case FunctionId::Cotan: return quotientOf(1, std::tan(x), fault);
    case FunctionId::Arcsin:
    case FunctionId::Arccos: {
        const double t = squareOf(x, fault);
        if (fault)
            return 0;
        // The test is <= 0, so x = ±1 are undefined as well, where r would be 0.
        if (1 - t <= 0)
            return undefined(fault);
        const double r = std::sqrt(1 - t);
        // arcsin is atan(x/r) and arccos is π/2 - atan(x/r): x = 0.5 gives r ≈ 0.866, atan(0.577)
        // ≈ 0.5236, and arccos ≈ 1.0472.
        return id == FunctionId::Arcsin ? std::atan(x / r) : std::atan(-x / r) + halfPi;
    }
    case FunctionId::Arcsec: {
        const double t = squareOf(x, fault);
        if (fault)
            return 0;
        if (t - 1 < 0)
            return undefined(fault);
        // The sign factor keeps atan(√(x²-1)) for x >= 1 and gives π minus it for x <= -1: x = -2
        // yields π - π/3 ≈ 2.0944, and x = ±1 are allowed since the test is < 0.
        return (std::atan(std::sqrt(t - 1)) - halfPi) * signOf(x) + halfPi;
    }
    case FunctionId::Arccosec: {
        const double t = squareOf(x, fault);
        if (fault)
            return 0;
        // Here |x| = 1 is undefined, since 1/√0 would be infinite; x = 2 gives atan(1/√3) ≈
        // 0.5236.
        if (t - 1 <= 0)
            return undefined(fault);
        return signOf(x) * std::atan(1 / std::sqrt(t - 1));
    }
    default: // Arccotg
        // Example: x = 1 gives π/4 and x = -1 gives 3π/4.
        return halfPi - std::atan(x);
    }
}

double computeFunction(FunctionId id, double x, double y, Random& random, int& fault)
{
    switch (id) {
    case FunctionId::Abs: return std::fabs(x);
    case FunctionId::Atn: return std::atan(x);
    case FunctionId::Cos: return std::cos(x);
    case FunctionId::Exp: return expOf(x, fault);
    case FunctionId::Fix: return std::trunc(x);
    case FunctionId::Int: return std::floor(x);
    // log( and ln( both give the natural logarithm; a non-positive argument is an undefined point
    // here, not lnOf's FaultArgument.
    case FunctionId::Log:
    case FunctionId::Ln:
        if (x <= 0)
            return undefined(fault);
        return std::log(x);
    case FunctionId::Rnd: {
        // rnd( ignores its arguments and reseeds from the clock before each draw; the float r is
        // scaled to 20r - 10, so r = 0 gives -10 and r = 0.5 gives 0.
        random.reseedFromClock();
        const float r = random.next();
        return static_cast<double>(20.0f * r - 10.0f);
    }
    case FunctionId::Sgn: return signOf(x);
    case FunctionId::Sin: return std::sin(x);
    case FunctionId::Sqr:
        if (x < 0)
            return undefined(fault);
        return std::sqrt(x);
    case FunctionId::Tan: return std::tan(x);
    case FunctionId::Min: return x < y ? x : y;
    case FunctionId::Max: return x > y ? x : y;
    case FunctionId::Random: {
        random.reseedFromClock();
        const double r = random.next();
        // Example: x = 2, y = 6 and r = 0.25 give 3.
        return x + r * (y - x);
    }
    // Both arguments are rounded to 32-bit integers by integerRemainder: mod(7.6, 3) is 8 % 3 = 2.
    case FunctionId::Mod: return integerRemainder(x, y, fault);
    case FunctionId::Logn:
        if (x <= 0 || y <= 0)
            return undefined(fault);
        // logn(x, y) is the logarithm of x to base y; y = 1 makes the denominator 0, which
        // quotientOf reports as division by zero, or as overflow when x is 1 too.
        return quotientOf(std::log(x), std::log(y), fault);
    case FunctionId::Rand: {
        random.reseedFromClock();
        const double r = random.next();
        // Example: x = 10 and r = 0.37 give 3.
        return std::floor(r * x);
    }
    case FunctionId::Sec:
    case FunctionId::Cosec:
    case FunctionId::Cotan:
    case FunctionId::Arcsin:
    case FunctionId::Arccos:
    case FunctionId::Arcsec:
    case FunctionId::Arccosec:
    case FunctionId::Arccotg: return trigonometric(id, x, fault);
    case FunctionId::Sinh:
    case FunctionId::Cosh:
    case FunctionId::Tanh:
    case FunctionId::Sech:
    case FunctionId::Cosech:
    case FunctionId::Cotgh: return hyperbolic(id, x, fault);
    case FunctionId::Arcsinh:
    case FunctionId::Arccosh:
    case FunctionId::Arctgh:
    case FunctionId::Arcsech:
    case FunctionId::Arccosech:
    case FunctionId::Arccotgh: return inverseHyperbolic(id, x, fault);
    case FunctionId::Log10:
        if (x <= 0)
            return undefined(fault);
        // Both base-10 and base-2 logarithms divide natural logarithms, with the same undefined
        // points as ln.
        return std::log(x) / std::log(10.0);
    case FunctionId::Log2:
        if (x <= 0)
            return undefined(fault);
        return std::log(x) / std::log(2.0);
    // graus( and rad( scale by fixed constants; no degrees setting enters the computation.
    case FunctionId::Graus: return x * DegreesPerRadian.value;
    case FunctionId::Rad: return x * RadiansPerDegree.value;
    // Example: mant(-2.25) is -2.25 - (-3) = 0.75.
    case FunctionId::Mant: return x - std::floor(x);
    }
    return 0;
}

} // namespace

bool findFunction(std::string_view token, FunctionId& id)
{
    // A linear search in table order where the first exact match wins; every entry ends in "(", so
    // a token without it matches nothing.
    for (const auto& entry : FunctionNames) {
        if (entry.token == token) {
            id = entry.id;
            return true;
        }
    }
    return false;
}

double callFunction(FunctionId id, double x, double y, Random& random, int& fault)
{
    // Any fault from computeFunction, FaultUndefined included, returns 0 at once; only a clean
    // value goes on to checkedResult.
    const double v = computeFunction(id, x, y, random, fault);
    if (fault)
        return 0;
    return checkedResult(v, fault);
}

bool convertNumberText(std::string_view text, double& value, int& fault)
{
    // Number tokens hold digits and "," only; one mark at most, and at least one digit.
    std::string plain;
    plain.reserve(text.size());
    int marks = 0;
    bool digits = false;
    for (char c : text) {
        // The decimal mark is a comma, written as "." for from_chars, so "3,5" becomes "3.5".
        if (c == ',') {
            ++marks;
            plain += '.';
        } else if (c >= '0' && c <= '9') {
            digits = true;
            plain += c;
        } else {
            // Any other character, a sign or an exponent included, makes the text invalid rather
            // than a fault.
            return false;
        }
    }
    // A lone "," and a text with two marks are refused here.
    if (marks > 1 || !digits)
        return false;
    const char* first = plain.data();
    const char* last = first + plain.size();
    // chars_format::fixed reads no exponent, matching the alphabet checked above.
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) {
        // Too large is an overflow; too small to be told from zero reads as zero.
        bool large = false;
        // A nonzero digit before the mark means the number was too large, as 400 nines; otherwise
        // only fraction digits were nonzero, as a 1 after 400 zeros, which reads as 0.
        for (const char* p = first; p != last && *p != '.'; ++p)
            large = large || *p != '0';
        if (large) {
            fault = FaultOverflow;
            // Returning true with fault set lets the builder report error 6 instead of an invalid
            // expression.
            return true;
        }
        value = 0;
        return true;
    }
    // A partial parse, where end falls short of last, is refused as text and not as a fault.
    return ec == std::errc() && end == last;
}

double powerOf(double x, double y, int& fault)
{
    // A negative base needs a whole exponent: (-8)^(1/3) is FaultArgument, while (-8)^3 goes on to
    // pow.
    if (x < 0 && std::trunc(y) != y) {
        fault = FaultArgument;
        return 0;
    }
    // 0 to a negative power is reported as a division by zero before pow could give infinity.
    if (x == 0 && y < 0) {
        fault = FaultDivision;
        return 0;
    }
    return checkedResult(std::pow(x, y), fault);
}

double powSlow(double x, double n)
{
    // Plain pow with no fault channel and none of powerOf's tests.
    return std::pow(x, n);
}

double integerQuotient(double x, double y, int& fault)
{
    std::int64_t a = 0;
    std::int64_t b = 0;
    if (!integerOperands(x, y, a, b, fault))
        return 0;
    const std::int64_t q = a / b;
    if (q > 2147483647) { // only -2147483648 \ -1
        fault = FaultOverflow;
        return 0;
    }
    return static_cast<double>(q);
}

double integerRemainder(double x, double y, int& fault)
{
    std::int64_t a = 0;
    std::int64_t b = 0;
    if (!integerOperands(x, y, a, b, fault))
        return 0;
    // The remainder also truncates and takes the dividend's sign: -7 mod 2 is -1.
    return static_cast<double>(a % b);
}

} // namespace zelvora
