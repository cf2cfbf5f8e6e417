#include "interpreter/program.h"

#include "interpreter/equationerror.h"

#include <cmath>
#include <optional>

namespace zelvora {

enum class Program::Op : std::uint8_t {
    LoadVariable, // dst = variable cell a (error 1102 naming texts[b] when absent)
    Random,       // dst = next random number
    Negate,       // dst = -a
    Add,
    Subtract,
    Multiply,
    Power,
    Divide,       // undefined when |b| is too small
    Quotient,     // "\": undefined when |b| is too small
    Remainder,    // "%": undefined when |b| is too small
    Call,         // dst = function(a, b); undefined outside its domain
    Sin,
    Cos,
    GuardDivisor, // undefined when |a| is too small; an error step follows
    Undefined,    // the walk stops: the point is undefined
    Fail,         // error number a, quoting texts[b]
    Result,       // the value is register a
};

namespace {

using Op = Program::Op;

// Error numbers of Fail that quote a text.
constexpr std::uint32_t NoText = 0xffffffffu;

struct Slot {
    enum State : std::uint8_t { Empty, Text, Value } state = Empty;
    int token = 0;          // Text: the token whose text the slot holds
    std::uint32_t reg = 0;  // Value: the register that holds the number
};

// An operand's register, or the error its conversion raises.
struct Operand {
    std::uint32_t reg = 0;
    int error = 0;
};

} // namespace

class ProgramBuilder {
public:
    ProgramBuilder(const TokenList& list, VariableTable& variables)
        : list_(list), variables_(variables), count_(static_cast<int>(list.tokens.size())),
          slots_(static_cast<std::size_t>(count_) + 2), next_(slots_.size()), prev_(slots_.size())
    {
        program_.code_.clear();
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
            const Operand v = convert(next(0));
            if (v.error)
                fail(v.error);
            else
                emit(Op::Result, v.reg, 0);
        }
        // Registers: the constants, then one per computing instruction.
        const auto firstTemporary = static_cast<std::uint32_t>(constants_.size());
        for (auto& in : program_.code_) {
            if (in.op != Op::Fail && in.op != Op::Undefined && in.op != Op::Result && in.op != Op::GuardDivisor)
                in.dst += firstTemporary;
            if (isRegisterOperand(in.op)) {
                in.a = resolve(in.a, firstTemporary);
                in.b = resolve(in.b, firstTemporary);
            }
        }
        program_.registers_ = constants_;
        program_.registers_.resize(constants_.size() + temporaries_, 0.0);
        return std::move(program_);
    }

private:
    // While building, register numbers with the top bit set are constants; others temporaries.
    static constexpr std::uint32_t ConstantBit = 0x80000000u;

    static bool isRegisterOperand(Op op) { return op != Op::LoadVariable && op != Op::Fail && op != Op::Undefined && op != Op::Random; }

    static std::uint32_t resolve(std::uint32_t reg, std::uint32_t firstTemporary)
    {
        return (reg & ConstantBit) ? (reg & ~ConstantBit) : reg + firstTemporary;
    }

    const Token& token(int p) const { return list_.tokens[static_cast<std::size_t>(p) - 1]; }

    bool occupied(int p) const { return p >= 1 && p <= count_ && slots_[p].state != Slot::Empty; }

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

    void setValue(int p, std::uint32_t reg)
    {
        slots_[p].state = Slot::Value;
        slots_[p].reg = reg;
    }

    std::uint32_t constant(double v)
    {
        constants_.push_back(v);
        return static_cast<std::uint32_t>(constants_.size() - 1) | ConstantBit;
    }

    std::uint32_t emit(Op op, std::uint32_t a, std::uint32_t b, FunctionId f = FunctionId::Abs)
    {
        const std::uint32_t dst = temporaries_++;
        program_.code_.push_back(Program::Instruction{op, f, dst, a, b});
        if (op == Op::Result)
            ended_ = true;
        return dst;
    }

    void emitEnd(Op op, std::uint32_t a, std::uint32_t b)
    {
        program_.code_.push_back(Program::Instruction{op, FunctionId::Abs, 0, a, b});
        ended_ = true;
    }

    void fail(int number, const std::string* text = nullptr)
    {
        std::uint32_t t = NoText;
        if (text) {
            program_.texts_.push_back(*text);
            t = static_cast<std::uint32_t>(program_.texts_.size() - 1);
        }
        emitEnd(Op::Fail, static_cast<std::uint32_t>(number), t);
    }

    void undefined() { emitEnd(Op::Undefined, 0, 0); }

    // What using slot p as a number gives: its register, or the error of the conversion.
    Operand convert(int p)
    {
        if (p == 0)
            return Operand{0, 1103};
        const Slot& s = slots_[p];
        if (s.state == Slot::Value)
            return Operand{s.reg, 0};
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
        setValue(h, emit(Op::Negate, x.reg, 0));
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
            y = convert(r);
            if (y.error)
                return fail(y.error);
            x = convert(l);
            if (x.error) {
                program_.code_.push_back(Program::Instruction{Op::GuardDivisor, FunctionId::Abs, 0, y.reg, 0});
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
        case '^': code = Op::Power; break;
        case '/': code = Op::Divide; break;
        case '\\': code = Op::Quotient; break;
        default: code = Op::Remainder; break;
        }
        setValue(l, emit(code, x.reg, y.reg));
        empty(r);
        empty(h);
    }

