#pragma once

#include <QPalette>

class QApplication;

namespace zelvora {

/// Prepares the application for the program's windows, before any is created: registers
/// the shipped typefaces, installs the European Portuguese translations of Qt's own dialogs
/// and sets the program's light look, whatever the desktop's theme.
void setUpDesktop(QApplication& app);

/// Installs Qt's European Portuguese catalogue and the program's own additions to it
/// (texts of the colour picker, the save dialog and the message boxes' buttons that the
/// catalogue leaves in English). Returns whether the program's own file was loaded.
bool installTranslations(QApplication& app);

/// The classic light look the captions' colours were chosen for: light grey window face,
/// white text boxes, black text.
QPalette lightPalette();

/// Sets the program's light palette and a style that follows it.
void applyLightLook(QApplication& app);

} // namespace zelvora
