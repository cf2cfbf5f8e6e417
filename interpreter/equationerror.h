#pragma once

#include <exception>
#include <string>

namespace zelvora {

/// How an arithmetic step ended: a value, an undefined point, or a numbered error. These
/// depend on the point: another x may have a value.
enum Fault : int {
    FaultNone = 0,
    FaultUndefined = -1, ///< outside the domain: the point has no value
    FaultArgument = 5,   ///< argument refused (negative base with a non-integer exponent)
    FaultOverflow = 6,   ///< overflow, invalid operation, out of the 32-bit range
    FaultDivision = 11,  ///< division by zero
};

/// The interpreter's own errors, of the text: no value of x changes them. The numbers are the
/// ones the user reads in the messages.
enum ParseError : int {
    ParseParentheses = 1100,       ///< "Número de parênteses incorrecto."
    ParseUndefinedFunction = 1101, ///< a function token that names no function
    ParseUndefinedVariable = 1102, ///< a name with no value (it shows when the text is run)
    ParseInvalidExpression = 1103, ///< "Expressão inválida"
    ParseEmptyArgument = 1104,     ///< a function called with nothing between its parentheses
    ParseInvalidCharacter = 1105,  ///< a character outside the language
    ParseBranches = 1106,          ///< a definition by branches that cannot be taken
};

/// True for the errors of the text (ParseError), false for those of a point (Fault).
constexpr bool isParseError(int number) { return number >= ParseParentheses; }

/// A failure of the interpreter: a number, the source "Interpretador" and a Portuguese description.
class EquationError : public std::exception {
public:
    /// Builds the error with its number and its full description.
    EquationError(int number, std::string description);

    /// The error number (a ParseError, or a Fault of the arithmetic).
    int number() const noexcept { return number_; }
    /// Always "Interpretador".
    const std::string& source() const noexcept { return source_; }
    /// The text shown to the user.
    const std::string& description() const noexcept { return description_; }
    /// The description, for generic handlers.
    const char* what() const noexcept override { return description_.c_str(); }

    /// Error 5 (FaultArgument) "Argumento inválido.".
    static EquationError invalidArgument();
    /// Error 6 (FaultOverflow) "Capacidade excedida.".
    static EquationError overflow();
    /// Error 11 (FaultDivision) "Divisão por zero.".
    static EquationError divisionByZero();
    /// Error 1100 (ParseParentheses) "Número de parênteses incorrecto.".
    static EquationError unbalancedParentheses();
    /// Error 1101 (ParseUndefinedFunction) for the function token `token` (which ends in "(").
    static EquationError undefinedFunction(const std::string& token);
    /// Error 1102 (ParseUndefinedVariable) for the variable `name`.
    static EquationError undefinedVariable(const std::string& name);
    /// Error 1103 (ParseInvalidExpression) "Expressão inválida".
    static EquationError invalidExpression();
    /// Error 1104 (ParseEmptyArgument) for the function token `token` called with nothing between its parentheses.
    static EquationError emptyArgument(const std::string& token);
    /// Error 1105 (ParseInvalidCharacter) for a character outside the language (given as its UTF-8 text).
    static EquationError invalidCharacter(const std::string& character);
    /// The error of a numbered arithmetic fault (5, 6 or 11).
    static EquationError arithmetic(int number);

private:
    int number_;
    std::string source_;
    std::string description_;
};

} // namespace zelvora
