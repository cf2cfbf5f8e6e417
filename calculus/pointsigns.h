#pragma once

// The signs of f, f', f'' carried up to the points they border, and the roots, extrema, inflection
// points and breaks those signs then prove at their points.
//
// Contract. A sign piece is only extended where calculus/signextension.h proves its sign up to
// the double next to the point; a root whose value is exactly 0 becomes proved only where pieces
// of one strict sign reach it from both sides; an extremum, inflection point or break is moved
// from its bracket onto its point only where proved pieces reach the point from both sides.

#include "calculus/enclosures.h"
#include "calculus/study.h"
#include "calculus/studyassembly.h"

#include <vector>

namespace zelvora::calculus {

/// Carries each sign piece of f^(k) across the narrow interval around a point it borders (an end
/// of the domain, a hole, a break, a root found exactly, no further than options.pointWidth of
/// the window) up to the point, and locates there the extrema, inflection points and breaks whose
/// pieces then reach it from both sides.
void extendSignsToPoints(Enclosures& enclosures, const std::vector<Boundary>& boundaries, FunctionStudy& out,
                         const StudyOptions& options);

/// A root computed exactly that pieces of one strict sign reach from both sides is the only root
/// there, whether or not the sign changes: proved. So is one where f^(k) is shown to keep its
/// sign on the root's bracket but at the root (x^2-2x+1 at 1, by Taylor): the pieces of that sign
/// on either side then reach it.
void proveRootsBetweenSigns(FunctionStudy& out);

} // namespace zelvora::calculus
