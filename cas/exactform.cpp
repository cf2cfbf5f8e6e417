/*
 * Turns ASCII expressions into immutable trees of Node and writes such trees back out in three
 * styles. Reader is a recursive-descent parser over a string_view that builds nodes with the
 * public builders; parseExpr refuses deeply bracketed text before Reader runs. render calls write
 * once per Style. termsOf flattens sums and negations into signed Terms, collect splits each term
 * into factors above and below the bar, and rank orders those factors. factor, factors and
 * termText then produce the strings, and write orders the terms and joins them with their signs.
 */
#include "cas/exactform.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zelvora::cas {

namespace {

// Builds a mutable node and hands it out through NodePtr, a pointer to const, so a tree is not
// changed after construction and subtrees can be shared.
NodePtr make(Node::Kind kind, std::string text, std::vector<NodePtr> args)
{
    auto n = std::make_shared<Node>();
    n->kind = kind;
    n->text = std::move(text);
    n->args = std::move(args);
    return n;
}

bool isNumber(const NodePtr& n, std::string_view digits) { return n->kind == Node::Kind::Number && n->text == digits; }

/// The exponent 1/2 (or 0.5) of a square root.
bool isHalf(const NodePtr& n)
{
    // Both spellings count: "0.5" and the Divide node that Reader makes of "1/2". "2^1/2" parses
    // as (2^1)/2, so only "2^(1/2)" is a root.
    return isNumber(n, "0.5")
           || (n->kind == Node::Kind::Divide && isNumber(n->args[0], "1") && isNumber(n->args[1], "2"));
}

bool isRoot(const NodePtr& n)
{
    return (n->kind == Node::Kind::Power && isHalf(n->args[1]))
           || (n->kind == Node::Kind::Function && n->text == "sqrt");
}

NodePtr radicand(const NodePtr& n) { return n->args[0]; }

// ---- Reading the ASCII grammar. ----

class Reader {
public:
    explicit Reader(std::string_view t) : t_(t) {}

