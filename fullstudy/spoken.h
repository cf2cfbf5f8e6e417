#pragma once

// The study as a screen reader speaks it: the same numbers, intervals and standings that the
// window writes with the exam's symbols, in words. A speech synthesiser reads "]-12; -1[", "∩",
// "‖" or "✓" as punctuation and set theory; these words say what the symbols mean.

#include "calculus/study.h"

#include <QString>

namespace zelvora::fullstudy::spoken {

/// A number as rounded() writes it, in words where a symbol stands: "menos 1,73",
/// "1,5 vezes 10 elevado a 16", "mais infinito".
QString number(double value);

/// number(), after "aproximadamente " when the number written is rounded.
QString approx(double value);

/// "x igual a menos 1" or "x aproximadamente 1,73".
QString equalsOrApprox(const QString& name, double value);

/// "intervalo aberto de menos 12 a menos 1", "intervalo fechado de ...", "intervalo fechado
/// à esquerda e aberto à direita de ...".
QString interval(double from, double to, bool closedFrom, bool closedTo);

/// How a standing's mark is spoken: "provado", "não provado", "valor aproximado".
QString standing(calculus::Standing standing);

/// The equation of a line as lineEquation() writes it, in words: "y igual a menos 0,5 x menos 2".
QString lineEquation(double m, double b);

/// The name of a line of a table: "f", "f linha", "f duas linhas" (a prime is silent otherwise).
QString function(const QString& header);

/// An expression as typed, with its operators in words: "x elevado a 3 menos 3x".
QString expression(const QString& text);

/// What the legend's marks are called when spoken, in the legend's order.
QString legend();

} // namespace zelvora::fullstudy::spoken
