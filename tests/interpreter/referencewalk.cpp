/*
 * Evaluates a scanned expression by hand, as a reference for the compiled evaluator. Each token
 * owns a slot numbered from 1, and slot 0 is the "none" answer of next and previous. run visits
 * slots in the list's order. Each step reads the nearest non-empty slots, writes its result into
 * one slot and empties the others, so at the end exactly one value must remain. An undefined point
 * stops the walk at once, and every other failure throws EquationError.
 */
#include "tests/interpreter/referencewalk.h"

#include "interpreter/equationerror.h"
#include "interpreter/library.h"

#include <vector>

namespace zelvora {

namespace {

// A slot is Text while it still holds its own untouched token, Number once a step has written a
// value into it, and Empty once it has been consumed. Separators start Empty.
struct Slot {
    enum State { Empty, Text, Number } state = Empty;
    int token = 0;    // the token whose text the slot holds
    double value = 0; // the number the slot holds
};

class Walker {
public:
    // Slot p stands for token p-1 (see tokenAt), so the vector has one entry more than there are
    // tokens.
    Walker(const TokenList& list, const VariableLookup& lookup, Random& random)
        : list_(list), lookup_(lookup), random_(random), slots_(list.tokens.size() + 1)
    {
        for (std::size_t p = 1; p < slots_.size(); ++p) {
            if (tokenAt(static_cast<int>(p)).kind != TokenKind::Separator) {
                slots_[p].state = Slot::Text;
                slots_[p].token = static_cast<int>(p);
            }
        }
    }

    WalkOutcome run()
    {
        const auto& order = list_.order;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const int h = order[i];
            const Slot& slot = slots_[h];
            // A step may act only on a slot that still holds its own token. A slot that has been
            // emptied, holds a number or holds a copy moved from inside brackets means the order
            // does not fit the tokens.
            if (slot.state != Slot::Text || slot.token != h)
                throw EquationError::invalidExpression();
            const Token& token = tokenAt(h);
            bool stop = false;
            switch (token.kind) {
            // Unary minus takes the nearest value to its right; e.g. for "-3" the minus slot
            // becomes -3 and the slot of 3 is emptied.
            case TokenKind::UnaryMinus: {
                const int r = next(h);
                store(h, -number(r));
                empty(r);
                break;
            }
            case TokenKind::Operator:
                stop = binary(h, token.text[0]);
                break;
            // The order entry after an opening bracket is its closing bracket. If the first value
            // after the bracket lies before the closing one, it moves into the bracket's slot;
            // empty brackets give 0.
            case TokenKind::Open: {
                const int c = order.at(++i);
                const int r = next(h);
                if (r != 0 && r < c) {
                    slots_[h] = slots_[r];
                    empty(r);
                } else {
                    store(h, 0);
                }
                empty(c);
                break;
            }
            case TokenKind::Name:
                store(h, name(token.text));
                break;
            case TokenKind::Function:
                stop = call(h, order.at(++i), token.text);
                break;
            default:
                throw EquationError::invalidExpression();
            }
            if (stop)
                return WalkOutcome{true, 0};
        }
        // The result is the first non-empty slot. An empty walk makes next(0) return 0, which
        // number turns into an invalid expression.
        const int first = next(0);
        const double value = number(first);
        if (next(first) != 0) // values left over beside the result
            throw EquationError::invalidExpression();
        return WalkOutcome{false, value};
    }

private:
    const Token& tokenAt(int p) const { return list_.tokens[static_cast<std::size_t>(p) - 1]; }

    // Returns the nearest non-empty slot after p, or 0 when there is none.
    int next(int p) const
    {
        for (int q = p + 1; q < static_cast<int>(slots_.size()); ++q)
            if (slots_[q].state != Slot::Empty)
                return q;
        return 0;
    }

    int previous(int p) const
    {
        for (int q = p - 1; q >= 1; --q)
            if (slots_[q].state != Slot::Empty)
                return q;
        return 0;
    }

