#pragma once

// Forward-mode automatic differentiation: a value with its first three derivatives with respect
// to x, carried through every operation by the rules of calculus. Over balls the four are
// enclosures over an interval of x (the third proves that a zero of f'' is simple); over doubles
// they draw f' and f''.

#include <cmath>
#include <type_traits>

namespace zelvora::calculus {

/// f, f', f'' and f''' at x (or over an interval of x), each a T.
template <class T>
struct Jet {
    T v{};  ///< the value
    T d1{}; ///< first derivative
    T d2{}; ///< second derivative
    T d3{}; ///< third derivative

    Jet() = default;
    /// A constant.
    explicit Jet(T value)
        : v(std::move(value))
    {
    }
    /// A constant from a double, for a T that is not double itself.
    template <class U>
        requires(std::is_same_v<U, double> && !std::is_same_v<T, double>)
    explicit Jet(U value)
        : v(value)
    {
    }
    Jet(T value, T first, T second, T third)
        : v(std::move(value))
        , d1(std::move(first))
        , d2(std::move(second))
        , d3(std::move(third))
    {
    }
    /// The variable itself at x (derivative 1).
    static Jet variable(T x) { return Jet(std::move(x), T(1.0), T(0.0), T(0.0)); }
};

/// g(u) from g and its derivatives g1, g2, g3 at the value of u (the chain rule to third order).
template <class T>
Jet<T> chain(const Jet<T>& u, T g0, const T& g1, const T& g2, const T& g3)
{
    const T u1sq = u.d1 * u.d1;
    Jet<T> r;
    r.v = std::move(g0);
    r.d1 = g1 * u.d1;
    r.d2 = g2 * u1sq + g1 * u.d2;
    r.d3 = g3 * (u1sq * u.d1) + T(3.0) * g2 * (u.d1 * u.d2) + g1 * u.d3;
    return r;
}

template <class T>
Jet<T> operator+(const Jet<T>& a, const Jet<T>& b)
{
    return {a.v + b.v, a.d1 + b.d1, a.d2 + b.d2, a.d3 + b.d3};
}

template <class T>
Jet<T> operator-(const Jet<T>& a, const Jet<T>& b)
{
    return {a.v - b.v, a.d1 - b.d1, a.d2 - b.d2, a.d3 - b.d3};
}

template <class T>
Jet<T> operator-(const Jet<T>& a)
{
    return {-a.v, -a.d1, -a.d2, -a.d3};
}

template <class T>
Jet<T> operator*(const Jet<T>& a, const Jet<T>& b)
{
    const T three(3.0);
    return {a.v * b.v, a.d1 * b.v + a.v * b.d1, a.d2 * b.v + T(2.0) * (a.d1 * b.d1) + a.v * b.d2,
            a.d3 * b.v + three * (a.d2 * b.d1 + a.d1 * b.d2) + a.v * b.d3};
}

template <class T>
Jet<T> operator/(const Jet<T>& a, const Jet<T>& b)
{
    // q = a / b, and b q = a differentiated three times, solved for each derivative of q.
    Jet<T> q;
    q.v = a.v / b.v;
    q.d1 = (a.d1 - q.v * b.d1) / b.v;
    q.d2 = (a.d2 - T(2.0) * (q.d1 * b.d1) - q.v * b.d2) / b.v;
    q.d3 = (a.d3 - T(3.0) * (q.d2 * b.d1 + q.d1 * b.d2) - q.v * b.d3) / b.v;
    return q;
}

} // namespace zelvora::calculus