    // The whole text must be consumed: for "2)", sumOf stops before the bracket and at_ falls
    // short of the end, so nothing is returned.
    NodePtr all()
    {
        NodePtr n = sumOf(0);
        space();
        return n && at_ == t_.size() ? n : nullptr;
    }

private:
    void space()
    {
        while (at_ < t_.size() && t_[at_] == ' ')
            ++at_;
    }
    bool take(char c)
    {
        space();
        if (at_ < t_.size() && t_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // A subtracted term is stored negated inside one Add, so "2-sqrt(3)" becomes Add{2,
    // Negate{sqrt(3)}}; a single term is returned without an Add.
    NodePtr sumOf(int depth)
    {
        if (depth > MaxNesting)
            return nullptr;
        std::vector<NodePtr> terms;
        NodePtr first = termOf(depth);
        if (!first)
            return nullptr;
        terms.push_back(first);
        for (;;) {
            if (take('+')) {
                NodePtr t = termOf(depth);
                if (!t)
                    return nullptr;
                terms.push_back(t);
            } else if (take('-')) {
                NodePtr t = termOf(depth);
                if (!t)
                    return nullptr;
                terms.push_back(negated(t));
            } else {
                break;
            }
        }
        return terms.size() == 1 ? terms[0] : sum(std::move(terms));
    }
    // Left-associative: "a/b/c" becomes quotient(quotient(a,b),c), and "a*b*c" becomes nested
    // two-factor products that collect flattens when writing.
    NodePtr termOf(int depth)
    {
        NodePtr n = unaryOf(depth);
        while (n) {
            if (take('*')) {
                NodePtr f = unaryOf(depth);
                if (!f)
                    return nullptr;
                n = product({n, f});
            } else if (take('/')) {
                NodePtr f = unaryOf(depth);
                if (!f)
                    return nullptr;
                n = quotient(n, f);
            } else {
                break;
            }
        }
        return n;
    }
    // Each sign and each exponent adds a level of depth, so a chain such as "----1", which a
    // bracket count never sees, still meets MaxNesting. The exponent is read by unaryOf again, so
    // ^ is right-associative and may carry a sign: "2^-1" is power(2, negated(1)), while "-2^2" is
    // negated(power(2,2)).
    NodePtr unaryOf(int depth)
    {
        if (depth > MaxNesting)
            return nullptr;
        if (take('-')) {
            NodePtr a = unaryOf(depth + 1);
            return a ? negated(a) : nullptr;
        }
        if (take('+'))
            return unaryOf(depth + 1);
        NodePtr base = atomOf(depth);
        if (base && take('^')) {
            NodePtr e = unaryOf(depth + 1);
            return e ? power(base, e) : nullptr;
        }
        return base;
    }
    NodePtr atomOf(int depth)
    {
        space();
        if (at_ >= t_.size())
            return nullptr;
        const char c = t_[at_];
        if (c == '(') {
            ++at_;
            NodePtr n = sumOf(depth + 1);
            return n && take(')') ? n : nullptr;
        }
        // A number is digits with an optional fraction part that needs at least one digit, so "2."
        // and ".5" are refused.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            const std::size_t from = at_;
            while (at_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[at_])))
                ++at_;
            if (at_ < t_.size() && t_[at_] == '.') {
                ++at_;
                const std::size_t fraction = at_;
                while (at_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[at_])))
                    ++at_;
                if (at_ == fraction)
                    return nullptr;
            }
            return number(std::string(t_.substr(from, at_ - from)));
        }
        // Letters are read greedily, so "pie" is one unknown name and fails; a function name must
        // be followed by a bracketed argument, so a bare "sqrt" fails too.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            const std::size_t from = at_;
            while (at_ < t_.size() && std::isalpha(static_cast<unsigned char>(t_[at_])))
                ++at_;
            const std::string name(t_.substr(from, at_ - from));
            if (name == "pi")
                return constantPi();
            if (name == "e")
                return constantE();
            if (!exprFunction(name) || !take('('))
                return nullptr;
            NodePtr arg = sumOf(depth + 1);
            return arg && take(')') ? call(name, arg) : nullptr;
        }
        return nullptr;
    }

    std::string_view t_;
    std::size_t at_ = 0;
};

// ---- Writing: a sum of terms, each a sign, factors above and factors below the bar. ----

struct Term {
    bool negative = false;
    std::vector<NodePtr> above;
    std::vector<NodePtr> below;
};

// Puts each factor on the side given by below. Products are flattened, a Negate flips the term's
// sign, and a Divide sends its divisor to the other side. A power with a negated exponent moves
// across with the sign dropped, so x^(-2) goes below as x^2 and x^(-1) as x. Number 1 is dropped,
// so a term of 1 alone leaves above empty.
void collect(const NodePtr& n, Term& t, bool below)
{
    switch (n->kind) {
    case Node::Kind::Multiply:
        for (const NodePtr& f : n->args)
            collect(f, t, below);
        return;
    case Node::Kind::Negate:
        t.negative = !t.negative;
        collect(n->args[0], t, below);
        return;
    case Node::Kind::Divide:
        collect(n->args[0], t, below);
        collect(n->args[1], t, !below);
        return;
    case Node::Kind::Power:
        if (n->args[1]->kind == Node::Kind::Negate) {
            const NodePtr& k = n->args[1]->args[0];
            collect(isNumber(k, "1") ? n->args[0] : power(n->args[0], k), t, !below);
            return;
        }
        break;
    case Node::Kind::Function:
        if (n->text == "exp" && isNumber(n->args[0], "1")) {
            (below ? t.below : t.above).push_back(constantE());
            return;
        }
        if (n->text == "exp" && n->args[0]->kind == Node::Kind::Negate && isNumber(n->args[0]->args[0], "1")) {
            collect(constantE(), t, !below); // e^(-1) is written 1/e
            return;
        }
        break;
    case Node::Kind::Number:
        if (n->text == "1")
            return;
        break;
    default: break;
    }
    (below ? t.below : t.above).push_back(n);
}

