#include "calculus/wholedomain.h"

#include "calculus/exactvalue.h"
#include "calculus/expression.h"
#include "calculus/function.h"
#include "calculus/tailsign.h"
#include "cas/client.h"
#include "cas/translate.h"
#include "interpreter/run.h"

#include <arb_poly.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace zelvora::calculus {

namespace {

// Enough bits that the coefficients of an exam's function stay narrow balls.
constexpr slong Bits = 256;
// The widest window studied in place of the whole line.
constexpr double WidestWindow = 1e6;

/// A polynomial with ball coefficients, with value semantics.
class Poly {
public:
    Poly() { arb_poly_init(p_); }
    explicit Poly(const arb_t c)
    {
        arb_poly_init(p_);
        arb_poly_set_arb(p_, c);
    }
    Poly(const Poly& o)
    {
        arb_poly_init(p_);
        arb_poly_set(p_, o.p_);
    }
    Poly& operator=(const Poly& o)
    {
        arb_poly_set(p_, o.p_);
        return *this;
    }
    ~Poly() { arb_poly_clear(p_); }

    static Poly x()
    {
        Poly r;
        arb_poly_set_coeff_si(r.p_, 1, 1);
        return r;
    }
    arb_poly_struct* raw() { return p_; }
    const arb_poly_struct* raw() const { return p_; }
    bool zero() const { return arb_poly_is_zero(p_); }

    friend Poly operator+(const Poly& a, const Poly& b) { return op(a, b, arb_poly_add); }
    friend Poly operator-(const Poly& a, const Poly& b) { return op(a, b, arb_poly_sub); }
    friend Poly operator*(const Poly& a, const Poly& b) { return op(a, b, arb_poly_mul); }
    Poly derivative() const
    {
        Poly r;
        arb_poly_derivative(r.p_, p_, Bits);
        return r;
    }

private:
    static Poly op(const Poly& a, const Poly& b, void (*f)(arb_poly_t, const arb_poly_t, const arb_poly_t, slong))
    {
        Poly r;
        f(r.p_, a.p_, b.p_, Bits);
        return r;
    }
    arb_poly_t p_;
};

/// A rational function n / d; `ok` false once something that is not one has been met.
struct Rational {
    Poly n;
    Poly d;
};

Rational constant(const char* decimal)
{
    arb_t c;
    arb_init(c);
    arb_set_str(c, decimal, Bits);
    Rational r{Poly(c), Poly()};
    arb_poly_one(r.d.raw());
    arb_clear(c);
    return r;
}

/// The whole constant a rational function is, when it is one.
std::optional<long> wholeConstant(const Rational& r)
{
    const arb_poly_struct* n = r.n.raw();
    const arb_poly_struct* d = r.d.raw();
    if (arb_poly_length(n) > 1 || arb_poly_length(d) != 1 || !arb_is_one(d->coeffs))
        return std::nullopt;
    if (arb_poly_length(n) == 0)
        return 0;
    if (!arb_is_exact(n->coeffs) || !arb_is_int(n->coeffs) || arf_cmpabs_2exp_si(arb_midref(n->coeffs), 6) > 0)
        return std::nullopt;
    return static_cast<long>(arf_get_si(arb_midref(n->coeffs), ARF_RND_DOWN));
}

/// The walk's arithmetic over rational functions; anything else stops it.
struct RationalOps {
    int fault = FaultNone;
    Random generator;

