#include "help/helpviewer.h"

#include "help/helptext.h"
#include "help/pagepicture.h"
#include "help/resources.h"
#include "help/windowfont.h"
#include "platform/appearance.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

namespace zelvora {

namespace {

// Positions and sizes in pixels at 96 dots per inch; the window size is the outer size.
const std::vector<ViewerLayout> layouts = {
    {3, "INSTRUÇÕES", "instrucoes", 7, {550, 733}, {517, 613}, {13, 13},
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

/// The page pictures are pictures to assistive technologies, named by their page's title.
QAccessibleInterface* pageAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("zelvora::PagePicture") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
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

/// Moves a self-sizing label to its place after its text changed.
void placeLabel(QLabel* label, QPoint at)
{
    label->adjustSize();
    label->move(at);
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

    Image1.push_back(nullptr);
    // A screen reader reads each page from the text it was laid out from.
    const std::vector<HelpPageText> texts = helpPageTexts(QString::fromUtf8(layout.pageName));
    for (int page = 1; page <= layout.pages; ++page) {
        auto* picture = new PagePicture(pagePath(layout, page), layout.frame, this);
        picture->setObjectName(QStringLiteral("Image1(%1)").arg(page));
        if (page <= int(texts.size())) {
            picture->setAccessibleName(texts[page - 1].title);
            picture->setAccessibleDescription(texts[page - 1].text);
        } else {
            picture->setAccessibleName(QStringLiteral("Página %1").arg(page));
        }
        Image1.push_back(picture);
    }

    Label1 = redLabel(QStringLiteral("Página"), this, "Label1");
    Label2 = redLabel(QStringLiteral("1"), this, "Label2");
    Label3 = redLabel(QStringLiteral("de  %1").arg(layout.pages), this, "Label3");
    placeLabel(Label1, layout.label1);
    placeLabel(Label2, layout.label2);
    placeLabel(Label3, layout.label3);

    Command1 = new QPushButton(QStringLiteral("Fechar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFixedSize(closeButtonSize);
    Command1->move(layout.command1);

    SetaE = arrowButton(false, this, "SetaE", QStringLiteral("Página anterior"));
    SetaE->move(layout.setaE);
    SetaD = arrowButton(true, this, "SetaD", QStringLiteral("Página seguinte"));
    SetaD->move(layout.setaD);

    connect(SetaD, &QPushButton::clicked, this, [this] { SetaD_Click(); });
    connect(SetaE, &QPushButton::clicked, this, [this] { SetaE_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { Command1_Click(); });

    Form_Load();
}

void HelpViewer::Form_Load()
{
    // The whole window is fixed in size; the pages and the row of controls fill it.
    setFixedSize(layout_.window);
    for (int page = 1; page <= layout_.pages; ++page) {
        Image1[page]->move(layout_.page);
        Image1[page]->setVisible(page == 1);
    }
    SetaE->setEnabled(false);
    Página = 1;
    Label2->setText(QStringLiteral("1"));
    placeLabel(Label2, layout_.label2);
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
