// zelvora-cas: Giac behind pipes. One JSON request a line on standard input, one JSON answer a
// line on standard output, one computation at a time. The client kills and restarts this
// process on a time limit, a cancel or a crash, so nothing here needs to interrupt Giac.
//
// Requests ("id" is echoed back; strings given to Giac use x as the variable):
//   {"op":"solve","f":F,"order":0|1|2,"a":A,"b":B}  exact solutions of f^(order)(x) = 0 on [A, B]
//                                                  (A or B absent: unbounded on that side)
//   {"op":"value","f":F,"order":0|1|2,"at":P}       exact f^(order)(P), simplified
//   {"op":"diff","f":F,"order":1|2}                 f^(order) as Giac text
//   {"op":"limit","f":F,"at":P|"-inf"|"+inf","side":-1|0|1}
//   {"op":"wholeline","f":F}                      what lies beyond any window: for a function of
//                                                  sines, cosines and tangents, its "period" (a form,
//                                                  absent when none was found); else the "ends" of
//                                                  its domain (and the corners of abs) and the real
//                                                  "zeros" of f, f', f''
//                                                  (three lists of decimals), "complete" false when
//                                                  a solution could not be evaluated
//   {"op":"render","expr":E}                        an ASCII exact form written three ways
// An exact form in an answer is {"text","latex","expr"}; an infinite limit is "+inf" or "-inf".

#include "cas/exactform.h"
#include "cas/json.h"

#include <giac/config.h>
#include <giac/giac.h>

#include <cctype>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

using zelvora::cas::Json;
using zelvora::cas::NodePtr;
namespace cas = zelvora::cas;

