#pragma once

// The study of a polynomial or rational function on the whole real line. Cauchy's bound on the
// roots of the numerators and denominators of f, f' and f'' gives an R beyond which none of them
// vanishes, so outside [-R, R] f is defined and f, f' and f'' keep their signs: the study of a
// window a little wider than [-R, R] is the study of ]-∞; +∞[, its outer pieces running on to
// infinity.

#include "calculus/study.h"

#include <optional>
#include <string>

namespace zelvora::cas {
class Client;
}

namespace zelvora::calculus {

/// An R such that every real root of the numerators and denominators of f, f' and f'' lies in
/// [-R, R], proved with ball arithmetic; nothing when f is not a rational function of x (a
/// function of the library, a power that is not a whole constant) or a leading coefficient
/// cannot be told apart from 0.
std::optional<double> rationalRootBound(const std::string& expression);

/// Why the whole line was not studied (the caller adds what to do instead).
inline constexpr const char* WholeDomainRefused =
    "O estudo em todo o domínio não se fez para esta função: o sistema de álgebra não disse o que há para lá de "
    "uma janela (todos os zeros de f, f' e f'', ou o período).";
inline constexpr const char* WholeDomainNoAlgebra = "O estudo em todo o domínio não se fez: o sistema de álgebra não pôde ser iniciado.";
inline constexpr const char* WholeDomainLate = "O estudo em todo o domínio não se fez: o sistema de álgebra não respondeu a tempo.";

/// The study on ]-∞; +∞[ (xmin and xmax infinite, and the outer ends of the domain, sign,
/// monotony and concavity pieces). A rational function is studied on a window past its root
/// bound, all proved. Any other asks the algebra (through `algebra`, or a helper of its own)
/// for the ends of its domain and the real zeros of f, f' and f'', studies a window past them
/// all, and leaves what lies beyond that window to the algebra's word (provedFrom, provedTo);
/// a function of sines, cosines and tangents is studied on one period [0, T] instead (xmin,
/// xmax and period). Throws StudyRefused (WholeDomainRefused, WholeDomainLate) when the algebra
/// cannot say or does not answer in time, and as studyFunction does.
FunctionStudy studyWholeDomain(const std::string& expression, bool degrees, const StudyOptions& options = {},
                               cas::Client* algebra = nullptr);

} // namespace zelvora::calculus
