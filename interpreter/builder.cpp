// Building a program: the slot walk made once over symbolic slots, each computing step emitted
// as a step over registers.
#include "interpreter/program.h"
#include "interpreter/run.h"
#include "interpreter/typedsymbols.h"

#include <bit>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace zelvora {

namespace {

// References to values while building; the top two bits tell where the value lives. The build
// ends by turning them into registers.
constexpr std::uint32_t TemporaryTag = 0u << 30;
constexpr std::uint32_t ConstantTag = 1u << 30;
constexpr std::uint32_t VariableTag = 2u << 30;
constexpr std::uint32_t TagMask = 3u << 30;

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
    ProgramBuilder(const TokenList& list, VariableTable& variables, NumberType type)
        : list_(list), variables_(variables), type_(type), count_(static_cast<int>(list.tokens.size())),
          slots_(static_cast<std::size_t>(count_) + 2), next_(slots_.size()), prev_(slots_.size())
    {
        program_.steps_.clear();
        program_.unchecked_.clear();
        // Occupied slots form a doubly linked list, with 0 and count_ + 1 as sentinels, so that
        // the neighbour searches take no longer than the walk.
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
                fail(ParseInvalidExpression);
                break;
            }
            const Token& t = token(h);
            switch (t.kind) {
            case TokenKind::UnaryMinus: negate(h); break;
            case TokenKind::Operator: binary(h, t.text[0]); break;
            case TokenKind::Open:
                if (++i >= order.size())
                    fail(ParseInvalidExpression);
                else
                    group(h, order[i]);
                break;
            case TokenKind::Name: name(h, t.text); break;
            case TokenKind::Function:
                if (++i >= order.size())
                    fail(ParseInvalidExpression);
                else
                    call(h, order[i], t.text);
                break;
            default: fail(ParseInvalidExpression); break;
            }
        }
        std::uint32_t result = 0;
        if (!ended_) {
            // The leftmost value is the result; any value beside it means the expression was
            // not one expression (as in '(x+1)(x-1)' or '2,5'), which is refused rather than
            // answered in part. Separators start empty, so they never count.
            const int first = next(0);
            const Operand v = convert(first);
            if (v.error)
                fail(v.error);
            else if (next(first) != 0)
                fail(ParseInvalidExpression);
            else
                result = v.ref;
        }
        return finish(result);
    }

