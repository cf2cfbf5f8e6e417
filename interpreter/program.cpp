#include "interpreter/program.h"
#include "interpreter/steps.h"

#include "interpreter/equationerror.h"

#include <bit>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

namespace zelvora {

namespace {

using Op = Program::Op;

struct Slot {
    enum State : std::uint8_t { Empty, Text, Value } state = Empty;
    int token = 0;          // Text: the token whose text the slot holds
    std::uint32_t ref = 0;  // Value: where its number lives
};

// An operand's reference, or the error its conversion raises.
struct Operand {
    std::uint32_t ref = 0;
    int error = 0;
};

} // namespace

class ProgramBuilder {
public:
    ProgramBuilder(const TokenList& list, VariableTable& variables)
        : list_(list), variables_(variables), count_(static_cast<int>(list.tokens.size())),
          slots_(static_cast<std::size_t>(count_) + 2), next_(slots_.size()), prev_(slots_.size())
    {
        program_.steps_.clear();
        // Occupied slots form a doubly linked list, with 0 and count_ + 1 as sentinels.
        int last = 0;
        for (int p = 1; p <= count_; ++p) {
            if (token(p).kind == TokenKind::Separator)
                continue;
            slots_[p].state = Slot::Text;
            slots_[p].token = p;
            next_[last] = p;
            prev_[p] = last;
            last = p;
        }
        next_[last] = count_ + 1;
        prev_[count_ + 1] = last;
    }

    Program build()
    {
        const auto& order = list_.order;
        for (std::size_t i = 0; i < order.size() && !ended_; ++i) {
            const int h = order[i];
            // Each step finds its own token in its slot (no earlier step touches it); anything
            // else would be a malformed walk.
            if (slots_[h].state != Slot::Text || slots_[h].token != h) {
                fail(1103);
                break;
            }
            const Token& t = token(h);
            switch (t.kind) {
            case TokenKind::UnaryMinus: negate(h); break;
            case TokenKind::Operator: binary(h, t.text[0]); break;
            case TokenKind::Open:
                if (++i >= order.size())
                    fail(1103);
                else
                    group(h, order[i]);
                break;
            case TokenKind::Name: name(h, t.text); break;
            case TokenKind::Function:
                if (++i >= order.size())
                    fail(1103);
                else
                    call(h, order[i], t.text);
                break;
            default: fail(1103); break;
            }
        }
        if (!ended_) {
            // The leftmost value is the result; any value beside it means the expression was
            // not one expression (as in '(x+1)(x-1)' or '2,5'), which is refused rather than
            // answered in part. Separators start empty, so they never count.
            const int first = next(0);
            const Operand v = convert(first);
            if (v.error)
                fail(v.error);
            else if (next(first) != 0)
                fail(1103);
            else
                program_.result_ = v.ref;
        }
        fuseScaled();
        markCovered();
        program_.constantCount_ = static_cast<std::uint32_t>(constants_.size());
        program_.registers_ = constants_;
        program_.registers_.resize(constants_.size() + temporaries_, 0.0);
        return std::move(program_);
    }

private:
    const Token& token(int p) const { return list_.tokens[static_cast<std::size_t>(p) - 1]; }

    // Turns a function step whose value only a product just after it reads into one step.
    // Checking the product alone is enough: a function value that is not finite gives a product
    // that is not finite either, and both fail with the same error.
    void fuseScaled()
    {
        auto& steps = program_.steps_;
        const std::vector<std::uint32_t> readers = readerCounts();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            Program::Step f = steps[i];
            const bool scalable = f.op == Op::Sin || f.op == Op::Cos || f.op == Op::Tan || f.op == Op::Atn ||
                                  f.op == Op::Exp || f.op == Op::Abs;
            if (scalable && i + 1 < steps.size() && readers[f.dst] == 1) {
                const Program::Step& product = steps[i + 1];
                if (product.op == Op::Multiply && (product.a == f.dst) != (product.b == f.dst)) {
                    f = Program::Step{Op::Scaled, f.function, product.dst, f.a,
                                      product.a == f.dst ? product.b : product.a};
                    ++i;
                }
            }
            steps[kept++] = f;
        }
        steps.resize(kept);
    }