    void group(int h, int c)
    {
        const int r = next(h);
        if (r != 0 && r < c) {
            slots_[h].state = slots_[r].state;
            slots_[h].token = slots_[r].token;
            slots_[h].reg = slots_[r].reg;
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
        const std::size_t cell = variables_.bind(text);
        if (cell >= loaded_.size())
            loaded_.resize(cell + 1, NoText);
        // Variables do not change during an evaluation: a name already loaded (and so found
        // present) reuses its register.
        if (loaded_[cell] == NoText) {
            program_.texts_.push_back(text);
            loaded_[cell] = emit(Op::LoadVariable, static_cast<std::uint32_t>(cell),
                                 static_cast<std::uint32_t>(program_.texts_.size() - 1));
        }
        setValue(h, loaded_[cell]);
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
        Op code = Op::Call;
        if (id == FunctionId::Sin)
            code = Op::Sin;
        else if (id == FunctionId::Cos)
            code = Op::Cos;
        setValue(h, emit(code, x.reg, y.reg, id));
    }

    const TokenList& list_;
    VariableTable& variables_;
    int count_;
    std::vector<Slot> slots_;
    std::vector<int> next_;
    std::vector<int> prev_;
    std::vector<std::uint32_t> loaded_;
    std::vector<double> constants_;
    std::uint32_t temporaries_ = 0;
    bool ended_ = false;
    Program program_;
};

Program::Program()
{
    code_.push_back(Instruction{Op::Fail, FunctionId::Abs, 0, 1103, NoText});
}

Program Program::compile(const TokenList& list, VariableTable& variables)
{
    ProgramBuilder builder(list, variables);
    return builder.build();
}

void Program::missingVariable(const Instruction& in) const
{
    throw EquationError::undefinedVariable(texts_[in.b]);
}

void Program::fail(const Instruction& in) const
{
    const std::string empty;
    const std::string& text = in.b == NoText ? empty : texts_[in.b];
    switch (in.a) {
    case 1101: throw EquationError::undefinedFunction(text);
    case 1102: throw EquationError::undefinedVariable(text);
    case 1104: throw EquationError::emptyArgument(text);
    case 1103: throw EquationError::invalidExpression();
    default: throw EquationError::arithmetic(static_cast<int>(in.a));
    }
}

namespace {

[[noreturn, gnu::noinline, gnu::cold]] void raise(int fault)
{
    throw EquationError::arithmetic(fault);
}

} // namespace

bool Program::run(const VariableTable& variables, Random& random, double& value)
{
    double* const r = registers_.data();
    for (const Instruction* in = code_.data();; ++in) {
        double v = 0;
        switch (in->op) {
        case Op::LoadVariable:
            if (!variables.present(in->a)) [[unlikely]]
                missingVariable(*in);
            r[in->dst] = variables.value(in->a);
            continue;
        case Op::Random:
            r[in->dst] = static_cast<double>(random.next());
            continue;
        case Op::Negate:
            r[in->dst] = -r[in->a];
            continue;
        case Op::Add: v = r[in->a] + r[in->b]; break;
        case Op::Subtract: v = r[in->a] - r[in->b]; break;
        case Op::Multiply: v = r[in->a] * r[in->b]; break;
        case Op::Power: {
            int fault = FaultNone;
            v = powerOf(r[in->a], r[in->b], fault);
            if (fault)
                raise(fault);
            break;
        }
        case Op::Divide:
            if (!divisorUsable(r[in->b]))
                return true;
            v = r[in->a] / r[in->b];
            break;
        case Op::Quotient:
        case Op::Remainder: {
            if (!divisorUsable(r[in->b]))
                return true;
            int fault = FaultNone;
            v = in->op == Op::Quotient ? integerQuotient(r[in->a], r[in->b], fault)
                                       : integerRemainder(r[in->a], r[in->b], fault);
            if (fault)
                raise(fault);
            break;
        }
        case Op::Call: {
            int fault = FaultNone;
            v = callFunction(in->function, r[in->a], r[in->b], random, fault);
            if (fault == FaultUndefined)
                return true;
            if (fault)
                raise(fault);
            break;
        }
        case Op::Sin: v = std::sin(r[in->a]); break;
        case Op::Cos: v = std::cos(r[in->a]); break;
        case Op::GuardDivisor:
            if (!divisorUsable(r[in->a]))
                return true;
            continue;
        case Op::Undefined:
            return true;
        case Op::Fail:
            fail(*in);
        case Op::Result:
            value = r[in->a];
            return false;
        }
        // Every computing step ends with the finite check that stands for the processor's
        // overflow and invalid-operation flags.
        if (!std::isfinite(v)) [[unlikely]]
            raise(FaultOverflow);
        r[in->dst] = v;
    }
}

} // namespace zelvora
