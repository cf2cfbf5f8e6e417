#include "study/form1.h"

#include "platform/appearance.h"
#include "platform/navigator.h"
#include "platform/platform.h"
#include "platform/screenfit.h"
#include "study/marker.h"
#include "study/surface.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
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
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvora {

namespace {

const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);

/// An option button that stays selected when clicked again; the window keeps the sixteen
/// options exclusive itself, so that the program can also unselect any of them.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override
    {
        if (!isChecked())
            setChecked(true);
    }
};

/// One row of the study options' table.
struct OptionRow {
    QRadioButton* Form1::*member;
    const char* name;
    int left;
    int top;
    const char* caption;
    const char* toolTip;
    void (Form1::*handler)();
};

/// One picture button of the drawing options.
struct PictureButtonRow {
    QToolButton* Form1::*member;
    const char* name;
    int left;
    const char* caption;
    const char* toolTip;
    void (Form1::*handler)();
    int icon;
};

/// Small pictures above the captions of the picture buttons, drawn in code.
QIcon buttonIcon(int which)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen axis(Qt::black, 1);
    switch (which) {
    case 0: { // plot: a blue wave on axes
        p.setPen(axis);
        p.drawLine(1, 9, 17, 9);
        p.drawLine(9, 1, 9, 17);
        QPainterPath wave;
        wave.moveTo(1, 9);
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
    QPixmap pixmap(360, 120);
    pixmap.fill(QColor(255, 255, 236));
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(0, 0, 160), 1));
    const int top = 16;
    const int rows[] = {top, top + 24, top + 56, top + 88};
    const int columns[] = {8, 80, 136, 188, 256, 300, 356};
    p.setBrush(QColor(210, 230, 255));
    p.drawRect(columns[0], rows[0], columns[6] - columns[0], rows[1] - rows[0]);
    p.setBrush(Qt::NoBrush);
    for (int y : rows)
        p.drawLine(columns[0], y, columns[6], y);
    for (int x : columns)
        p.drawLine(x, rows[0], x, rows[3]);
    return pixmap;
}

/// Lets Ctrl+E reach the menu from a text box, where the line edit would take it to move to
/// the end of the line: the study of the function is asked for right after typing it.
class StudyShortcutFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_E))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// Characters an expression box holds: well above the 32767 the interpreter accepts.
constexpr int ExpressionBoxCapacity = 1 << 20;

} // namespace

