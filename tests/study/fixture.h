#pragma once

#include "platform/fakeplatform.h"
#include "study/form1.h"
#include "study/marker.h"
#include "study/surface.h"
#include "tests/study/fakenavigator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace zelvora {

/// A freshly loaded study window on the recording platform, not shown.
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override { form = std::make_unique<Form1>(platform, navigator); }

    /// Sets the six axis boxes.
    void setAxes(const QString& xmin, const QString& xmax, const QString& ymin, const QString& ymax,
                 const QString& stepX = QStringLiteral("1"), const QString& stepY = QStringLiteral("1"))
    {
        form->Xmin->setText(xmin);
        form->Xmax->setText(xmax);
        form->Ymin->setText(ymin);
        form->Ymax->setText(ymax);
        form->PassoX->setText(stepX);
        form->PassoY->setText(stepY);
    }

    /// Colour of the stored pixel under the user point (x, y) of Picture1.
    QColor at(double x, double y) const
    {
        const std::optional<QPoint> p = form->Picture1->toPixel(x, y);
        if (!p || !form->Picture1->image().rect().contains(*p))
            return {};
        return form->Picture1->image().pixelColor(*p);
    }

    /// Number of stored pixels of Picture1 in the given colour.
    int count(const QColor& colour) const
    {
        const QImage& image = form->Picture1->image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    }

    /// Whether a rectangle of stored pixels (in pixels of the inner area) holds a non-white pixel.
    bool inked(const QRect& area) const
    {
        const QImage& image = form->Picture1->image();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.rect().contains(x, y) && image.pixelColor(x, y) != QColor(Qt::white))
                    return true;
        return false;
    }

    /// The stored picture of the empty axes drawn from the current boxes.
    QImage emptyAxes()
    {
        form->DesenharEixos_Click();
        return form->Picture1->image().copy();
    }

    FakePlatform platform;
    FakeNavigator navigator;
    std::unique_ptr<Form1> form;
};

} // namespace zelvora
