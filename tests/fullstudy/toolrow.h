#pragma once

// A tool of the tools page used as a student uses it: the function drawn on the starting axes,
// the boxes typed, the button clicked, the answer read once it has come. Every control is
// reached by its objectName.

#include "fullstudy/toolspage.h"
#include "study/form1access.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace zelvora {

/// The control of that name on the page (the test fails at its use when there is none).
template <class Widget>
Widget* control(const QWidget& page, const char* name)
{
    return page.findChild<Widget*>(QString::fromUtf8(name));
}

struct ToolUse {
    const char* function;
    std::pair<const char*, const char*> boxes[2]; ///< one or two boxes and their texts; an unused one is null
    const char* button;
    const char* answer;
};

/// The answer the tool gives; empty when it did not come within a minute.
inline QString answerOf(Form1& form, ToolsPage& page, const ToolUse& use)
{
    form.DesenharEixos_Click();
    ui(form)->Função1->setText(QString::fromUtf8(use.function));
    form.Desenhar_Click();
    for (const auto& [box, text] : use.boxes)
        if (box)
            control<QLineEdit>(page, box)->setText(QString::fromUtf8(text));
    control<QPushButton>(page, use.button)->click();
    if (!QTest::qWaitFor([&] { return !page.busy(); }, 60000))
        return {};
    return control<QLabel>(page, use.answer)->text();
}

} // namespace zelvora
