#pragma once

#include <string>

namespace zelvora {

/// Rewrites the mathematical symbols that students type or paste into the expression's own
/// ASCII writing, before the scan: ² as ^2, ³ as ^3, − as -, × and · as *, ÷ as /, π as pi,
/// √ as sqr( ) around what follows it, and the Unicode blanks (no-break and thin spaces) as
/// blanks. The text is UTF-8; a text of ASCII characters only comes back unchanged.
/// Throws EquationError 1105 naming the first other character outside ASCII, which the scan
/// would otherwise drop without a word.
std::string translateTypedSymbols(const std::string& text);

} // namespace zelvora