    // Marks the steps whose value only a sum, difference or product right after them reads: that
    // step's finite check covers theirs.
    void markCovered()
    {
        auto& steps = program_.steps_;
        const std::vector<std::uint32_t> readers = readerCounts();
        for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
            Program::Step& s = steps[i];
            const Program::Step& reader = steps[i + 1];
            const bool stores = s.op != Op::Check && s.op != Op::Random && s.op != Op::Negate &&
                                s.op != Op::GuardDivisor && s.op != Op::Undefined && s.op != Op::Fail &&
                                s.op != Op::PowerBase && s.op != Op::PowerPart && s.op != Op::PowerPartBase &&
                                s.op != Op::PowerSquareBase;
            const bool propagates = reader.op == Op::Add || reader.op == Op::Subtract || reader.op == Op::Multiply;
            s.covered = stores && propagates && (reader.a == s.dst || reader.b == s.dst) && readers[s.dst] == 1;
        }
        for (Program::Step& s : steps)
            s.single = (s.dst & TagMask) == TemporaryTag && s.dst < temporaries_ && readers[s.dst] == 1;
    }

    // How many steps read each temporary (the value of the whole expression counts as one).
    std::vector<std::uint32_t> readerCounts() const
    {
        std::vector<std::uint32_t> readers(temporaries_, 0);
        const auto count = [&](std::uint32_t ref) {
            if ((ref & TagMask) == TemporaryTag && ref < temporaries_)
                ++readers[ref];
        };
        if (!ended_)
            count(program_.result_);
        for (const Program::Step& s : program_.steps_) {
            if (s.op == Op::Check || s.op == Op::Random || s.op == Op::Undefined || s.op == Op::Fail)
                continue; // no operands
            count(s.a);
            if (s.b != s.a)
                count(s.b);
        }
        return readers;
    }

    bool occupied(int p) const { return p >= 1 && p <= count_ && slots_[p].state != Slot::Empty; }

    // NextValue and PrevValue, through the list of occupied slots.
    int next(int p) const
    {
        int q = p;
        if (p == 0 || occupied(p)) {
            q = next_[p];
        } else {
            do
                ++q;
            while (q <= count_ && !occupied(q));
        }
        return q > count_ ? 0 : q;
    }

    int previous(int p) const
    {
        int q = p;
        if (occupied(p) || p == count_ + 1) {
            q = prev_[p];
        } else {
            do
                --q;
            while (q >= 1 && !occupied(q));
        }
        return q < 1 ? 0 : q;
    }

    void empty(int p)
    {
        if (!occupied(p))
            return;
        slots_[p] = Slot{};
        next_[prev_[p]] = next_[p];
        prev_[next_[p]] = prev_[p];
    }

    void setValue(int p, std::uint32_t ref)
    {
        slots_[p].state = Slot::Value;
        slots_[p].ref = ref;
    }

    std::uint32_t constant(double v)
    {
        const auto [it, added] = constantRefs_.try_emplace(std::bit_cast<std::uint64_t>(v), 0);
        if (added) {
            constants_.push_back(v);
            it->second = static_cast<std::uint32_t>(constants_.size() - 1) | ConstantTag;
        }
        return it->second;
    }

    static bool pure(Op op, FunctionId f)
    {
        if (op == Op::Random)
            return false;
        return op != Op::Call || (f != FunctionId::Rnd && f != FunctionId::Random && f != FunctionId::Rand);
    }

    static bool isConstant(std::uint32_t ref) { return (ref & TagMask) == ConstantTag; }
    double constantValue(std::uint32_t ref) const { return constants_[ref & ~TagMask]; }

    // The value a step on constants gives, where it gives one: false where the step would stop
    // the walk (an undefined point, an error), which must then happen when the step runs. A
    // step that cannot stop the walk and always gives the same double is the same as that
    // double, so it need not run at all.
    bool fold(Op op, std::uint32_t a, std::uint32_t b, FunctionId f, double& v) const
    {
        if (!isConstant(a))
            return false;
        const double x = constantValue(a);
        if (op == Op::Negate) {
            v = -x;
            return true;
        }
        if (!isConstant(b))
            return false;
        const double y = constantValue(b);
        int fault = FaultNone;
        switch (op) {
        case Op::Add: v = checkedResult(x + y, fault); break;
        case Op::Subtract: v = checkedResult(x - y, fault); break;
        case Op::Multiply: v = checkedResult(x * y, fault); break;
        case Op::Power:
        case Op::Square:
        case Op::Cube: v = powerOf(x, y, fault); break;
        case Op::Divide:
            if (!divisorUsable(y))
                return false;
            v = checkedResult(x / y, fault);
            break;
        case Op::Quotient:
        case Op::Remainder:
            if (!divisorUsable(y))
                return false;
            v = op == Op::Quotient ? integerQuotient(x, y, fault) : integerRemainder(x, y, fault);
            break;
        case Op::Call:
        case Op::Sin:
        case Op::Cos:
        case Op::Tan:
        case Op::Atn:
        case Op::Exp:
        case Op::Log:
        case Op::Sqr:
        case Op::Abs: {
            if (!pure(Op::Call, f))
                return false;
            Random unused;
            v = callFunction(f, x, y, unused, fault);
            break;
        }
        default: return false;
        }
        return fault == FaultNone;
    }

    // base^k for a whole k with 1 <= |k| <= 64. The powers of one base are built as pairs of
    // doubles, each from two smaller ones (x^40 = x^32 * x^8, x^32 = x^16 * x^16), and shared by
    // every power of that base in the expression; the value of each is then rounded from its
    // pair, or left to pow where the pair cannot tell pow's double.
    std::uint32_t integerPower(std::uint32_t base, int k)
    {
        const auto [it, added] = powerValues_.try_emplace(std::pair{base, k}, 0);
        if (!added)
            return it->second; // as any repeated step
        const std::uint32_t pair = powerPair(base, static_cast<std::uint32_t>(k < 0 ? -k : k));
        const std::uint32_t dst = temporaries_++ | TemporaryTag;
        Program::Step s{k < 0 ? Op::PowerReciprocal : Op::PowerRound, FunctionId::Abs, dst, pair, base};
        s.exponent = k;
        program_.steps_.push_back(s);
        it->second = dst;
        return dst;
    }

    std::uint32_t powerPair(std::uint32_t base, std::uint32_t n)
    {
        const auto found = powerPairs_.find(std::pair{base, static_cast<int>(n)});
        if (found != powerPairs_.end())
            return found->second;
        // Products with the base itself read it where it lies.
        Program::Step s{Op::PowerBase, FunctionId::Abs, 0, base, base};
        if (n == 2) {
            s.op = Op::PowerSquareBase;
        } else if (n > 2) {
            const std::uint32_t top = std::uint32_t{1} << (31 - __builtin_clz(n));
            if (n - top == 1) {
                s = Program::Step{Op::PowerPartBase, FunctionId::Abs, 0, powerPair(base, top), base};
            } else {
                const std::uint32_t a = top == n ? powerPair(base, n / 2) : powerPair(base, top);
                const std::uint32_t b = top == n ? a : powerPair(base, n - top);
                s = Program::Step{Op::PowerPart, FunctionId::Abs, 0, a, b};
            }
        }
        s.dst = temporaries_ | TemporaryTag; // two registers: the pair's high and low parts
        temporaries_ += 2;
        program_.steps_.push_back(s);
        powerPairs_.emplace(std::pair{base, static_cast<int>(n)}, s.dst);
        return s.dst;
    }

    // A step that repeats an earlier one (same operation on the same operands) reuses its
    // register: the earlier step ran first, so if it stopped the walk this one is never reached,
    // and otherwise this one would compute the same double without failing.
    std::uint32_t emit(Op op, std::uint32_t a, std::uint32_t b, FunctionId f = FunctionId::Abs)
    {
        if (double v = 0; pure(op, f) && fold(op, a, b, f, v))
            return constant(v);
        const std::uint64_t key = (std::uint64_t{a} << 32 | b) * 0x9E3779B97F4A7C15ull ^
                                  (static_cast<std::uint64_t>(op) << 8 | static_cast<std::uint64_t>(f));
        if (pure(op, f)) {
            const auto range = repeated_.equal_range(key);
            for (auto it = range.first; it != range.second; ++it) {
                const Program::Step& earlier = program_.steps_[it->second];
                if (earlier.op == op && earlier.function == f && earlier.a == a && earlier.b == b)
                    return earlier.dst;
            }
            repeated_.emplace(key, program_.steps_.size());
        }
        const std::uint32_t dst = temporaries_++ | TemporaryTag;
        program_.steps_.push_back(Program::Step{op, f, dst, a, b});
        return dst;
    }

    void emitControl(Op op, std::uint32_t a = 0)
    {
        program_.steps_.push_back(Program::Step{op, FunctionId::Abs, 0, a, a}); // b as a: nothing else read
    }

    void fail(int number, const std::string* text = nullptr)
    {
        program_.failNumber_ = number;
        if (text)
            program_.failText_ = *text;
        emitControl(Op::Fail);
        ended_ = true;
    }

    void undefined()
    {
        emitControl(Op::Undefined);
        ended_ = true;
    }

    // What using slot p as a number gives: its reference, or the error of the conversion.
    Operand convert(int p)
    {
        if (p == 0)
            return Operand{0, 1103};
        const Slot& s = slots_[p];
        if (s.state == Slot::Value)
            return Operand{s.ref, 0};
        if (s.state == Slot::Text && token(s.token).kind == TokenKind::Number) {
            double v = 0;
            int fault = FaultNone;
            if (!convertNumberText(token(s.token).text, v, fault))
                return Operand{0, 1103};
            if (fault)
                return Operand{0, fault};
            return Operand{constant(v), 0};
        }
        return Operand{0, 1103};
    }

    void negate(int h)
    {
        const int r = next(h);
        const Operand x = convert(r);
        if (x.error)
            return fail(x.error);
        setValue(h, emit(Op::Negate, x.ref, x.ref)); // b as a: the step reads nothing else
        empty(r);
    }

    void binary(int h, char op)
    {
        const int l = previous(h);
        const int r = next(h);
        const bool division = op == '/' || op == '\\' || op == '%';
        if (l == 0 || r == 0)
            return division ? undefined() : fail(1103);
        Operand x;
        Operand y;
        if (division) {
            // The divisor is read and tested first; a bad dividend fails only past the test.
            y = convert(r);
            if (y.error)
                return fail(y.error);
            x = convert(l);
            if (x.error) {
                emitControl(Op::GuardDivisor, y.ref);
                return fail(x.error);
            }
        } else {
            x = convert(l);
            if (x.error)
                return fail(x.error);
            y = convert(r);
            if (y.error)
                return fail(y.error);
        }
        Op code = Op::Add;
        switch (op) {
        case '+': code = Op::Add; break;
        case '-': code = Op::Subtract; break;
        case '*': code = Op::Multiply; break;
        case '/': code = Op::Divide; break;
        case '\\': code = Op::Quotient; break;
        case '%': code = Op::Remainder; break;
        default:
            code = Op::Power;
            if (isConstant(y.ref) && !isConstant(x.ref)) {
                const double exponent = constantValue(y.ref);
                if (exponent == 2) {
                    code = Op::Square;
                } else if (exponent == 3) {
                    code = Op::Cube;
                } else if (exponent == std::trunc(exponent) && std::fabs(exponent) >= 1 && std::fabs(exponent) <= 64) {
                    setValue(l, integerPower(x.ref, static_cast<int>(exponent)));
                    empty(r);
                    empty(h);
                    return;
                }
            }
            break;
        }
        setValue(l, emit(code, x.ref, y.ref));
        empty(r);
        empty(h);
    }

    void group(int h, int c)
    {
        const int r = next(h);
        if (r != 0 && r < c) {
            slots_[h].state = slots_[r].state;
            slots_[h].token = slots_[r].token;
            slots_[h].ref = slots_[r].ref;
            empty(r);
        } else {
            setValue(h, constant(0));
        }
        empty(c);
    }

    void name(int h, const std::string& text)
    {
        if (text == "pi")
            return setValue(h, constant(PiConstant));
        if (text == "e")
            return setValue(h, constant(EConstant));
        if (text == "rnd")
            return setValue(h, emit(Op::Random, 0, 0));
        const auto cell = static_cast<std::uint32_t>(variables_.bind(text));
        // Variables do not change during an evaluation, so only the first look-up of a name can
        // fail; later ones just read the cell.
        bool seen = false;
        for (std::uint32_t c : program_.cells_)
            seen = seen || c == cell;
        if (!seen) {
            program_.cells_.push_back(cell);
            emitControl(Op::Check, cell);
        }
        setValue(h, cell | VariableTag);
    }

    void call(int h, int c, const std::string& text)
    {
        const int a = next(h);
        if (a == 0 || a >= c)
            return fail(1104, &text);
        const Operand x = convert(a);
        if (x.error)
            return fail(x.error);
        const int b = previous(c);
        if (b <= h)
            return fail(1104, &text);
        const Operand y = convert(b);
        if (y.error)
            return fail(y.error);
        // The call's own slot h stays in the list: it receives the value.
        empty(b);
        empty(a);
        empty(c);
        FunctionId id{};
        if (!findFunction(text, id))
            return fail(1101, &text);
        setValue(h, emit(functionOp(id), x.ref, y.ref, id));
    }

    static Op functionOp(FunctionId id)
    {
        switch (id) {
        case FunctionId::Sin: return Op::Sin;
        case FunctionId::Cos: return Op::Cos;
        case FunctionId::Tan: return Op::Tan;
        case FunctionId::Atn: return Op::Atn;
        case FunctionId::Exp: return Op::Exp;
        case FunctionId::Log:
        case FunctionId::Ln: return Op::Log;
        case FunctionId::Sqr: return Op::Sqr;
        case FunctionId::Abs: return Op::Abs;
        default: return Op::Call;
        }
    }

    const TokenList& list_;
    VariableTable& variables_;
    int count_;
    std::vector<Slot> slots_;
    std::vector<int> next_;
    std::vector<int> prev_;
    std::vector<double> constants_;
    std::unordered_map<std::uint64_t, std::uint32_t> constantRefs_; // by the bits of the value
    std::unordered_multimap<std::uint64_t, std::size_t> repeated_;  // pure steps, by a hash
    std::map<std::pair<std::uint32_t, int>, std::uint32_t> powerValues_; // base and exponent
    std::map<std::pair<std::uint32_t, int>, std::uint32_t> powerPairs_;  // base and |exponent|
    std::uint32_t temporaries_ = 0;
    bool ended_ = false;
    Program program_;
};

