#pragma once

// The marks of a function defined by branches at the ends of its branches, as the exam draws
// them: a filled dot where the end belongs to the branch, an open circle where it does not.

#include "interpreter/piecewise.h"

#include <vector>

namespace zelvora {

/// One mark at an end of a branch.
struct EndMark {
    double x = 0;
    double y = 0;
    bool filled = false; ///< ● (the point belongs to the graph) or ○ (it does not)
};

/// The marks at the ends of the branches that lie in [xmin; xmax]: at a jump or an end of the
/// domain, a ● at (c, f(c)) where f is defined at c and a ○ at each side's limit that is not
/// f(c). Where both sides and f(c) meet within yTolerance the graph is whole there and has no
/// mark. The limits are read from each branch's expression at c, or just beside c where the
/// expression is undefined at c itself.
std::vector<EndMark> branchEndMarks(const BranchDefinition& definition, double xmin, double xmax, double yTolerance);

} // namespace zelvora
