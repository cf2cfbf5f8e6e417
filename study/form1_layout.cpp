/*
 * Builds the study window: a menu bar, a fixed 1016 x 710 client area inside a scroller, a drawing
 * area with its markers, and six frames in a column at x 644. Each frame is described by an array
 * of ControlRow entries. addControls turns each entry into a widget, styles it by its kind, places
 * it at the entry's geometry or at its natural size, and stores the pointer in the window member
 * the entry names. The sixteen study options are not auto-exclusive: addStudyOption unchecks the
 * other options before it runs the chosen one's handler. buildLayout has to create clientArea
 * before any frame, and it has to create every expression box before it sets their maximum length.
 */
#include "study/form1.h"

#include "platform/appearance.h"
#include "platform/navigator.h"
#include "platform/screenfit.h"
#include "study/marker.h"
#include "study/surface.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <type_traits>
#include <variant>

// The study window's layout: each frame is built from a table of its controls.

namespace zelvora {

namespace {

// Blue colours the icons, the frames' captions and the axis boxes' text; Yellow is the palette
// colour that makeYellow sets.
const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);

/// An option button that stays selected when clicked again; the window keeps the sixteen
/// options exclusive itself, so that the program can also unselect any of them.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // A click calls this to pick the next state. On a checked option it does nothing, so the
    // option stays checked. On an unchecked option it checks it, which emits toggled(true).
    // Because addStudyOption turns auto-exclusivity off, the inherited behaviour would let a
    // second click uncheck the option.
    void nextCheckState() override
    {
        if (!isChecked())
            setChecked(true);
    }
};

/// Small pictures above the captions of the picture buttons, drawn in code.
QIcon buttonIcon(int which)
{
    // 18 x 18 matches the icon size that addControls gives picture buttons, so the picture is
    // never scaled.
    QPixmap pixmap(18, 18);
    // The transparent fill lets the button face show through wherever nothing is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen axis(Qt::black, 1);
    // which is the row's icon field. The rows use 0 to 8, and any other value, such as the default
    // -1, falls to the default case and yields an empty transparent icon.
    switch (which) {
    case 0: { // plot: a blue wave on axes
        p.setPen(axis);
        p.drawLine(1, 9, 17, 9);
        p.drawLine(9, 1, 9, 17);
        QPainterPath wave;
        wave.moveTo(1, 9);
        // Each segment spans half the width: the first bulges above the axis at y 9 (its control
        // points are at y 0), and the second bulges below it (its control points are at y 18).
        wave.cubicTo(4, 0, 6, 0, 9, 9);
        wave.cubicTo(12, 18, 14, 18, 17, 9);
        p.setPen(QPen(Blue, 1.6));
        p.drawPath(wave);
        break;
    }
    case 1: // erase: an eraser
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 160, 180));
        p.drawPolygon(QPolygonF({QPointF(2, 12), QPointF(9, 4), QPointF(16, 9), QPointF(9, 16)}));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(2, 12), QPointF(5.5, 8), QPointF(12.5, 13), QPointF(9, 16)}));
        break;
    case 2: // graph colour: three colour drops
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(QRectF(1, 2, 8, 8));
        p.setBrush(QColor(0, 160, 0));
        p.drawEllipse(QRectF(9, 2, 8, 8));
        p.setBrush(Blue);
        p.drawEllipse(QRectF(5, 9, 8, 8));
        break;
    case 3: // background: a filled frame
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 255, 160));
        p.drawRect(QRectF(1.5, 2.5, 15, 13));
        p.setBrush(QColor(120, 200, 255));
        p.drawRect(QRectF(4.5, 5.5, 9, 7));
        break;
    case 4: { // radians: the letter pi
        // The pi glyph is centred in the whole 18 x 18 square rather than placed at a baseline.
        QFont f = mappedFont(QStringLiteral("MS Serif"), 11, true);
        f.setStyleStrategy(QFont::PreferAntialias);
        p.setFont(f);
        p.setPen(Blue);
        p.drawText(QRect(0, 0, 18, 18), Qt::AlignCenter, QString(QChar(0x03C0)));
        break;
    }
    case 5: // copy: two sheets
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 10, 12));
        p.drawRect(QRectF(6.5, 4.5, 10, 12));
        break;
    case 6: // save: a diskette
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(60, 60, 160));
        p.drawRect(QRectF(1.5, 1.5, 15, 15));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 9, 6));
        p.drawRect(QRectF(4.5, 10.5, 9, 6));
        break;
    case 7: // stop: a red octagon-like square
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 0, 0));
        p.drawRoundedRect(QRectF(3, 3, 12, 12), 3, 3);
        break;
    case 8: // go on: a green triangle
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 170, 0));
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(16, 9), QPointF(4, 16)}));
        break;
    default:
        break;
    }
    return QIcon(pixmap);
}

