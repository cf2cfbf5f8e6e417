#pragma once

#include <QLocale>
#include <QString>
#include <utility>
#include <vector>

namespace zelvora {

/// The samples a study run marked, in sweep order: the abscissa and the ordinate it marked.
using MarkedSamples = std::vector<std::pair<double, double>>;

/// A number of an answer: rounded to 2 decimals, the locale's decimal separator (a comma in
/// Portuguese, as on the axes and in the read-out), no trailing zeros, no "-0".
QString answerNumber(double value, const QLocale& locale = QLocale());

/// The answer of a study that marks points of the x axis or of the graph ("Zeros: 7 pontos,
/// em x = -9,42; ..."). Marks at most two steps apart make one point, unless (with
/// `withOrdinate`) their ordinates lie more than `pointHeight` apart: then the dots painted
/// are apart too, and each is told. A group wider than `pointWidth` is told as a stretch
/// "de x = a a x = b". With `withOrdinate` each point also tells its y. `none` is the whole
/// answer when nothing was marked. Items are separated by semicolons, since the numbers
/// carry decimal commas.
QString pointsAnswer(const QString& title, const QString& none, const MarkedSamples& marks, double step,
                     double pointWidth, bool withOrdinate, double pointHeight = 0);

/// The answer of a study that traces parts of the graph ("Onde é positiva: 2 intervalos:
/// de x = -12 a x = -9,42; ..."): marks at most two steps apart make one interval.
QString intervalsAnswer(const QString& title, const MarkedSamples& marks, double step);

} // namespace zelvora