Form1::Form1(Platform& platform, Navigator& navigator, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , platform_(platform)
    , navigator_(navigator)
{
    // Before any control exists: a screen reader that is listening asks for the controls'
    // interfaces as soon as they are made, and Qt keeps the first answer.
    installAccessibleFactory();
    buildLayout();
    connectHandlers();
    setUpAccessibility();
    setUpKeyboard();
    Form_Load();
}

Form1::~Form1() = default;

std::array<QRadioButton*, 16> Form1::studyOptions() const
{
    return {MáximosRelativos, MínimosRelativos, PontosInflexão, Zeros, ConcavidadeCima,
            ConcavidadeBaixo, Crescente, Decrescente, Positiva, Negativa, AssVerticais,
            AssHorizEsquerda, AssHorizDireita, AssOblíquas, Par, Ímpar};
}

void Form1::buildLayout()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZELVORA"));
    setWindowIcon(programIcon());
    const QFont defaultFont = mappedFont(QStringLiteral("MS Sans Serif"), 8.25);
    setFont(defaultFont);
    const QFont smallSerif = mappedFont(QStringLiteral("MS Serif"), 6);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    Ficheiro = menuBar->addMenu(QStringLiteral("Ficheiro"));
    Ficheiro->setObjectName(QStringLiteral("Ficheiro"));
    auto addAction = [this](QWidget* owner, const QString& name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        owner->addAction(action);
        return action;
    };
    FecharPágina = addAction(Ficheiro, QStringLiteral("FecharPágina"), QStringLiteral("Fechar esta página"));
    Abandonar = addAction(Ficheiro, QStringLiteral("Abandonar"), QStringLiteral("Abandonar o programa"));
    Instruções = addAction(menuBar, QStringLiteral("Instruções"), QStringLiteral("Instruções"));
    Sintaxe = addAction(menuBar, QStringLiteral("Sintaxe"), QStringLiteral("Sintaxe"));
    FunçõesDefinidas = addAction(menuBar, QStringLiteral("FunçõesDefinidas"), QStringLiteral("Funções definidas"));
    Comentários = addAction(menuBar, QStringLiteral("Comentários"), QStringLiteral("Comentários"));
    Aplicações = addAction(menuBar, QStringLiteral("Aplicações"), QStringLiteral("Sugestões"));
    Estudo = menuBar->addMenu(QStringLiteral("Estudo"));
    Estudo->setObjectName(QStringLiteral("Estudo"));
    EstudoCompleto = addAction(Estudo, QStringLiteral("EstudoCompleto"), QStringLiteral("Estudo completo da função"));
    EstudoCompleto->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    layout->setMenuBar(menuBar);

    // The client area keeps its size and layout; on a screen too small for it, it scrolls.
    clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    clientArea->setFixedSize(1016, 710);
    auto* scroller = new ClientScroller(clientArea, this);
    layout->addWidget(scroller);

    // The accessible names are Portuguese words for a person, given in setUpAccessibility().
    auto describe = [](QWidget* w, const QString& name, const QString& toolTip = {}) {
        w->setObjectName(name);
        if (!toolTip.isEmpty()) {
            w->setToolTip(toolTip);
            w->setAccessibleDescription(toolTip);
        }
    };
    auto label = [&](QWidget* parent, const QString& name, const QString& text, int left, int top,
                     const QFont& font) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setFont(font);
        l->adjustSize();
        l->move(left, top);
        return l;
    };
    auto frame = [&](const QString& name, const QString& caption, int top, int height, const QFont& font) {
        auto* f = new QGroupBox(caption, clientArea);
        f->setObjectName(name);
        f->setFont(font);
        QPalette palette = f->palette();
        palette.setColor(QPalette::WindowText, Blue);
        f->setPalette(palette);
        f->setGeometry(644, top, 369, height);
        return f;
    };
    auto blueText = [](QWidget* w) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Text, Blue);
        w->setPalette(palette);
    };
    auto yellow = [](QWidget* w) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Button, Yellow);
        w->setPalette(palette);
        w->setAutoFillBackground(true);
        // Flat yellow with a raised edge, not a gradient of the style.
        w->setStyleSheet(QStringLiteral(
            "QPushButton { background-color: rgb(255, 255, 0); color: black; padding: 0px;"
            " border: 1px solid; border-color: white rgb(64, 64, 64) rgb(64, 64, 64) white; }"
            "QPushButton:pressed { border-color: rgb(64, 64, 64) white white rgb(64, 64, 64); }"
            "QPushButton:focus { border-color: black; }"));
    };

    // Title and drawing area.
    const QFont titleFont = mappedFont(QStringLiteral("Comic Sans MS"), 24, true);
    Label3 = new QLabel(QStringLiteral("ZELVORA"), clientArea);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(titleFont);
    Label3->setAlignment(Qt::AlignCenter);
    {
        QPalette palette = Label3->palette();
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        Label3->setPalette(palette);
    }
    Label3->setGeometry(4, 16, 633, 45);

    Picture1 = new Surface(clientArea);
    describe(Picture1, QStringLiteral("Picture1"));
    Picture2 = new Surface(clientArea);
    describe(Picture2, QStringLiteral("Picture2"));
    Image1[0] = new Marker(Picture1, Marker::Shape::Disc);
    Image1[0]->setObjectName(QStringLiteral("Image1(0)"));
    Image1[1] = new Marker(Picture1, Marker::Shape::Disc);
    Image1[1]->setObjectName(QStringLiteral("Image1(1)"));
    Image3 = new Marker(Picture1, Marker::Shape::ArrowRight);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image2 = new Marker(Picture1, Marker::Shape::ArrowUp);
    Image2->setObjectName(QStringLiteral("Image2"));

    auto hiddenBox = [&](const QString& name) {
        auto* box = new QLineEdit(name, clientArea);
        describe(box, name);
        box->hide();
        return box;
    };
    Função2 = hiddenBox(QStringLiteral("Função2"));
    Função3 = hiddenBox(QStringLiteral("Função3"));
    Função4 = hiddenBox(QStringLiteral("Função4"));

    const QFont frameFont = mappedFont(QStringLiteral("Arial"), 8.25, true);

    // Expression.
    Frame1 = frame(QStringLiteral("Frame1"), QStringLiteral("Expressão analítica da  função"), 4, 61, frameFont);
    Label5 = label(Frame1, QStringLiteral("Label5"), QStringLiteral("y ="), 16, 28, frameFont);
    Função1 = new QLineEdit(QStringLiteral("5sen(x)"), Frame1);
    describe(Função1, QStringLiteral("Função1"),
             QStringLiteral("Escreva aqui a expressão analítica da função que pretende estudar."));
    Função1->setFont(defaultFont);
    Função1->setGeometry(40, 24, 317, 21);

    // Drawing options.
    FrameOpções = frame(QStringLiteral("FrameOpções"), QStringLiteral("Opções sobre a janela de desenho"), 68, 105, frameFont);
    const PictureButtonRow pictureButtons[] = {
        {&Form1::Desenhar, "Desenhar", 8, "Desenhar", "Desenhar o gráfico cuja expressão analítica foi escrita acima", &Form1::Desenhar_Click, 0},
        {&Form1::ApagarGráfico, "ApagarGráfico", 59, "Apagar", "Apagar o gráfico desenhado.", &Form1::ApagarGráfico_Click, 1},
        {&Form1::CorGráfico, "CorGráfico", 111, "Cor", "Mudar a cor do gráfico.", &Form1::CorGráfico_Click, 2},
        {&Form1::CorFundo, "CorFundo", 162, "Fundo", "Alterar a cor da janela de desenho.", &Form1::CorFundo_Click, 3},
        {&Form1::EixosRad, "EixosRad", 213, "Radianos", "Graduar o eixo das abcissas em radianos.", &Form1::EixosRad_Click, 4},
        {&Form1::CopiarFunção, "CopiarFunção", 265, "Copiar", "Copiar esta imagem para outra aplicação.", &Form1::CopiarFunção_Click, 5},
        {&Form1::GuardarGráfico, "GuardarGráfico", 316, "Guardar", "Guardar, como imagem .bmp, o gráfico da função.", &Form1::GuardarGráfico_Click, 6},
    };
    auto pictureButton = [&](QWidget* parent, const QString& name, const QString& caption, int icon) {
        auto* b = new QToolButton(parent);
        b->setText(caption);
        b->setIcon(buttonIcon(icon));
        b->setIconSize(QSize(18, 18));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFont(smallSerif);
        b->setFixedSize(41, 41);
        b->setObjectName(name);
        b->setAccessibleName(caption);
        return b;
    };
    for (const PictureButtonRow& row : pictureButtons) {
        QToolButton* b = pictureButton(FrameOpções, QString::fromUtf8(row.name), QString::fromUtf8(row.caption), row.icon);
        b->setToolTip(QString::fromUtf8(row.toolTip));
        b->setAccessibleDescription(b->toolTip());
        b->move(row.left, 20);
        this->*row.member = b;
        connect(b, &QToolButton::clicked, this, row.handler);
    }
    Label1 = label(FrameOpções, QStringLiteral("Label1"), QStringLiteral("Espessura do gráfico:"), 24, 80, defaultFont);
    HScroll2 = new QScrollBar(Qt::Horizontal, FrameOpções);
    describe(HScroll2, QStringLiteral("HScroll2"));
    HScroll2->setRange(1, 5);
    HScroll2->setValue(1);
    HScroll2->setSingleStep(1);
    HScroll2->setPageStep(1);
    HScroll2->setGeometry(140, 76, 217, 17);

    // Study options.
    Frame4 = frame(QStringLiteral("Frame4"), QStringLiteral("Sobre a função ver..."), 180, 257, frameFont);
    const OptionRow options[] = {
        {&Form1::MáximosRelativos, "MáximosRelativos", 12, 28, "Máximos relativos", "Clique aqui para determinar os máximos relativos da função.", &Form1::MáximosRelativos_Click},
        {&Form1::MínimosRelativos, "MínimosRelativos", 200, 24, "Mínimos relativos", "Clique aqui para determinar os mínimos relativos da função.", &Form1::MínimosRelativos_Click},
        {&Form1::PontosInflexão, "PontosInflexão", 12, 54, "Pontos de inflexão", "Clique aqui para determinar os pontos de inflexão do gráfico.", &Form1::PontosInflexão_Click},
        {&Form1::Zeros, "Zeros", 200, 54, "Zeros", "Clique aqui para ver os zeros da função.", &Form1::Zeros_Click},
        {&Form1::ConcavidadeCima, "ConcavidadeCima", 12, 83, "Concavidade para cima", "Clique aqui para ver onde o gráfico da função tem a concavidade voltada para cima.", &Form1::ConcavidadeCima_Click},
        {&Form1::ConcavidadeBaixo, "ConcavidadeBaixo", 200, 81, "Concavidade para baixo", "Clique aqui para ver onde o gráfico da função tem a concavidade voltada para baixo.", &Form1::ConcavidadeBaixo_Click},
        {&Form1::Crescente, "Crescente", 12, 109, "Onde é crescente", "Clique aqui para ver onde a função é crescente.", &Form1::Crescente_Click},
        {&Form1::Decrescente, "Decrescente", 200, 107, "Onde é decrescente", "Clique aqui para ver onde a função é decrescente.", &Form1::Decrescente_Click},
        {&Form1::Positiva, "Positiva", 12, 135, "Onde é positiva", "Clique aqui para ver onde a função é positiva.", &Form1::Positiva_Click},
        {&Form1::Negativa, "Negativa", 200, 137, "Onde é negativa", "Clique aqui para ver onde a função é negativa.", &Form1::Negativa_Click},
        {&Form1::Par, "Par", 12, 164, "Se é par", "Clique aqui para ver se a função é par.", &Form1::Par_Click},
        {&Form1::Ímpar, "Ímpar", 200, 167, "Se é ímpar", "Clique aqui para ver se a função é ímpar.", &Form1::Ímpar_Click},
        {&Form1::AssHorizEsquerda, "AssHorizEsquerda", 12, 190, "Assímptotas horizontais (à esq.)", "Clique aqui para determinar as assímptotas horizontais do gráfico da função (à esquerda).", &Form1::AssHorizEsquerda_Click},
        {&Form1::AssHorizDireita, "AssHorizDireita", 200, 194, "Assímptotas horizontais (à dir.)", "Clique aqui para determinar as assímptotas horizontais do gráfico da função (à direita).", &Form1::AssHorizDireita_Click},
        {&Form1::AssVerticais, "AssVerticais", 12, 216, "Assímptotas verticais", "Clique aqui para determinar as assímptotas verticais do gráfico da função.", &Form1::AssVerticais_Click},
        {&Form1::AssOblíquas, "AssOblíquas", 200, 220, "Assímptotas não verticais", "Clique aqui para determinar as assímptotas oblíquas do gráfico da função.", &Form1::AssOblíquas_Click},
    };
    for (const OptionRow& row : options) {
        auto* option = new OptionButton(QString::fromUtf8(row.caption), Frame4);
        option->setObjectName(QString::fromUtf8(row.name));
        option->setToolTip(QString::fromUtf8(row.toolTip));
        option->setAccessibleDescription(option->toolTip());
        option->setFont(defaultFont);
        option->setAutoExclusive(false);
        option->adjustSize();
        // The installed face is wider than the one the layout was made for: tighten the
        // letters of a caption that would cross the frame's edge.
        const int room = Frame4->width() - row.left - 3;
        for (qreal spacing = -0.1; option->width() > room && spacing >= -0.6; spacing -= 0.1) {
            QFont tight = defaultFont;
            tight.setHintingPreference(QFont::PreferNoHinting);
            tight.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
            option->setFont(tight);
            option->adjustSize();
        }
        option->move(row.left, row.top);
        this->*row.member = option;
        const auto handler = row.handler;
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
    auto resetButton = [&](const QString& name, const QString& caption, const QString& toolTip, int left) {
        auto* b = new QPushButton(caption, Frame4);
        describe(b, name, toolTip);
        b->setFont(smallSerif);
        yellow(b);
        b->setGeometry(left, 236, 75, 17);
        return b;
    };
    ResetA = resetButton(QStringLiteral("ResetA"), QStringLiteral("Reset A"),
                         QStringLiteral("Clique aqui para apagar estas marcações."), 76);
    ResetB = resetButton(QStringLiteral("ResetB"), QStringLiteral("Reset B"),
                         QStringLiteral("Clique aqui para apagar estas marcações e redesenhar o gráfico."), 232);
    connect(ResetA, &QPushButton::clicked, this, &Form1::ResetA_Click);
    connect(ResetB, &QPushButton::clicked, this, &Form1::ResetB_Click);

    // Speed.
    Frame5 = frame(QStringLiteral("Frame5"), QStringLiteral("Velocidade"), 444, 57, frameFont);
    Frame5->setToolTip(QStringLiteral("Utilize as setas nas extremidades ou o cursor no meio para alterar a velocidade dos movimentos."));
    Frame5->setAccessibleDescription(Frame5->toolTip());
    HScroll1 = new QScrollBar(Qt::Horizontal, Frame5);
    describe(HScroll1, QStringLiteral("HScroll1"));
    HScroll1->setRange(0, 20);
    // 20 at the left end, 0 at the right end. A mirrored bar keeps its arrows, page clicks
    // and keys moving the thumb the way they point; an inverted appearance would not.
    HScroll1->setLayoutDirection(Qt::RightToLeft);
    HScroll1->setValue(10);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(2);
    HScroll1->setGeometry(80, 16, 153, 17);
    Parar = pictureButton(Frame5, QStringLiteral("Parar"), QStringLiteral("Parar"), 7);
    Parar->move(312, 12);
    Continuar = pictureButton(Frame5, QStringLiteral("Continuar"), QStringLiteral("Continuar"), 8);
    Continuar->move(308, 12);
    connect(Parar, &QToolButton::clicked, this, &Form1::Parar_Click);
    connect(Continuar, &QToolButton::clicked, this, &Form1::Continuar_Click);
    Label2 = label(Frame5, QStringLiteral("Label2"), QStringLiteral("(para parar o movimento clique no cursor ou no botão)"), 29, 40, defaultFont);

    // Coordinates.
    Frame6 = frame(QStringLiteral("Frame6"), QStringLiteral("Coordenadas"), 508, 45, frameFont);
    VerCoordenadas = new QCheckBox(QStringLiteral("Ver coordenadas"), Frame6);
    VerCoordenadas->setObjectName(QStringLiteral("VerCoordenadas"));
    VerCoordenadas->setToolTip(QStringLiteral("Marque es ta quadrícula para ver as coordenadas dos pontos."));
    VerCoordenadas->setAccessibleDescription(VerCoordenadas->toolTip());
    VerCoordenadas->setFont(defaultFont);
    VerCoordenadas->adjustSize();
    VerCoordenadas->move(52, 20);
    Label8 = new QLabel(Frame6);
    describe(Label8, QStringLiteral("Label8"), QStringLiteral("Aqui são escritas as coordenadas dos pontos."));
    Label8->setFont(defaultFont);
    Label8->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label8->setLineWidth(1);
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setGeometry(204, 20, 93, 17);

    // Axis options.
    Frame8 = frame(QStringLiteral("Frame8"), QStringLiteral("Opções sobre os eixos"), 560, 149,
                   mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Image4 = new QLabel(Frame8);
    describe(Image4, QStringLiteral("Image4"), QStringLiteral("Neste quadro coloque as suas preferências quanto aos eixos."));
    Image4->setPixmap(axisGrid());
    Image4->setGeometry(4, 20, 360, 120);
    const QFont headingFont = mappedFont(QStringLiteral("Arial"), 9);
    label(Frame8, QStringLiteral("LabelMín"), QStringLiteral("Mín."), 100, 40, headingFont);
    label(Frame8, QStringLiteral("LabelMáx"), QStringLiteral("Máx."), 152, 40, headingFont);
    label(Frame8, QStringLiteral("LabelGraduação"), QStringLiteral("Graduação"), 196, 40, headingFont);
    label(Frame8, QStringLiteral("LabelMarcas"), QStringLiteral("Marcas"), 260, 40, headingFont);
    label(Frame8, QStringLiteral("LabelPasso"), QStringLiteral("Passo"), 320, 40, headingFont);
    label(Frame8, QStringLiteral("LabelAbcissas"), QStringLiteral("Abcissas"), 20, 68, defaultFont);
    label(Frame8, QStringLiteral("LabelOrdenadas"), QStringLiteral("Ordenadas"), 20, 100, defaultFont);
    auto axisBox = [&](const QString& name, const QString& text, int left, int top, const QString& toolTip) {
        auto* box = new QLineEdit(text, Frame8);
        describe(box, name, toolTip);
        box->setFont(defaultFont);
        box->setAlignment(Qt::AlignCenter);
        blueText(box);
        box->setGeometry(left, top, 45, 19);
        return box;
    };
    auto axisCheck = [&](const QString& name, int left, int top, const QString& toolTip) {
        auto* check = new QCheckBox(Frame8);
        describe(check, name, toolTip);
        check->setChecked(true);
        check->adjustSize();
        check->move(left, top);
        return check;
    };
    Xmin = axisBox(QStringLiteral("Xmin"), QStringLiteral("-12"), 88, 64, QStringLiteral("Escreva aqui o valor mínimo da abcissa."));
    Xmax = axisBox(QStringLiteral("Xmax"), QStringLiteral("12"), 144, 64, QStringLiteral("Escreva aqui o valor máximo da abcissa."));
    GradNumX = axisCheck(QStringLiteral("GradNumX"), 216, 68, QStringLiteral("Valide esta opção para graduar numericamente o eixo das abcissas."));
    MarcaX = axisCheck(QStringLiteral("MarcaX"), 268, 68, QStringLiteral("Valide esta opção para colocar marcas no eixo das abcissas."));
    PassoX = axisBox(QStringLiteral("PassoX"), QStringLiteral("1"), 308, 64, QStringLiteral("Indique aqui o intervalo na graduação do eixo das abcissas."));
    Ymin = axisBox(QStringLiteral("Ymin"), QStringLiteral("-12"), 88, 96, QStringLiteral("Escreva aqui o valor mínimo da ordenada."));
    Ymax = axisBox(QStringLiteral("Ymax"), QStringLiteral("12"), 144, 96, QStringLiteral("Escreva aqui o valor máximo da ordenada."));
    GradNumY = axisCheck(QStringLiteral("GradNumY"), 216, 96, QStringLiteral("Valide esta opção para graduar numericamente o eixo das ordenadas."));
    MarcaY = axisCheck(QStringLiteral("MarcaY"), 268, 96, QStringLiteral("Valide esta opção para colocar marcas no eixo das ordenadas."));
    PassoY = axisBox(QStringLiteral("PassoY"), QStringLiteral("1"), 308, 96, QStringLiteral("Indique aqui o intervalo na graduação do eixo das ordenadas."));
    DesenharEixos = new QPushButton(QStringLiteral("Desenhar eixos com estes dados"), Frame8);
    describe(DesenharEixos, QStringLiteral("DesenharEixos"), QStringLiteral("Desenhar os eixos."));
    DesenharEixos->setFont(smallSerif);
    yellow(DesenharEixos);
    DesenharEixos->setGeometry(120, 124, 151, 17);

    // The expression boxes keep everything typed or pasted, far beyond what the interpreter
    // takes, so that a text too long gets the interpreter's own message instead of being cut
    // into a shorter expression without a word.
    for (QLineEdit* box : {Função1, Função2, Função3, Função4, Xmin, Xmax, Ymin, Ymax, PassoX, PassoY})
        box->setMaxLength(ExpressionBoxCapacity);

    // Laid out for a 1024 x 768 screen, like the start window: the client area below the
    // menu bar lies 4 pixels from the left and 50 from the top; the desktop adds the frame.
    // Where the screen has no room for that, the window is fitted to it.
    int menuHeight = menuBar->heightForWidth(clientArea->width());
    if (menuHeight <= 0)
        menuHeight = menuBar->sizeHint().height();
    const QSize natural(clientArea->width(), clientArea->height() + menuHeight);
    resize(natural);
    layout->activate();
    QPoint origin;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        origin = screen->geometry().topLeft();
    new ScreenFit(this, natural, ScreenFit::Measure::Client, origin + QPoint(4, 50) - scroller->pos());
}

void Form1::connectHandlers()
{
    connect(FecharPágina, &QAction::triggered, this, &Form1::FecharPágina_Click);
    connect(Abandonar, &QAction::triggered, this, &Form1::Abandonar_Click);
    connect(Instruções, &QAction::triggered, this, &Form1::Instruções_Click);
    connect(Sintaxe, &QAction::triggered, this, &Form1::Sintaxe_Click);
    connect(FunçõesDefinidas, &QAction::triggered, this, &Form1::FunçõesDefinidas_Click);
    connect(Comentários, &QAction::triggered, this, &Form1::Comentários_Click);
    connect(Aplicações, &QAction::triggered, this, &Form1::Aplicações_Click);
    connect(EstudoCompleto, &QAction::triggered, this, &Form1::EstudoCompleto_Click);
    auto* shortcutFirst = new StudyShortcutFirst(this);
    for (QLineEdit* box : clientArea->findChildren<QLineEdit*>())
        box->installEventFilter(shortcutFirst);
    connect(DesenharEixos, &QPushButton::clicked, this, &Form1::DesenharEixos_Click);
    connect(VerCoordenadas, &QCheckBox::toggled, this, [this] { VerCoordenadas_Click(); });
    Picture1->setMouseMoveHandler([this](float x, float y) { Picture1_MouseMove(x, y); });
    Picture2->setMouseMoveHandler([this](float x, float y) { Picture2_MouseMove(x, y); });
    Frame5->setMouseTracking(true);
    Frame6->setMouseTracking(true);
    Frame5->installEventFilter(this);
    Frame6->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Form1::onFocusWindowChanged);
}

