#pragma once

#include "study/form1.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <memory>

namespace zelvora {

/// The texts of the six axis boxes, as a user types them.
struct AxisBoxes {
    const char* xmin;
    const char* xmax;
    const char* ymin;
    const char* ymax;
    const char* stepX;
    const char* stepY;
};

/// The way in to a study window's controls for the tests and the development tools, which
/// drive the window as a user would.
struct Form1Access {
    static Form1Controls& of(Form1& form) { return form; }
    static const Form1Controls& of(const Form1& form) { return form; }

    /// Types the six axis boxes.
    static void typeAxes(Form1& form, const AxisBoxes& boxes)
    {
        Form1Controls& c = of(form);
        c.Xmin->setText(QString::fromUtf8(boxes.xmin));
        c.Xmax->setText(QString::fromUtf8(boxes.xmax));
        c.Ymin->setText(QString::fromUtf8(boxes.ymin));
        c.Ymax->setText(QString::fromUtf8(boxes.ymax));
        c.PassoX->setText(QString::fromUtf8(boxes.stepX));
        c.PassoY->setText(QString::fromUtf8(boxes.stepY));
    }
};

/// The controls of a study window, however the caller holds it.
inline Form1Controls* ui(Form1& form) { return &Form1Access::of(form); }
inline const Form1Controls* ui(const Form1& form) { return &Form1Access::of(form); }
inline Form1Controls* ui(Form1* form) { return &Form1Access::of(*form); }
inline Form1Controls* ui(const std::unique_ptr<Form1>& form) { return &Form1Access::of(*form); }
inline Form1Controls* ui(const QPointer<Form1>& form) { return &Form1Access::of(*form); }

} // namespace zelvora
