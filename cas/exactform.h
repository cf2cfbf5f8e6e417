#pragma once

// An exact form (ln 2, π/3, 3√3/2, 2 - √3) as a small tree, read from and written as the plain
// ASCII expression any reader can evaluate: integers and decimals, + - * / ^ ( ), pi and e as
// the true constants, and the functions sqrt, ln, exp, sin, cos, tan, asin, acos, atan, abs.
// The same tree is written as the text a student reads and as LaTeX.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora::cas {

/// A node of an exact form.
struct Node {
    enum class Kind { Number, Pi, E, Add, Multiply, Negate, Divide, Power, Function };
    Kind kind = Kind::Number;
    std::string text;                         ///< Number: its digits ("2", "0.5"); Function: its name
    std::vector<std::shared_ptr<const Node>> args;
};

using NodePtr = std::shared_ptr<const Node>;

NodePtr number(std::string digits);
NodePtr constantPi();
NodePtr constantE();
NodePtr sum(std::vector<NodePtr> terms);
NodePtr product(std::vector<NodePtr> factors);
NodePtr negated(NodePtr a);
NodePtr quotient(NodePtr a, NodePtr b);
NodePtr power(NodePtr base, NodePtr exponent);
NodePtr call(std::string name, NodePtr arg);

/// Deepest nesting the forms may have: deeper ones are refused before anything walks them.
inline constexpr int MaxNesting = 200;

/// The nesting of brackets of a text ("(", "[", "{"), read without parsing it.
int bracketDepth(std::string_view text);

/// True for a name of the expr language's functions.
bool exprFunction(std::string_view name);

/// Reads an ASCII expression of the grammar above; nothing when it is not one (or nests too deep).
NodePtr parseExpr(std::string_view text);

/// The three writings of a form.
struct Rendered {
    std::string text;  ///< "3√3/2", "ln 2", "2 - √3", "-1/(2e)"
    std::string latex; ///< "\frac{3\sqrt{3}}{2}", "\ln 2", "2-\sqrt{3}"
    std::string expr;  ///< "3*sqrt(3)/2", "ln(2)", "2-sqrt(3)", "-1/(2*e)"
};

/// Writes a form three ways.
Rendered render(const NodePtr& form);

} // namespace zelvora::cas