/// The empty table drawn behind the axis options: a heading row and two rows.
QPixmap axisGrid()
{
    // 360 x 120 equals Image4's geometry, so the label shows the grid at its natural size.
    QPixmap pixmap(360, 120);
    pixmap.fill(QColor(255, 255, 236));
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(0, 0, 160), 1));
    const int top = 16;
    // Row lines at y 16, 40, 72 and 104 give a 24-pixel heading band and two 32-pixel rows. Image4
    // sits at frame y 20, so the "Abcissas" label at frame y 68 falls at pixmap y 48, inside the
    // first row (40 to 72).
    const int rows[] = {top, top + 24, top + 56, top + 88};
    const int columns[] = {8, 80, 136, 188, 256, 300, 356};
    p.setBrush(QColor(210, 230, 255));
    // Only the heading band is filled: 348 wide and 24 tall, from (8, 16).
    p.drawRect(columns[0], rows[0], columns[6] - columns[0], rows[1] - rows[0]);
    p.setBrush(Qt::NoBrush);
    // The result is four horizontal lines across 8 to 356 and seven vertical lines from 16 down to
    // 104.
    for (int y : rows)
        p.drawLine(columns[0], y, columns[6], y);
    for (int x : columns)
        p.drawLine(x, rows[0], x, rows[3]);
    return pixmap;
}

// Characters an expression box holds: well above the 32767 the interpreter accepts.
constexpr int ExpressionBoxCapacity = 1 << 20;

/// The faces of the window's controls.
enum class Face {
    Inherited,  ///< the frame's own
    Default,    ///< the window's, "MS Sans Serif" 8.25
    SmallSerif, ///< the picture buttons' and the yellow buttons' captions
    Frame,      ///< the frames' bold captions
    Heading,    ///< the headings of the axis options' table
};

// Face::Inherited returns a default QFont, but addControls never asks for it because it skips
// setFont for that face.
QFont faceFont(Face face)
{
    switch (face) {
    case Face::Default:
        return mappedFont(QStringLiteral("MS Sans Serif"), 8.25);
    case Face::SmallSerif:
        return mappedFont(QStringLiteral("MS Serif"), 6);
    case Face::Frame:
        return mappedFont(QStringLiteral("Arial"), 8.25, true);
    case Face::Heading:
        return mappedFont(QStringLiteral("Arial"), 9);
    case Face::Inherited:
        break;
    }
    return {};
}

// The widget's current palette is copied, so only the given role changes and the other roles keep
// their values.
void setPaletteColour(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = w->palette();
    palette.setColor(role, colour);
    w->setPalette(palette);
}

/// Flat yellow with a raised edge, not a gradient of the style.
void makeYellow(QWidget* w)
{
    // The palette and auto-fill colour the widget's background. The style sheet then draws the
    // edge: white on the top and left with dark grey on the bottom and right looks raised.
    // Pressing swaps the colours so the button looks sunken, and focus turns the whole edge black.
    setPaletteColour(w, QPalette::Button, Yellow);
    w->setAutoFillBackground(true);
    w->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: rgb(255, 255, 0); color: black; padding: 0px;"
        " border: 1px solid; border-color: white rgb(64, 64, 64) rgb(64, 64, 64) white; }"
        "QPushButton:pressed { border-color: rgb(64, 64, 64) white white rgb(64, 64, 64); }"
        "QPushButton:focus { border-color: black; }"));
}


// A check box with a caption stands with its box and caption at the top of the control, where
// the layout places it: the style would centre them in a size hint a pixel or two taller.
void fitCheckBoxHeight(QCheckBox* check)
{
    // The option is built the way the check box would build it for itself, including the caption.
    // The style then reports the rectangle the box and caption occupy. Only the height shrinks;
    // the width from the preceding adjustSize is kept.
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    const QRect shown = check->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, check);
    check->resize(check->width(), shown.height());
}

} // namespace

/// What one row of a frame's table makes.
enum class Form1::ControlKind {
    Label,         ///< a caption at its natural size
    Box,           ///< an expression box
    AxisBox,       ///< an axis box: centred blue text, 45 x 19
    PictureButton, ///< a small picture over a caption, 41 x 41
    Option,        ///< one of the sixteen study options, at its natural size
    Check,         ///< a check box at its natural size
    ScrollBar,     ///< a horizontal scroll bar
    YellowButton,  ///< a flat yellow command button
    ReadOut,       ///< a boxed text that the program writes
    Picture,       ///< a label that shows a picture
};

