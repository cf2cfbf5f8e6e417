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

void Form1::connectHandlers()
{
    connect(FecharPágina, &QAction::triggered, this, &Form1::FecharPágina_Click);
    connect(Abandonar, &QAction::triggered, this, &Form1::Abandonar_Click);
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
    trackStudyMarks();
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
    // At rest and during a run the button that stops is the one shown.
    Continuar->hide();
}

void Form1::Form_Activate()
{
    DesenharEixos_Click();
    if (closing)
        return;
    redrawRestoredGraphs();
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
