/*
 * Encloses the value of an exact form's expression tree in an Arb ball by walking the tree
 * recursively. Numbers are parsed from their text, π and e come from Arb's constants, sums and
 * products are folded child by child, and named functions go through functionOf. Any step that
 * cannot give a real ball fails the whole walk, and encloseExact also rejects a result that is not
 * finite.
 */
#include "calculus/exactvalue.h"

#include <memory>

namespace zelvora::calculus {

namespace {

/// An arb_t with its life tied to a scope.
struct Temporary {
    // Copying is deleted so that each arb_init is matched by exactly one arb_clear.
    Temporary() { arb_init(v); }
    ~Temporary() { arb_clear(v); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    arb_t v;
};

// Returns false for an unknown name, and where the ball may leave the domain of sqrt or ln. For
// example, ln of a ball that straddles 0 fails rather than giving a partly undefined enclosure.
bool functionOf(const std::string& name, arb_t out, const arb_t a, slong p)
{
    if (name == "sqrt") {
        if (!arb_is_nonnegative(a))
            return false;
        arb_sqrt(out, a, p);
    } else if (name == "ln") {
        if (!arb_is_positive(a))
            return false;
        arb_log(out, a, p);
    } else if (name == "exp") {
        arb_exp(out, a, p);
    } else if (name == "sin") {
        arb_sin(out, a, p);
    } else if (name == "cos") {
        arb_cos(out, a, p);
    } else if (name == "tan") {
        arb_tan(out, a, p);
    } else if (name == "asin") {
        arb_asin(out, a, p);
    } else if (name == "acos") {
        arb_acos(out, a, p);
    } else if (name == "atan") {
        arb_atan(out, a, p);
    } else if (name == "abs") {
        arb_abs(out, a);
    } else {
        return false;
    }
    return true;
}

bool enclose(const cas::Node& n, arb_t out, slong p, int depth)
{
    using Kind = cas::Node::Kind;
    // The depth limit bounds recursion on deeply nested trees.
    if (depth > cas::MaxNesting)
        return false;
    switch (n.kind) {
    case Kind::Number: return arb_set_str(out, n.text.c_str(), p) == 0;
    case Kind::Pi: arb_const_pi(out, p); return true;
    case Kind::E: arb_const_e(out, p); return true;
    case Kind::Add:
    case Kind::Multiply: {
        // The fold starts from the identity: 0 for a sum, 1 for a product.
        arb_set_si(out, n.kind == Kind::Add ? 0 : 1);
        Temporary t;
        for (const cas::NodePtr& a : n.args) {
            if (!enclose(*a, t.v, p, depth + 1))
                return false;
            if (n.kind == Kind::Add)
                arb_add(out, out, t.v, p);
            else
                arb_mul(out, out, t.v, p);
        }
        return true;
    }
    case Kind::Negate:
        if (!enclose(*n.args[0], out, p, depth + 1))
            return false;
        arb_neg(out, out);
        return true;
    case Kind::Divide:
    case Kind::Power: {
        Temporary a;
        Temporary b;
        if (!enclose(*n.args[0], a.v, p, depth + 1) || !enclose(*n.args[1], b.v, p, depth + 1))
            return false;
        if (n.kind == Kind::Divide) {
            // A divisor ball that contains zero fails rather than yielding an unbounded quotient.
            if (arb_contains_zero(b.v))
                return false;
            arb_div(out, a.v, b.v, p);
            return true;
        }
        // An exact integer exponent of at most 10 bits (|k| < 1024) allows a negative base. A
        // negative power of a ball containing 0 is refused. Any other exponent needs a strictly
        // positive base.
        if (arb_is_exact(b.v) && arb_is_int(b.v)) { // a whole power of any base
            fmpz_t k;
            fmpz_init(k);
            arf_get_fmpz(k, arb_midref(b.v), ARF_RND_DOWN);
            const bool fits = fmpz_bits(k) <= 10 && !(arb_contains_zero(a.v) && fmpz_sgn(k) < 0);
            if (fits)
                arb_pow_fmpz(out, a.v, k, p);
            fmpz_clear(k);
            return fits;
        }
        if (!arb_is_positive(a.v))
            return false;
        arb_pow(out, a.v, b.v, p);
        return true;
    }
    case Kind::Function: {
        Temporary a;
        return enclose(*n.args[0], a.v, p, depth + 1) && functionOf(n.text, out, a.v, p);
    }
    }
    return false;
}

} // namespace

bool encloseExact(const cas::NodePtr& form, arb_t out, slong precision)
{
    return form && enclose(*form, out, precision, 0) && arb_is_finite(out);
}

} // namespace zelvora::calculus