/// One control of a frame: where the window keeps it, its name, kind, geometry (a size of 0
/// for a control at its natural size), caption, tool tip and face, and the handler a click or
/// a selection runs.
struct Form1::ControlRow {
    // This names the window member that receives the control, typed by widget class. monostate
    // marks controls the window keeps no pointer to, such as the axis table's headings, which the
    // frame still owns as children. The member's type must fit the kind, because addControls casts
    // without checking: QLabel for Label, ReadOut and Picture; QLineEdit for Box and AxisBox;
    // QRadioButton for Option.
    std::variant<std::monostate, QLabel* Form1Controls::*, QLineEdit* Form1Controls::*,
                 QToolButton* Form1Controls::*, QRadioButton* Form1Controls::*, QCheckBox* Form1Controls::*,
                 QScrollBar* Form1Controls::*, QPushButton* Form1Controls::*>
        member;
    const char* name;
    ControlKind kind;
    // The top-left corner is always the position. A width of 0 asks for the natural size. Picture
    // buttons take their fixed size from here and never use setGeometry.
    QRect geometry;
    const char* caption;
    const char* toolTip;
    Face face;
    // Only picture buttons, yellow buttons and options use the handler.
    void (Form1::*handler)() = nullptr;
    int icon = -1; ///< the picture of a picture button
};

// Rows are built in order, each as a child of frame, so later rows lie above earlier siblings that
// overlap them. The frame owns every control, including those stored in no member.
void Form1::addControls(QGroupBox* frame, std::span<const ControlRow> rows)
{
    for (const ControlRow& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        const QString toolTip = QString::fromUtf8(row.toolTip);
        QWidget* control = nullptr;
        switch (row.kind) {
        case ControlKind::Label:
        case ControlKind::ReadOut:
        case ControlKind::Picture:
            // A null caption, as on a read-out, gives an empty text.
            control = new QLabel(caption, frame);
            break;
        case ControlKind::Box:
        case ControlKind::AxisBox:
            control = new QLineEdit(caption, frame);
            break;
        case ControlKind::PictureButton: {
            auto* b = new QToolButton(frame);
            b->setText(caption);
            b->setIcon(buttonIcon(row.icon));
            b->setIconSize(QSize(18, 18));
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            // The fixed size keeps the button at 41 x 41 whatever its caption and icon would ask
            // for.
            b->setFixedSize(row.geometry.size());
            b->setAccessibleName(caption);
            // The member-function pointer is connected directly, with the window as receiver, so
            // the handler runs on the window.
            if (row.handler)
                connect(b, &QToolButton::clicked, this, row.handler);
            control = b;
            break;
        }
        case ControlKind::Option:
            control = new OptionButton(caption, frame);
            break;
        case ControlKind::Check:
            control = new QCheckBox(caption, frame);
            break;
        case ControlKind::ScrollBar:
            control = new QScrollBar(Qt::Horizontal, frame);
            break;
        case ControlKind::YellowButton: {
            auto* b = new QPushButton(caption, frame);
            makeYellow(b);
            if (row.handler)
                connect(b, &QPushButton::clicked, this, row.handler);
            control = b;
            break;
        }
        }
        // The accessible names are Portuguese words for a person, given in setUpAccessibility().
        control->setObjectName(name);
        // The same text becomes the accessible description, so assistive tools get what the tool
        // tip shows.
        if (!toolTip.isEmpty()) {
            control->setToolTip(toolTip);
            control->setAccessibleDescription(toolTip);
        }
        if (row.face != Face::Inherited)
            control->setFont(faceFont(row.face));
        if (row.kind == ControlKind::AxisBox) {
            static_cast<QLineEdit*>(control)->setAlignment(Qt::AlignCenter);
            setPaletteColour(control, QPalette::Text, Blue);
        } else if (row.kind == ControlKind::ReadOut) {
            auto* readOut = static_cast<QLabel*>(control);
            readOut->setFrameStyle(QFrame::Box | QFrame::Plain);
            readOut->setLineWidth(1);
            readOut->setAlignment(Qt::AlignCenter);
        } else if (row.kind == ControlKind::Option) {
            // addStudyOption sizes and places the option itself, which is why the placement below
            // skips options.
            addStudyOption(static_cast<QRadioButton*>(control), row);
        }
        // For example, Label5 {16, 28, 0, 0} is adjusted to its natural size and then moved to
        // (16, 28). Função1 {40, 24, 317, 21} is set to that rectangle exactly.
        if (row.kind == ControlKind::PictureButton)
            control->move(row.geometry.topLeft());
        else if (row.geometry.width() > 0)
            control->setGeometry(row.geometry);
        else if (row.kind != ControlKind::Option) {
            control->adjustSize();
            // This runs only for captioned check boxes. The captionless axis check boxes keep the
            // height adjustSize gave them.
            if (row.kind == ControlKind::Check && !caption.isEmpty())
                fitCheckBoxHeight(static_cast<QCheckBox*>(control));
            control->move(row.geometry.topLeft());
        }
        // The lambda is instantiated once per member-pointer type. The cast target is that
        // member's pointer type, for example QLabel*. Rows holding monostate store nothing.
        std::visit([this, control](auto member) {
            if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                this->*member = static_cast<std::remove_reference_t<decltype(this->*member)>>(control);
        }, row.member);
    }
}