Program::Program()
{
    steps_.push_back(Step{Op::Fail, FunctionId::Abs, 0, 0, 0});
    failNumber_ = 1103;
}

Program Program::compile(const TokenList& list, VariableTable& variables)
{
    ProgramBuilder builder(list, variables);
    return builder.build();
}

using Evaluation = Program::Evaluation;
using Instruction = Program::Instruction;
using Machine = Program::Machine;

// Steps run in stretches of this many instructions between returns to the loop in finish.
constexpr std::size_t StretchLength = 64;

namespace {

[[noreturn, gnu::noinline, gnu::cold]] void raise(int fault)
{
    throw EquationError::arithmetic(fault);
}

[[noreturn, gnu::noinline, gnu::cold]] void raiseMissing(const std::string& name)
{
    throw EquationError::undefinedVariable(name);
}

} // namespace

// Failures leave the handlers through a plain call in tail position (kept opaque, so that the
// compiler does not see that it never returns): the handlers then need no frame of their own and
// hand over to each other with a jump.
[[gnu::noipa, gnu::cold]] double failWith(int fault)
{
    raise(fault);
}

[[gnu::noipa, gnu::cold]] double failMissing(const Instruction* in, Machine& m)
{
    raiseMissing(m.variables->name(in->cell));
}

// Undefined points leave the same way: a handler whose every way out is a call keeps its hand-over
// to the next step a jump, where an outcome made in place can make it a call and a return.
[[gnu::noipa]] double undefinedPoint(Machine& m)
{
    m.state = Evaluation::Undefined;
    return 0;
}