private:
    const Token& token(int p) const { return list_.tokens[static_cast<std::size_t>(p) - 1]; }

    // Turns the references into registers: constants, then variables, then temporaries.
    Program finish(std::uint32_t result)
    {
        const auto constants = static_cast<std::uint32_t>(program_.constants_.size());
        const auto variables = static_cast<std::uint32_t>(program_.cells_.size());
        const auto reg = [&](std::uint32_t ref) {
            const std::uint32_t index = ref & ~TagMask;
            switch (ref & TagMask) {
            case ConstantTag: return index;
            case VariableTag: return constants + index;
            default: return constants + variables + index;
            }
        };
        for (Step& s : program_.steps_) {
            const StepKind& kind = kindOf(s.op);
            s.dst = kind.writes ? reg(s.dst) : 0;
            s.a = kind.reads >= 1 ? reg(s.a) : 0;
            s.b = kind.reads >= 2 ? reg(s.b) : s.a;
        }
        program_.result_ = ended_ ? 0 : reg(result);
        program_.registerCount_ = constants + variables + temporaries_;
        for (const Step& s : program_.steps_) {
            if (s.op != Op::Check)
                program_.unchecked_.push_back(s);
            if (s.op == Op::Random || (s.op == Op::Function && drawsRandom(s.function)))
                program_.fastPath_ = false;
        }
        // The fast path finds a value that is not finite where a step reads it (see DoubleOps);
        // a value no step reads would go unseen, so a program with one (none is known) keeps to
        // the checked run.
        if (!ended_ && !everyValueRead())
            program_.fastPath_ = false;
        const Step end{Op::End, FunctionId::Abs, 0, 0, program_.result_, program_.result_};
        program_.steps_.push_back(end);
        program_.unchecked_.push_back(end);
        program_.firstVariable_ = constants;
        program_.registers_.assign(program_.registerCount_, 0.0);
        for (std::uint32_t i = 0; i < constants; ++i)
            program_.registers_[i] = program_.constants_[i].value;
        return std::move(program_);
    }

    // True when the value of every step that computes one is read by a later step or is the
    // result.
    bool everyValueRead() const
    {
        std::vector<bool> read(program_.registerCount_ + 2, false);
        read[program_.result_] = true;
        for (const Step& s : program_.steps_) {
            const StepKind& kind = kindOf(s.op);
            if (kind.reads >= 1)
                read[s.a] = true;
            if (kind.reads >= 2)
                read[s.b] = true;
        }
        for (const Step& s : program_.steps_)
            if (kindOf(s.op).writes && !read[s.dst])
                return false;
        return true;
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

    std::uint32_t constant(double v, ConstantKind kind = ConstantKind::Number)
    {
        const auto [it, added] = constantRefs_.try_emplace(std::pair{std::bit_cast<std::uint64_t>(v), kind}, 0);
        if (added) {
            it->second = static_cast<std::uint32_t>(program_.constants_.size()) | ConstantTag;
            program_.constants_.push_back(Constant{v, kind});
        }
        return it->second;
    }

    static bool isConstant(std::uint32_t ref) { return (ref & TagMask) == ConstantTag; }
    double constantValue(std::uint32_t ref) const { return program_.constants_[ref & ~TagMask].value; }

    // The value of a pure step on constants, where it gives one: false where the step would stop
    // the run (an undefined point, an error), which must then happen when the step runs. Folded
    // by the run's own code, so it is the double the step would give.
    bool fold(const Step& s, double& v)
    {
        const StepKind& kind = kindOf(s.op);
        if (!isConstant(s.a) || (kind.reads == 2 && !isConstant(s.b)))
            return false;
        double registers[4] = {constantValue(s.a), kind.reads == 2 ? constantValue(s.b) : 0, 0, 0};
        Step local = s;
        local.a = 0;
        local.b = 1;
        local.dst = 2;
        DoubleOps<false> ops{&unused_}; // a pure step draws nothing
        if (runStep(local, registers, ops, Presence{}) != Stop::None)
            return false;
        v = registers[2];
        return true;
    }

    // Emits a step that computes, or finds its value without one. A pure step on constants is
    // folded in a program for doubles; a pure step that repeats an earlier one (same operation on
    // the same operands) reuses its register: the earlier step ran first, so if it stopped the
    // run this one is never reached, and otherwise this one would give the same value.
    std::uint32_t emit(Op op, std::uint32_t a, std::uint32_t b, FunctionId f = FunctionId::Abs, std::int32_t exponent = 0)
    {
        const StepKind& kind = kindOf(op);
        Step s{op, f, exponent, 0, kind.reads >= 1 ? a : 0, kind.reads >= 2 ? b : 0};
        const bool same = pure(op, f);
        if (double v = 0; same && type_ == NumberType::Double && fold(s, v))
            return constant(v);
        std::uint32_t* shared = nullptr;
        if (same) {
            const auto [it, added] = repeated_.try_emplace(std::tuple{op, f, exponent, s.a, s.b}, 0);
            if (!added)
                return it->second;
            shared = &it->second;
        }
        s.dst = temporaries_ | TemporaryTag;
        temporaries_ += kind.writes;
        program_.steps_.push_back(s);
        if (shared)
            *shared = s.dst;
        return s.dst;
    }

    void emitControl(Op op, std::uint32_t a = 0) { program_.steps_.push_back(Step{op, FunctionId::Abs, 0, 0, a, a}); }

    // base^k for a whole k with 1 <= |k| <= 64, the double pow gives, from the double-double of
    // base^|k|; the double-doubles of one base are built each from two smaller ones
    // (x^40 = x^32 * x^8, x^32 = x^16 * x^16) and shared by all its powers. The step makes those
    // of base to base^4 itself.
    std::uint32_t wholePower(std::uint32_t base, int k)
    {
        if (k == 2)
            return emit(Op::Square, base, base);
        const auto n = static_cast<std::uint32_t>(k < 0 ? -k : k);
        return emit(Op::WholePower, base, n <= 4 ? base : powerPair(base, n), FunctionId::Abs, k);
    }

    std::uint32_t powerPair(std::uint32_t base, std::uint32_t n)
    {
        if (n == 2)
            return emit(Op::PairSquare, base, base);
        const std::uint32_t top = std::bit_floor(n);
        if (n - top == 1)
            return emit(Op::PairTimesBase, powerPair(base, top), base);
        const std::uint32_t a = top == n ? powerPair(base, n / 2) : powerPair(base, top);
        const std::uint32_t b = top == n ? a : powerPair(base, n - top);
        return emit(Op::PairProduct, a, b);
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
            return Operand{0, ParseInvalidExpression};
        const Slot& s = slots_[p];
        if (s.state == Slot::Value)
            return Operand{s.ref, 0};
        if (s.state == Slot::Text && token(s.token).kind == TokenKind::Number) {
            double v = 0;
            int fault = FaultNone;
            if (!convertNumberText(token(s.token).text, v, fault))
                return Operand{0, ParseInvalidExpression};
            if (fault)
                return Operand{0, fault};
            return Operand{constant(v), 0};
        }
        return Operand{0, ParseInvalidExpression};
    }

    void negate(int h)
    {
        const int r = next(h);
        const Operand x = convert(r);
        if (x.error)
            return fail(x.error);
        setValue(h, emit(Op::Negate, x.ref, x.ref));
        empty(r);
    }

    void binary(int h, char op)
    {
        const int l = previous(h);
        const int r = next(h);
        const bool division = op == '/' || op == '\\' || op == '%';
        if (l == 0 || r == 0)
            return division ? undefined() : fail(ParseInvalidExpression);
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
        std::uint32_t value = 0;
        switch (op) {
        case '+': value = emit(Op::Add, x.ref, y.ref); break;
        case '-': value = emit(Op::Subtract, x.ref, y.ref); break;
        case '*': value = emit(Op::Multiply, x.ref, y.ref); break;
        case '/': value = emit(Op::Divide, x.ref, y.ref); break;
        case '\\': value = emit(Op::Quotient, x.ref, y.ref); break;
        case '%': value = emit(Op::Remainder, x.ref, y.ref); break;
        default: value = power(x.ref, y.ref); break;
        }
        setValue(l, value);
        empty(r);
        empty(h);
    }

    // "^": a whole exponent of 1 to 64 in size, on a base that is not constant, is taken from
    // double-double products in a program for doubles.
    std::uint32_t power(std::uint32_t x, std::uint32_t y)
    {
        if (type_ == NumberType::Double && isConstant(y) && !isConstant(x)) {
            const double k = constantValue(y);
            if (k == std::trunc(k) && std::fabs(k) >= 1 && std::fabs(k) <= 64)
                return wholePower(x, static_cast<int>(k));
        }
        return emit(Op::Power, x, y);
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
            return setValue(h, constant(PiDecimal.value, ConstantKind::Pi));
        if (text == "e")
            return setValue(h, constant(EDecimal.value, ConstantKind::E));
        if (text == "rnd")
            return setValue(h, emit(Op::Random, 0, 0));
        const auto cell = static_cast<std::uint32_t>(variables_.bind(text));
        // Variables do not change during an evaluation, so only the first look-up of a name can
        // fail; later ones just read the register.
        auto& cells = program_.cells_;
        std::uint32_t index = 0;
        while (index < cells.size() && cells[index] != cell)
            ++index;
        if (index == cells.size()) {
            cells.push_back(cell);
            emitControl(Op::Check, index | VariableTag);
        }
        setValue(h, index | VariableTag);
    }

    void call(int h, int c, const std::string& text)
    {
        const int a = next(h);
        if (a == 0 || a >= c)
            return fail(ParseEmptyArgument, &text);
        const Operand x = convert(a);
        if (x.error)
            return fail(x.error);
        const int b = previous(c);
        if (b <= h)
            return fail(ParseEmptyArgument, &text);
        const Operand y = convert(b);
        if (y.error)
            return fail(y.error);
        // The call's own slot h stays in the list: it receives the value.
        empty(b);
        empty(a);
        empty(c);
        FunctionId id{};
        if (!findFunction(text, id))
            return fail(ParseUndefinedFunction, &text);
        setValue(h, emit(Op::Function, x.ref, y.ref, id));
    }

    const TokenList& list_;
    VariableTable& variables_;
    NumberType type_;
    int count_;
    std::vector<Slot> slots_;
    std::vector<int> next_;
    std::vector<int> prev_;
    std::map<std::pair<std::uint64_t, ConstantKind>, std::uint32_t> constantRefs_; // by bits and kind
    std::map<std::tuple<Op, FunctionId, std::int32_t, std::uint32_t, std::uint32_t>, std::uint32_t> repeated_;
    std::uint32_t temporaries_ = 0;
    bool ended_ = false;
    Random unused_;
    Program program_;
};

Program::Program()
{
    steps_ = {Step{Op::Fail}, Step{Op::End}};
    unchecked_ = steps_;
    failNumber_ = ParseInvalidExpression;
}

Program Program::compile(const TokenList& list, VariableTable& variables, NumberType type)
{
    return ProgramBuilder(list, variables, type).build();
}

EquationError Program::failure() const
{
    switch (failNumber_) {
    case ParseUndefinedFunction: return EquationError::undefinedFunction(failText_);
    case ParseEmptyArgument: return EquationError::emptyArgument(failText_);
    case ParseInvalidExpression: return EquationError::invalidExpression();
    default: return EquationError::arithmetic(failNumber_);
    }
}

Program buildProgram(const std::string& text, VariableTable& variables, NumberType type)
{
    try {
        // Symbols typed or pasted from elsewhere (x², √x, π) are read as the student means them,
        // and any other character outside the language is refused rather than dropped, for
        // every user of the text: the windows and the proved study read it alike.
        return Program::compile(scanExpression(translateTypedSymbols(asciiLower(text))), variables, type);
    } catch (const EquationError&) {
        throw;
    } catch (...) {
        throw EquationError::invalidExpression(); // any other failure, as a lack of memory
    }
}

} // namespace zelvora