void Form1::addStudyOption(QRadioButton* option, const ControlRow& row)
{
    // With auto-exclusivity on, Qt would keep one of the sixteen options checked at all times.
    // Off, the program can leave all of them unchecked.
    option->setAutoExclusive(false);
    option->adjustSize();
    // The installed face is wider than the one the layout was made for: tighten the letters
    // of a caption that would cross the frame's edge.
    const QFont face = option->font();
    // Room is measured from the option's left edge to 3 pixels inside the frame. An option at left
    // 200 in a 369-wide frame has 166 pixels. The loop makes at most six tries, each starting
    // again from the original face with tighter spacing, and stops at the first fit. A caption
    // that still does not fit keeps the tightest spacing.
    const int room = option->parentWidget()->width() - row.geometry.left() - 3;
    for (qreal spacing = -0.1; option->width() > room && spacing >= -0.6; spacing -= 0.1) {
        QFont tight = face;
        tight.setHintingPreference(QFont::PreferNoHinting);
        tight.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        option->setFont(tight);
        option->adjustSize();
    }
    // The row's size is 0, so only its corner is used, after the final size is known.
    option->move(row.geometry.topLeft());
    const auto handler = row.handler;
    // toggled(true) fires for a click and also for a program call to setChecked(true) on an
    // unchecked option, so both run the handler. Unchecking the others emits toggled(false) for
    // each of them, and the early return makes those emissions do nothing. The handler runs only
    // after the others are clear.
    connect(option, &QRadioButton::toggled, this, [this, option, handler](bool on) {
        if (!on)
            return;
        // Only one option is selected at a time; unselecting the others runs nothing.
        for (QRadioButton* other : studyOptions())
            if (other != option)
                other->setChecked(false);
        (this->*handler)();
    });
}

// Every frame is 369 wide at x 644 in the client area. Children that set no font of their own,
// such as the Inherited rows, take the font given here.
QGroupBox* Form1::addFrame(const char* name, const char* caption, int top, int height, const QFont& font)
{
    auto* frame = new QGroupBox(QString::fromUtf8(caption), clientArea);
    frame->setObjectName(QString::fromUtf8(name));
    frame->setFont(font);
    // Children that do not set their own WindowText, such as the labels, inherit this blue too.
    setPaletteColour(frame, QPalette::WindowText, Blue);
    // The tops stack with small gaps: 4 + 61 = 65, then 68 + 105 = 173, then 180 + 257 = 437, then
    // 444 + 57 = 501, then 508 + 45 = 553, and 560 + 149 = 709 ends inside the 710-high client
    // area.
    frame->setGeometry(644, top, 369, height);
    return frame;
}

void Form1::buildLayout()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZELVORA"));
    setWindowIcon(programIcon());
    setFont(faceFont(Face::Default));

    // Zero margins and spacing let the menu bar and the scroller fill the window edge to edge.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenuBar();
    layout->setMenuBar(menuBar);

    // The client area keeps its size and layout; on a screen too small for it, it scrolls.
    clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    // The fixed size keeps every absolute position valid; the scroller is what copes with a
    // smaller window.
    clientArea->setFixedSize(1016, 710);
    auto* scroller = new ClientScroller(clientArea, this);
    layout->addWidget(scroller);

    // The frames and the drawing area are children of clientArea, which must exist first.
    // buildDrawingArea also creates Função2 to Função4, which the loop below dereferences.
    buildDrawingArea();
    buildExpressionFrame();
    buildDrawingOptionsFrame();
    buildStudyOptionsFrame();
    buildSpeedFrame();
    buildCoordinatesFrame();
    buildAxisOptionsFrame();

    // The expression boxes keep everything typed or pasted, far beyond what the interpreter
    // takes, so that a text too long gets the interpreter's own message instead of being cut
    // into a shorter expression without a word.
    for (QLineEdit* box : {Função1, Função2, Função3, Função4, Xmin, Xmax, Ymin, Ymax, PassoX, PassoY})
        box->setMaxLength(ExpressionBoxCapacity);

    // Laid out for a 1024 x 768 screen, like the start window: the client area below the
    // menu bar lies 4 pixels from the left and 50 from the top; the desktop adds the frame.
    // Where the screen has no room for that, the window is fitted to it.
    int menuHeight = menuBar->heightForWidth(clientArea->width());
    // When the menu bar reports no height for the width, its size hint is used instead.
    if (menuHeight <= 0)
        menuHeight = menuBar->sizeHint().height();
    // For example, a 20-pixel menu bar gives 1016 x 730.
    const QSize natural(clientArea->width(), clientArea->height() + menuHeight);
    resize(natural);
    // Activating the layout now places the scroller below the menu bar, so scroller->pos() is
    // current when it is read below.
    layout->activate();
    QPoint origin;
    // With no primary screen the origin stays (0, 0).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        origin = screen->geometry().topLeft();
    // The scroller's offset inside the window is subtracted so that the client area, not the
    // window's corner, lands 4 pixels right of and 50 below the screen's corner. With the scroller
    // at (0, 20), the window goes to (4, 30).
    new ScreenFit(this, natural, ScreenFit::Measure::Client, origin + QPoint(4, 50) - scroller->pos());
}