namespace {

// A library result and its fault, handed back by value: a handler that passed out the address of
// a fault of its own could not jump to the next step.
struct Faulted {
    double value;
    int fault;
};

[[gnu::noinline]] Faulted power(double x, double y)
{
    int fault = FaultNone;
    const double v = powerOf(x, y, fault);
    return Faulted{v, fault};
}

[[gnu::noinline]] Faulted integerDivision(bool quotient, double x, double y)
{
    int fault = FaultNone;
    const double v = quotient ? integerQuotient(x, y, fault) : integerRemainder(x, y, fault);
    return Faulted{v, fault};
}

[[gnu::noinline]] Faulted call(FunctionId function, double x, double y, Random& random)
{
    int fault = FaultNone;
    const double v = callFunction(function, x, y, random, fault);
    return Faulted{v, fault};
}

} // namespace

// Where a step finds an operand: at its address, or in the register that hands on the value of
// the computing step just before it.
enum class Program::From : bool { Memory, Previous };
using From = Program::From;

// What a computing step does with its value: Checked, the finite check that stands for the
// processor's overflow and invalid-operation flags, then store it and go on with the next step,
// handing the value on; Covered, the same without the check, which the next step's check makes
// (a sum, difference or product with a value that is not finite is not finite either); Last,
// check it and end the run with it, as the value of the whole expression. Passed and
// CoveredPassed: as Checked and Covered, but the value is only handed on, never stored, because
// its one reader is the next step and takes it from the register.
enum class Program::Handoff : std::uint8_t { Checked, Covered, Last, Passed, CoveredPassed };
using Handoff = Program::Handoff;

// One handler per kind of step; the domain tests are the library's own. H: what the step does
// with its value. A and B: where the operands are read.
template <Handoff H, From A = From::Memory, From B = From::Memory>
struct Handlers {
    static double a(const Instruction* in, double previous)
    {
        if constexpr (A == From::Previous)
            return previous;
        else
            return *in->a;
    }
    static double b(const Instruction* in, double previous)
    {
        if constexpr (B == From::Previous)
            return previous;
        else
            return *in->b;
    }

    static double next(const Instruction* in, Machine& m, double v) { return in[1].run(in + 1, m, v); }

    static double store(const Instruction* in, Machine& m, double v)
    {
        if constexpr (H != Handoff::Covered && H != Handoff::CoveredPassed) {
            const double zero = v - v; // 0 for a finite v, else not a number: no constants to load
            if (zero != zero) [[unlikely]]
                return failWith(FaultOverflow);
        }
        if constexpr (H == Handoff::Last)
            return v;
        if constexpr (H != Handoff::Passed && H != Handoff::CoveredPassed)
            *in->dst = v;
        return next(in, m, v);
    }

    // Calls the next handler itself: through next, GCC 12 makes this hand-over a call.
    static double storeUnchecked(const Instruction* in, Machine& m, double v)
    {
        if constexpr (H == Handoff::Last)
            return v;
        if constexpr (H != Handoff::Passed && H != Handoff::CoveredPassed)
            *in->dst = v;
        return in[1].run(in + 1, m, v);
    }

