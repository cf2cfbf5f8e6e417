#pragma once

#include "platform/scaling.h"

#include <array>

class QAction;
class QWidget;

namespace zelvora {

/// The five help viewers, each valued by the number of its window (Form3 to Form7). The names
/// are plain ASCII: moc reads this header through the windows' headers and cuts accented names.
enum class Viewer { Instructions = 3, Comments = 4, DefinedFunctions = 5, Syntax = 6, Suggestions = 7 };

/// The program's top-level windows as seen from one of them: every window exists
/// at most once, and showing one loads it on first use, otherwise only shows it.
class Navigator {
public:
    virtual ~Navigator() = default;

    /// Shows the study window Form1.
    virtual void showStudy() = 0;
    /// Shows a help viewer.
    virtual void showViewer(Viewer viewer) = 0;
    /// Shows the "Estudo da função" window of the study window (nothing where there is none).
    virtual void showFunctionStudy() {}
    /// Ends the program at once: every window closes, nothing is asked or saved.
    virtual void quit() = 0;
    /// The size the windows are shown at.
    virtual SizeInEffect sizeInEffect() const = 0;
    /// Another size chosen in a "Tamanho" menu: after the user's confirmation it is kept and
    /// the program reopens at it, with its windows and the study as they were.
    virtual void chooseSize(SizeChoice choice) = 0;
};

/// One entry of the help menu that the start window and the study window share.
struct HelpMenuEntry {
    const char* name;    ///< the action's object name
    const char* caption; ///< UTF-8 menu text
    Viewer viewer;
};

/// The help menu's entries, in the order they stand on the menu bar.
const std::array<HelpMenuEntry, 5>& helpMenu();

/// Adds the help menu's entries to `bar` as actions owned by `owner`, each showing its viewer
/// through `navigator`, and stores them in `actions`, in the table's order.
void addHelpMenu(QWidget* bar, QWidget* owner, Navigator& navigator, const std::array<QAction**, 5>& actions);

} // namespace zelvora
