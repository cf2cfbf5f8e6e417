#pragma once

// A tool of the tools page used as a student uses it: the function drawn on the starting axes,
// the boxes typed, the button clicked, the answer read once it has come.

#include "fullstudy/toolspage.h"
#include "study/form1access.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace zelvora {

struct ToolUse {
    const char* function;
    std::pair<QLineEdit* ToolsPage::*, const char*> boxes[2]; ///< one or two; an unused one is null
    QPushButton* ToolsPage::*button;
    QLabel* ToolsPage::*answer;
};

/// The answer the tool gives; empty when it did not come within a minute.
inline QString answerOf(Form1& form, ToolsPage& page, const ToolUse& use)
{
    form.DesenharEixos_Click();
    ui(form)->Função1->setText(QString::fromUtf8(use.function));
    form.Desenhar_Click();
    for (const auto& [box, text] : use.boxes)
        if (box)
            (page.*box)->setText(QString::fromUtf8(text));
    (page.*use.button)->click();
    if (!QTest::qWaitFor([&] { return !page.busy(); }, 60000))
        return {};
    return (page.*use.answer)->text();
}

} // namespace zelvora