    static double check(const Instruction* in, Machine& m, double previous)
    {
        if (!m.variables->present(in->cell)) [[unlikely]]
            return failMissing(in, m);
        return next(in, m, previous);
    }
    static double random(const Instruction* in, Machine& m, double)
    {
        return storeUnchecked(in, m, static_cast<double>(m.random->next()));
    }
    static double negate(const Instruction* in, Machine& m, double p) { return storeUnchecked(in, m, -a(in, p)); }
    static double add(const Instruction* in, Machine& m, double p) { return store(in, m, a(in, p) + b(in, p)); }
    static double subtract(const Instruction* in, Machine& m, double p) { return store(in, m, a(in, p) - b(in, p)); }
    static double multiply(const Instruction* in, Machine& m, double p) { return store(in, m, a(in, p) * b(in, p)); }
    static double power(const Instruction* in, Machine& m, double p)
    {
        const Faulted r = zelvora::power(a(in, p), b(in, p));
        if (r.fault) [[unlikely]]
            return failWith(r.fault);
        return store(in, m, r.value);
    }
    // A square or cube, mostly without the library's pow. The value given without the call is
    // finite, so it needs no check; the call and its check sit in a handler of their own, so that
    // this one keeps no frame and jumps to the next step.
    template <int N>
    static double smallPower(const Instruction* in, Machine& m, double p)
    {
        const double x = a(in, p);
        double v = 0;
        if (detail::smallPowerWithoutCall<N, false>(x, v)) [[likely]]
            return storeUnchecked(in, m, v);
        return powerByCall<false>(in, m, x, N);
    }
    // The same with the exact errors from the processor's fused multiply-add (same double);
    // linked only where the processor has it.
    template <int N>
    [[gnu::target("fma")]] static double smallPowerFused(const Instruction* in, Machine& m, double p)
    {
        const double x = a(in, p);
        double v = 0;
        if (detail::smallPowerWithoutCall<N, true>(x, v)) [[likely]]
            return storeUnchecked(in, m, v);
        return powerByCall<true>(in, m, x, N);
    }
    template <bool Fused>
    [[gnu::noinline]] static double powerByCall(const Instruction* in, Machine& m, double x, double n)
    {
        return store(in, m, powSlow(x, n));
    }
    // The pairs of a base's powers: no value of the expression, nothing to check.
    static double powerBase(const Instruction* in, Machine& m, double previous)
    {
        in->dst[0] = *in->a;
        in->dst[1] = 0;
        return in[1].run(in + 1, m, previous);
    }
    [[gnu::target("fma")]] static double powerPartFused(const Instruction* in, Machine& m, double previous)
    {
        const detail::Pair v = detail::pairProduct<true>(detail::Pair{in->a[0], in->a[1]}, detail::Pair{in->b[0], in->b[1]});
        in->dst[0] = v.hi;
        in->dst[1] = v.lo;
        return in[1].run(in + 1, m, previous);
    }
    static double powerPart(const Instruction* in, Machine& m, double previous)
    {
        const detail::Pair v = detail::pairProduct<false>(detail::Pair{in->a[0], in->a[1]}, detail::Pair{in->b[0], in->b[1]});
        in->dst[0] = v.hi;
        in->dst[1] = v.lo;
        return in[1].run(in + 1, m, previous);
    }
    static double powerPartBase(const Instruction* in, Machine& m, double previous)
    {
        const detail::Pair v = detail::pairProduct<false>(detail::Pair{in->a[0], in->a[1]}, *in->b);
        in->dst[0] = v.hi;
        in->dst[1] = v.lo;
        return in[1].run(in + 1, m, previous);
    }
    [[gnu::target("fma")]] static double powerPartBaseFused(const Instruction* in, Machine& m, double previous)
    {
        const detail::Pair v = detail::pairProduct<true>(detail::Pair{in->a[0], in->a[1]}, *in->b);
        in->dst[0] = v.hi;
        in->dst[1] = v.lo;
        return in[1].run(in + 1, m, previous);
    }
    static double powerSquareBase(const Instruction* in, Machine& m, double previous)
    {
        const detail::Pair v = detail::pairSquare<false>(*in->a);
        in->dst[0] = v.hi;
        in->dst[1] = v.lo;
        return in[1].run(in + 1, m, previous);
    }
    [[gnu::target("fma")]] static double powerSquareBaseFused(const Instruction* in, Machine& m, double previous)
    {
        const detail::Pair v = detail::pairSquare<true>(*in->a);
        in->dst[0] = v.hi;
        in->dst[1] = v.lo;
        return in[1].run(in + 1, m, previous);
    }
    // A whole power rounded from its pair; a value given so lies within 2^+-960, so it is finite.
    template <bool Reciprocal>
    static double powerRound(const Instruction* in, Machine& m, double)
    {
        double v = 0;
        if (detail::roundedPower<false>(detail::Pair{in->a[0], in->a[1]}, Reciprocal, v)) [[likely]]
            return storeUnchecked(in, m, v);
        return integerPowerByCall<false, Reciprocal>(in, m);
    }
    template <bool Reciprocal>
    [[gnu::target("fma")]] static double powerRoundFused(const Instruction* in, Machine& m, double)
    {
        double v = 0;
        if (detail::roundedPower<true>(detail::Pair{in->a[0], in->a[1]}, Reciprocal, v)) [[likely]]
            return storeUnchecked(in, m, v);
        return integerPowerByCall<true, Reciprocal>(in, m);
    }
    template <bool Fused, bool Reciprocal>
    [[gnu::noinline]] static double integerPowerByCall(const Instruction* in, Machine& m)
    {
        const Faulted r = zelvora::power(*in->b, static_cast<std::int32_t>(in->cell));
        if (r.fault) [[unlikely]]
            return failWith(r.fault);
        return store(in, m, r.value);
    }
    static double divide(const Instruction* in, Machine& m, double p)
    {
        const double divisor = b(in, p);
        if (!divisorUsable(divisor))
            return undefinedPoint(m);
        return store(in, m, a(in, p) / divisor);
    }
    static double integerDivision(const Instruction* in, Machine& m, double p, bool quotient)
    {
        const double x = a(in, p);
        const double y = b(in, p);
        if (!divisorUsable(y))
            return undefinedPoint(m);
        const Faulted r = zelvora::integerDivision(quotient, x, y);
        if (r.fault)
            return failWith(r.fault);
        return store(in, m, r.value);
    }
    static double quotient(const Instruction* in, Machine& m, double p) { return integerDivision(in, m, p, true); }
    static double remainder(const Instruction* in, Machine& m, double p) { return integerDivision(in, m, p, false); }
    static double call(const Instruction* in, Machine& m, double p)
    {
        const Faulted r = zelvora::call(in->function, a(in, p), b(in, p), *m.random);
        if (r.fault == FaultUndefined)
            return undefinedPoint(m);
        if (r.fault)
            return failWith(r.fault);
        return store(in, m, r.value);
    }
    // The most used functions, without the library's dispatch (same values and domain tests;
    // the finite check covers the exponential's overflow).
    static double sin(const Instruction* in, Machine& m, double p) { return store(in, m, std::sin(a(in, p))); }
    static double cos(const Instruction* in, Machine& m, double p) { return store(in, m, std::cos(a(in, p))); }
    static double tan(const Instruction* in, Machine& m, double p) { return store(in, m, std::tan(a(in, p))); }
    static double atn(const Instruction* in, Machine& m, double p) { return store(in, m, std::atan(a(in, p))); }
    static double exp(const Instruction* in, Machine& m, double p) { return store(in, m, std::exp(a(in, p))); }
    static double abs(const Instruction* in, Machine& m, double p) { return store(in, m, std::fabs(a(in, p))); }
    // A function of the list above, then the product that alone reads its value.
    template <FunctionId F>
    static double scaled(const Instruction* in, Machine& m, double p)
    {
        return store(in, m, unary<F>(a(in, p)) * b(in, p));
    }
    template <FunctionId F>
    static double unary(double x)
    {
        if constexpr (F == FunctionId::Sin)
            return std::sin(x);
        else if constexpr (F == FunctionId::Cos)
            return std::cos(x);
        else if constexpr (F == FunctionId::Tan)
            return std::tan(x);
        else if constexpr (F == FunctionId::Atn)
            return std::atan(x);
        else if constexpr (F == FunctionId::Exp)
            return std::exp(x);
        else
            return std::fabs(x);
    }
    static double log(const Instruction* in, Machine& m, double p)
    {
        const double x = a(in, p);
        if (x <= 0)
            return undefinedPoint(m);
        return store(in, m, std::log(x));
    }
    static double sqr(const Instruction* in, Machine& m, double p)
    {
        const double x = a(in, p);
        if (x < 0)
            return undefinedPoint(m);
        return store(in, m, std::sqrt(x));
    }
    static double guardDivisor(const Instruction* in, Machine& m, double previous)
    {
        if (!divisorUsable(*in->a))
            return undefinedPoint(m);
        return next(in, m, previous);
    }
    static double undefined(const Instruction*, Machine& m, double) { return undefinedPoint(m); }
    static double fail(const Instruction*, Machine& m, double) { m.program->fail(); }
    static double end(const Instruction* in, Machine&, double) { return *in->a; }
    static double pause(const Instruction* in, Machine& m, double)
    {
        m.resume = in + 1;
        m.state = Evaluation::Paused;
        return 0;
    }
};

using Second = Program::Second;

// Two steps run as one: a first step whose value only the step right after it reads, and that
// step, a sum, difference, product or quotient with one other operand (and likewise a third step
// after the two, T). The first value is never stored. A sum, difference or product of a value
// that is not finite is not finite either, so the second step's finite check also stands for the
// first's, with the same error; a quotient is the exception (c / infinity is 0, and a divisor
// that is not a number would be found unusable first), so before one the first value is checked
// on its own, as it was when the steps ran apart. A square or cube made without the library is
// known to be finite already, and a change of sign was never checked on its own. H, A and B: the
// last step's hand-over and where the first step reads its operands.
template <Handoff H, From A, From B, Op First, Second S, Second T = Second::None>
struct Joined {
    using Own = Handlers<H, A, B>;

    static double run(const Instruction* in, Machine& m, double p) { return body<false>(in, m, p); }
    [[gnu::target("fma")]] static double runFused(const Instruction* in, Machine& m, double p)
    {
        return body<true>(in, m, p);
    }

