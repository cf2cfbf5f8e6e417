#pragma once

// A ball of Arb: an interval [mid - rad, mid + rad] that contains the true value of whatever was
// computed, over every x of the interval it was computed for. Beside the enclosure it carries
// what the computation learned about the function there: whether it is defined everywhere,
// nowhere or only in part of the interval, and whether a jump or a corner may lie inside.

#include <arb.h>

#include <cstdint>
#include <string>

namespace zelvora::calculus {

/// Where the function is defined over the interval a ball stands for.
enum class Definedness : std::uint8_t {
    Everywhere,   ///< defined at every point
    PartClosed,   ///< perhaps not everywhere; only conditions like "u >= 0" are in doubt
    PartOpen,     ///< perhaps not everywhere; a condition like "u > 0" or "u != 0" is in doubt
    Nowhere,      ///< defined at no point
};

/// Whether the function may fail to be smooth inside the interval.
enum class Regularity : std::uint8_t {
    Smooth, ///< no jump and no corner
    Corner, ///< continuous, but the derivative may jump (abs, max, min)
    Jump,   ///< the value itself may jump (int, fix, sgn, mod, mant)
};

/// Values whose magnitude reaches 2^MostMagnitudeBits are not computed: such a result is "too
/// large" (an enclosure of every number, with tooLarge set). Far beyond anything a window can
/// draw, and it keeps every exponent Arb handles a machine word, so no operation on a ball asks
/// for more than a few hundred bytes.
constexpr long MostMagnitudeBits = 1L << 20;
/// The working precision is never set above this many bits.
constexpr long MostPrecision = 4096;

/// The worse of two states.
inline Definedness worse(Definedness a, Definedness b) { return a > b ? a : b; }
inline Regularity worse(Regularity a, Regularity b) { return a > b ? a : b; }

/// An Arb ball with the state of the function over it; value semantics.
class Ball {
public:
    /// Exactly zero.
    Ball() { arb_init(b_); }
    /// Exactly the double v.
    explicit Ball(double v)
    {
        arb_init(b_);
        arb_set_d(b_, v);
    }
    Ball(const Ball& o)
        : definedness(o.definedness)
        , regularity(o.regularity)
        , tooLarge(o.tooLarge)
    {
        arb_init(b_);
        arb_set(b_, o.b_);
    }
    Ball(Ball&& o) noexcept
        : definedness(o.definedness)
        , regularity(o.regularity)
        , tooLarge(o.tooLarge)
    {
        arb_init(b_);
        arb_swap(b_, o.b_);
    }
    Ball& operator=(const Ball& o)
    {
        if (this != &o) {
            arb_set(b_, o.b_);
            definedness = o.definedness;
            regularity = o.regularity;
            tooLarge = o.tooLarge;
        }
        return *this;
    }
    Ball& operator=(Ball&& o) noexcept
    {
        arb_swap(b_, o.b_);
        definedness = o.definedness;
        regularity = o.regularity;
        tooLarge = o.tooLarge;
        return *this;
    }
    ~Ball() { arb_clear(b_); }

    /// Every number of [a, b] (a <= b).
    static Ball interval(double a, double b);
    /// The decimal text's true value ("0.1", "3.14159265358979"), enclosed.
    static Ball decimal(const char* text);
    /// The circle constant.
    static Ball pi();
    /// The ball [lo, hi] of two Arb floats.
    static Ball bounds(const arf_t lo, const arf_t hi);
    /// The values a function takes nowhere (a result that is undefined).
    static Ball undefined();

    /// The Arb ball itself.
    arb_ptr raw() { return b_; }
    arb_srcptr raw() const { return b_; }

    bool positive() const { return arb_is_positive(b_) != 0; }
    bool negative() const { return arb_is_negative(b_) != 0; }
    bool nonnegative() const { return arb_is_nonnegative(b_) != 0; }
    bool nonpositive() const { return arb_is_nonpositive(b_) != 0; }
    bool exactZero() const { return arb_is_zero(b_) != 0; }
    bool exact() const { return arb_is_exact(b_) != 0; }
    bool finite() const { return arb_is_finite(b_) != 0; }
    bool containsZero() const { return arb_contains_zero(b_) != 0; }
    /// Defined at every point of the interval, with a finite enclosure: a value to reason with.
    bool definedEverywhere() const { return definedness == Definedness::Everywhere && finite(); }
    /// The same, with no jump and no corner inside.
    bool smoothEverywhere() const { return definedEverywhere() && regularity == Regularity::Smooth; }
    /// Negative and positive values both inside (the ball crosses 0, not only touches it).
    bool crossesZero() const;
    /// The midpoint, rounded to a double.
    double mid() const;
    /// Lower and upper bound, rounded outward to doubles.
    double lower() const;
    double upper() const;
    /// The ball in Arb's notation, for messages and tests.
    std::string text() const;

    /// The working precision in bits of every operation on balls in this thread.
    static long precision();
    /// Sets it, up to MostPrecision, for as long as the object lives (the asymptote estimates and
    /// the tests take more bits).
    class Precision {
    public:
        explicit Precision(long bits);
        ~Precision();
        Precision(const Precision&) = delete;
        Precision& operator=(const Precision&) = delete;

    private:
        long saved_;
    };

    Definedness definedness = Definedness::Everywhere;
    Regularity regularity = Regularity::Smooth;
    /// A value on the way was past MostMagnitudeBits: this one was not computed.
    bool tooLarge = false;

    /// The result of an operation on a and b starts with the worse of their states.
    void inherit(const Ball& a)
    {
        definedness = a.definedness;
        regularity = a.regularity;
        tooLarge = a.tooLarge;
    }
    void inherit(const Ball& a, const Ball& b)
    {
        definedness = worse(a.definedness, b.definedness);
        regularity = worse(a.regularity, b.regularity);
        tooLarge = a.tooLarge || b.tooLarge;
    }
    /// Marks the result as defined only where cond holds; closed: the condition is "u >= 0".
    void restrict(bool nowhere, bool everywhere, bool closed);

private:
    arb_t b_;
};

Ball operator+(const Ball& a, const Ball& b);
Ball operator-(const Ball& a, const Ball& b);
Ball operator*(const Ball& a, const Ball& b);
Ball operator/(const Ball& a, const Ball& b);
Ball operator-(const Ball& a);

/// The functions the library is built from, with their true domains.
Ball exp(const Ball& a);
Ball log(const Ball& a);
Ball sqrt(const Ball& a);
Ball sin(const Ball& a);
Ball cos(const Ball& a);
Ball tan(const Ball& a);
Ball atan(const Ball& a);
Ball sinh(const Ball& a);
Ball cosh(const Ball& a);
Ball tanh(const Ball& a);
Ball abs(const Ball& a);
/// a raised to the whole n (defined at a = 0 only for n >= 0).
Ball powInt(const Ball& a, long n);
/// a raised to b: a whole exponent takes any base; any other exponent a base >= 0 (> 0 when
/// the exponent may be negative).
Ball pow(const Ball& a, const Ball& b);
/// The largest integer not greater than a; truncation toward zero; the sign (-1, 0, 1).
Ball floor(const Ball& a);
Ball trunc(const Ball& a);
Ball sgn(const Ball& a);
/// The nearest integer, halves to the even neighbour.
Ball roundEven(const Ball& a);
Ball min(const Ball& a, const Ball& b);
Ball max(const Ball& a, const Ball& b);

/// The double of [a, b] written with the fewest decimals: the estimate of a point known only to
/// lie in a narrow interval (exact points are most often such numbers: 0, 1, -2.5).
double shortestDoubleIn(double a, double b);

} // namespace zelvora::calculus