void Form1::Form_Load()
{
    // Both surfaces at the same place, the live one exactly over the persistent one.
    Picture1->setGeometry(4, 76, 633, 633);
    Picture2->setGeometry(4, 76, 633, 633);
    Picture1->setPersistent(true);
    Picture2->setPersistent(false);
    Picture1->show();
    Picture2->hide();
    Image1[0]->hide();
    Image1[1]->hide();
    GraficoDesenhado = false;
    CommonDialog1.Color = QColor(0, 0, 255);
    CommonDialog2.Color = QColor(255, 255, 255);
    EixoEmRadianos = false;
    PodeContinuar = false;
}

void Form1::Form_Activate()
{
    DesenharEixos_Click();
    if (closing)
        return;
    Função1->setFocus();
}

void Form1::onFocusWindowChanged(QWindow* window)
{
    // Another program took the focus: coming back from it is no activation.
    if (!window || closing)
        return;
    // Message boxes and the colour and file dialogs are not windows of their own for this
    // purpose: closing one of them returns to the window that opened it.
    if (window->modality() != Qt::NonModal || window->type() == Qt::Dialog || window->type() == Qt::Popup
        || window->type() == Qt::ToolTip || window->type() == Qt::Sheet)
        return;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window && qobject_cast<QDialog*>(top))
            return;
    // A window this one owns (the "Estudo da função" window) is part of it: going to it and
    // back is no activation, so the graph and the marks stay.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window && top != this && top->parentWidget() && top->parentWidget()->window() == this)
            return;
    const bool ours = window == windowHandle();
    if (ours && (!activatedOnce_ || lastProgramWindow_ != window)) {
        activatedOnce_ = true;
        lastProgramWindow_ = window;
        Form_Activate();
        return;
    }
    lastProgramWindow_ = window;
}

