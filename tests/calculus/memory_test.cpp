// A thousand studies in a row: in the sanitizer build, LeakSanitizer reports at exit any ball or
// jet whose Arb memory was not given back.
#include "calculus/expression.h"
#include "calculus/study.h"
#include "functions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zelvora::calculus;
using namespace zelvora::calculus::test;

namespace {

TEST(Memory, AThousandStudies)
{
    const std::vector<std::shared_ptr<Function>> functions = {
        fn([](const auto& x) { return pow(x, num(x, "3")) - num(x, "3") * x; }),
        fn([](const auto& x) { return num(x, "1") / (x - num(x, "1")); }),
        fn([](const auto& x) { return log(x) + sqrt(num(x, "4") - x); }),
        fn([](const auto& x) { return abs(sin(x)) + floor(x); }),
        fn([](const auto& x) { return x - x; }),
    };
    std::size_t found = 0;
    for (int i = 0; i < 1000; ++i) {
        const FunctionStudy s = studyFunction(*functions[i % functions.size()], -12, 12, false);
        found += s.zeros.size() + s.domain.size();
        // The refusals throw from the middle of the work.
        EXPECT_ANY_THROW(checkExpression(i % 2 == 0 ? "foo(x)" : "x*rnd"));
    }
    EXPECT_GT(found, 0u);
}

} // namespace
