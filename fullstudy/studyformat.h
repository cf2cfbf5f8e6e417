#pragma once

// The window's door to the one number formatter of the calculus core: its texts as QStrings.
// Nothing here rounds or decides "=" or "≈"; calculus/format.h does.

#include "calculus/format.h"
#include "calculus/statement.h"

#include <QString>

namespace zelvora::fullstudy {

/// A number as it stands alone: "1,5", "≈ 0,61".
QString number(const calculus::Number& n);
/// A name and its number: "x = 2", "x ≈ 1,73".
QString relation(const QString& name, const calculus::Number& n);
/// An interval with its ends: "]0; ≈ 0,61]".
QString interval(const calculus::Interval& i);
/// "(1; ≈ 0,69)".
QString point(const calculus::Number& x, const calculus::Number& y);
/// "y = 2x - 1", "y ≈ 1,5x - 0,56".
QString line(const calculus::Number& m, const calculus::Number& b);

/// A double the study or a tool gives as the very number meant (a window edge, an end it
/// located and wrote as a decimal, a number typed): "=" only when what is written is it.
inline calculus::Number given(double x) { return calculus::Number::exactly(x); }
/// An interval between two such doubles, open or closed.
calculus::Interval between(double from, double to, bool closedFrom, bool closedTo);

} // namespace zelvora::fullstudy
