#pragma once

// Random expressions of x for the calculus tests: the text the study reads, and the same
// function written in C++ to check it on its own, over any number type.

#include "calculus/library.h"

#include <memory>
#include <random>
#include <string>

namespace zelvora::calculus::testing {

/// The decimal literal s in the number type of x.
template <class N>
N num(const N&, const char* s)
{
    return Numbers<N>::decimal(s);
}

/// A random expression of x, evaluated over any number type.
struct Node {
    enum Op { X, Constant, Add, Sub, Mul, Div, Power, Sin, Cos, Exp, Log, Sqrt, Atan, Abs } op = X;
    std::string constant;
    long power = 2;
    std::shared_ptr<Node> a;
    std::shared_ptr<Node> b;

    template <class N>
    N eval(const N& x) const
    {
        switch (op) {
        case X: return x;
        case Constant: return num(x, constant.c_str());
        case Add: return a->eval(x) + b->eval(x);
        case Sub: return a->eval(x) - b->eval(x);
        case Mul: return a->eval(x) * b->eval(x);
        case Div: return a->eval(x) / b->eval(x);
        case Power: return pow(a->eval(x), num(x, std::to_string(power).c_str()));
        case Sin: return sin(a->eval(x));
        case Cos: return cos(a->eval(x));
        case Exp: return exp(a->eval(x));
        case Log: return log(a->eval(x));
        case Sqrt: return sqrt(a->eval(x));
        case Atan: return atan(a->eval(x));
        case Abs: return abs(a->eval(x));
        }
        return x;
    }

    std::string text() const
    {
        static const char* const names[] = {"x", "", "+", "-", "*", "/", "^", "sen", "cos", "exp", "ln", "sqr", "atn", "abs"};
        switch (op) {
        case X: return "x";
        case Constant: return "(" + constant + ")";
        case Add:
        case Sub:
        case Mul:
        case Div: return "(" + a->text() + names[op] + b->text() + ")";
        case Power: return "(" + a->text() + ")^" + std::to_string(power);
        default: return std::string(names[op]) + "(" + a->text() + ")";
        }
    }
};

/// A random tree of at most `depth` operations.
inline std::shared_ptr<Node> randomNode(std::mt19937& rng, int depth)
{
    auto node = std::make_shared<Node>();
    const int leafChance = depth <= 0 ? 100 : 30;
    if (static_cast<int>(rng() % 100) < leafChance) {
        if (rng() % 2 == 0) {
            node->op = Node::X;
        } else {
            static const char* const constants[] = {"1", "2", "3", "0.5", "1.5", "-2", "0.1", "4"};
            node->op = Node::Constant;
            node->constant = constants[rng() % 8];
        }
        return node;
    }
    node->op = static_cast<Node::Op>(Node::Add + rng() % (Node::Abs - Node::Add + 1));
    node->power = 2 + static_cast<long>(rng() % 3);
    node->a = randomNode(rng, depth - 1);
    if (node->op <= Node::Div)
        node->b = randomNode(rng, depth - 1);
    return node;
}

} // namespace zelvora::calculus::testing