void Form1::buildMenuBar()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    Ficheiro = menuBar->addMenu(QStringLiteral("Ficheiro"));
    Ficheiro->setObjectName(QStringLiteral("Ficheiro"));
    // The lambda writes to Ficheiro, so it only works after Ficheiro has been assigned above.
    auto addAction = [this](const QString& name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        Ficheiro->addAction(action);
        return action;
    };
    FecharPágina = addAction(QStringLiteral("FecharPágina"), QStringLiteral("Fechar esta página"));
    Abandonar = addAction(QStringLiteral("Abandonar"), QStringLiteral("Abandonar o programa"));
    addHelpMenu(menuBar, this, navigator_, {&Instruções, &Sintaxe, &FunçõesDefinidas, &Comentários, &Aplicações});
    Estudo = menuBar->addMenu(QStringLiteral("Estudo"));
    Estudo->setObjectName(QStringLiteral("Estudo"));
    EstudoCompleto = new QAction(QStringLiteral("Estudo completo da função"), this);
    EstudoCompleto->setObjectName(QStringLiteral("EstudoCompleto"));
    EstudoCompleto->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Estudo->addAction(EstudoCompleto);
    buildPrintAndSizeMenus();
}

void Form1::buildDrawingArea()
{
    Label3 = new QLabel(QStringLiteral("ZELVORA"), clientArea);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(mappedFont(QStringLiteral("Comic Sans MS"), 24, true));
    Label3->setAlignment(Qt::AlignCenter);
    setPaletteColour(Label3, QPalette::WindowText, QColor(255, 0, 0));
    // The title spans x 4 to 637, left of the frames' column at 644.
    Label3->setGeometry(4, 16, 633, 45);

    Picture1 = new Surface(clientArea);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture2 = new Surface(clientArea);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    // The markers are children of Picture1, so their positions are relative to it and they are
    // clipped to it.
    Image1[0] = new Marker(Picture1, Marker::Shape::Disc);
    Image1[0]->setObjectName(QStringLiteral("Image1(0)"));
    Image1[1] = new Marker(Picture1, Marker::Shape::Disc);
    Image1[1]->setObjectName(QStringLiteral("Image1(1)"));
    Image3 = new Marker(Picture1, Marker::Shape::ArrowRight);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image2 = new Marker(Picture1, Marker::Shape::ArrowUp);
    Image2->setObjectName(QStringLiteral("Image2"));

    // Never shown: scratch storage of the study runs.
    const std::pair<QLineEdit* Form1Controls::*, const char*> scratch[] = {
        {&Form1::Função2, "Função2"}, {&Form1::Função3, "Função3"}, {&Form1::Função4, "Função4"}};
    // Each scratch box's initial text is its name, and that text also becomes its object name. It
    // is stored through the member pointer, the same way addControls stores controls.
    for (const auto& [member, name] : scratch) {
        auto* box = new QLineEdit(QString::fromUtf8(name), clientArea);
        box->setObjectName(box->text());
        box->hide();
        this->*member = box;
    }
}

void Form1::buildExpressionFrame()
{
    Frame1 = addFrame("Frame1", "Expressão analítica da  função", 4, 61, faceFont(Face::Frame));
    // The box runs from x 40 to 357, inside the 369-wide frame, and starts with the text
    // "5sen(x)".
    const ControlRow rows[] = {
        {&Form1::Label5, "Label5", ControlKind::Label, {16, 28, 0, 0}, "y =", nullptr, Face::Frame},
        {&Form1::Função1, "Função1", ControlKind::Box, {40, 24, 317, 21}, "5sen(x)", "Escreva aqui a expressão analítica da função que pretende estudar.", Face::Default},
    };
    addControls(Frame1, rows);
}

