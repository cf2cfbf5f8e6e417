#pragma once

// The study as a screen reader speaks it: the same statements that the window writes with the
// exam's symbols, in words, through the core's formatter. A speech synthesiser reads "]-12; -1[",
// "∩", "‖" or "✓" as punctuation and set theory; these words say what the symbols mean.

#include "calculus/statement.h"

#include <QString>
#include <string>

namespace zelvora::fullstudy::spoken {

/// A number in words: "menos 1,73", "aproximadamente 0,61", "mais infinito".
QString number(const calculus::Number& n);

/// A name and its number: "x igual a menos 1", "x aproximadamente 1,73".
QString relation(const QString& name, const calculus::Number& n);

/// An interval in words: "intervalo aberto de menos 12 a menos 1", "intervalo fechado à esquerda
/// e aberto à direita de 0 a 1".
QString interval(const calculus::Interval& i);

/// How a standing's mark is spoken: "provado", "não provado" (with its reason), "estimativa".
QString standing(calculus::Standing standing, const std::string& why = {});

/// The equation of a line in words: "y igual a menos 0,5 x menos 2".
QString line(const calculus::Number& m, const calculus::Number& b);

/// The name of a line of a table: "f", "f linha", "f duas linhas" (a prime is silent otherwise).
QString function(const QString& header);

/// An expression as typed, with its operators in words: "x elevado a 3 menos 3x".
QString expression(const QString& text);

/// The legend as it is spoken: how each mark is said.
QString legend();

} // namespace zelvora::fullstudy::spoken
