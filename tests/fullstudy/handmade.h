#pragma once

// Studies made by hand from the mathematics, as the calculus core is to give them: the
// window's tests read them back from its tables, texts, verdicts and exports.

#include "calculus/study.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace zelvora::handmade {

using namespace calculus;

inline constexpr double pi = std::numbers::pi;

// A proved simple zero refined to x.
inline Root proved(double x)
{
    return {x, std::nextafter(x, -1e300), std::nextafter(x, 1e300), Standing::Proved, {}};
}

// A zero at x exactly: f is 0 at the double x itself.
inline Root exact(double x)
{
    Root r{x, x, x, Standing::Proved, {}};
    r.exactAt = true;
    return r;
}

// A relative extremum at x, with f there exactly y or only enclosed near it.
inline Extremum extremum(Extremum::Kind kind, double x, double y, bool exactX, bool exactY, Standing standing = Standing::Proved)
{
    Extremum e{kind, x, y, standing, exactX ? x : std::nextafter(x, -1e300), exactX ? x : std::nextafter(x, 1e300)};
    e.yLower = exactY ? y : std::nextafter(y, -1e300);
    e.yUpper = exactY ? y : std::nextafter(y, 1e300);
    return e;
}

// An inflection point, the same way.
inline Inflection inflection(double x, double y, bool exactX, bool exactY)
{
    Inflection i{x, y, Standing::Proved, exactX ? x : std::nextafter(x, -1e300), exactX ? x : std::nextafter(x, 1e300)};
    i.yLower = exactY ? y : std::nextafter(y, -1e300);
    i.yUpper = exactY ? y : std::nextafter(y, 1e300);
    return i;
}

// f at an edge of the window: exactly y, or only enclosed near it.
inline EdgeValue edge(double y, bool exactY)
{
    return {true, y, exactY ? y : std::nextafter(y, -1e300), exactY ? y : std::nextafter(y, 1e300)};
}

inline FunctionStudy base(const std::string& expression, double xmin = -12, double xmax = 12)
{
    FunctionStudy s;
    s.expression = expression;
    s.xmin = xmin;
    s.xmax = xmax;
    return s;
}

/// x^3-3x on [-12, 12]: zeros ±√3 and 0, maximum 2 at -1, minimum -2 at 1, inflection (0; 0).
inline FunctionStudy cubic()
{
    const double r = std::sqrt(3.0);
    FunctionStudy s = base("x^3-3x");
    s.domain = {{-12, 12, true, true}};
    s.zeros = {proved(-r), exact(0), proved(r)};
    s.sign = {{-12, -r, Sign::Negative}, {-r, 0, Sign::Positive}, {0, r, Sign::Negative}, {r, 12, Sign::Positive}};
    s.derivativeZeros = {exact(-1), exact(1)};
    s.derivativeSign = {{-12, -1, Sign::Positive}, {-1, 1, Sign::Negative}, {1, 12, Sign::Positive}};
    s.secondZeros = {exact(0)};
    s.secondSign = {{-12, 0, Sign::Negative}, {0, 12, Sign::Positive}};
    s.extrema = {extremum(Extremum::Kind::Maximum, -1, 2, true, true), extremum(Extremum::Kind::Minimum, 1, -2, true, true)};
    s.monotony = {{-12, -1, MonotonyPiece::Direction::Increasing},
                  {-1, 1, MonotonyPiece::Direction::Decreasing},
                  {1, 12, MonotonyPiece::Direction::Increasing}};
    s.inflections = {inflection(0, 0, true, true)};
    s.concavity = {{-12, 0, ConcavityPiece::Direction::Down}, {0, 12, ConcavityPiece::Direction::Up}};
    s.atXmin = edge(-1692, true);
    s.atXmax = edge(1692, true);
    return s;
}

