/*
 * Gives the window the core's written forms as QStrings: each function hands its arguments to one
 * calculus formatter and converts the result. between builds an interval whose two ends are given
 * doubles, taken as exact.
 */
#include "fullstudy/studyformat.h"

namespace zelvora::fullstudy {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

QString number(const calculus::Number& n) { return q(calculus::numberText(n)); }

QString relation(const QString& name, const calculus::Number& n) { return name + QLatin1Char(' ') + q(calculus::relationText(n)); }

QString interval(const calculus::Interval& i) { return q(calculus::intervalText(i)); }

QString point(const calculus::Number& x, const calculus::Number& y) { return q(calculus::pointText(x, y)); }

QString line(const calculus::Number& m, const calculus::Number& b) { return q(calculus::lineText(m, b)); }

calculus::Interval between(double from, double to, bool closedFrom, bool closedTo)
{
    return {{given(from), closedFrom}, {given(to), closedTo}};
}

} // namespace zelvora::fullstudy
