#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace zelvora {

/// The samples a study run marked, in sweep order: the abscissa and the ordinate it marked.
using MarkedSamples = std::vector<std::pair<double, double>>;

/// A line y = m x + b that a run found on one side of the drawing.
struct AnswerLine {
    bool right = false;
    double m = 0;
    double b = 0;
};

/// What a run found beyond its marks, as numbers rather than words.
struct AnswerFindings {
    std::vector<AnswerLine> lines;     ///< the non-vertical asymptotes it drew (none on a side: nothing found there)
    std::optional<bool> mirrorMatches; ///< parity: whether the mirror image coincided with the graph where compared
};

/// The last answer a study run gave: which option ran, what it said and what it marked.
struct StudyAnswer {
    QString option;       ///< the objectName of the option button ("Zeros", "AssHorizDireita")
    QString expression;   ///< the text of the expression the run studied
    double xmin = 0;      ///< the window of the run
    double xmax = 0;
    QString text;         ///< the answer in words
    MarkedSamples marks;  ///< the samples marked, as the answer was made from them
    double step = 0;      ///< the run's sampling step
    double pointWidth = 0; ///< marks closer than this make a point rather than a stretch
    AnswerFindings found;
};

/// A run of marked samples told as one point or interval: indexes of its first and last mark.
struct MarkGroup {
    std::size_t first;
    std::size_t last;
};

/// The marks grouped as the answers tell them: marks at most two steps apart make one group;
/// with a height, marks whose ordinates differ by more than it are apart whatever their abscissas.
std::vector<MarkGroup> markGroups(const MarkedSamples& marks, double step, double height = 0);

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
