#pragma once

// Extension of a proved sign of f^(k) over a subinterval up to a point it borders.
//
// Contract. Each function answers true only where the enclosures prove the sign `s` of f^(k),
// with f smooth, on all of the interval it names; false means unknown, never the opposite sign.

#include "calculus/enclosures.h"

namespace zelvora::calculus {

/// Whether f is smooth on [a, b] and f^(k) has the sign s all over it: shown by its enclosure
/// there (direct, then by the mean value theorem), or, where f^(k+1) keeps one strict sign on
/// [a, b], by f^(k) at a and at b, as f^(k) is then monotone between them (which shows the sign
/// of x^4 on [-1, -10^-300] in one enclosure).
bool signHolds(Enclosures& enclosures, int k, double a, double b, Sign s);

/// Whether f^(k) keeps the sign s from e towards q, up to the double next to q (q itself
/// excluded), in subintervals each closer to q than the last. First in long strides (a ball's
/// radius is rounded up, so one ball cannot reach q itself, nor come closer than about 2^-30 of
/// its width); where one fails, at least a quarter closer each time (a ball wider than about a
/// quarter of its distance to q is enclosed too loosely to show the sign of x^4), more while the
/// balls keep showing it, down to 2^-64 of the distance, or to the double next to q.
bool signHoldsUpTo(Enclosures& enclosures, int k, double e, double q, Sign s);

/// Whether f^(k), exactly 0 at p, keeps the sign s on [a, b] but at p: f^(k+1)(p) = 0 too and
/// f^(k+2) has one sign over [a, b], so f^(k)(x) = f^(k+2)(t) (x - p)^2 / 2 by Taylor.
bool signKeptAroundRoot(Enclosures& enclosures, int k, double p, double a, double b, Sign s);

} // namespace zelvora::calculus