    template <bool Fma>
    [[gnu::always_inline]] static double body(const Instruction* in, Machine& m, double p)
    {
        if constexpr (First == Op::Square || First == Op::Cube) {
            const double x = Own::a(in, p);
            double v = 0;
            if (detail::smallPowerWithoutCall<First == Op::Square ? 2 : 3, Fma>(x, v)) [[likely]]
                return second<false>(in, m, v); // such a power is finite
            return byCall(in, m, x);
        } else if constexpr (First == Op::Divide) {
            const double divisor = Own::b(in, p);
            if (!divisorUsable(divisor))
                return undefinedPoint(m);
            return second<true>(in, m, Own::a(in, p) / divisor);
        } else if constexpr (First == Op::Log || First == Op::Sqr) {
            const double x = Own::a(in, p);
            if (First == Op::Log ? x <= 0 : x < 0)
                return undefinedPoint(m);
            return second<true>(in, m, First == Op::Log ? std::log(x) : std::sqrt(x));
        } else if constexpr (First == Op::Negate) {
            // A change of sign is never checked on its own: an operand that is not a number
            // (a caller's variable) goes on to the divisor test, as when the steps ran apart.
            return second<false>(in, m, -Own::a(in, p));
        } else if constexpr (First == Op::Sin || First == Op::Cos || First == Op::Tan || First == Op::Atn ||
                             First == Op::Exp || First == Op::Abs) {
            return second<true>(in, m, Own::template unary<functionOf(First)>(Own::a(in, p)));
        } else if constexpr (First == Op::Add) {
            return second<true>(in, m, Own::a(in, p) + Own::b(in, p));
        } else if constexpr (First == Op::Subtract) {
            return second<true>(in, m, Own::a(in, p) - Own::b(in, p));
        } else {
            return second<true>(in, m, Own::a(in, p) * Own::b(in, p));
        }
    }

    [[gnu::noinline]] static double byCall(const Instruction* in, Machine& m, double x)
    {
        return second<true>(in, m, powSlow(x, First == Op::Square ? 2 : 3));
    }

    template <bool MayBeInfinite>
    [[gnu::always_inline]] static double second(const Instruction* in, Machine& m, double v)
    {
        return join<2, MayBeInfinite>(in, m, v, *in->c);
    }

    // What the joined step of the given stage (2: S, 3: T) computes from v and its other operand
    // c; then the third step, if any, or the hand-over.
    template <int Stage, bool MayBeInfinite>
    [[gnu::always_inline]] static double join(const Instruction* in, Machine& m, double v, double c)
    {
        constexpr Second X = Stage == 2 ? S : T;
        double w = 0;
        if constexpr (X == Second::VPlusC) {
            w = v + c;
        } else if constexpr (X == Second::VTimesC) {
            w = v * c;
        } else if constexpr (X == Second::VMinusC) {
            w = v - c;
        } else if constexpr (X == Second::CMinusV) {
            w = c - v;
        } else {
            if constexpr (MayBeInfinite) {
                const double zero = v - v;
                if (zero != zero) [[unlikely]]
                    return failWith(FaultOverflow);
            }
            const double divisor = X == Second::VOverC ? c : v;
            if (!divisorUsable(divisor))
                return undefinedPoint(m);
            w = X == Second::VOverC ? v / c : c / v;
        }
        if constexpr (Stage == 2 && T != Second::None)
            return join<3, true>(in, m, w, *in->d);
        else
            return Own::store(in, m, w);
    }
};

