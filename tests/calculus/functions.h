#pragma once
// Functions of the tests written as C++ over any number type of the calculus.

#include "calculus/function.h"
#include "calculus/library.h"

#include <type_traits>

namespace zelvora::calculus::test {

/// The decimal literal s in the number type of x.
template <class N>
N num(const N&, const char* s)
{
    return Numbers<N>::decimal(s);
}

/// f as a Function.
template <class F>
std::shared_ptr<Function> fn(F f)
{
    return std::shared_ptr<Function>(makeFunction(std::move(f)));
}

} // namespace zelvora::calculus::test
