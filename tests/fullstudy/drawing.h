#pragma once

// Draws an expression in the study window as a student does: the x boxes, the axes, the graph.

#include "study/form1.h"
#include "study/form1access.h"

#include <QLineEdit>
#include <QString>

namespace zelvora {

inline void drawIn(Form1& form, const QString& expression, const QString& xmin, const QString& xmax)
{
    ui(form)->Xmin->setText(xmin);
    ui(form)->Xmax->setText(xmax);
    ui(form)->Função1->setText(expression);
    form.DesenharEixos_Click();
    form.Desenhar_Click();
}

} // namespace zelvora