/// (x^2-4)/(x-1) = x + 1 - 3/(x-1): zeros ±2, a pole at 1, always increasing, concave up
/// then down, the asymptote y = x + 1 on both sides.
inline FunctionStudy rational()
{
    FunctionStudy s = base("(x^2-4)/(x-1)");
    s.domain = {{-12, 1, true, false}, {1, 12, false, true}};
    s.zeros = {exact(-2), exact(2)};
    s.sign = {{-12, -2, Sign::Negative}, {-2, 1, Sign::Positive}, {1, 2, Sign::Negative}, {2, 12, Sign::Positive}};
    s.derivativeSign = {{-12, 1, Sign::Positive}, {1, 12, Sign::Positive}};
    s.secondSign = {{-12, 1, Sign::Positive}, {1, 12, Sign::Negative}};
    s.monotony = {{-12, 1, MonotonyPiece::Direction::Increasing}, {1, 12, MonotonyPiece::Direction::Increasing}};
    s.concavity = {{-12, 1, ConcavityPiece::Direction::Up}, {1, 12, ConcavityPiece::Direction::Down}};
    s.asymptotes = {{Asymptote::Kind::Vertical, Asymptote::Side::Left, 1, 0, 0, 0, Standing::Estimate},
                    {Asymptote::Kind::Vertical, Asymptote::Side::Right, 1, 0, 0, 0, Standing::Estimate},
                    {Asymptote::Kind::Oblique, Asymptote::Side::Left, 0, 1, 1, 1e8, Standing::Estimate},
                    {Asymptote::Kind::Oblique, Asymptote::Side::Right, 0, 1, 1, 1e8, Standing::Estimate}};
    return s;
}

/// x·e^(-x): zero 0, maximum 1/e at 1, inflection (2; 2/e²), y = 0 on the right.
inline FunctionStudy xExp()
{
    FunctionStudy s = base("x*exp(-x)");
    s.domain = {{-12, 12, true, true}};
    s.zeros = {exact(0)};
    s.sign = {{-12, 0, Sign::Negative}, {0, 12, Sign::Positive}};
    s.derivativeZeros = {exact(1)};
    s.derivativeSign = {{-12, 1, Sign::Positive}, {1, 12, Sign::Negative}};
    s.secondZeros = {exact(2)};
    s.secondSign = {{-12, 2, Sign::Negative}, {2, 12, Sign::Positive}};
    s.extrema = {extremum(Extremum::Kind::Maximum, 1, std::exp(-1.0), true, false)};
    s.monotony = {{-12, 1, MonotonyPiece::Direction::Increasing}, {1, 12, MonotonyPiece::Direction::Decreasing}};
    s.inflections = {inflection(2, 2 * std::exp(-2.0), true, false)};
    s.concavity = {{-12, 2, ConcavityPiece::Direction::Down}, {2, 12, ConcavityPiece::Direction::Up}};
    s.asymptotes = {{Asymptote::Kind::Horizontal, Asymptote::Side::Right, 0, 0, 0, 1e16, Standing::Estimate}};
    return s;
}

/// ln(x): defined on ]0; 12], zero 1, increasing, concave down, x = 0 vertical, nothing at infinity.
inline FunctionStudy logarithm()
{
    FunctionStudy s = base("ln(x)");
    s.domain = {{0, 12, false, true}};
    s.zeros = {exact(1)};
    s.sign = {{0, 1, Sign::Negative}, {1, 12, Sign::Positive}};
    s.derivativeSign = {{0, 12, Sign::Positive}};
    s.secondSign = {{0, 12, Sign::Negative}};
    s.monotony = {{0, 12, MonotonyPiece::Direction::Increasing}};
    s.concavity = {{0, 12, ConcavityPiece::Direction::Down}};
    s.asymptotes = {{Asymptote::Kind::Vertical, Asymptote::Side::Right, 0, 0, 0, 0, Standing::Proved}};
    return s;
}