// Sort key within one side: numbers, roots, π, e, other pieces, functions, sums. With a stable
// sort, a term read as sqrt(3)*3 is written "3√3".
int rank(const NodePtr& n)
{
    switch (n->kind) {
    case Node::Kind::Number: return 0;
    case Node::Kind::Pi: return 2;
    case Node::Kind::E: return 3;
    case Node::Kind::Add: return 6;
    default: break;
    }
    if (isRoot(n))
        return 1;
    return n->kind == Node::Kind::Function ? 5 : 4;
}

// Add and Negate are flattened here, so no Term holds a top-level sum; the sign passes down, so
// -(a-b) gives the terms -a and +b.
void termsOf(const NodePtr& n, bool negative, std::vector<Term>& out)
{
    if (n->kind == Node::Kind::Add) {
        for (const NodePtr& t : n->args)
            termsOf(t, negative, out);
        return;
    }
    if (n->kind == Node::Kind::Negate) {
        termsOf(n->args[0], !negative, out);
        return;
    }
    Term t;
    t.negative = negative;
    collect(n, t, false);
    std::stable_sort(t.above.begin(), t.above.end(), [](const NodePtr& a, const NodePtr& b) { return rank(a) < rank(b); });
    std::stable_sort(t.below.begin(), t.below.end(), [](const NodePtr& a, const NodePtr& b) { return rank(a) < rank(b); });
    out.push_back(std::move(t));
}

/// The three styles of writing share the walk; each says how a piece looks.
enum class Style { Text, Latex, Expr };

struct FunctionNames {
    const char* expr;
    const char* text;
    const char* latex;
};

// The names a Portuguese student reads: sen, tg, arcsen, arctg.
constexpr std::array<FunctionNames, 10> Functions{{
    {"sqrt", "√", "\\sqrt"},
    {"ln", "ln", "\\ln"},
    {"exp", "exp", "\\exp"},
    {"sin", "sen", "\\operatorname{sen}"},
    {"cos", "cos", "\\cos"},
    {"tan", "tg", "\\operatorname{tg}"},
    {"asin", "arcsen", "\\operatorname{arcsen}"},
    {"acos", "arccos", "\\arccos"},
    {"atan", "arctg", "\\operatorname{arctg}"},
    {"abs", "abs", "abs"},
}};

const FunctionNames& namesOf(const std::string& name)
{
    for (const FunctionNames& f : Functions)
        if (name == f.expr)
            return f;
    return Functions[0];
}

/// One symbol or one number: needs no brackets anywhere.
bool atomic(const NodePtr& n)
{
    return n->kind == Node::Kind::Number || n->kind == Node::Kind::Pi || n->kind == Node::Kind::E;
}

std::string write(const NodePtr& n, Style s);

std::string open(Style s) { return s == Style::Latex ? "\\left(" : "("; }
std::string close(Style s) { return s == Style::Latex ? "\\right)" : ")"; }
std::string bracketed(const NodePtr& n, Style s) { return open(s) + write(n, s) + close(s); }
std::string group(const NodePtr& n, Style s) { return atomic(n) ? write(n, s) : bracketed(n, s); }

/// An exponent: braces in LaTeX, brackets elsewhere unless it is one symbol.
std::string exponent(const NodePtr& n, Style s)
{
    if (s != Style::Latex)
        return group(n, s);
    std::string r = "{"; // appended, not added: GCC 12 warns falsely about "{" + text
    r += write(n, s);
    r += '}';
    return r;
}