bool Form1::event(QEvent* event)
{
    if (event->type() == QEvent::Show && !activatedOnce_) {
        // Some window systems give no focus to a new window; its first showing still counts.
        QPointer<Form1> self(this);
        QMetaObject::invokeMethod(this, [self] {
            if (self && !self->closing && !self->activatedOnce_ && self->isVisible()) {
                self->activatedOnce_ = true;
                self->lastProgramWindow_ = self->windowHandle();
                self->Form_Activate();
            }
        }, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1)
        return pictureEvent(event) || QWidget::eventFilter(watched, event);
    if (watched == Continuar || watched == Parar) {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            updateStopButtonFocus();
        return QWidget::eventFilter(watched, event);
    }
    if (auto* option = qobject_cast<QRadioButton*>(watched)) {
        if (event->type() == QEvent::FocusIn)
            makeTabStop(option);
        else if (event->type() == QEvent::KeyPress
                 && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier
                 && optionKeyPress(option, static_cast<QKeyEvent*>(event)->key()))
            return true;
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == Frame5)
            Frame5_MouseMove();
        else if (watched == Frame6)
            Frame6_MouseMove();
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closing)
        return;
    closing = true;
    hide();
    emit closed();
}

void Form1::FecharPágina_Click()
{
    close();
}

void Form1::Abandonar_Click()
{
    navigator_.quit();
}

void Form1::Instruções_Click()
{
    navigator_.showViewer(3);
}

void Form1::Comentários_Click()
{
    navigator_.showViewer(4);
}

void Form1::FunçõesDefinidas_Click()
{
    navigator_.showViewer(5);
}

void Form1::Sintaxe_Click()
{
    navigator_.showViewer(6);
}

void Form1::Aplicações_Click()
{
    navigator_.showViewer(7);
}

void Form1::EstudoCompleto_Click()
{
    navigator_.showFunctionStudy();
}

void Form1::keepAnswer(StudyAnswer answer)
{
    ÚltimaResposta = std::move(answer);
    emit answered();
}

} // namespace zelvora