/// 2sen(x)+1 on [0, 2π]: zeros 7π/6 and 11π/6, maximum 3 at π/2, minimum -1 at 3π/2, inflection (π; 1).
inline FunctionStudy sine()
{
    const double z1 = 7 * pi / 6;
    const double z2 = 11 * pi / 6;
    FunctionStudy s = base("2sen(x)+1", 0, 2 * pi);
    s.domain = {{0, 2 * pi, true, true}};
    s.zeros = {proved(z1), proved(z2)};
    s.sign = {{0, z1, Sign::Positive}, {z1, z2, Sign::Negative}, {z2, 2 * pi, Sign::Positive}};
    s.derivativeZeros = {proved(pi / 2), proved(3 * pi / 2)};
    s.derivativeSign = {{0, pi / 2, Sign::Positive}, {pi / 2, 3 * pi / 2, Sign::Negative}, {3 * pi / 2, 2 * pi, Sign::Positive}};
    s.secondZeros = {proved(pi)};
    s.secondSign = {{0, pi, Sign::Negative}, {pi, 2 * pi, Sign::Positive}};
    s.extrema = {extremum(Extremum::Kind::Maximum, pi / 2, 3, false, false), extremum(Extremum::Kind::Minimum, 3 * pi / 2, -1, false, false)};
    s.monotony = {{0, pi / 2, MonotonyPiece::Direction::Increasing},
                  {pi / 2, 3 * pi / 2, MonotonyPiece::Direction::Decreasing},
                  {3 * pi / 2, 2 * pi, MonotonyPiece::Direction::Increasing}};
    s.inflections = {inflection(pi, 1, false, false)};
    s.concavity = {{0, pi, ConcavityPiece::Direction::Down}, {pi, 2 * pi, ConcavityPiece::Direction::Up}};
    return s;
}

/// sqr(4-x^2): defined on [-2; 2], zeros at its ends, which are minima; maximum 2 at 0;
/// f' undefined at the ends; concave down.
inline FunctionStudy semicircle()
{
    FunctionStudy s = base("sqr(4-x^2)");
    s.domain = {{-2, 2, true, true}};
    s.zeros = {exact(-2), exact(2)};
    s.sign = {{-2, 2, Sign::Positive}};
    s.derivativeZeros = {exact(0)};
    s.derivativeSign = {{-2, 0, Sign::Positive}, {0, 2, Sign::Negative}};
    s.secondSign = {{-2, 2, Sign::Negative}};
    s.extrema = {extremum(Extremum::Kind::Minimum, -2, 0, true, true), extremum(Extremum::Kind::Maximum, 0, 2, true, true),
                 extremum(Extremum::Kind::Minimum, 2, 0, true, true)};
    s.monotony = {{-2, 0, MonotonyPiece::Direction::Increasing}, {0, 2, MonotonyPiece::Direction::Decreasing}};
    s.concavity = {{-2, 2, ConcavityPiece::Direction::Down}};

    return s;
}

/// x^4: the zero 0 is not proved (a possible zero of even multiplicity), f is positive on
/// both sides; the minimum at 0 is not proved either.
inline FunctionStudy quartic()
{
    FunctionStudy s = base("x^4");
    s.domain = {{-12, 12, true, true}};
    s.zeros = {{0, -1e-3, 1e-3, Standing::NotProved, "possível zero de multiplicidade par"}};
    s.sign = {{-12, 0, Sign::Positive}, {0, 12, Sign::Positive}};
    s.derivativeZeros = {{0, -1e-3, 1e-3, Standing::NotProved, "possível zero múltiplo"}};
    s.derivativeSign = {{-12, 0, Sign::Negative}, {0, 12, Sign::Positive}};
    s.secondZeros = {{0, -1e-3, 1e-3, Standing::NotProved, "possível zero de multiplicidade par"}};
    s.secondSign = {{-12, 0, Sign::Positive}, {0, 12, Sign::Positive}};
    s.extrema = {extremum(Extremum::Kind::Minimum, 0, 0, true, true, Standing::NotProved)};
    s.monotony = {{-12, 0, MonotonyPiece::Direction::Decreasing}, {0, 12, MonotonyPiece::Direction::Increasing}};
    s.concavity = {{-12, 0, ConcavityPiece::Direction::Up}, {0, 12, ConcavityPiece::Direction::Up}};
    // f, f' and f'' are 0 at the double 0 itself.
    for (std::vector<Root>* roots : {&s.zeros, &s.derivativeZeros, &s.secondZeros})
        roots->front().exactAt = true;
    return s;
}

/// The studies by expression, as a stand-in for the core.
inline std::map<std::string, FunctionStudy> all()
{
    std::map<std::string, FunctionStudy> m;
    for (const FunctionStudy& s : {cubic(), rational(), xExp(), logarithm(), sine(), semicircle(), quartic()})
        m[s.expression] = s;
    return m;
}

} // namespace zelvora::handmade
