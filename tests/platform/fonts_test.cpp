// Runs with the machine's fonts hidden (FONTCONFIG_FILE naming an empty configuration).
#include "platform/appearance.h"
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "platform/programfonts.h"
#include "study/form1access.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace zelvora {
namespace {

// None of these families is installed, so a match can only come from the program's own files.
// QFontInfo reports the face actually resolved, not the family asked for.
TEST(ShippedFonts, WindowsUseTheShippedFacesWithoutAnyInstalled)
{
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Comic Neue"})
        ASSERT_FALSE(QFontDatabase::families().contains(QString::fromLatin1(family)))
            << family << " is installed: the test must run without the machine's fonts";
    const QStringList shipped = registerProgramFonts();
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "Comic Neue"})
        EXPECT_TRUE(shipped.contains(QString::fromLatin1(family))) << family;

    FakePlatform platform;
    FakeNavigator navigator;
    Form1 form(platform, navigator);
    EXPECT_EQ(QFontInfo(ui(form)->Label3->font()).family(), QStringLiteral("Comic Neue"));
    EXPECT_EQ(QFontInfo(ui(form)->Frame1->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(mappedFont(QStringLiteral("MS Serif"), 6)).family(), QStringLiteral("Liberation Serif"));
    // The title is drawn: red glyphs on the window's face.
    const QImage title = ui(form)->Label3->grab().toImage();
    // Counts pure red pixels. More than 200 shows the title text was really rasterised in red on
    // the face.
    int red = 0;
    for (int y = 0; y < title.height(); ++y)
        for (int x = 0; x < title.width(); ++x)
            red += title.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 200);
}

} // namespace
} // namespace zelvora