// Writes one factor in the given style; a sum or any other kind not handled below is bracketed
// whole.
std::string factor(const NodePtr& n, Style s)
{
    if (isRoot(n)) {
        const NodePtr& r = radicand(n);
        if (s == Style::Latex)
            return "\\sqrt{" + write(r, s) + "}";
        if (s == Style::Expr)
            return "sqrt(" + write(r, s) + ")";
        return "√" + group(r, s);
    }
    switch (n->kind) {
    case Node::Kind::Number: {
        if (s == Style::Expr)
            return n->text;
        std::string t = n->text;
        const std::size_t point = t.find('.');
        // "0.5" becomes "0,5" as text and "0{,}5" in LaTeX, where the braces keep the comma from
        // adding space.
        if (point != std::string::npos)
            t.replace(point, 1, s == Style::Latex ? "{,}" : ",");
        return t;
    }
    case Node::Kind::Pi: return s == Style::Text ? "π" : s == Style::Latex ? "\\pi" : "pi";
    case Node::Kind::E: return "e";
    case Node::Kind::Power: {
        const NodePtr& base = n->args[0];
        // "ln 2" takes no brackets of its own: raised to a power it needs them, (ln 2)^2.
        const bool bare = base->kind == Node::Kind::Function && base->text == "ln" && atomic(base->args[0]) && s != Style::Expr;
        // Nor does e^2, written with its own "^": squared it is (e^2)^2, not e^2^2 (in LaTeX a
        // double superscript, which does not compile).
        const bool raised = base->kind == Node::Kind::Function && base->text == "exp" && !isNumber(base->args[0], "1") && s != Style::Expr;
        // A function base is written bare, as in "sen(1)^2"; a bare ln, an e raised to something,
        // and any other compound base are bracketed.
        return (atomic(base) || (base->kind == Node::Kind::Function && !bare && !raised) ? write(base, s) : bracketed(base, s)) + "^"
               + exponent(n->args[1], s);
    }
    case Node::Kind::Function: {
        const NodePtr& a = n->args[0];
        if (n->text == "exp") {
            if (isNumber(a, "1"))
                return "e";
            if (s == Style::Expr)
                return "exp(" + write(a, s) + ")";
            // exp(2) is written "e^2" as text and "e^{2}" in LaTeX.
            return "e^" + exponent(a, s);
        }
        if (s == Style::Expr)
            return n->text + "(" + write(a, s) + ")";
        if (n->text == "abs")
            return s == Style::Latex ? "\\left|" + write(a, s) + "\\right|" : "|" + write(a, s) + "|";
        const FunctionNames& names = namesOf(n->text);
        const std::string name = s == Style::Latex ? names.latex : names.text;
        // Only ln of a single number or constant drops its brackets: "ln 2", but "ln(1 + π)".
        if (n->text == "ln" && atomic(a))
            return name + " " + write(a, s);
        return name + bracketed(a, s);
    }
    default: return bracketed(n, s);
    }
}

bool startsWithDigit(const std::string& t) { return !t.empty() && std::isdigit(static_cast<unsigned char>(t.front())); }
bool endsWithLetter(const std::string& t) { return !t.empty() && std::isalpha(static_cast<unsigned char>(t.back())); }

/// Factors side by side: "2π", "3√3", "2e"; a dot or a space where they would run together.
std::string factors(const std::vector<NodePtr>& list, Style s)
{
    // An empty side writes "1", so a term with only a denominator reads "1/(2e)".
    if (list.empty())
        return "1";
    std::string r;
    bool afterWord = false; // after "ln 2": the next factor would read as part of the argument
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string f = factor(list[i], s);
        // The first rule that matches wins. Expr always uses "*". A factor that starts with a
        // digit, or follows "ln 2", gets a dot, as in "2·3". In text, a named function other than
        // a root, exp or abs gets a space, as in "2 sen(1)". In LaTeX, a space after a letter
        // keeps "\pi e" from reading as "\pie".
        if (i > 0) {
            if (s == Style::Expr)
                r += "*";
            else if (startsWithDigit(f) || afterWord)
                r += s == Style::Latex ? "\\cdot " : "·";
            else if (list[i]->kind == Node::Kind::Function && s == Style::Text && !isRoot(list[i]) && list[i]->text != "exp"
                     && list[i]->text != "abs")
                r += " ";
            else if (s == Style::Latex && endsWithLetter(r))
                r += " ";
        }
        r += f;
        afterWord = list[i]->kind == Node::Kind::Function && list[i]->text == "ln" && atomic(list[i]->args[0]);
    }
    return r;
}

