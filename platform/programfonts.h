#pragma once

#include <QStringList>

namespace zelvora {

/// Registers the typefaces shipped inside the program (Liberation Sans, Serif and Mono,
/// Comic Neue) with the application's font database, once, so that the windows and the
/// help pages look the same whether or not the machine has them installed. Returns the
/// families registered; needs a running QGuiApplication.
QStringList registerProgramFonts();

} // namespace zelvora