namespace {

// A request longer than this is refused before Giac reads it.
constexpr std::size_t MaxRequest = 20000;
// Longer integers make no exact form a student would read.
constexpr std::size_t MaxDigits = 40;

/// Only exact arithmetic of x with these names reaches Giac: nothing else it could be asked to
/// run, and no decimal point (Giac would compute in floating point).
bool allowedInput(const std::string& text)
{
    static const char* const names[] = {"x", "pi", "e", "exp", "ln", "sqrt", "sin", "cos", "tan", "asin",
                                        "acos", "atan", "abs", "sinh", "cosh", "tanh", "asinh", "acosh",
                                        "atanh", "infinity"};
    if (text.empty() || text.size() > MaxRequest || cas::bracketDepth(text) > cas::MaxNesting)
        return false;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c)) {
            std::size_t j = i;
            while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j])))
                ++j;
            const std::string name = text.substr(i, j - i);
            bool known = false;
            for (const char* n : names)
                known = known || name == n;
            if (!known)
                return false;
            i = j;
        } else if (std::isdigit(c) || std::string_view("+-*/^(), ").find(static_cast<char>(c)) != std::string_view::npos) {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

class Algebra {
public:
    Algebra()
    {
        giac::complex_mode(false, &ctx_);
        giac::angle_radian(true, &ctx_);
    }

    giac::gen eval(const std::string& command)
    {
        giac::ctrl_c = false;
        giac::interrupted = false;
        const giac::gen g(command, &ctx_);
        return giac::protecteval(g, 1, &ctx_);
    }

    /// An exact real form made of the expr language's pieces, or nothing.
    NodePtr form(const giac::gen& g, int depth = 0) const
    {
        if (depth > cas::MaxNesting)
            return nullptr;
        switch (g.type) {
        case giac::_INT_:
            return g.val < 0 ? cas::negated(cas::number(std::to_string(-static_cast<long long>(g.val))))
                             : cas::number(std::to_string(g.val));
        case giac::_ZINT: {
            std::string digits = g.print(&ctx_);
            const bool negative = !digits.empty() && digits[0] == '-';
            if (negative)
                digits.erase(0, 1);
            if (digits.size() > MaxDigits)
                return nullptr;
            return negative ? cas::negated(cas::number(digits)) : cas::number(digits);
        }
        case giac::_FRAC: {
            NodePtr n = form(g._FRACptr->num, depth + 1);
            NodePtr d = form(g._FRACptr->den, depth + 1);
            return n && d ? cas::quotient(n, d) : nullptr;
        }
        case giac::_IDNT: {
            const std::string name = g.print(&ctx_);
            if (name == "pi")
                return cas::constantPi();
            if (name == "e")
                return cas::constantE();
            return nullptr;
        }
        case giac::_SYMB: return symbolic(g, depth);
        default: return nullptr;
        }
    }

    const giac::context* context() const { return &ctx_; }
    giac::context* mutableContext() { return &ctx_; }

private:
    NodePtr symbolic(const giac::gen& g, int depth) const
    {
        if (giac::is_inf(g) || giac::is_undef(g))
            return nullptr;
        const std::string op = g._SYMBptr->sommet.ptr()->s;
        const giac::gen& leaf = g._SYMBptr->feuille;
        std::vector<NodePtr> args;
        if (leaf.type == giac::_VECT) {
            for (const giac::gen& a : *leaf._VECTptr) {
                NodePtr n = form(a, depth + 1);
                if (!n)
                    return nullptr;
                args.push_back(n);
            }
        } else {
            NodePtr n = form(leaf, depth + 1);
            if (!n)
                return nullptr;
            args.push_back(n);
        }
        if (op == "+")
            return args.size() == 1 ? args[0] : cas::sum(args);
        if (op == "*")
            return args.size() == 1 ? args[0] : cas::product(args);
        if (op == "-" && args.size() == 1)
            return cas::negated(args[0]);
        if (op == "inv" && args.size() == 1)
            return cas::quotient(cas::number("1"), args[0]);
        if (op == "^" && args.size() == 2)
            return cas::power(args[0], args[1]);
        if (args.size() == 1 && cas::exprFunction(op))
            return cas::call(op, args[0]);
        return nullptr;
    }

    giac::context ctx_;
};

Json rendered(const NodePtr& n)
{
    const cas::Rendered r = cas::render(n);
    Json j = Json::object();
    j.set("text", r.text);
    j.set("latex", r.latex);
    j.set("expr", r.expr);
    return j;
}

Json failed(Json answer, const std::string& why)
{
    answer.set("ok", false);
    answer.set("error", why);
    return answer;
}

/// f, or its derivative of the order asked, as Giac text.
std::string derivative(const std::string& f, int order)
{
    if (order <= 0)
        return "(" + f + ")";
    return "diff(" + f + ",x," + std::to_string(order) + ")";
}

/// A point or an end given as "+inf" / "-inf" or as an expression.
std::string point(const std::string& p)
{
    if (p == "+inf")
        return "+infinity";
    if (p == "-inf")
        return "-infinity";
    return "(" + p + ")";
}

/// A limit's value: an exact form, "+inf", "-inf", or nothing known.
void limitValue(Algebra& cas, const giac::gen& r, Json& answer)
{
    if (r == giac::plus_inf)
        answer.set("value", "+inf");
    else if (r == giac::minus_inf)
        answer.set("value", "-inf");
    else if (NodePtr n = cas.form(r))
        answer.set("form", rendered(n));
    else
        answer.set("value", "unknown");
}


/// The operands of g's nodes, or g alone when it is no node.
std::vector<giac::gen> operands(const giac::gen& g)
{
    if (g.type != giac::_SYMB)
        return {};
    const giac::gen& leaf = g._SYMBptr->feuille;
    if (leaf.type == giac::_VECT)
        return std::vector<giac::gen>(leaf._VECTptr->begin(), leaf._VECTptr->end());
    return {leaf};
}

std::string nodeName(const giac::gen& g) { return g.type == giac::_SYMB ? g._SYMBptr->sommet.ptr()->s : ""; }

/// The value of a constant as a double, or nothing when g depends on x or is not real.
std::optional<double> realValue(Algebra& cas, const giac::gen& g)
{
    const giac::gen v = giac::evalf_double(g, 1, cas.mutableContext());
    if (v.type != giac::_DOUBLE_ || !std::isfinite(v._DOUBLE_val))
        return std::nullopt;
    return v._DOUBLE_val;
}

/// The ends of a domain as Giac writes it (x>0, [x<-1,x>1], (x>=-2) and (x<=2), x<>0): the
/// constants its relations compare x with.
void domainEnds(Algebra& cas, const giac::gen& g, std::vector<double>& ends, int depth = 0)
{
    if (depth > cas::MaxNesting)
        return;
    if (g.type == giac::_VECT) {
        for (const giac::gen& a : *g._VECTptr)
            domainEnds(cas, a, ends, depth + 1);
        return;
    }
    const std::string op = nodeName(g);
    const bool relation = op == "<" || op == "<=" || op == ">" || op == ">=" || op == "!=" || op == "==" || op == "=";
    for (const giac::gen& a : operands(g)) {
        if (relation) {
            if (const auto v = realValue(cas, a))
                ends.push_back(*v);
        } else {
            domainEnds(cas, a, ends, depth + 1);
        }
    }
}

/// The arguments of abs in g.
void absArguments(const giac::gen& g, std::vector<giac::gen>& out, int depth = 0)
{
    if (depth > cas::MaxNesting)
        return;
    const std::vector<giac::gen> args = operands(g);
    if (nodeName(g) == "abs" && args.size() == 1)
        out.push_back(args[0]);
    for (const giac::gen& a : args)
        absArguments(a, out, depth + 1);
}

/// The arguments of sin, cos and tan in g that depend on x, each with its function's name.
void trigArguments(Algebra& cas, const giac::gen& g, std::vector<std::pair<std::string, giac::gen>>& out, int depth = 0)
{
    if (depth > cas::MaxNesting)
        return;
    const std::string op = nodeName(g);
    const std::vector<giac::gen> args = operands(g);
    if ((op == "sin" || op == "cos" || op == "tan") && args.size() == 1 && !realValue(cas, args[0]))
        out.emplace_back(op, args[0]);
    for (const giac::gen& a : args)
        trigArguments(cas, a, out, depth + 1);
}

/// A small positive fraction p/q, or nothing.
std::optional<std::pair<long long, long long>> smallFraction(const giac::gen& g)
{
    constexpr long long Largest = 1000; // coefficients of an exam's arguments, not decimals' fractions
    long long p = 0;
    long long q = 1;
    if (g.type == giac::_INT_) {
        p = g.val;
    } else if (g.type == giac::_FRAC && g._FRACptr->num.type == giac::_INT_ && g._FRACptr->den.type == giac::_INT_) {
        p = g._FRACptr->num.val;
        q = g._FRACptr->den.val;
    } else {
        return std::nullopt;
    }
    p = p < 0 ? -p : p;
    q = q < 0 ? -q : q;
    if (p == 0 || p > Largest || q > Largest)
        return std::nullopt;
    return std::make_pair(p, q);
}

/// True when T is a period of f: f(x + T) - f(x) simplifies to 0.
bool periodOf(Algebra& cas, const std::string& f, const std::string& t)
{
    const giac::gen d = cas.eval("simplify(texpand(subst(" + f + ",x=x+(" + t + "))-(" + f + ")))");
    return d == giac::gen(0);
}

/// The period of f when it is a function of sines, cosines and tangents of a x + b with rational
/// a alone: 2π over the greatest common divisor of the a (2a for a tangent), then the smallest
/// whole fraction of that which is still a period.
std::optional<std::string> period(Algebra& cas, const std::string& f, const std::vector<std::pair<std::string, giac::gen>>& trig)
{
    long long num = 0; // gcd of the numerators
    long long den = 1; // lcm of the denominators
    for (const auto& [name, arg] : trig) {
        const giac::gen slope = cas.eval("simplify(diff(" + arg.print(cas.context()) + ",x))");
        const auto a = smallFraction(slope);
        if (!a)
            return std::nullopt;
        const long long p = name == "tan" ? 2 * a->first : a->first;
        num = std::gcd(num, p);
        den = std::lcm(den, a->second);
        if (den > 1000000)
            return std::nullopt;
    }
    if (num == 0)
        return std::nullopt;
    // T = 2π / (num/den) = 2π den / num.
    const auto text = [](long long n, long long d) { return "2*pi*" + std::to_string(n) + "/" + std::to_string(d); };
    if (!periodOf(cas, f, text(den, num)))
        return std::nullopt;
    for (long long k = 6; k >= 2; --k)
        if (periodOf(cas, f, text(den, num * k)))
            return text(den, num * k);
    return text(den, num);
}

Json answer(Algebra& cas, const Json& request)
{
    Json a = Json::object();
    a.set("id", request["id"]);
    const std::string op = request.text("op");
    if (op == "render") {
        const NodePtr n = cas::parseExpr(request.text("expr"));
        if (!n)
            return failed(a, "not an exact form");
        a.set("ok", true);
        a.set("form", rendered(n));
        return a;
    }
    const std::string f = request.text("f");
    const int order = static_cast<int>(request["order"].number());
    std::vector<std::string> inputs{f};
    for (const char* key : {"a", "b", "at"})
        if (request[key].isString())
            inputs.push_back(request.text(key));
    for (const std::string& input : inputs)
        if (input != "+inf" && input != "-inf" && !allowedInput(input))
            return failed(a, "input refused");
    if (order < 0 || order > 2)
        return failed(a, "order refused");

    if (op == "solve") {
        std::string command = "solve([" + derivative(f, order) + "=0";
        if (request["a"].isString() && request.text("a") != "-inf")
            command += ",x>=" + point(request.text("a"));
        if (request["b"].isString() && request.text("b") != "+inf")
            command += ",x<=" + point(request.text("b"));
        command += "],x)";
        const giac::gen r = cas.eval(command);
        if (r.type != giac::_VECT)
            return failed(a, "no solution list");
        std::vector<Json> values;
        bool complete = true;
        for (const giac::gen& s : *r._VECTptr) {
            if (NodePtr n = cas.form(s))
                values.push_back(rendered(n));
            else
                complete = false;
        }
        a.set("ok", true);
        a.set("values", Json(values));
        a.set("complete", complete);
        return a;
    }
    if (op == "value") {
        const giac::gen r = cas.eval("simplify(subst(" + derivative(f, order) + ",x=" + point(request.text("at")) + "))");
        const NodePtr n = cas.form(r);
        if (!n)
            return failed(a, "no exact value");
        a.set("ok", true);
        a.set("form", rendered(n));
        a.set("zero", r == giac::gen(0));
        return a;
    }
    if (op == "diff") {
        const giac::gen r = cas.eval("simplify(" + derivative(f, order) + ")");
        a.set("ok", true);
        a.set("giac", r.print(cas.context()));
        return a;
    }
    if (op == "limit") {
        const int side = static_cast<int>(request["side"].number());
        std::string command = "limit(" + derivative(f, order) + ",x," + point(request.text("at"));
        if (side != 0)
            command += side < 0 ? ",-1" : ",1";
        const giac::gen r = cas.eval(command + ")");
        a.set("ok", true);
        limitValue(cas, r, a);
        return a;
    }
    if (op == "wholeline") {
        // Assumptions a former computation left on x (Giac assumes one period by itself).
        cas.eval("purge(x)");
        const giac::gen g = cas.eval(f);
        std::vector<std::pair<std::string, giac::gen>> trig;
        trigArguments(cas, g, trig);
        a.set("ok", true);
        if (!trig.empty()) {
            // Giac gives one period of solutions: only a periodic function is studied, on a period.
            if (const auto t = period(cas, f, trig))
                if (NodePtr n = cas.form(cas.eval("simplify(" + *t + ")")))
                    a.set("period", rendered(n));
            return a;
        }
        std::vector<double> ends;
        domainEnds(cas, cas.eval("domain(" + f + ",x)"), ends);
        bool complete = true;
        // Where an argument of abs vanishes f' may jump: a corner is an end too.
        std::vector<giac::gen> corners;
        absArguments(g, corners);
        for (const giac::gen& u : corners) {
            const giac::gen r = cas.eval("solve(" + u.print(cas.context()) + "=0,x)");
            if (r.type != giac::_VECT) {
                complete = false;
                continue;
            }
            for (const giac::gen& v : *r._VECTptr)
                if (const auto d = realValue(cas, v))
                    ends.push_back(*d);
        }
        std::vector<Json> list;
        for (const double e : ends)
            list.emplace_back(e);
        a.set("ends", Json(list));
        std::vector<Json> zeros;
        for (int k = 0; k <= 2; ++k) {
            const giac::gen r = cas.eval("solve(" + derivative(f, k) + "=0,x)");
            std::vector<Json> values;
            if (r.type != giac::_VECT) {
                complete = false;
            } else {
                for (const giac::gen& v : *r._VECTptr) {
                    if (const auto d = realValue(cas, v))
                        values.emplace_back(*d);
                    else if (!giac::is_zero(giac::im(v, cas.mutableContext()), cas.mutableContext()))
                        continue; // not real
                    else
                        complete = false;
                }
            }
            zeros.emplace_back(values);
        }
        a.set("zeros", Json(zeros));
        a.set("complete", complete);
        return a;
    }
    return failed(a, "unknown request");
}

} // namespace

int main()
{
    // Giac writes warnings on standard output; the answers get a descriptor of their own and
    // everything else goes to standard error.
    const int answers = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::FILE* out = fdopen(answers, "w");
    if (!out)
        return 1;

    Algebra cas;
    std::string line;
    while (std::getline(std::cin, line)) {
        Json reply;
        if (line.size() > MaxRequest) {
            reply = failed(Json::object(), "request too long");
        } else if (const std::optional<Json> request = Json::parse(line); !request || !request->isObject()) {
            reply = failed(Json::object(), "not a JSON object");
        } else {
            try {
                reply = answer(cas, *request);
            } catch (const std::exception& e) {
                reply = failed(Json::object(), e.what());
                reply.set("id", (*request)["id"]);
            }
        }
        const std::string text = reply.dump() + "\n";
        std::fwrite(text.data(), 1, text.size(), out);
        std::fflush(out);
    }
    return 0;
}
