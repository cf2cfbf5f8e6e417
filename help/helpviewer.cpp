#include "help/helpviewer.h"

#include "help/helptext.h"
#include "help/pagepicture.h"
#include "help/resources.h"
#include "help/windowfont.h"
#include "platform/appearance.h"
#include "platform/screenfit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zelvora {

namespace {

// Positions and sizes in pixels at 96 dots per inch; the window size is the outer size.
const std::vector<ViewerLayout> layouts = {
    {3, "INSTRUÇÕES", "instrucoes", 10, {550, 733}, {517, 613}, {13, 13},
     {24, 652}, {248, 656}, {292, 656}, {308, 656}, {452, 644}, {484, 644}},
    {4, "COMENTÁRIOS", "comentarios", 3, {550, 733}, {517, 613}, {12, 13},
     {24, 656}, {244, 660}, {280, 660}, {292, 660}, {444, 652}, {476, 652}},
    {5, "FUNÇÕES DEFINIDAS", "funcoes", 23, {483, 731}, {469, 649}, {4, 8},
     {8, 664}, {192, 664}, {236, 664}, {252, 664}, {404, 660}, {440, 660}},
    {6, "SINTAXE", "sintaxe", 4, {490, 754}, {469, 649}, {4, 8},
     {8, 684}, {184, 688}, {224, 688}, {236, 688}, {404, 680}, {436, 680}},
    {7, "SUGESTÕES", "sugestoes", 29, {612, 735}, {589, 625}, {8, 8},
     {16, 656}, {244, 660}, {284, 660}, {300, 660}, {512, 652}, {548, 652}},
};

/// To assistive technologies a viewer is a window, and its page pictures are pictures,
/// named by their page's title.
QAccessibleInterface* pageAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("zelvora::PagePicture"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    if (className == QLatin1String("zelvora::HelpViewer"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

constexpr QSize arrowButtonSize{29, 29};
constexpr QSize arrowIconSize{24, 24};
constexpr QSize closeButtonSize{85, 21};

/// A red arrow on a transparent 24 x 24 picture, pointing left or right.
QPixmap arrowPicture(bool pointsRight)
{
    QPixmap picture(arrowIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shaft and head of an arrow pointing right; mirrored for the left one.
    QPainterPath arrow;
    arrow.moveTo(2, 9);
    arrow.lineTo(12, 9);
    arrow.lineTo(12, 3);
    arrow.lineTo(22, 12);
    arrow.lineTo(12, 21);
    arrow.lineTo(12, 15);
    arrow.lineTo(2, 15);
    arrow.closeSubpath();
    if (!pointsRight)
        painter.setTransform(QTransform(-1, 0, 0, 1, arrowIconSize.width(), 0));
    painter.setPen(QPen(QColor(128, 0, 0), 1));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPath(arrow);
    return picture;
}

QLabel* redLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(palette);
    return label;
}

QPushButton* arrowButton(bool pointsRight, QWidget* parent, const char* name,
                         const QString& caption)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setFixedSize(arrowButtonSize);
    button->setIcon(QIcon(arrowPicture(pointsRight)));
    button->setIconSize(arrowIconSize);
    button->setAccessibleName(caption);
    return button;
}

/// The part of the client area the pages and the row of controls need, with a small margin.
QSize clientExtent(const ViewerLayout& layout)
{
    constexpr int margin = 4;
    const int right = std::max(layout.page.x() + layout.frame.width(), layout.setaD.x() + arrowButtonSize.width());
    int bottom = std::max(layout.page.y() + layout.frame.height(), layout.command1.y() + closeButtonSize.height());
    bottom = std::max(bottom, std::max(layout.setaE.y(), layout.setaD.y()) + arrowButtonSize.height());
    return QSize(right + margin, bottom + margin);
}

/// Moves a self-sizing label to its place after its text changed.
void placeLabel(QLabel* label, QPoint at)
{
    label->adjustSize();
    label->move(at);
}

/// Tightens the letters of a label whose text would run up to the next label at `nextLeft`,
/// so that a blank's width stays between them ("Página" before the page number of Form4,
/// whose labels are 36 pixels apart).
void keepBlankBefore(QLabel* label, int nextLeft)
{
    QFont font = label->font();
    for (qreal spacing = 0; spacing >= -1.0; spacing -= 0.1) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        const QFontMetrics metrics(font);
        if (label->x() + metrics.horizontalAdvance(label->text()) + metrics.horizontalAdvance(QLatin1Char(' ')) <= nextLeft)
            break;
    }
    label->setFont(font);
    label->adjustSize();
}

} // namespace

const std::vector<ViewerLayout>& viewerLayouts()
{
    return layouts;
}

const ViewerLayout* viewerLayout(int form)
{
    for (const ViewerLayout& layout : layouts)
        if (layout.form == form)
            return &layout;
    return nullptr;
}

QString pagePath(const ViewerLayout& layout, int page)
{
    return QStringLiteral(":/pages/%1-%2.svg")
        .arg(QString::fromUtf8(layout.pageName))
        .arg(page, 2, 10, QLatin1Char('0'));
}

HelpViewer::HelpViewer(const ViewerLayout& layout, QWidget* parent)
    : QWidget(parent, Qt::Window), layout_(layout)
{
    initHelpResources();
    static const bool factoryInstalled = (QAccessible::installFactory(pageAccessible), true);
    (void)factoryInstalled;
    setObjectName(QStringLiteral("Form%1").arg(layout.form));
    setWindowTitle(QString::fromUtf8(layout.caption));
    setWindowIcon(programIcon());
    setFont(windowFont(QStringLiteral("MS Sans Serif"), 8.25));

    // The pages and the row of controls lie on a client area that scrolls when the screen
    // has no room for the whole window.
    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setMinimumSize(clientExtent(layout));
    windowLayout->addWidget(new ClientScroller(client, this, true));

    Image1.push_back(nullptr);
    // A screen reader reads each page from the text it was laid out from.
    const std::vector<HelpPageText> texts = helpPageTexts(QString::fromUtf8(layout.pageName));
    for (int page = 1; page <= layout.pages; ++page) {
        auto* picture = new PagePicture(pagePath(layout, page), layout.frame, client);
        picture->setObjectName(QStringLiteral("Image1(%1)").arg(page));
        if (page <= int(texts.size())) {
            picture->setAccessibleName(texts[page - 1].title);
            picture->setAccessibleDescription(texts[page - 1].text);
        } else {
            picture->setAccessibleName(QStringLiteral("Página %1").arg(page));
        }
        Image1.push_back(picture);
    }

    Label1 = redLabel(QStringLiteral("Página"), client, "Label1");
    Label2 = redLabel(QStringLiteral("1"), client, "Label2");
    Label3 = redLabel(QStringLiteral("de  %1").arg(layout.pages), client, "Label3");
    placeLabel(Label1, layout.label1);
    placeLabel(Label2, layout.label2);
    placeLabel(Label3, layout.label3);
    keepBlankBefore(Label1, layout.label2.x());

    Command1 = new QPushButton(QStringLiteral("Fechar"), client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFixedSize(closeButtonSize);
    Command1->move(layout.command1);

    SetaE = arrowButton(false, client, "SetaE", QStringLiteral("Página anterior"));
    SetaE->move(layout.setaE);
    SetaD = arrowButton(true, client, "SetaD", QStringLiteral("Página seguinte"));
    SetaD->move(layout.setaD);

    connect(SetaD, &QPushButton::clicked, this, [this] { SetaD_Click(); });
    connect(SetaE, &QPushButton::clicked, this, [this] { SetaE_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { Command1_Click(); });

    // The table's size is the outer size: the client area is what the desktop's frame
    // leaves of it, measured once the window is shown.
    fit_ = new ScreenFit(this, layout.window, ScreenFit::Measure::Outer, std::nullopt);
    Form_Load();
}

void HelpViewer::Form_Load()
{
    // The window's outer size is the table's; the pages and the row of controls fill it.
    resize(fit_->naturalClientSize());
    for (int page = 1; page <= layout_.pages; ++page) {
        Image1[page]->move(layout_.page);
        Image1[page]->setVisible(page == 1);
    }
    SetaE->setEnabled(false);
    Página = 1;
    Label2->setText(QStringLiteral("1"));
    placeLabel(Label2, layout_.label2);
    describePage();
}

void HelpViewer::SetaD_Click()
{
    // isHidden() is the picture's own visibility, which holds even while the window is hidden.
    if (Página != layout_.pages && !Image1[Página]->isHidden()) {
        Image1[Página]->setVisible(false);
        Image1[Página + 1]->setVisible(true);
        Página = static_cast<std::int16_t>(Página + 1);
        SetaE->setEnabled(true);
    }
    if (Página == layout_.pages)
        SetaD->setEnabled(false);
    Label2->setText(QString::number(Página));
    placeLabel(Label2, layout_.label2);
    describePage();
}

void HelpViewer::SetaE_Click()
{
    if (Página != 1 && !Image1[Página]->isHidden()) {
        Image1[Página]->setVisible(false);
        Image1[Página - 1]->setVisible(true);
        Página = static_cast<std::int16_t>(Página - 1);
        SetaD->setEnabled(true);
    }
    if (Página == 1) {
        SetaE->setEnabled(false);
        SetaD->setEnabled(true);
    }
    Label2->setText(QString::number(Página));
    placeLabel(Label2, layout_.label2);
    describePage();
}

void HelpViewer::describePage()
{
    // The arrow that was pressed keeps the focus: its description tells a screen reader
    // which page is now shown.
    const QString page = QStringLiteral("Página %1 de %2: %3")
                             .arg(Página)
                             .arg(layout_.pages)
                             .arg(Image1[Página]->accessibleName());
    SetaE->setAccessibleDescription(page);
    SetaD->setAccessibleDescription(page);
}

void HelpViewer::Command1_Click()
{
    close();
}

void HelpViewer::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

} // namespace zelvora
