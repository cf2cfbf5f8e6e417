/*
 * Holds the help menu table shared by the windows and builds its actions. addHelpMenu pairs entry
 * i of the table with the i-th pointer in actions, so both must be in the same order.
 */
#include "platform/navigator.h"

#include <QAction>
#include <QWidget>

namespace zelvora {

const std::array<HelpMenuEntry, 5>& helpMenu()
{
    // The first field is the object name and the second is the menu text, so they can differ, as
    // "Aplicações" does from "Sugestões".
    static const std::array<HelpMenuEntry, 5> entries{{
        {"Instruções", "Instruções", Viewer::Instructions},
        {"Sintaxe", "Sintaxe", Viewer::Syntax},
        {"FunçõesDefinidas", "Funções definidas", Viewer::DefinedFunctions},
        {"Comentários", "Comentários", Viewer::Comments},
        {"Aplicações", "Sugestões", Viewer::Suggestions},
    }};
    return entries;
}

void addHelpMenu(QWidget* bar, QWidget* owner, Navigator& navigator, const std::array<QAction**, 5>& actions)
{
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const HelpMenuEntry& entry = helpMenu()[i];
        auto* action = new QAction(QString::fromUtf8(entry.caption), owner);
        action->setObjectName(QString::fromUtf8(entry.name));
        bar->addAction(action);
        // The lambda captures navigator by reference, so it must outlive the actions; owner as
        // context drops the connection when owner is destroyed.
        QObject::connect(action, &QAction::triggered, owner,
                         [&navigator, viewer = entry.viewer] { navigator.showViewer(viewer); });
        *actions[i] = action;
    }
}

} // namespace zelvora