std::string termText(const Term& t, Style s)
{
    const std::string above = factors(t.above, s);
    if (t.below.empty())
        return above;
    const std::string below = factors(t.below, s);
    if (s == Style::Latex)
        return "\\frac{" + above + "}{" + below + "}";
    // The denominator goes without brackets only when it is one factor that is not a sum and its
    // text has no space: below {2, e} gives "1/(2e)", below {ln 2} gives "1/(ln 2)".
    const bool single = t.below.size() == 1 && (atomic(t.below[0]) || t.below[0]->kind != Node::Kind::Add);
    return above + "/" + (single && below.find(' ') == std::string::npos ? below : "(" + below + ")");
}

/// True for a term that is a rational number alone.
bool rational(const Term& t)
{
    // Empty sides pass all_of, so a term whose factors were all 1 counts as rational.
    const auto numeric = [](const NodePtr& f) { return f->kind == Node::Kind::Number; };
    return std::all_of(t.above.begin(), t.above.end(), numeric) && std::all_of(t.below.begin(), t.below.end(), numeric);
}

// Terms [-√3, 2] become [2, -√3] after the partition. Terms [-2 arctg(2), 2π], neither of them
// rational, become [2π, -2 arctg(2)], because rotate moves only the first positive term to the
// front and leaves the rest in order. When every term is negative the order stands, and the first
// term is written with a bare "-".
std::string write(const NodePtr& n, Style s)
{
    std::vector<Term> terms;
    termsOf(n, false, terms);
    // The rational part first, as a student writes it: 2 - √3 rather than -√3 + 2.
    std::stable_partition(terms.begin(), terms.end(), rational);
    // And a positive term before a negative one: 2π - 2 arctg(...) rather than -2 arctg(...) + 2π.
    const auto positive = std::find_if(terms.begin(), terms.end(), [](const Term& t) { return !t.negative; });
    if (positive != terms.end())
        std::rotate(terms.begin(), positive, positive + 1);
    std::string r;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const std::string t = termText(terms[i], s);
        if (i == 0)
            r = terms[i].negative ? "-" + t : t;
        else if (s == Style::Text)
            r += (terms[i].negative ? " - " : " + ") + t;
        else
            r += (terms[i].negative ? "-" : "+") + t;
    }
    return r;
}

} // namespace

// Each builder wraps make with its kind; sum and product keep their operands as given, with no
// flattening or simplification.
NodePtr number(std::string digits) { return make(Node::Kind::Number, std::move(digits), {}); }
NodePtr constantPi() { return make(Node::Kind::Pi, {}, {}); }
NodePtr constantE() { return make(Node::Kind::E, {}, {}); }
NodePtr sum(std::vector<NodePtr> terms) { return make(Node::Kind::Add, {}, std::move(terms)); }
NodePtr product(std::vector<NodePtr> factors) { return make(Node::Kind::Multiply, {}, std::move(factors)); }
NodePtr negated(NodePtr a) { return make(Node::Kind::Negate, {}, {std::move(a)}); }
NodePtr quotient(NodePtr a, NodePtr b) { return make(Node::Kind::Divide, {}, {std::move(a), std::move(b)}); }
NodePtr power(NodePtr base, NodePtr exponent) { return make(Node::Kind::Power, {}, {std::move(base), std::move(exponent)}); }
NodePtr call(std::string name, NodePtr arg) { return make(Node::Kind::Function, std::move(name), {std::move(arg)}); }

// Counts the three bracket kinds together without checking that they match, and a closing bracket
// only lowers the running depth: "(a[b])" gives 2.
int bracketDepth(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    for (const char c : text) {
        if (c == '(' || c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ')' || c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

bool exprFunction(std::string_view name)
{
    for (const char* f : {"sqrt", "ln", "exp", "sin", "cos", "tan", "asin", "acos", "atan", "abs"})
        if (name == f)
            return true;
    return false;
}

NodePtr parseExpr(std::string_view text)
{
    // Checked before parsing, so text with deep brackets is turned down at once, without any
    // recursion.
    if (bracketDepth(text) > MaxNesting)
        return nullptr;
    return Reader(text).all();
}

Rendered render(const NodePtr& form)
{
    return {write(form, Style::Text), write(form, Style::Latex), write(form, Style::Expr)};
}

} // namespace zelvora::cas
