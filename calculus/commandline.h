#pragma once

// The study from the command line: zelvora --estudo EXPR [--xmin A --xmax B] [--graus]
// [--formato json|texto]. Runs with no display.

#include <iosfwd>
#include <optional>

namespace zelvora::calculus {

/// Runs the study when the arguments ask for it and returns the exit status (0, or 2 for an
/// expression, a window or an option that cannot be used, with the message on err); returns
/// nothing when the arguments do not ask for a study, so the program starts as usual.
std::optional<int> runCommandLine(int argc, const char* const argv[], std::ostream& out, std::ostream& err);

} // namespace zelvora::calculus