void Form1::buildDrawingOptionsFrame()
{
    FrameOpções = addFrame("FrameOpções", "Opções sobre a janela de desenho", 68, 105, faceFont(Face::Frame));
    // The seven picture buttons sit about 51 pixels apart from x 8, with icons 0 to 6 in order.
    // addControls connects each one's handler.
    const ControlRow rows[] = {
        {&Form1::Desenhar, "Desenhar", ControlKind::PictureButton, {8, 20, 41, 41}, "Desenhar", "Desenhar o gráfico cuja expressão analítica foi escrita acima", Face::SmallSerif, &Form1::Desenhar_Click, 0},
        {&Form1::ApagarGráfico, "ApagarGráfico", ControlKind::PictureButton, {59, 20, 41, 41}, "Apagar", "Apagar o gráfico desenhado.", Face::SmallSerif, &Form1::ApagarGráfico_Click, 1},
        {&Form1::CorGráfico, "CorGráfico", ControlKind::PictureButton, {111, 20, 41, 41}, "Cor", "Mudar a cor do gráfico.", Face::SmallSerif, &Form1::CorGráfico_Click, 2},
        {&Form1::CorFundo, "CorFundo", ControlKind::PictureButton, {162, 20, 41, 41}, "Fundo", "Alterar a cor da janela de desenho.", Face::SmallSerif, &Form1::CorFundo_Click, 3},
        {&Form1::EixosRad, "EixosRad", ControlKind::PictureButton, {213, 20, 41, 41}, "Radianos", "Graduar o eixo das abcissas em radianos.", Face::SmallSerif, &Form1::EixosRad_Click, 4},
        {&Form1::CopiarFunção, "CopiarFunção", ControlKind::PictureButton, {265, 20, 41, 41}, "Copiar", "Copiar esta imagem para outra aplicação.", Face::SmallSerif, &Form1::CopiarFunção_Click, 5},
        {&Form1::GuardarGráfico, "GuardarGráfico", ControlKind::PictureButton, {316, 20, 41, 41}, "Guardar", "Guardar, como imagem .bmp, o gráfico da função.", Face::SmallSerif, &Form1::GuardarGráfico_Click, 6},
        {&Form1::Label1, "Label1", ControlKind::Label, {24, 80, 0, 0}, "Espessura do gráfico:", nullptr, Face::Default},
        {&Form1::HScroll2, "HScroll2", ControlKind::ScrollBar, {140, 76, 217, 17}, nullptr, nullptr, Face::Inherited},
    };
    // addControls is what stores HScroll2, so the settings below must follow it.
    addControls(FrameOpções, rows);
    // The graph's thickness, 1 to 5 pixels.
    HScroll2->setRange(1, 5);
    HScroll2->setValue(1);
    HScroll2->setSingleStep(1);
    // A page step of 1 makes a click in the trough move one pixel of thickness, the same as an
    // arrow.
    HScroll2->setPageStep(1);
}

