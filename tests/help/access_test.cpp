// The help for a screen reader and from the keyboard: every page's words, F1 and Escape.
#include "app/windows.h"
#include "help/helptext.h"
#include "help/pagepicture.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zelvora {
namespace {

// Each row pairs a help source line with the plain text plainHelpLine must give for it. Going by
// the rows, a single "#" heading and the @figure, @skip and @terms lines give nothing, while "##"
// keeps its words. Bold, code and italic marks are dropped, "- " becomes a bullet, ":: a ::"
// becomes "a:", "!" becomes "Nota:", and an @image line keeps only its caption after "Imagem:".
TEST(HelpText, SourceLinesReadAsPlainText)
{
    const struct {
        const char* line;
        const char* plain;
    } rows[] = {
        {"# Pages of the viewer", ""},
        {"## Erros na expressão", "Erros na expressão"},
        {"Clique em **Desenhar** e escreva `x^2-4`.", "Clique em Desenhar e escreva x^2-4."},
        {"Um _pequeno_ disco", "Um pequeno disco"},
        {"- Escreva a expressão.", "• Escreva a expressão."},
        {":: Zeros :: Um ponto é marcado.", "Zeros: Um ponto é marcado."},
        {"! Uma boa regra.", "Nota: Uma boa regra."},
        {"> (x+1)/(x-2)", "(x+1)/(x-2)"},
        {"@figure ins-eixos.png 369 149", ""},
        {"@image sug-zeros.png 300 300 y = x^3-4x; opção Zeros.", "Imagem: y = x^3-4x; opção Zeros."},
        {"@skip 12", ""},
        {"@terms 170", ""},
    };
    // The source line is streamed after a failure, so the report names the row that broke.
    for (const auto& row : rows)
        EXPECT_EQ(plainHelpLine(QString::fromUtf8(row.line)).toStdString(), row.plain) << row.line;
}

// For every viewer layout, each page picture's accessible name and description must equal the
// title and text that helpPageTexts gives for that page. This way a screen reader reads the same
// words that are drawn in the picture.
TEST(HelpText, EveryPageIsReadByItsTitleAndItsText)
{
    for (const ViewerLayout& layout : viewerLayouts()) {
        SCOPED_TRACE(layout.caption);
        const std::vector<HelpPageText> texts = helpPageTexts(QString::fromUtf8(layout.pageName));
        // Pictures are numbered from 1 in Image1 while texts are indexed from 0, so the counts
        // must agree first; otherwise texts[page - 1] could run past the vector.
        ASSERT_EQ(int(texts.size()), layout.pages);
        HelpViewer viewer(layout);
        for (int page = 1; page <= layout.pages; ++page) {
            QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(viewer.Image1[page]);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->role(), QAccessible::Graphic);
            EXPECT_EQ(picture->text(QAccessible::Name), texts[page - 1].title);
            EXPECT_EQ(picture->text(QAccessible::Description), texts[page - 1].text);
            EXPECT_FALSE(texts[page - 1].title.isEmpty()) << page;
            // A page text must have more than 40 characters, so an empty or title-only description
            // fails.
            EXPECT_GT(texts[page - 1].text.size(), 40) << page;
            // These marks belong to the source syntax: bold, code, page titles, and a line
            // starting with "@" or "##". Finding one in a description means a source line reached
            // the screen reader without being made plain.
            for (const char* mark : {"**", "`", "=== ", "\n@", "\n## "})
                EXPECT_FALSE(texts[page - 1].text.contains(QString::fromUtf8(mark))) << page << " " << mark;
        }
        // The arrows tell which page they brought.
        QAccessibleInterface* next = QAccessible::queryAccessibleInterface(viewer.SetaD);
        EXPECT_EQ(next->text(QAccessible::Name), QStringLiteral("Página seguinte"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(viewer.SetaE)->text(QAccessible::Name),
                  QStringLiteral("Página anterior"));
        // After one click forward, the description of the next arrow names the page now shown:
        // "Página 2 de N" with the second title, texts[1]. Each layout therefore needs at least
        // two pages.
        viewer.SetaD_Click();
        EXPECT_EQ(next->text(QAccessible::Description),
                  QStringLiteral("Página 2 de %1: %2").arg(layout.pages).arg(texts[1].title));
    }
}

// The titles are the trimmed text after "=== " on each source line. helpPageTexts must return
// exactly one page per such line, in the same order.
TEST(HelpText, PagesAreReadFromTheirSourcesInTheirOrder)
{
    // The words come from the very texts the pages are laid out from.
    QFile source(QStringLiteral(ZELVORA_SOURCE_DIR "/help/pagegen/text/instrucoes.txt"));
    // ZELVORA_SOURCE_DIR is joined to the path by literal concatenation, so it must expand to a
    // string literal at build time.
    ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList titles;
    for (const QString& line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("=== ")))
            titles << line.mid(4).trimmed();
    const std::vector<HelpPageText> texts = helpPageTexts(QStringLiteral("instrucoes"));
    ASSERT_EQ(int(texts.size()), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_EQ(texts[i].title, titles[i]);
    // A page name with no source gives an empty list, not an error.
    EXPECT_TRUE(helpPageTexts(QStringLiteral("nenhum")).empty());
}

/// The program's windows on the recording platform, shown and active as a user has them.
class HelpKeys : public testing::Test {
protected:
    // Three rounds of event processing, each followed by deferred deletes, let windows closed with
    // deleteLater be destroyed. This is why viewer(3) can read nullptr right after Escape.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // An ASSERT inside a void helper only returns from the helper, so the calling test carries on
    // after a failed activation.
    static void activate(QWidget* window)
    {
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        settle();
    }

    FakePlatform platform;
    // windows is declared after platform, so it is destroyed first, while the fake platform it was
    // built on still exists.
    std::unique_ptr<Windows> windows = std::make_unique<Windows>(platform, [] {});
};

// F1 on the start window must open viewer 3, titled "INSTRUÇÕES". Escape inside that viewer must
// close it and let it be deleted.
TEST_F(HelpKeys, F1OpensTheInstructionsAndEscapeClosesThem)
{
    windows->showStart();
    settle();
    activate(windows->start());
    QTest::keyClick(windows->start(), Qt::Key_F1);
    settle();
    HelpViewer* viewer = windows->viewer(3);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("INSTRUÇÕES"));

    activate(viewer);
    QTest::keyClick(viewer, Qt::Key_Escape);
    settle();
    EXPECT_EQ(windows->viewer(3), nullptr);

    // From the study window too, with the focus in the expression box.
    windows->showStudy();
    settle();
    Form1* study = windows->study();
    activate(study);
    // The key is sent to the expression box rather than to the window, so F1 must work while a
    // child widget of the study window has the focus.
    QTest::keyClick(ui(study)->Função1, Qt::Key_F1);
    settle();
    ASSERT_NE(windows->viewer(3), nullptr);
    EXPECT_TRUE(windows->viewer(3)->isVisible());
}

} // namespace
} // namespace zelvora