namespace {

// The processor's features, asked once.
bool hasFusedMultiplyAdd()
{
    static const bool has = __builtin_cpu_supports("fma");
    return has;
}

template <Handoff T, From A, From B>
Program::Handler handlerOf(Op op, FunctionId function)
{
    using H = Handlers<T, A, B>;
    switch (op) {
    case Op::Check: return &H::check;
    case Op::Random: return &H::random;
    case Op::Negate: return &H::negate;
    case Op::Add: return &H::add;
    case Op::Subtract: return &H::subtract;
    case Op::Multiply: return &H::multiply;
    case Op::Power: return &H::power;
    case Op::Square: return hasFusedMultiplyAdd() ? &H::template smallPowerFused<2> : &H::template smallPower<2>;
    case Op::Cube: return hasFusedMultiplyAdd() ? &H::template smallPowerFused<3> : &H::template smallPower<3>;
    case Op::Divide: return &H::divide;
    case Op::Quotient: return &H::quotient;
    case Op::Remainder: return &H::remainder;
    case Op::Call: return &H::call;
    case Op::Sin: return &H::sin;
    case Op::Cos: return &H::cos;
    case Op::Tan: return &H::tan;
    case Op::Atn: return &H::atn;
    case Op::Exp: return &H::exp;
    case Op::Log: return &H::log;
    case Op::Sqr: return &H::sqr;
    case Op::Abs: return &H::abs;
    case Op::Scaled:
        switch (function) {
        case FunctionId::Sin: return &H::template scaled<FunctionId::Sin>;
        case FunctionId::Cos: return &H::template scaled<FunctionId::Cos>;
        case FunctionId::Tan: return &H::template scaled<FunctionId::Tan>;
        case FunctionId::Atn: return &H::template scaled<FunctionId::Atn>;
        case FunctionId::Exp: return &H::template scaled<FunctionId::Exp>;
        default: return &H::template scaled<FunctionId::Abs>;
        }
    case Op::PowerBase: return &H::powerBase;
    case Op::PowerPart: return hasFusedMultiplyAdd() ? &H::powerPartFused : &H::powerPart;
    case Op::PowerPartBase:
        return hasFusedMultiplyAdd() ? &H::powerPartBaseFused : &H::powerPartBase;
    case Op::PowerSquareBase:
        return hasFusedMultiplyAdd() ? &H::powerSquareBaseFused : &H::powerSquareBase;
    case Op::PowerRound:
        return hasFusedMultiplyAdd() ? &H::template powerRoundFused<false> : &H::template powerRound<false>;
    case Op::PowerReciprocal:
        return hasFusedMultiplyAdd() ? &H::template powerRoundFused<true> : &H::template powerRound<true>;
    case Op::GuardDivisor: return &H::guardDivisor;
    case Op::Undefined: return &H::undefined;
    case Op::Fail: break;
    }
    return &H::fail;
}

template <Handoff T>
Program::Handler handlerOf(Op op, FunctionId function, From a, From b)
{
    if (a == From::Previous)
        return b == From::Previous ? handlerOf<T, From::Previous, From::Previous>(op, function)
                                   : handlerOf<T, From::Previous, From::Memory>(op, function);
    return b == From::Previous ? handlerOf<T, From::Memory, From::Previous>(op, function)
                               : handlerOf<T, From::Memory, From::Memory>(op, function);
}

Program::Handler handlerOf(Op op, FunctionId function, From a, From b, Handoff handoff)
{
    switch (handoff) {
    case Handoff::Last: return handlerOf<Handoff::Last>(op, function, a, b);
    case Handoff::Covered: return handlerOf<Handoff::Covered>(op, function, a, b);
    case Handoff::Passed: return handlerOf<Handoff::Passed>(op, function, a, b);
    case Handoff::CoveredPassed: return handlerOf<Handoff::CoveredPassed>(op, function, a, b);
    case Handoff::Checked: break;
    }
    return handlerOf<Handoff::Checked>(op, function, a, b);
}

// The handler of joined steps; those that open with a square or a cube take the processor's
// fused multiply-add where it has one.
template <Op First, class J>
Program::Handler pick()
{
    if constexpr (First == Op::Square || First == Op::Cube)
        return hasFusedMultiplyAdd() ? &J::runFused : &J::run;
    else
        return &J::run;
}

// Calls f.template operator()<X>() with the joined step X named at run time.
template <class F>
Program::Handler withSecond(Second second, F f)
{
    switch (second) {
    case Second::VPlusC: return f.template operator()<Second::VPlusC>();
    case Second::VTimesC: return f.template operator()<Second::VTimesC>();
    case Second::VMinusC: return f.template operator()<Second::VMinusC>();
    case Second::CMinusV: return f.template operator()<Second::CMinusV>();
    case Second::VOverC: return f.template operator()<Second::VOverC>();
    case Second::COverV:
    case Second::None: break;
    }
    return f.template operator()<Second::COverV>();
}

// The same with the step that opens the join; arithmetic only, unless unary is set.
template <bool Unary, class F>
Program::Handler withFirst(Op first, F f)
{
    switch (first) {
    case Op::Add: return f.template operator()<Op::Add>();
    case Op::Subtract: return f.template operator()<Op::Subtract>();
    case Op::Divide: return f.template operator()<Op::Divide>();
    case Op::Square: return f.template operator()<Op::Square>();
    case Op::Cube: return f.template operator()<Op::Cube>();
    default: break;
    }
    if constexpr (Unary) {
        switch (first) {
        case Op::Negate: return f.template operator()<Op::Negate>();
        case Op::Sin: return f.template operator()<Op::Sin>();
        case Op::Cos: return f.template operator()<Op::Cos>();
        case Op::Tan: return f.template operator()<Op::Tan>();
        case Op::Atn: return f.template operator()<Op::Atn>();
        case Op::Exp: return f.template operator()<Op::Exp>();
        case Op::Log: return f.template operator()<Op::Log>();
        case Op::Sqr: return f.template operator()<Op::Sqr>();
        case Op::Abs: return f.template operator()<Op::Abs>();
        default: break;
        }
    }
    return f.template operator()<Op::Multiply>();
}

// A joined pair's handler. A covered hand-over is checked all the same: the pair is as cheap
// either way, and a check made one step early raises the same error at the same point.
template <Handoff T, From A, From B>
Program::Handler joinedOf(Op first, Second second)
{
    return withFirst<true>(first, [second]<Op First>() {
        return withSecond(second, []<Second S>() { return pick<First, Joined<T, A, B, First, S>>(); });
    });
}

// Steps of one operand: they never read b.
bool unaryStep(Op op)
{
    return op == Op::Negate || op == Op::Sin || op == Op::Cos || op == Op::Tan || op == Op::Atn || op == Op::Exp ||
           op == Op::Log || op == Op::Sqr || op == Op::Abs;
}

template <Handoff T>
Program::Handler joinedOf(Op first, Second second, From a, From b)
{
    if (a == From::Previous)
        return joinedOf<T, From::Previous, From::Memory>(first, second);
    if (b == From::Previous && !unaryStep(first))
        return joinedOf<T, From::Memory, From::Previous>(first, second);
    return joinedOf<T, From::Memory, From::Memory>(first, second);
}

Program::Handler joinedOf(Op first, Second second, From a, From b, Handoff handoff)
{
    switch (handoff) {
    case Handoff::Last: return joinedOf<Handoff::Last>(first, second, a, b);
    case Handoff::Passed:
    case Handoff::CoveredPassed: return joinedOf<Handoff::Passed>(first, second, a, b);
    case Handoff::Checked:
    case Handoff::Covered: break;
    }
    return joinedOf<Handoff::Checked>(first, second, a, b);
}

// A step joined to a pair, the three as one instruction: only for a pair opened by a sum,
// difference, product, quotient, square or cube that reads both operands from where they lie,
// handing over (every hand-over but the last one stores the value: a stored value that nobody
// reads costs less than a set of handlers for it).
template <Handoff H>
Program::Handler tripleOf(Op first, Second second, Second third)
{
    return withFirst<false>(first, [second, third]<Op First>() {
        return withSecond(second, [third]<Second S>() {
            return withSecond(third, []<Second X>() {
                return pick<First, Joined<H, From::Memory, From::Memory, First, S, X>>();
            });
        });
    });
}

Program::Handler tripleOf(Op first, Second second, Second third, Handoff handoff)
{
    return handoff == Handoff::Last ? tripleOf<Handoff::Last>(first, second, third)
                                    : tripleOf<Handoff::Checked>(first, second, third);
}

// Steps that can open a triple: arithmetic, and powers by their own steps.
bool opensTriple(Op op)
{
    return op == Op::Add || op == Op::Subtract || op == Op::Multiply || op == Op::Divide || op == Op::Square ||
           op == Op::Cube;
}

// Steps that can open a joined pair, and those that can close one.
bool joinsFirst(Op op)
{
    return opensTriple(op) || unaryStep(op);
}

bool joinsSecond(Op op)
{
    return op == Op::Add || op == Op::Subtract || op == Op::Multiply || op == Op::Divide;
}

bool computes(Op op)
{
    return op != Op::Check && op != Op::GuardDivisor && op != Op::Undefined && op != Op::Fail &&
           op != Op::PowerBase && op != Op::PowerPart && op != Op::PowerPartBase && op != Op::PowerSquareBase;
}

// Steps whose operands a and b are values (the others leave them unused or read them elsewhere).
bool readsOperands(Op op)
{
    return computes(op) && op != Op::Random && op != Op::PowerRound && op != Op::PowerReciprocal;
}

// A list of instructions being linked, and where the value handed on to its next one lives.
struct Sequence {
    std::vector<Instruction>& code;
    const double* previous = nullptr; // none at the start and after a pause

    // The computing step that produced previous, to link again when its value need not be stored.
    struct Producer {
        std::size_t index = 0;
        Op op = Op::Fail;
        From a = From::Memory;
        From b = From::Memory;
        Handoff handoff = Handoff::Checked;
        bool single = false;
        Second second = Second::None; // the step joined to it, if any
        Second third = Second::None;  // and the one joined to those two
    } producer;

    Program::Handler handlerFor(const Producer& p, FunctionId function, Handoff handoff) const
    {
        if (p.third != Second::None)
            return tripleOf(p.op, p.second, p.third, handoff);
        if (p.second != Second::None)
            return joinedOf(p.op, p.second, p.a, p.b, handoff);
        return zelvora::handlerOf(p.op, function, p.a, p.b, handoff);
    }

