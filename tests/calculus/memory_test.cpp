// A thousand studies in a row: in the sanitizer build, LeakSanitizer reports at exit any ball or
// jet whose Arb memory was not given back.
#include "calculus/expression.h"
#include "calculus/study.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace zelvora::calculus;

namespace {

TEST(Memory, AThousandStudies)
{
    const char* const texts[] = {"x^3-3x", "1/(x-1)", "ln(x)+sqr(4-x)", "abs(x-1)", "int(x/4)", "x-x", "tg(x/2)"};
    std::size_t found = 0;
    for (int i = 0; i < 1000; ++i) {
        const FunctionStudy s = studyFunction(texts[i % std::size(texts)], -12, 12, false);
        found += s.zeros.size() + s.domain.size();
        // The refusals throw from the middle of the work.
        EXPECT_ANY_THROW(checkExpression(i % 2 == 0 ? "foo(x)" : "x*rnd"));
    }
    EXPECT_GT(found, 0u);
}

} // namespace