    void empty(int p) { slots_[p] = Slot{}; }

    void store(int p, double v)
    {
        slots_[p].state = Slot::Number;
        slots_[p].value = v;
    }

    double number(int p) const
    {
        if (p == 0)
            throw EquationError::invalidExpression();
        const Slot& slot = slots_[p];
        if (slot.state == Slot::Number)
            return slot.value;
        if (slot.state == Slot::Text && tokenAt(slot.token).kind == TokenKind::Number) {
            double v = 0;
            int fault = FaultNone;
            if (!convertNumberText(tokenAt(slot.token).text, v, fault))
                throw EquationError::invalidExpression();
            if (fault)
                throw EquationError::arithmetic(fault);
            return v;
        }
        throw EquationError::invalidExpression();
    }

    static double checked(double v, int fault)
    {
        if (fault)
            throw EquationError::arithmetic(fault);
        return v;
    }

    // Returns true when the point is undefined.
    bool binary(int h, char op)
    {
        const int l = previous(h);
        const int r = next(h);
        int fault = FaultNone;
        double v = 0;
        // A division with a missing operand or an unusable divisor is an undefined point, not an
        // error. The divisor is checked first, so in that case the dividend is never read.
        if (op == '/' || op == '\\' || op == '%') {
            if (l == 0 || r == 0)
                return true;
            const double y = number(r);
            if (!divisorUsable(y))
                return true;
            const double x = number(l);
            if (op == '/')
                v = checkedResult(x / y, fault);
            else if (op == '\\')
                v = integerQuotient(x, y, fault);
            else
                v = integerRemainder(x, y, fault);
        } else {
            if (l == 0 || r == 0)
                throw EquationError::invalidExpression();
            const double x = number(l);
            const double y = number(r);
            switch (op) {
            case '+': v = checkedResult(x + y, fault); break;
            case '-': v = checkedResult(x - y, fault); break;
            case '*': v = checkedResult(x * y, fault); break;
            default: v = powerOf(x, y, fault); break;
            }
        }
        // The result goes into the left operand's slot; e.g. "2+3" leaves 5 where 2 was and
        // empties + and 3.
        store(l, checked(v, fault));
        empty(r);
        empty(h);
        return false;
    }

    double name(const std::string& text)
    {
        if (text == "pi")
            return PiDecimal.value;
        if (text == "e")
            return EDecimal.value;
        if (text == "rnd")
            return static_cast<double>(random_.next());
        double v = 0;
        if (!lookup_(text, v))
            throw EquationError::undefinedVariable(text);
        return v;
    }

    // Reads the first value after the function and the last one before its closing bracket c. With
    // one argument both are the same slot, so x equals y. All four slots are emptied before the
    // name is looked up, and the result is stored in the function's slot.
    bool call(int h, int c, const std::string& text)
    {
        const int a = next(h);
        if (a >= c)
            throw EquationError::emptyArgument(text);
        const double x = number(a);
        const int b = previous(c);
        if (b <= h)
            throw EquationError::emptyArgument(text);
        const double y = number(b);
        empty(b);
        empty(a);
        empty(h);
        empty(c);
        FunctionId id{};
        if (!findFunction(text, id))
            throw EquationError::undefinedFunction(text);
        int fault = FaultNone;
        const double v = callFunction(id, x, y, random_, fault);
        // FaultUndefined marks an undefined point, and checked throws for any other fault.
        if (fault == FaultUndefined)
            return true;
        store(h, checked(v, fault));
        return false;
    }

    const TokenList& list_;
    const VariableLookup& lookup_;
    Random& random_;
    std::vector<Slot> slots_;
};

} // namespace

WalkOutcome walkSlots(const TokenList& list, const VariableLookup& lookup, Random& random)
{
    return Walker(list, lookup, random).run();
}

} // namespace zelvora
