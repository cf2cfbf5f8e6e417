#pragma once

// Numbers and studies written as a Portuguese student writes them (to the hundredths, decimal
// comma), and the study as JSON for programs.

#include "calculus/statement.h"
#include "calculus/study.h"

#include <charconv>
#include <string>
#include <vector>

namespace zelvora::calculus {

/// x to the hundredths with a decimal comma: "-1,73", "-10,90"; a value that is exactly what is
/// written loses its zeros: "2", "0,5".
std::string hundredths(double x);
/// The same with "≈ " in front when that is not exactly the double x: "≈ 1,73", "2", "0,25".
std::string approximately(double x);
/// An interval by its ends: "]a; b[", "[a; b]", "[a; b[".
std::string interval(double a, double b, bool closedA, bool closedB);
/// A point of the plane: "(-1; 2)".
std::string point(double x, double y);
/// The words of a standing: "provado", "não provado", "estimativa".
std::string standingText(Standing s);

// ---- The one formatter of statements' numbers ----
//
// "=" is written only when the number written is the value; every rounded value, interval end,
// coordinate and coefficient carries "≈". An exact number is written in full when that takes at
// most four decimals ("-0,5625"); any other is rounded to the hundredths ("≈ 0,61", "≈ 2,00"), or
// to fewer decimals when its enclosure is wider than a hundredth, and never as "-0,00": a rounded
// number that reads 0,00 is "≈ 0,00" when its enclosure holds 0 and is written to two significant
// digits otherwise ("≈ 0,0012", "≈ 3,1 × 10^-7"). Large numbers (from a million on) are written
// one way: "2,25 × 10^12". Decimal comma always; the process locale is ignored.

/// The digits of n without "=" or "≈": "1,5", "-0,5625", "0,61", "2,25 × 10^12", "+∞".
std::string digits(const Number& n);
/// Whether digits(n) is the number itself.
bool writtenExactly(const Number& n);
/// n as it stands alone, as an end or a coordinate: "1,5", "≈ 0,61"; with its exact form in
/// front where it has one: "ln 2 ≈ 0,69"; a proved form of a number that its decimal writes
/// exactly stands alone: "1/2".
std::string numberText(const Number& n);
/// n after a name: "= 1,5", "≈ 0,61" ("x = 1,5", "f(2) ≈ 0,69").
std::string relationText(const Number& n);
/// An interval with its ends: "]0; ≈ 0,61]", "[-12; -1]".
std::string intervalText(const Interval& i);
/// A point of the plane: "(1; ≈ 0,69)".
std::string pointText(const Number& x, const Number& y);
/// The line y = m x + b as the exam writes it: "y = 2x - 1", "y = x", "y = 3", "y ≈ 1,5x - 0,56";
/// a coefficient exactly 1 or 0 disappears; the equation reads "≈" when any coefficient is rounded.
std::string lineText(const Number& m, const Number& b);
/// "(provado)", "(não provado: porquê)", "(estimativa)".
std::string standingNote(Standing s, const std::string& why);
/// One statement as a Portuguese sentence with its standing:
/// "f é crescente em [-12; -1] (provado)", "x ≈ 1,73 é zero de f (provado)".
std::string sentence(const Statement& s);

/// A cell of an exam table as written: "+", "-", "0", "↗", "↘", "∪", "∩", "‖", "-∞ ‖ +∞",
/// "ponto anguloso", "≈ 2,6"; what is not proved ends in " ?".
std::string cellText(const ExamCell& c);
/// The heading of a column: the point's number ("≈ 0,61"); an interval's is empty.
std::string columnText(const ExamColumn& c);

// ---- Spoken words, for a screen reader ----

/// Whether n is written with its exact form in front ("ln 2 ≈ 0,69", "1/2").
bool writtenWithForm(const Number& n);
/// n as words: "menos 12", "aproximadamente 0,61", "mais infinito"; with its exact form first
/// where it is written with one: "logaritmo de 2, aproximadamente 0,69", "1 sobre 2".
std::string spokenNumber(const Number& n);
/// "no intervalo fechado de menos 12 a menos 1", "no intervalo aberto à esquerda e fechado à
/// direita de 0 a aproximadamente 0,61".
std::string spokenInterval(const Interval& i);
/// One statement as a screen reader speaks it:
/// "f é crescente no intervalo fechado de menos 12 a menos 1, provado".
std::string spokenSentence(const Statement& s);

struct ExactStudy;

// ---- Shared by the study's text and its JSON ----

/// x by std::to_chars, whatever the process locale ("?" if it does not fit).
std::string printed(double x, std::chars_format format, int precision);
/// Whether part of the window is undecided for f^(order), or for where f is defined (order -1,
/// which every order depends on): there a list that came out empty proves nothing.
bool undecidedFor(const std::vector<Undecided>& undecided, int order);
/// "à esquerda", "à direita", or nothing for no side.
std::string sideText(Side s);
/// " pela esquerda", " pela direita": the side from which x comes to the statement's point;
/// nothing at -∞ or +∞, where only one side exists.
std::string sideOfLimit(const Statement& s);

/// The whole study as Portuguese text, one statement a line; with the exact forms found for
/// it beside the decimals, when given.
std::string studyText(const FunctionStudy& study, const ExactStudy* exact = nullptr);
/// The whole study as one JSON object (ASCII field names; doubles with every digit); with the
/// exact forms, when given.
std::string studyJson(const FunctionStudy& study, const ExactStudy* exact = nullptr);

} // namespace zelvora::calculus