    Rational number(double v) { return decimal(v); }
    // "pi" and "e" hold the language's decimals, which their doubles give back.
    Rational constant(const Constant& c) { return decimal(c.value); }
    Rational random() { return refuse(); }
    Rational negate(const Rational& a) { return {Poly() - a.n, a.d}; }
    Rational add(const Rational& a, const Rational& b) { return {a.n * b.d + b.n * a.d, a.d * b.d}; }
    Rational subtract(const Rational& a, const Rational& b) { return {a.n * b.d - b.n * a.d, a.d * b.d}; }
    Rational multiply(const Rational& a, const Rational& b) { return {a.n * b.n, a.d * b.d}; }
    bool usableDivisor(const Rational&) const { return true; }
    Rational divide(const Rational& a, const Rational& b)
    {
        if (b.n.zero())
            return refuse();
        return {a.n * b.d, a.d * b.n};
    }
    Rational quotient(const Rational&, const Rational&) { return refuse(); }
    Rational remainder(const Rational&, const Rational&) { return refuse(); }
    Rational power(const Rational& a, const Rational& b)
    {
        const std::optional<long> k = wholeConstant(b);
        if (!k || (*k < 0 && a.n.zero()))
            return refuse();
        Rational r;
        const unsigned long m = static_cast<unsigned long>(*k < 0 ? -*k : *k);
        arb_poly_pow_ui(r.n.raw(), (*k < 0 ? a.d : a.n).raw(), m, Bits);
        arb_poly_pow_ui(r.d.raw(), (*k < 0 ? a.n : a.d).raw(), m, Bits);
        return r;
    }
    Rational function(FunctionId, const Rational&, const Rational&) { return refuse(); }

private:
    Rational decimal(double v)
    {
        const auto d = cas::shortDecimal(v, 15);
        if (!d)
            return refuse();
        return calculus::constant(d->expr.c_str());
    }
    Rational refuse()
    {
        fault = FaultUndefined;
        return {};
    }
};

/// Cauchy's bound 1 + max |a_i| / |a_n| on the roots of p; 0 for a constant; nothing when the
/// leading coefficient may be 0.
std::optional<double> cauchy(const Poly& p)
{
    const arb_poly_struct* q = p.raw();
    const slong n = arb_poly_degree(q);
    if (n <= 0)
        return 0.0;
    const arb_struct* lead = q->coeffs + n;
    if (arb_contains_zero(lead))
        return std::nullopt;
    arb_t ratio;
    arb_t largest;
    arb_init(ratio);
    arb_init(largest);
    for (slong i = 0; i < n; ++i) {
        arb_div(ratio, q->coeffs + i, lead, Bits);
        arb_abs(ratio, ratio);
        arb_max(largest, largest, ratio, Bits);
    }
    arf_t upper;
    arf_init(upper);
    arb_get_ubound_arf(upper, largest, Bits);
    const double r = 1 + arf_get_d(upper, ARF_RND_UP);
    arf_clear(upper);
    arb_clear(ratio);
    arb_clear(largest);
    return std::isfinite(r) ? std::optional<double>(r) : std::nullopt;
}

} // namespace

std::optional<double> rationalRootBound(const std::string& expression)
{
    Rational f;
    try {
        VariableTable variables;
        const Program program = buildProgram(expression, variables, NumberType::Any);
        if (program.cells().size() > 1)
            return std::nullopt;
        RationalOps ops;
        const Evaluated<Rational> e = evaluate(program, Rational{Poly::x(), constant("1").n}, variables, ops);
        if (e.undefined)
            return std::nullopt;
        f = e.value;
    } catch (const EquationError&) {
        return std::nullopt;
    }
    // f' = (n'd - nd') / d^2 and f'' = (N'd - 2Nd') / d^3 with N = n'd - nd'.
    const Poly& n = f.n;
    const Poly& d = f.d;
    const Poly first = n.derivative() * d - n * d.derivative();
    const Poly second = first.derivative() * d - constant("2").n * first * d.derivative();
    double bound = 0;
    for (const Poly* p : {&n, &d, &first, &second}) {
        const std::optional<double> r = cauchy(*p);
        if (!r)
            return std::nullopt;
        bound = std::max(bound, *r);
    }
    return bound;
}

