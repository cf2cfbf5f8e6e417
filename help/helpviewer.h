#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;

namespace zelvora {

class PagePicture;
class ScreenFit;

/// How one of the five help viewers Form3 to Form7 is laid out. Positions are in pixels
/// of the client area; the window size is the outer size.
struct ViewerLayout {
    int form;               ///< 3 for Form3 ... 7 for Form7
    const char* caption;    ///< UTF-8 window caption
    const char* pageName;   ///< file stem of the pages: help pages are <pageName>-NN.svg
    int pages;              ///< page count N
    QSize window;
    QSize frame;            ///< size of every page picture
    QPoint page;            ///< where every page picture lies
    QPoint command1, label1, label2, label3, setaE, setaD;
};

/// The layout of help viewer FormN (3 to 7); nullptr for any other number.
const ViewerLayout* viewerLayout(int form);
/// The five layouts, Form3 first.
const std::vector<ViewerLayout>& viewerLayouts();
/// Resource path of page `page` (1 to N) of a viewer, e.g. ":/pages/instrucoes-01.svg".
QString pagePath(const ViewerLayout& layout, int page);

/// A paged help viewer: a fixed sequence of full-page pictures shown one at a time, with
/// arrow buttons to the previous and next page, a page counter and a close button.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    /// Loads the viewer of the given layout (runs Form_Load); the window is not shown.
    explicit HelpViewer(const ViewerLayout& layout, QWidget* parent = nullptr);

    /// Sets the window size, places the pages and shows page 1 of N.
    void Form_Load();
    /// Next page.
    void SetaD_Click();
    /// Previous page.
    void SetaE_Click();
    /// "Fechar": closes (unloads) the viewer.
    void Command1_Click();

    /// The layout this viewer was built from.
    const ViewerLayout& layout() const { return layout_; }
    /// The current page number, 1 to N.
    int page() const { return Página; }

    // Controls, named as in the window's design. Image1[0] is unused: pages count from 1.
    std::vector<PagePicture*> Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* SetaE;
    QPushButton* SetaD;

signals:
    /// Emitted once when the window has been closed, by "Fechar" or by its close box.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void describePage();

    const ViewerLayout& layout_;
    ScreenFit* fit_ = nullptr;
    std::int16_t Página = 1;
};

} // namespace zelvora
