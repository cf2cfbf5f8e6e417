/*
 * Builds the interpreter's errors: each factory pairs a Fault or ParseError number with its
 * Portuguese message, and the constructor stamps every error with the source "Interpretador".
 * Messages about function tokens append ")" to the token, which ends in "(", so "abc(" is shown as
 * "abc()". arithmetic maps the fault number of a failed step to its factory, and every number
 * other than 5 and 11 becomes the overflow error 6.
 */
#include "interpreter/equationerror.h"

#include <utility>

namespace zelvora {

EquationError::EquationError(int number, std::string description)
    : number_(number), source_("Interpretador"), description_(std::move(description))
{
}

EquationError EquationError::invalidArgument() { return {FaultArgument, "Argumento inválido."}; }
EquationError EquationError::overflow() { return {FaultOverflow, "Capacidade excedida."}; }
EquationError EquationError::divisionByZero() { return {FaultDivision, "Divisão por zero."}; }
EquationError EquationError::unbalancedParentheses() { return {ParseParentheses, "Número de parênteses incorrecto."}; }

EquationError EquationError::undefinedFunction(const std::string& token)
{
    return {ParseUndefinedFunction, "Função não definida: " + token + ")"};
}

EquationError EquationError::undefinedVariable(const std::string& name)
{
    return {ParseUndefinedVariable, "Variável não definida: " + name};
}

EquationError EquationError::invalidExpression() { return {ParseInvalidExpression, "Expressão inválida"}; }

EquationError EquationError::emptyArgument(const std::string& token)
{
    return {ParseEmptyArgument, "Argumento inválido na expressão: " + token + ")"};
}

EquationError EquationError::invalidCharacter(const std::string& character)
{
    return {ParseInvalidCharacter, "Carácter inválido na expressão: " + character};
}

EquationError EquationError::arithmetic(int number)
{
    switch (number) {
    case FaultArgument: return invalidArgument();
    case FaultDivision: return divisionByZero();
    default: return overflow();
    }
}

} // namespace zelvora
