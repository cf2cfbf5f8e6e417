// The program's steps run over number types of the tests' own: one that records the operations
// it is asked for, as a text, and one that carries a derivative beside the value.
#include "interpreter/equation.h"
#include "interpreter/run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace evaluatetypes {

using zelvora::FunctionId;

// A value that is the text of the operations that made it.
struct Recorded {
    std::string text;
    Recorded() = default;
    explicit Recorded(double v)
    {
        std::ostringstream s;
        s << v;
        text = s.str();
    }
    static Recorded of(std::string t)
    {
        Recorded r;
        r.text = std::move(t);
        return r;
    }
};

Recorded operator-(const Recorded& a) { return Recorded::of("-" + a.text); }
Recorded operator+(const Recorded& a, const Recorded& b) { return Recorded::of("(" + a.text + "+" + b.text + ")"); }
Recorded operator-(const Recorded& a, const Recorded& b) { return Recorded::of("(" + a.text + "-" + b.text + ")"); }
Recorded operator*(const Recorded& a, const Recorded& b) { return Recorded::of("(" + a.text + "*" + b.text + ")"); }
Recorded operator/(const Recorded& a, const Recorded& b) { return Recorded::of("(" + a.text + "/" + b.text + ")"); }
Recorded pow(const Recorded& a, const Recorded& b) { return Recorded::of("pow(" + a.text + "," + b.text + ")"); }
Recorded integerQuotient(const Recorded& a, const Recorded& b) { return Recorded::of("quot(" + a.text + "," + b.text + ")"); }
Recorded integerRemainder(const Recorded& a, const Recorded& b) { return Recorded::of("rem(" + a.text + "," + b.text + ")"); }
Recorded libraryFunction(FunctionId id, const Recorded& x, const Recorded& y)
{
    const std::map<FunctionId, const char*> names{{FunctionId::Sin, "sin"}, {FunctionId::Cos, "cos"},
                                                  {FunctionId::Max, "max"}, {FunctionId::Log, "log"}};
    const auto it = names.find(id);
    return Recorded::of(std::string(it == names.end() ? "f" : it->second) + "(" + x.text + "," + y.text + ")");
}

// Names pi and e where they stand in the text.
struct RecordingOps : zelvora::NumberOps<Recorded> {
    Recorded constant(const zelvora::Constant& c) const
    {
        switch (c.kind) {
        case zelvora::ConstantKind::Pi: return Recorded::of("pi");
        case zelvora::ConstantKind::E: return Recorded::of("e");
        default: return Recorded(c.value);
        }
    }
};

// A value and its derivative with respect to x (forward mode).
struct Dual {
    double v = 0;
    double d = 0;
    Dual() = default;
    explicit Dual(double value) : v(value) {}
    Dual(double value, double derivative) : v(value), d(derivative) {}
};

Dual operator-(const Dual& a) { return {-a.v, -a.d}; }
Dual operator+(const Dual& a, const Dual& b) { return {a.v + b.v, a.d + b.d}; }
Dual operator-(const Dual& a, const Dual& b) { return {a.v - b.v, a.d - b.d}; }
Dual operator*(const Dual& a, const Dual& b) { return {a.v * b.v, a.d * b.v + a.v * b.d}; }
Dual operator/(const Dual& a, const Dual& b) { return {a.v / b.v, (a.d * b.v - a.v * b.d) / (b.v * b.v)}; }
// A constant exponent, as the texts below have.
Dual pow(const Dual& a, const Dual& b) { return {std::pow(a.v, b.v), b.v * std::pow(a.v, b.v - 1) * a.d}; }
Dual integerQuotient(const Dual& a, const Dual& b) { return Dual(std::trunc(a.v / b.v)); }
Dual integerRemainder(const Dual& a, const Dual& b) { return Dual(std::fmod(a.v, b.v)); }
Dual libraryFunction(FunctionId id, const Dual& x, const Dual&)
{
    switch (id) {
    case FunctionId::Sin: return {std::sin(x.v), std::cos(x.v) * x.d};
    case FunctionId::Cos: return {std::cos(x.v), -std::sin(x.v) * x.d};
    case FunctionId::Exp: return {std::exp(x.v), std::exp(x.v) * x.d};
    default: return {std::log(x.v), x.d / x.v}; // Log
    }
}

} // namespace evaluatetypes