namespace {

/// The study of [-w, w] as the study of ]-∞; +∞[: the pieces reaching an end of the
/// window run on to infinity, and the values at its edges say nothing of f there.
void extendToInfinity(FunctionStudy& s, double w)
{
    const double inf = std::numeric_limits<double>::infinity();
    const auto outward = [&](double& end) {
        if (end == -w)
            end = -inf;
        else if (end == w)
            end = inf;
    };
    for (DomainPiece& d : s.domain) {
        if (d.from == -w)
            d.closedFrom = false;
        if (d.to == w)
            d.closedTo = false;
        outward(d.from);
        outward(d.to);
    }
    const auto extend = [&](auto& pieces) {
        for (auto& p : pieces) {
            outward(p.from);
            outward(p.to);
        }
    };
    extend(s.sign);
    extend(s.derivativeSign);
    extend(s.secondSign);
    extend(s.monotony);
    extend(s.concavity);
    s.xmin = -inf;
    s.xmax = inf;
    s.atXmin = EdgeValue{};
    s.atXmax = EdgeValue{};
}

/// Whether a piece of the domain reaches the window's end e.
bool reaches(const std::vector<DomainPiece>& domain, double e)
{
    return std::any_of(domain.begin(), domain.end(), [&](const DomainPiece& d) { return e < 0 ? d.from == e : d.to == e; });
}

/// The sign of the piece that reaches the window's end e, if one does.
std::optional<Sign> outermost(const std::vector<SignPiece>& pieces, double e)
{
    for (const SignPiece& p : pieces)
        if (e < 0 ? p.from == e : p.to == e)
            return p.sign;
    return std::nullopt;
}

/// How long the algebra may take to say what lies beyond the window.
constexpr std::chrono::milliseconds AlgebraLimit{3000};

/// Whether f is defined, and f, f' and f'' keep their signs, at points from w out to a million
/// times w on one side (`outward` -1 or 1): the algebra's word that nothing changes beyond w,
/// checked where the balls can decide. It proves nothing; it catches a zero the algebra missed
/// at one of the points looked at.
bool tailKeepsItsSigns(const Function& f, double w, int outward)
{
    std::optional<bool> defined;
    std::optional<bool> positive[3];
    for (double x = w; x <= w * 1e6; x *= 2) {
        const Ball at(outward * x);
        const Jet<Ball> j = f.jet(Jet<Ball>::variable(at));
        if (j.v.tooLarge || j.d1.tooLarge || j.d2.tooLarge)
            continue;
        const bool here = j.v.definedness == Definedness::Everywhere && j.v.finite();
        const bool nowhere = j.v.definedness == Definedness::Nowhere;
        if (!here && !nowhere)
            continue;
        if (defined && *defined != here)
            return false;
        defined = here;
        if (!here)
            continue;
        const Ball* values[3] = {&j.v, &j.d1, &j.d2};
        for (int k = 0; k < 3; ++k) {
            if (!values[k]->finite() || !(values[k]->positive() || values[k]->negative()))
                continue;
            const bool p = values[k]->positive();
            if (positive[k] && *positive[k] != p)
                return false;
            positive[k] = p;
        }
    }
    return true;
}

/// What the algebra says of f beyond any window, or why it said nothing.
cas::Json wholeLine(const std::string& giac, cas::Client& algebra, const StudyOptions& options)
{
    cas::Json r = cas::Json::object();
    r.set("op", "wholeline");
    r.set("f", giac);
    r.set("order", 0);
    const cas::Client::Reply reply = algebra.request(std::move(r), std::min(AlgebraLimit, options.budget), options.cancel);
    if (reply.status == cas::Client::Status::Cancelled)
        throw StudyRefused{"Estudo cancelado."};
    if (reply.status == cas::Client::Status::Unavailable)
        throw StudyRefused{WholeDomainNoAlgebra};
    if (reply.status != cas::Client::Status::Answered || !reply.answer["ok"].boolean())
        throw StudyRefused{WholeDomainLate};
    return reply.answer;
}

/// The study of a periodic function on the period [0, T].
FunctionStudy studyPeriod(const std::string& expression, const Function& f, const cas::Json& form, bool degrees,
                          const StudyOptions& options)
{
    const ExactForm period{form.text("text"), form.text("latex"), form.text("expr"), false};
    arb_t t;
    arb_init(t);
    const bool known = encloseExact(cas::parseExpr(period.expr), t);
    const double T = known ? arf_get_d(arb_midref(t), ARF_RND_NEAR) : NAN;
    arb_clear(t);
    if (!(T > 0) || T > WidestWindow)
        throw StudyRefused{WholeDomainRefused};
    // The algebra's period, looked at where the balls can tell two values apart: a wrong one
    // shows at one of these points.
    for (const double x : {0.1, 0.7, 1.3, 2.9, -3.7}) {
        const Ball a = f.value(Ball(x));
        const Ball b = f.value(Ball(x + T));
        if (a.definedness != b.definedness)
            throw StudyRefused{WholeDomainRefused};
        if (a.definedness == Definedness::Everywhere && a.finite() && b.finite()) {
            arb_t d;
            arb_init(d);
            arb_sub(d, a.raw(), b.raw(), Ball::precision());
            const bool apart = !arb_contains_zero(d) && arf_cmpabs_2exp_si(arb_midref(d), -20) > 0;
            arb_clear(d);
            if (apart)
                throw StudyRefused{WholeDomainRefused};
        }
    }
    FunctionStudy s = studyFunction(f, 0, T, degrees, options);
    s.expression = expression;
    s.period = T;
    s.periodForm = period;
    return s;
}

} // namespace

