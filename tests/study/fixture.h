#pragma once

#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"
#include "study/marker.h"
#include "study/surface.h"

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
        ui(form)->Xmin->setText(xmin);
        ui(form)->Xmax->setText(xmax);
        ui(form)->Ymin->setText(ymin);
        ui(form)->Ymax->setText(ymax);
        ui(form)->PassoX->setText(stepX);
        ui(form)->PassoY->setText(stepY);
    }

    /// Colour of the stored pixel under the user point (x, y) of Picture1.
    QColor at(double x, double y) const
    {
        const std::optional<QPoint> p = ui(form)->Picture1->toPixel(x, y);
        if (!p || !ui(form)->Picture1->image().rect().contains(*p))
            return {};
        return ui(form)->Picture1->image().pixelColor(*p);
    }

    /// Number of stored pixels of Picture1 in the given colour.
    int count(const QColor& colour) const
    {
        const QImage& image = ui(form)->Picture1->image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    }

    /// Whether a rectangle of stored pixels (in pixels of the inner area) holds a non-white pixel.
    bool inked(const QRect& area) const
    {
        const QImage& image = ui(form)->Picture1->image();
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
        return ui(form)->Picture1->image().copy();
    }

    FakePlatform platform;
    FakeNavigator navigator;
    std::unique_ptr<Form1> form;
};

} // namespace zelvora
