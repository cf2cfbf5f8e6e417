#pragma once

// The wording the tools' answers share: numbers, marks and the solutions listed.

#include "calculus/format.h"
#include "calculus/tools.h"
#include "fullstudy/studyreport.h"
#include "fullstudy/toolspageanswers.h"

#include <algorithm>

namespace zelvora::fullstudy::toolwords {

using namespace calculus;

inline QString q(const std::string& s) { return QString::fromStdString(s); }
/// A double given as the number meant (a typed number, a window edge).
inline Number given(double x) { return Number::exactly(x); }
/// A value and its enclosure.
inline Number enclosed(double v, double lower, double upper) { return Number::enclosed(v, std::min(lower, v), std::max(upper, v)); }
/// "= 2" for a value written exactly, "≈ 1,73" otherwise.
inline QString equalsText(const Number& n) { return q(relationText(n)); }
inline QString pointAt(const Number& x, const Number& y) { return q(calculus::pointText(x, y)); }
/// The window's mark of a standing, and why it is not proved where that is known: " ✓",
/// " ? (não provado: ...)".
inline QString standingSuffix(Standing s, const std::string& why = {})
{
    QString out = QLatin1Char(' ') + standingMark(s);
    if (s == Standing::NotProved && !why.empty())
        out += QStringLiteral(" (não provado: ") + q(why) + QLatin1Char(')');
    return out;
}
/// Where an extreme is reached: exactly at x only when that is a point.
inline Number placeNumber(const Extreme::Place& p) { return p.from == p.to ? given(p.x) : enclosed(p.x, p.from, p.to); }

inline calculus::Ball readTyped(const QString& typed) { return readNumber(typedValue(typed)); }

/// The lines that list where f = g (or f = k) and where no decision was reached.
inline void listCrossings(QString& out, const Crossings& c, const QString& everywhere)
{
    for (const SignPiece& p : c.whole)
        out += everywhere + windowText(p.from, p.to);
    for (const Undecided& u : c.undecided)
        out += QStringLiteral("\nNão foi possível decidir em %1: %2.").arg(windowText(u.from, u.to), q(u.why));
}

} // namespace zelvora::fullstudy::toolwords