FunctionStudy studyWholeDomain(const std::string& expression, bool degrees, const StudyOptions& options, cas::Client* algebra)
{
    if (const std::optional<double> bound = rationalRootBound(expression); bound && *bound <= WidestWindow) {
        // A whole number past the bound, so that the window's ends are no root of anything.
        const double w = std::max(12.0, std::ceil(*bound) + 1);
        FunctionStudy s = studyFunction(expression, -w, w, degrees, options);
        extendToInfinity(s, w);
        return s;
    }
    const std::optional<std::string> giac = cas::giacText(expression);
    if (!giac)
        throw StudyRefused{WholeDomainRefused};
    std::optional<cas::Client> own;
    if (!algebra)
        algebra = &own.emplace();
    const cas::Json said = wholeLine(*giac, *algebra, options);
    const std::unique_ptr<Function> f = compileExpression(expression);
    if (said["period"].isObject())
        return studyPeriod(expression, *f, said["period"], degrees, options);
    if (!said["complete"].boolean() || !said["zeros"].isArray())
        throw StudyRefused{WholeDomainRefused};
    // R: past every end of the domain and every zero of f, f' and f'' the algebra knows of.
    double r = 0;
    for (const cas::Json& e : said["ends"].array())
        r = std::max(r, std::fabs(e.number()));
    for (const cas::Json& list : said["zeros"].array())
        for (const cas::Json& z : list.array())
            r = std::max(r, std::fabs(z.number()));
    if (!(r <= WidestWindow))
        throw StudyRefused{WholeDomainRefused};
    const double w = std::max(12.0, std::ceil(r) + 1);
    if (!tailKeepsItsSigns(*f, w, -1) || !tailKeepsItsSigns(*f, w, 1))
        throw StudyRefused{WholeDomainRefused};
    FunctionStudy s = studyFunction(*f, -w, w, degrees, options);
    s.expression = expression;
    // The tails, where interval arithmetic can prove what the algebra says.
    for (const int side : {-1, 1}) {
        const TailSigns t = tailSigns(expression, side * w, side);
        std::array<bool, 4>& proved = side < 0 ? s.leftTailProved : s.rightTailProved;
        proved[0] = t.defined && reaches(s.domain, side * w);
        const std::vector<SignPiece>* pieces[3] = {&s.sign, &s.derivativeSign, &s.secondSign};
        for (int k = 0; k < 3; ++k)
            proved[1 + k] = proved[0] && t.of[k] && outermost(*pieces[k], side * w) == t.of[k];
    }
    extendToInfinity(s, w);
    s.provedFrom = -w;
    s.provedTo = w;
    return s;
}

} // namespace zelvora::calculus