namespace zelvora {
namespace {

using evaluatetypes::Dual;
using evaluatetypes::Recorded;

Recorded record(const std::string& text, NumberType type)
{
    VariableTable table;
    table.set("y", 4);
    const Program program = buildProgram(text, table, type);
    evaluatetypes::RecordingOps ops;
    const Evaluated<Recorded> e = evaluate(program, Recorded::of("x"), table, ops);
    return e.undefined ? Recorded::of("undefined") : e.value;
}

struct RecordCase {
    const char* name;
    const char* text;
    const char* plain;  // built for any number type
    const char* folded; // built for doubles, run over the recording type all the same
};

class Recording : public ::testing::TestWithParam<RecordCase> {};

TEST_P(Recording, StepsReachTheTypeAsWritten)
{
    const RecordCase& c = GetParam();
    EXPECT_EQ(record(c.text, NumberType::Any).text, c.plain);
    EXPECT_EQ(record(c.text, NumberType::Double).text, c.folded);
}

const RecordCase RecordCases[] = {
    {"implicit_product", "5sen(x)", "(5*sin(x,x))", "(5*sin(x,x))"},
    {"pi_kept_unless_folded", "2pi+e", "((2*pi)+e)", "9.00147"},
    {"priorities", "x^2-3*x+2", "((pow(x,2)-(3*x))+2)", "((pow(x,2)-(3*x))+2)"},
    {"minus_after_power", "-2^2", "-pow(2,2)", "-4"},
    {"whole_powers_share_nothing_for_other_types", "x^40+x^(-3)", "(pow(x,40)+pow(x,-3))", "(pow(x,40)+pow(x,-3))"},
    {"integer_division", "7\\x+x%2", "(quot(7,x)+rem(x,2))", "(quot(7,x)+rem(x,2))"},
    {"first_and_last_argument", "max(1,,x)", "max(1,x)", "max(1,x)"},
    {"repeated_step_shared", "log(x)/log(x)", "(log(x,x)/log(x,x))", "(log(x,x)/log(x,x))"},
    {"other_variables_as_numbers", "x*y", "(x*4)", "(x*4)"},
    {"no_divisor_guard", "1/(x-x)", "(1/(x-x))", "(1/(x-x))"},
    {"missing_operand_is_undefined", "x/", "undefined", "undefined"},
};

INSTANTIATE_TEST_SUITE_P(Evaluate, Recording, ::testing::ValuesIn(RecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Derivatives by running the steps over a type that carries one.
TEST(Evaluate, DualNumbersCarryTheDerivative)
{
    struct Row {
        const char* text;
        double x;
        double value;
        double derivative;
    };
    const Row rows[] = {
        {"x^3-2*x", 2, 4, 10},
        {"5sen(x)", 0.5, 5 * std::sin(0.5), 5 * std::cos(0.5)},
        {"exp(-x*x)*cos(3x)", 0.3, std::exp(-0.09) * std::cos(0.9),
         -0.6 * std::exp(-0.09) * std::cos(0.9) - 3 * std::exp(-0.09) * std::sin(0.9)},
        {"log(x)/x", 2, std::log(2.0) / 2, (1 - std::log(2.0)) / 4},
    };
    for (const Row& r : rows) {
        VariableTable table;
        const Program program = buildProgram(r.text, table, NumberType::Any);
        const Evaluated<Dual> e = evaluate(program, Dual(r.x, 1), table);
        ASSERT_FALSE(e.undefined) << r.text;
        EXPECT_NEAR(e.value.v, r.value, 1e-12) << r.text;
        EXPECT_NEAR(e.value.d, r.derivative, 1e-12) << r.text;
    }
}

// What a caller reads in the steps: the kind of each step, its function, and what each constant
// and variable register stands for.
TEST(Evaluate, StepsAreReadable)
{
    VariableTable table;
    const Program program = buildProgram("5sen(x)+pi", table, NumberType::Any);
    std::vector<Op> ops;
    for (const Step& s : program.steps())
        ops.push_back(s.op);
    EXPECT_EQ(ops, (std::vector<Op>{Op::Check, Op::Function, Op::Multiply, Op::Add}));
    const Step& sine = program.steps()[1];
    EXPECT_EQ(sine.function, FunctionId::Sin);
    ASSERT_TRUE(program.isVariable(sine.a));
    EXPECT_EQ(table.name(program.cellOf(sine.a)), "x");
    const Step& product = program.steps()[2];
    ASSERT_TRUE(program.isConstant(product.a));
    EXPECT_EQ(program.constants()[product.a].value, 5);
    EXPECT_EQ(program.constants()[product.a].kind, ConstantKind::Number);
    const Step& sum = program.steps()[3];
    ASSERT_TRUE(program.isConstant(sum.b));
    EXPECT_EQ(program.constants()[sum.b].kind, ConstantKind::Pi);
    EXPECT_EQ(program.result(), sum.dst);
}

// A program for any number type holds none of the double-only steps; random draws can be found.
TEST(Evaluate, ProgramsForAnyTypeHoldOnlyPlainSteps)
{
    const char* const texts[] = {"x^2+x^3-x^40", "(x+1)^(-7)", "2^10*x", "sqr(x)/x"};
    for (const char* text : texts) {
        VariableTable table;
        const Program program = buildProgram(text, table, NumberType::Any);
        for (const Step& s : program.steps())
            EXPECT_FALSE(kindOf(s.op).doubleOnly) << text << ": " << kindOf(s.op).name;
    }
    const auto drawsAny = [](const char* text) {
        VariableTable table;
        const Program program = buildProgram(text, table, NumberType::Any);
        for (const Step& s : program.steps())
            if (s.op == Op::Random || (s.op == Op::Function && drawsRandom(s.function)))
                return true;
        return false;
    };
    EXPECT_TRUE(drawsAny("x+rnd"));
    EXPECT_TRUE(drawsAny("rand(x)"));
    EXPECT_TRUE(drawsAny("random(1,2)"));
    EXPECT_FALSE(drawsAny("sen(x)+rad(x)"));
}

// A text that cannot be scanned throws when built; other faults are raised by the run where the
// interpreter raises them, or end it at an undefined point.
TEST(Evaluate, ErrorsAsTheInterpreterRaisesThem)
{
    struct Row {
        const char* text;
        int built; // the error of the build, or 0
        int ran; // the error of the run, 0 for a value, -1 for an undefined point
    };
    const Row rows[] = {
        {"(x", 1100, 0}, {"foo(x)", 0, 1101}, {"q+x", 0, 1102}, {"x+", 0, 1103}, {"sen()", 0, 1104},
        {"x/", 0, -1}, {"x", 0, 0},
        // the type's own logarithm has no domain, so the run goes on to the missing name
        {"log(0)+q", 0, 1102},
    };
    for (const Row& r : rows) {
        VariableTable table;
        int error = 0;
        try {
            const Program program = buildProgram(r.text, table, NumberType::Any);
            ASSERT_EQ(r.built, 0) << r.text;
            const Evaluated<Dual> e = evaluate(program, Dual(2, 1), table);
            error = e.undefined ? -1 : 0;
        } catch (const EquationError& e) {
            error = e.number();
            if (r.built) {
                EXPECT_EQ(error, r.built) << r.text;
                continue;
            }
        }
        EXPECT_EQ(error, r.ran) << r.text;
    }
}

} // namespace
} // namespace zelvora
