/*
 * Checks HelpViewer against the table of viewer layouts. A suite parameterized over
 * viewerLayouts() builds one viewer per layout and checks its starting state, the spacing of the
 * three-label page counter, paging with the arrow buttons, and that direct handler calls stay
 * inside the page range. Plain tests check the table's contents, that only the page on screen
 * keeps a rendering, and that every page file loads as SVG and paints only inside its frame. A
 * last test checks the start pictures and their sizes. Every test except the memory test works on
 * a viewer that is never shown, so visibility is read through isHidden.
 */
#include "help/helpviewer.h"
#include "help/pagepicture.h"
#include "help/resources.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace zelvora {
namespace {

// Each instance receives one ViewerLayout from viewerLayouts() through the instantiation below.
class ViewerTest : public testing::TestWithParam<ViewerLayout> {};

// Names each instance after its form number, so form 5 runs as "Form5". Google Test rejects
// duplicate parameter names, so two layouts with the same form number would break the
// instantiation.
std::string formName(const testing::TestParamInfo<ViewerLayout>& info)
{
    return "Form" + std::to_string(info.param.form);
}

/// The page numbers whose picture is shown.
std::vector<int> visiblePages(const HelpViewer& viewer)
{
    // Image1 is read from index 1 to pages, and slot 0 is not read. isHidden is used rather than
    // isVisible because the viewer is never shown here, and isVisible would then be false for
    // every page.
    std::vector<int> shown;
    for (int page = 1; page <= viewer.layout().pages; ++page)
        if (!viewer.Image1[page]->isHidden())
            shown.push_back(page);
    return shown;
}

TEST_P(ViewerTest, LoadsOnPageOneWithItsLayout)
{
    const ViewerLayout& layout = GetParam();
    HelpViewer viewer(layout);

    EXPECT_EQ(viewer.objectName(), QStringLiteral("Form%1").arg(layout.form));
    EXPECT_EQ(viewer.windowTitle(), QString::fromUtf8(layout.caption));
    EXPECT_EQ(viewer.size(), layout.window);
    EXPECT_EQ(viewer.page(), 1);
    // On page 1 the back arrow is off and the forward arrow is on, which needs at least two pages;
    // the smallest layout in the table has three.
    EXPECT_FALSE(viewer.SetaE->isEnabled());
    EXPECT_TRUE(viewer.SetaD->isEnabled());
    EXPECT_EQ(viewer.Label1->text(), QStringLiteral("Página"));
    EXPECT_EQ(viewer.Label2->text(), QStringLiteral("1"));
    // The expected text has exactly two blanks between "de" and the page count.
    EXPECT_EQ(viewer.Label3->text(), QStringLiteral("de  %1").arg(layout.pages));
    EXPECT_EQ(viewer.Command1->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(visiblePages(viewer), std::vector<int>{1});

    // The buttons have fixed sizes, 85x21 and 29x29. Only their positions come from the layout.
    EXPECT_EQ(viewer.Command1->geometry(), QRect(layout.command1, QSize(85, 21)));
    EXPECT_EQ(viewer.SetaE->geometry(), QRect(layout.setaE, QSize(29, 29)));
    EXPECT_EQ(viewer.SetaD->geometry(), QRect(layout.setaD, QSize(29, 29)));
    EXPECT_EQ(viewer.Label1->pos(), layout.label1);
    EXPECT_EQ(viewer.Label2->pos(), layout.label2);
    EXPECT_EQ(viewer.Label3->pos(), layout.label3);
    // Every page widget has the same rectangle and its own pagePath. Which page is seen depends
    // only on which widget is not hidden.
    for (int page = 1; page <= layout.pages; ++page) {
        EXPECT_EQ(viewer.Image1[page]->geometry(), QRect(layout.page, layout.frame));
        EXPECT_EQ(viewer.Image1[page]->path(), pagePath(layout, page));
    }
    // The page and the row of controls lie inside the window.
    const QRect client = viewer.rect();
    // Only page 1 is checked against the window, because every page shares its geometry.
    EXPECT_TRUE(client.contains(viewer.Image1[1]->geometry()));
    EXPECT_TRUE(client.contains(viewer.SetaD->geometry()));
    EXPECT_TRUE(client.contains(viewer.Label3->geometry()));
}

// The counter is three labels at fixed places; each one's text must end at least a blank
// before the next begins, or the row reads "Página3" or "29de".
TEST_P(ViewerTest, CounterWordsKeepABlankBetweenThem)
{
    const ViewerLayout& layout = GetParam();
    HelpViewer viewer(layout);
    // The end of a label's text is the label's x plus the advance width of its text in the label's
    // own font.
    auto textEnd = [](const QLabel* label) {
        return label->x() + label->fontMetrics().horizontalAdvance(label->text());
    };
    auto blank = [](const QLabel* label) { return label->fontMetrics().horizontalAdvance(QLatin1Char(' ')); };
    // The check repeats on every page because Label2's text grows. For example, form 3 goes from
    // "9" to "10", which moves its end right toward Label3.
    for (int page = 1; page <= layout.pages; ++page) {
        EXPECT_LE(textEnd(viewer.Label1) + blank(viewer.Label1), viewer.Label2->x()) << "page " << page;
        EXPECT_LE(textEnd(viewer.Label2) + blank(viewer.Label2), viewer.Label3->x()) << "page " << page;
        // The handler is called directly. On the last pass the viewer is already on its last page,
        // so the call leaves it there.
        viewer.SetaD_Click();
    }
}

TEST_P(ViewerTest, PagesForwardToTheLastAndBackToTheFirst)
{
    const ViewerLayout& layout = GetParam();
    const int last = layout.pages;
    HelpViewer viewer(layout);

    for (int page = 2; page <= last; ++page) {
        viewer.SetaD->click();
        ASSERT_EQ(viewer.page(), page);
        EXPECT_EQ(viewer.Label2->text(), QString::number(page));
        EXPECT_EQ(visiblePages(viewer), std::vector<int>{page});
        EXPECT_TRUE(viewer.SetaE->isEnabled());
        // The forward arrow turns off only on the last page.
        EXPECT_EQ(viewer.SetaD->isEnabled(), page != last);
    }

    viewer.SetaE->click();
    EXPECT_EQ(viewer.page(), last - 1);
    EXPECT_EQ(viewer.Label2->text(), QString::number(last - 1));
    EXPECT_TRUE(viewer.SetaD->isEnabled());
    // For a two-page viewer, last - 1 is page 1, so the back arrow would be off. Every layout in
    // the table has more pages than that.
    EXPECT_EQ(viewer.SetaE->isEnabled(), last - 1 != 1);

    // The loop makes last - 2 clicks, from page last - 1 back to 1. For form 4, with 3 pages, that
    // is one click from page 2.
    for (int page = last - 2; page >= 1; --page)
        viewer.SetaE->click();
    EXPECT_EQ(viewer.page(), 1);
    EXPECT_EQ(viewer.Label2->text(), QStringLiteral("1"));
    EXPECT_EQ(visiblePages(viewer), std::vector<int>{1});
    EXPECT_FALSE(viewer.SetaE->isEnabled());
    EXPECT_TRUE(viewer.SetaD->isEnabled());
}

TEST_P(ViewerTest, HandlersStayInsideThePageRange)
{
    // The handlers also run when called directly, past either end.
    HelpViewer viewer(GetParam());
    // Calling the handler directly reaches it even though the back button is disabled, where
    // click() would do nothing.
    viewer.SetaE_Click();
    EXPECT_EQ(viewer.page(), 1);
    EXPECT_FALSE(viewer.SetaE->isEnabled());
    // From page 1, pages - 1 calls reach the last page, so the remaining four calls go past it.
    for (int i = 0; i < GetParam().pages + 3; ++i)
        viewer.SetaD_Click();
    EXPECT_EQ(viewer.page(), GetParam().pages);
    EXPECT_EQ(viewer.Label2->text(), QString::number(GetParam().pages));
    EXPECT_EQ(visiblePages(viewer), std::vector<int>{GetParam().pages});
}

// The "Help" prefix gives names such as
// Help/ViewerTest.PagesForwardToTheLastAndBackToTheFirst/Form3.
INSTANTIATE_TEST_SUITE_P(Help, ViewerTest, testing::ValuesIn(viewerLayouts()), formName);

TEST(ViewerTable, HoldsTheFiveViewers)
{
    // Fixes the five forms, 3 to 7, with their captions and page counts. Any change to the table's
    // contents must be made here too.
    struct Expected {
        int form;
        const char* caption;
        int pages;
    };
    const Expected expected[] = {{3, "INSTRUÇÕES", 10},
                                 {4, "COMENTÁRIOS", 3},
                                 {5, "FUNÇÕES DEFINIDAS", 23},
                                 {6, "SINTAXE", 4},
                                 {7, "SUGESTÕES", 29}};
    for (const Expected& e : expected) {
        const ViewerLayout* layout = viewerLayout(e.form);
        ASSERT_NE(layout, nullptr) << e.form;
        EXPECT_STREQ(layout->caption, e.caption);
        EXPECT_EQ(layout->pages, e.pages);
    }
    // The numbers just outside 3 to 7 have no layout, and the lookup returns null for them.
    EXPECT_EQ(viewerLayout(2), nullptr);
    EXPECT_EQ(viewerLayout(8), nullptr);
}

TEST(ViewerForm4, TwoClicksReachPageThree)
{
    // The layout is dereferenced without a check; ViewerTable.HoldsTheFiveViewers asserts that
    // form 4 exists.
    HelpViewer viewer(*viewerLayout(4));
    viewer.SetaD->click();
    viewer.SetaD->click();
    EXPECT_EQ(viewer.page(), 3);
    EXPECT_EQ(viewer.Label2->text(), QStringLiteral("3"));
    EXPECT_FALSE(viewer.SetaD->isEnabled());
    EXPECT_TRUE(viewer.SetaE->isEnabled());
}

TEST(ViewerMemory, OnlyTheShownPageIsHeldRendered)
{
    HelpViewer viewer(*viewerLayout(7));
    viewer.show();
    // grab() paints the shown widget, and painting is what makes the visible page hold its
    // rendering.
    viewer.grab();
    EXPECT_TRUE(viewer.Image1[1]->holdsRendering());
    viewer.SetaD->click();
    viewer.grab();
    // After a page turn and a repaint, the page that was left has given up its rendering. Closing
    // the window releases the current one too.
    EXPECT_FALSE(viewer.Image1[1]->holdsRendering());
    EXPECT_TRUE(viewer.Image1[2]->holdsRendering());
    viewer.close();
    EXPECT_FALSE(viewer.Image1[2]->holdsRendering());
}

/// How many pixels a page paints outside its frame: the page is drawn unclipped in the
/// middle of a larger transparent picture.
int paintedOutside(QSvgRenderer& renderer, QSize frame)
{
    // Paint more than 100 px beyond the frame falls off the canvas and is not counted.
    constexpr int margin = 100;
    // The canvas is filled transparent, so any pixel with nonzero alpha was painted by the page.
    // For example, a 100x50 frame gives a 300x250 canvas.
    QImage canvas(frame + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        renderer.render(&painter, QRectF(QPointF(margin, margin), QSizeF(frame)));
    }
    const QRect inside(QPoint(margin, margin), frame);
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (!inside.contains(x, y) && qAlpha(canvas.pixel(x, y)) != 0)
                ++outside;
    return outside;
}

TEST(ViewerPages, EveryPageExistsLoadsAndFitsItsFrame)
{
    // Resources are initialised before the page paths are opened.
    initHelpResources();
    for (const ViewerLayout& layout : viewerLayouts()) {
        for (int page = 1; page <= layout.pages; ++page) {
            const QString path = pagePath(layout, page);
            SCOPED_TRACE(path.toStdString());
            ASSERT_TRUE(QFile::exists(path));
            QSvgRenderer renderer(path);
            ASSERT_TRUE(renderer.isValid());
            // The default size and the viewBox must both equal the frame, so a page is drawn at
            // one pixel per unit in its widget.
            EXPECT_EQ(renderer.defaultSize(), layout.frame);
            EXPECT_EQ(renderer.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(layout.frame)));
            EXPECT_EQ(paintedOutside(renderer, layout.frame), 0);
        }
    }
}

TEST(StartPictures, ExistAtTheirSizes)
{
    initHelpResources();
    // Three 250x250 pictures, then two of their own sizes; only existence and size are checked.
    const std::pair<const char*, QSize> pictures[] = {
        {":/pages/images/inicio1.png", {250, 250}}, {":/pages/images/inicio2.png", {250, 250}},
        {":/pages/images/inicio3.png", {250, 250}}, {":/pages/images/credito.png", {217, 61}},
        {":/pages/images/versao.png", {180, 48}}};
    for (const auto& [path, size] : pictures) {
        const QImage image(QString::fromUtf8(path));
        EXPECT_FALSE(image.isNull()) << path;
        EXPECT_EQ(image.size(), size) << path;
    }
}

} // namespace
} // namespace zelvora