void Form1::buildStudyOptionsFrame()
{
    Frame4 = addFrame("Frame4", "Sobre a função ver...", 180, 257, faceFont(Face::Frame));
    // The options form two columns, at x 12 and x 200, and every one gets its size and spacing in
    // addStudyOption. In the right column the room is 166 pixels.
    const ControlRow rows[] = {
        {&Form1::MáximosRelativos, "MáximosRelativos", ControlKind::Option, {12, 28, 0, 0}, "Máximos relativos", "Clique aqui para determinar os máximos relativos da função.", Face::Default, &Form1::MáximosRelativos_Click},
        {&Form1::MínimosRelativos, "MínimosRelativos", ControlKind::Option, {200, 24, 0, 0}, "Mínimos relativos", "Clique aqui para determinar os mínimos relativos da função.", Face::Default, &Form1::MínimosRelativos_Click},
        {&Form1::PontosInflexão, "PontosInflexão", ControlKind::Option, {12, 54, 0, 0}, "Pontos de inflexão", "Clique aqui para determinar os pontos de inflexão do gráfico.", Face::Default, &Form1::PontosInflexão_Click},
        {&Form1::Zeros, "Zeros", ControlKind::Option, {200, 54, 0, 0}, "Zeros", "Clique aqui para ver os zeros da função.", Face::Default, &Form1::Zeros_Click},
        {&Form1::ConcavidadeCima, "ConcavidadeCima", ControlKind::Option, {12, 83, 0, 0}, "Concavidade para cima", "Clique aqui para ver onde o gráfico da função tem a concavidade voltada para cima.", Face::Default, &Form1::ConcavidadeCima_Click},
        {&Form1::ConcavidadeBaixo, "ConcavidadeBaixo", ControlKind::Option, {200, 81, 0, 0}, "Concavidade para baixo", "Clique aqui para ver onde o gráfico da função tem a concavidade voltada para baixo.", Face::Default, &Form1::ConcavidadeBaixo_Click},
        {&Form1::Crescente, "Crescente", ControlKind::Option, {12, 109, 0, 0}, "Onde é crescente", "Clique aqui para ver onde a função é crescente.", Face::Default, &Form1::Crescente_Click},
        {&Form1::Decrescente, "Decrescente", ControlKind::Option, {200, 107, 0, 0}, "Onde é decrescente", "Clique aqui para ver onde a função é decrescente.", Face::Default, &Form1::Decrescente_Click},
        {&Form1::Positiva, "Positiva", ControlKind::Option, {12, 135, 0, 0}, "Onde é positiva", "Clique aqui para ver onde a função é positiva.", Face::Default, &Form1::Positiva_Click},
        {&Form1::Negativa, "Negativa", ControlKind::Option, {200, 137, 0, 0}, "Onde é negativa", "Clique aqui para ver onde a função é negativa.", Face::Default, &Form1::Negativa_Click},
        {&Form1::Par, "Par", ControlKind::Option, {12, 164, 0, 0}, "Se é par", "Clique aqui para ver se a função é par.", Face::Default, &Form1::Par_Click},
        {&Form1::Ímpar, "Ímpar", ControlKind::Option, {200, 167, 0, 0}, "Se é ímpar", "Clique aqui para ver se a função é ímpar.", Face::Default, &Form1::Ímpar_Click},
        {&Form1::AssHorizEsquerda, "AssHorizEsquerda", ControlKind::Option, {12, 190, 0, 0}, "Assímptotas horizontais (à esq.)", "Clique aqui para determinar as assímptotas horizontais do gráfico da função (à esquerda).", Face::Default, &Form1::AssHorizEsquerda_Click},
        {&Form1::AssHorizDireita, "AssHorizDireita", ControlKind::Option, {200, 194, 0, 0}, "Assímptotas horizontais (à dir.)", "Clique aqui para determinar as assímptotas horizontais do gráfico da função (à direita).", Face::Default, &Form1::AssHorizDireita_Click},
        {&Form1::AssVerticais, "AssVerticais", ControlKind::Option, {12, 216, 0, 0}, "Assímptotas verticais", "Clique aqui para determinar as assímptotas verticais do gráfico da função.", Face::Default, &Form1::AssVerticais_Click},
        {&Form1::AssOblíquas, "AssOblíquas", ControlKind::Option, {200, 220, 0, 0}, "Assímptotas não verticais", "Clique aqui para determinar as assímptotas oblíquas do gráfico da função.", Face::Default, &Form1::AssOblíquas_Click},
        {&Form1::ResetA, "ResetA", ControlKind::YellowButton, {76, 236, 75, 17}, "Reset A", "Clique aqui para apagar estas marcações.", Face::SmallSerif, &Form1::ResetA_Click},
        {&Form1::ResetB, "ResetB", ControlKind::YellowButton, {232, 236, 75, 17}, "Reset B", "Clique aqui para apagar estas marcações e redesenhar o gráfico.", Face::SmallSerif, &Form1::ResetB_Click},
    };
    addControls(Frame4, rows);
}

void Form1::buildSpeedFrame()
{
    Frame5 = addFrame("Frame5", "Velocidade", 444, 57, faceFont(Face::Frame));
    Frame5->setToolTip(QStringLiteral("Utilize as setas nas extremidades ou o cursor no meio para alterar a velocidade dos movimentos."));
    Frame5->setAccessibleDescription(Frame5->toolTip());
    // The Parar and Continuar rows use icons 7 and 8.
    const ControlRow rows[] = {
        {&Form1::HScroll1, "HScroll1", ControlKind::ScrollBar, {80, 16, 153, 17}, nullptr, nullptr, Face::Inherited},
        {&Form1::Parar, "Parar", ControlKind::PictureButton, {312, 12, 41, 41}, "Parar", nullptr, Face::SmallSerif, &Form1::Parar_Click, 7},
        {&Form1::Continuar, "Continuar", ControlKind::PictureButton, {308, 12, 41, 41}, "Continuar", nullptr, Face::SmallSerif, &Form1::Continuar_Click, 8},
        {&Form1::Label2, "Label2", ControlKind::Label, {29, 40, 0, 0}, "(para parar o movimento clique no cursor ou no botão)", nullptr, Face::Default},
    };
    addControls(Frame5, rows);
    HScroll1->setRange(0, 20);
    // 20 at the left end, 0 at the right end. A mirrored bar keeps its arrows, page clicks
    // and keys moving the thumb the way they point; an inverted appearance would not.
    HScroll1->setLayoutDirection(Qt::RightToLeft);
    // 10 is the middle of the 0 to 20 range.
    HScroll1->setValue(10);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(2);
}