    // Appends a step, with the handler that reads each operand the handed-on value stands for
    // from the register. Each handler calls the next one; a pause now and then hands control
    // back to the loop in finish, so that long expressions never nest deeply, however the calls
    // compile. When this step takes the value handed on and is its only reader, the step that
    // computed it no longer stores it, and where both can, the two are joined into one.
    void append(Instruction in, Op op, Handoff handoff, bool single)
    {
        if (join(in, op, handoff, single))
            return;
        pauseIfDue();
        const bool operands = readsOperands(op) && previous != nullptr;
        const From a = operands && in.a == previous ? From::Previous : From::Memory;
        const From b = operands && in.b == previous ? From::Previous : From::Memory;
        if ((a == From::Previous || b == From::Previous) && producer.single) {
            Instruction& p = code[producer.index];
            if (producer.handoff == Handoff::Checked)
                p.run = handlerFor(producer, p.function, Handoff::Passed);
            else if (producer.handoff == Handoff::Covered)
                p.run = handlerFor(producer, p.function, Handoff::CoveredPassed);
        }
        in.run = zelvora::handlerOf(op, in.function, a, b, handoff);
        code.push_back(in);
        if (computes(op)) {
            previous = in.dst;
            producer = Producer{code.size() - 1, op, a, b, handoff, single};
        }
    }

    // Joins the step to the last instruction when that one computed the value handed on, this
    // step alone reads it, and reads it as one operand only.
    bool join(const Instruction& in, Op op, Handoff handoff, bool single)
    {
        if (previous == nullptr || !producer.single || producer.third != Second::None ||
            producer.index + 1 != code.size() || !joinsFirst(producer.op) || !joinsSecond(op))
            return false;
        const bool pair = producer.second == Second::None;
        const From firstB = unaryStep(producer.op) ? From::Memory : producer.b; // b never read
        if (!pair && (!opensTriple(producer.op) || producer.a != From::Memory || firstB != From::Memory))
            return false;
        if (producer.a == From::Previous && firstB == From::Previous)
            return false;
        const bool left = in.a == previous;
        const bool right = in.b == previous;
        if (left == right)
            return false;
        Second joined = Second::None;
        switch (op) {
        case Op::Add: joined = Second::VPlusC; break;
        case Op::Multiply: joined = Second::VTimesC; break;
        case Op::Subtract: joined = left ? Second::VMinusC : Second::CMinusV; break;
        default: joined = left ? Second::VOverC : Second::COverV; break;
        }
        Instruction& p = code.back();
        (pair ? p.c : p.d) = left ? in.b : in.a;
        p.dst = in.dst;
        (pair ? producer.second : producer.third) = joined;
        producer.b = firstB;
        producer.handoff = handoff;
        producer.single = single;
        p.run = handlerFor(producer, p.function, handoff);
        previous = in.dst;
        return true;
    }

    void appendEnd(const double* result)
    {
        pauseIfDue();
        code.push_back(Instruction{&Handlers<Handoff::Checked>::end, nullptr, result, nullptr, 0, FunctionId::Abs});
    }

    void pauseIfDue()
    {
        if (code.size() % StretchLength == StretchLength - 1) {
            code.push_back(Instruction{&Handlers<Handoff::Checked>::pause, nullptr, nullptr, nullptr, 0, FunctionId::Abs});
            previous = nullptr;
            producer.single = false;
        }
    }
};

} // namespace

void Program::link(const VariableTable& variables, Random& random)
{
    machine_ = Machine{&variables, &random, this, nullptr, Evaluation::Value};
    native_.clear(); // its code names the addresses of the last link
    untilNative_ = RunsBeforeNative;
    runner_.run = &walkAndCount;
    double* const registers = registers_.data();
    const double* const values = variables.values();
    const auto address = [&](std::uint32_t ref) -> double* {
        const std::uint32_t index = ref & ~TagMask;
        switch (ref & TagMask) {
        case ConstantTag: return registers + index;
        case VariableTag: return const_cast<double*>(values) + index; // read only
        default: return registers + constantCount_ + index;
        }
    };
    checked_.clear();
    fast_.clear();
    Sequence checked{checked_, nullptr, {}};
    Sequence fast{fast_, nullptr, {}};
    // When the last step computes the value itself, it ends the run; otherwise an end step reads
    // the value wherever it lies.
    const bool lastEnds = !steps_.empty() && computes(steps_.back().op) && steps_.back().dst == result_;
    for (const Step& s : steps_) {
        const Handoff handoff = lastEnds && &s == &steps_.back() ? Handoff::Last
                                : s.covered                          ? Handoff::Covered
                                                                     : Handoff::Checked;
        Instruction in{nullptr, nullptr, nullptr, nullptr, 0, s.function};
        switch (s.op) {
        case Op::Check: in.cell = s.a; break;
        case Op::Fail:
        case Op::Undefined: break;
        case Op::GuardDivisor: in.a = address(s.a); break;
        case Op::Random: in.dst = address(s.dst); break;
        case Op::PowerRound:
        case Op::PowerReciprocal:
            in.cell = static_cast<std::uint32_t>(s.exponent);
            [[fallthrough]];
        default:
            in.dst = address(s.dst);
            in.a = address(s.a);
            in.b = address(s.b);
            break;
        }
        checked.append(in, s.op, handoff, s.single);
        if (s.op != Op::Check)
            fast.append(in, s.op, handoff, s.single);
    }
    if (!lastEnds) {
        checked.appendEnd(address(result_));
        fast.appendEnd(address(result_));
    }
    // With every bound name present, no variable check can fail and the checks are left out.
    entry_ = variables.absentCount() != 0 && anyAbsent(variables) ? checked_.data() : fast_.data();
    linked_.generation = variables.generation();
}

bool Program::anyAbsent(const VariableTable& variables) const
{
    for (std::uint32_t cell : cells_)
        if (!variables.present(cell))
            return true;
    return false;
}

void Program::fail() const
{
    switch (failNumber_) {
    case 1101: throw EquationError::undefinedFunction(failText_);
    case 1104: throw EquationError::emptyArgument(failText_);
    case 1103: throw EquationError::invalidExpression();
    default: throw EquationError::arithmetic(failNumber_);
    }
}

Program::Evaluation Program::walk(Program& program)
{
    // The machine's state is Value between runs: a run that ends otherwise is put back in
    // finish, so that the common run neither sets it before nor tells two outcomes after.
    Machine& machine = program.machine_;
    const double value = program.entry_->run(program.entry_, machine, 0);
    if (machine.state != Evaluation::Value) [[unlikely]]
        return finish(machine, value);
    return Evaluation{value, Evaluation::Value};
}

Program::Evaluation Program::walkAndCount(Program& program)
{
    if (--program.untilNative_ == 0) [[unlikely]]
        program.makeNative(); // the runs after this one go through the runner it sets
    return walk(program);
}

Program::Evaluation Program::finish(Machine& machine, double value)
{
    while (machine.state == Evaluation::Paused) {
        machine.state = Evaluation::Value;
        value = machine.resume->run(machine.resume, machine, 0);
    }
    const Evaluation outcome{value, machine.state};
    machine.state = Evaluation::Value;
    return outcome;
}

} // namespace zelvora
