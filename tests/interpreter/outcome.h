#pragma once

#include "interpreter/equation.h"

#include <cstring>
#include <map>
#include <ostream>
#include <string>

namespace zelvora {

/// What one evaluation gave: a value, an undefined point or an error (for comparisons).
struct Outcome {
    enum Kind { Value, Undefined, Error } kind = Value;
    double value = 0;
    int number = 0;
    std::string description;

    bool operator==(const Outcome& o) const
    {
        if (kind != o.kind)
            return false;
        if (kind == Value)
            return std::memcmp(&value, &o.value, sizeof value) == 0; // bit for bit
        return kind == Undefined || (number == o.number && description == o.description);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Outcome& o)
{
    switch (o.kind) {
    case Outcome::Value: return os << "value " << o.value;
    case Outcome::Undefined: return os << "undefined";
    default: return os << "error " << o.number << " \"" << o.description << "\"";
    }
}

/// Evaluates through clsEquation with the given variables.
Outcome evaluateCompiled(const std::string& text, const std::map<std::string, double>& variables);

/// Evaluates the same text by walking the slots step by step (the reference).
Outcome evaluateByWalk(const std::string& text, const std::map<std::string, double>& variables);

} // namespace zelvora