void Form1::buildCoordinatesFrame()
{
    Frame6 = addFrame("Frame6", "Coordenadas", 508, 45, faceFont(Face::Frame));
    // The captioned check box is height-fitted by fitCheckBoxHeight. The read-out has no caption,
    // so it starts as an empty 93 x 17 box.
    const ControlRow rows[] = {
        {&Form1::VerCoordenadas, "VerCoordenadas", ControlKind::Check, {52, 20, 0, 0}, "Ver coordenadas", "Marque esta quadrícula para ver as coordenadas dos pontos.", Face::Default},
        {&Form1::Label8, "Label8", ControlKind::ReadOut, {204, 20, 93, 17}, nullptr, "Aqui são escritas as coordenadas dos pontos.", Face::Default},
    };
    addControls(Frame6, rows);
}

void Form1::buildAxisOptionsFrame()
{
    Frame8 = addFrame("Frame8", "Opções sobre os eixos", 560, 149, mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Image4 comes first so the headings, boxes and check boxes, created after it, lie above the
    // grid. For example, Xmin at frame (88, 64) falls at pixmap (84, 44), inside the column from
    // 80 to 136 and the row from 40 to 72.
    const ControlRow rows[] = {
        {&Form1::Image4, "Image4", ControlKind::Picture, {4, 20, 360, 120}, nullptr, "Neste quadro coloque as suas preferências quanto aos eixos.", Face::Inherited},
        {{}, "LabelMín", ControlKind::Label, {100, 40, 0, 0}, "Mín.", nullptr, Face::Heading},
        {{}, "LabelMáx", ControlKind::Label, {152, 40, 0, 0}, "Máx.", nullptr, Face::Heading},
        {{}, "LabelGraduação", ControlKind::Label, {196, 40, 0, 0}, "Graduação", nullptr, Face::Heading},
        {{}, "LabelMarcas", ControlKind::Label, {260, 40, 0, 0}, "Marcas", nullptr, Face::Heading},
        {{}, "LabelPasso", ControlKind::Label, {320, 40, 0, 0}, "Passo", nullptr, Face::Heading},
        {{}, "LabelAbcissas", ControlKind::Label, {20, 68, 0, 0}, "Abcissas", nullptr, Face::Default},
        {{}, "LabelOrdenadas", ControlKind::Label, {20, 100, 0, 0}, "Ordenadas", nullptr, Face::Default},
        {&Form1::Xmin, "Xmin", ControlKind::AxisBox, {88, 64, 45, 19}, "-12", "Escreva aqui o valor mínimo da abcissa.", Face::Default},
        {&Form1::Xmax, "Xmax", ControlKind::AxisBox, {144, 64, 45, 19}, "12", "Escreva aqui o valor máximo da abcissa.", Face::Default},
        {&Form1::GradNumX, "GradNumX", ControlKind::Check, {216, 68, 0, 0}, nullptr, "Valide esta opção para graduar numericamente o eixo das abcissas.", Face::Inherited},
        {&Form1::MarcaX, "MarcaX", ControlKind::Check, {268, 68, 0, 0}, nullptr, "Valide esta opção para colocar marcas no eixo das abcissas.", Face::Inherited},
        {&Form1::PassoX, "PassoX", ControlKind::AxisBox, {308, 64, 45, 19}, "1", "Indique aqui o intervalo na graduação do eixo das abcissas.", Face::Default},
        {&Form1::Ymin, "Ymin", ControlKind::AxisBox, {88, 96, 45, 19}, "-12", "Escreva aqui o valor mínimo da ordenada.", Face::Default},
        {&Form1::Ymax, "Ymax", ControlKind::AxisBox, {144, 96, 45, 19}, "12", "Escreva aqui o valor máximo da ordenada.", Face::Default},
        {&Form1::GradNumY, "GradNumY", ControlKind::Check, {216, 96, 0, 0}, nullptr, "Valide esta opção para graduar numericamente o eixo das ordenadas.", Face::Inherited},
        {&Form1::MarcaY, "MarcaY", ControlKind::Check, {268, 96, 0, 0}, nullptr, "Valide esta opção para colocar marcas no eixo das ordenadas.", Face::Inherited},
        {&Form1::PassoY, "PassoY", ControlKind::AxisBox, {308, 96, 45, 19}, "1", "Indique aqui o intervalo na graduação do eixo das ordenadas.", Face::Default},
        {&Form1::DesenharEixos, "DesenharEixos", ControlKind::YellowButton, {120, 124, 151, 17}, "Desenhar eixos com estes dados", "Desenhar os eixos.", Face::SmallSerif},
    };
    addControls(Frame8, rows);
    // Image4 exists only once addControls has run.
    Image4->setPixmap(axisGrid());
    // All four axis check boxes start checked.
    for (QCheckBox* check : {GradNumX, MarcaX, GradNumY, MarcaY})
        check->setChecked(true);
}

} // namespace zelvora
