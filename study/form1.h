#pragma once

#include "study/analysis/answer.h"

#include <QColor>
#include <QLocale>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include "study/printpage.h"
#include "study/studysession.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;

namespace zelvora {

class AnswerNotice;
class Marker;
class Navigator;
class Platform;
class Surface;

/// A colour chooser of the window: keeps the colour last confirmed by the user.
struct ColourChooser {
    QColor Color;
};

/// The study window's controls, named as in the window's design. The window holds them to
/// itself; the tests and the development tools reach them through Form1Access.
struct Form1Controls {
    QMenuBar* menuBar = nullptr;
    QMenu* Ficheiro = nullptr;
    QAction* FecharPágina = nullptr;
    QAction* Abandonar = nullptr;
    QAction* Instruções = nullptr;
    QAction* Sintaxe = nullptr;
    QAction* FunçõesDefinidas = nullptr;
    QAction* Comentários = nullptr;
    QAction* Aplicações = nullptr;
    QAction* Imprimir = nullptr; ///< "Imprimir..." at the end of "Ficheiro", Ctrl+P
    QMenu* Tamanho = nullptr;    ///< the size of the program's windows
    QMenu* Estudo = nullptr;
    QAction* EstudoCompleto = nullptr; ///< "Estudo completo da função" (Ctrl+E)

    /// The client area below the menu bar (1016 x 710); every control lies on it.
    QWidget* clientArea = nullptr;

    QLabel* Label3 = nullptr;
    Surface* Picture1 = nullptr; ///< persistent surface, normally visible
    Surface* Picture2 = nullptr; ///< live surface, visible only while a graph is plotted
    /// Markers moved along the curve by the study runs (red discs).
    std::array<Marker*, 2> Image1 {};
    Marker* Image2 = nullptr; ///< up arrowhead at the top of the y axis
    Marker* Image3 = nullptr; ///< right arrowhead at the end of the x axis
    QLineEdit* Função2 = nullptr; ///< never visible: scratch storage of the runs
    QLineEdit* Função3 = nullptr; ///< never visible
    QLineEdit* Função4 = nullptr; ///< never visible

    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Função1 = nullptr;

    QGroupBox* FrameOpções = nullptr;
    QToolButton* Desenhar = nullptr;
    QToolButton* ApagarGráfico = nullptr;
    QToolButton* CorGráfico = nullptr;
    QToolButton* CorFundo = nullptr;
    QToolButton* EixosRad = nullptr;
    QToolButton* CopiarFunção = nullptr;
    QToolButton* GuardarGráfico = nullptr;
    QLabel* Label1 = nullptr;
    QScrollBar* HScroll2 = nullptr; ///< graph thickness, 1 to 5

    QGroupBox* Frame4 = nullptr;
    QRadioButton* MáximosRelativos = nullptr;
    QRadioButton* MínimosRelativos = nullptr;
    QRadioButton* PontosInflexão = nullptr;
    QRadioButton* Zeros = nullptr;
    QRadioButton* ConcavidadeCima = nullptr;
    QRadioButton* ConcavidadeBaixo = nullptr;
    QRadioButton* Crescente = nullptr;
    QRadioButton* Decrescente = nullptr;
    QRadioButton* Positiva = nullptr;
    QRadioButton* Negativa = nullptr;
    QRadioButton* Par = nullptr;
    QRadioButton* Ímpar = nullptr;
    QRadioButton* AssHorizEsquerda = nullptr;
    QRadioButton* AssHorizDireita = nullptr;
    QRadioButton* AssVerticais = nullptr;
    QRadioButton* AssOblíquas = nullptr;
    QPushButton* ResetA = nullptr;
    QPushButton* ResetB = nullptr;

    QGroupBox* Frame5 = nullptr;
    /// Speed: reads 20 at its left end and 0 at its right end.
    QScrollBar* HScroll1 = nullptr;
    QToolButton* Parar = nullptr;
    QToolButton* Continuar = nullptr;
    QLabel* Label2 = nullptr;

    QGroupBox* Frame6 = nullptr;
    QCheckBox* VerCoordenadas = nullptr;
    QLabel* Label8 = nullptr;

    QGroupBox* Frame8 = nullptr;
    QLabel* Image4 = nullptr;
    QLineEdit* Xmin = nullptr;
    QLineEdit* Xmax = nullptr;
    QCheckBox* GradNumX = nullptr;
    QCheckBox* MarcaX = nullptr;
    QLineEdit* PassoX = nullptr;
    QLineEdit* Ymin = nullptr;
    QLineEdit* Ymax = nullptr;
    QCheckBox* GradNumY = nullptr;
    QCheckBox* MarcaY = nullptr;
    QLineEdit* PassoY = nullptr;
    QPushButton* DesenharEixos = nullptr;
};

/// A curve or line that a tool drew over the graph (f', g, a tangent), for the legend.
struct ToolDrawing {
    QString name;   ///< what it is, in words: "f'(x)", "g(x) = 2x+3", "tangente em x = 1"
    QColor colour;
};

/// The study window: expression, axis options, drawing area and the study options.
class Form1 : public QWidget, private Form1Controls {
    Q_OBJECT
public:
    /// Builds the window with every control at its place and runs Form_Load.
    Form1(Platform& platform, Navigator& navigator, QWidget* parent = nullptr);
    ~Form1() override;

    // ---- State record -------------------------------------------------------------------
    double ValorXmin = 0;
    double ValorXmax = 0;
    double ValorYmin = 0;
    double ValorYmax = 0;
    double MargemX = 0;
    double MargemY = 0;
    double PixelX = 0;
    double PixelY = 0;
    bool EixoEmRadianos = false;
    bool GraficoDesenhado = false;
    bool PodeContinuar = false;
    ColourChooser CommonDialog1; ///< graph colour
    ColourChooser CommonDialog2; ///< background colour
    /// The expression of the last completed plot: what the "Estudo da função" window studies.
    QString ExpressãoDesenhada;
    /// What the last study run answered, for the verdict of the "Estudo da função" window.
    StudyAnswer ÚltimaResposta;

    /// Whether the last run of the axes routine completed; a plot needs it.
    bool axesReady = false;
    /// Set once the window starts closing; code that processes events must stop touching
    /// the window when it finds this set (keep a QPointer<Form1> as well).
    bool closing = false;
    /// Number of study runs sweeping at the moment (nested runs count each); the wheel,
    /// dragging and Ctrl+0 leave the drawing alone while it is not 0.
    int runsSweeping = 0;

    // ---- Handlers -------------------------------------------------------------------------
    /// Puts the surfaces in place and the state record at its start values.
    void Form_Load();
    /// Runs when the window becomes the program's active window (first showing, or coming
    /// back from another window of the program); public so that the owner and tests can drive it.
    void Form_Activate();
    /// Closes (unloads) the window; its owner deletes it later.
    void FecharPágina_Click();
    /// Ends the program at once.
    void Abandonar_Click();
    /// Shows the "Estudo da função" window beside this one.
    void EstudoCompleto_Click();
    /// The persistent drawing surface, for a window that marks over it or prints its picture.
    Surface& drawing() const { return *Picture1; }

    /// The axes routine: validates the axis boxes, scales both surfaces, draws the empty plane.
    void DesenharEixos_Click();
    /// Plots the graph of Função1 on both surfaces in the graph colour and thickness.
    void Desenhar_Click();
    /// Redraws the empty axes and hides the markers.
    void ApagarGráfico_Click();
    /// Lets the user choose the colour of the next graphs.
    void CorGráfico_Click();
    /// Lets the user choose the background colour; the drawing is erased either way.
    void CorFundo_Click();
    /// Switches the x graduation between units and multiples of pi/2.
    void EixosRad_Click();
    /// Places the stored picture of Picture1 on the clipboard.
    void CopiarFunção_Click();
    /// Saves the stored picture of Picture1 as a .bmp file chosen by the user.
    void GuardarGráfico_Click();

    /// "Imprimir...": the drawing on A4 with its expressions, window and the key of its marks.
    void Imprimir_Click();
    /// The page that Imprimir_Click prints, as the window shows the drawing now.
    PrintedPage printedPage() const;

    /// The boxes, the drawing's choices and the graphs drawn, to carry over a reopening.
    StudySession session() const;
    /// Puts a session back: the boxes and choices at once; the graphs are drawn again on the
    /// axes of the next activation.
    void restoreSession(const StudySession& session);

    /// The read-out of the pointer's coordinates: switched by the check box, written on moves.
    void VerCoordenadas_Click();
    void Picture1_MouseMove(float x, float y);
    void Picture2_MouseMove(float x, float y);
    void Frame5_MouseMove();
    void Frame6_MouseMove();

    /// The read-out of the pointer's position: "(x , y)", each rounded to 2 decimals.
    static QString coordinatesText(float x, float y, const QLocale& locale = QLocale());

    /// Tells assistive technologies what the last study run found: the text becomes the
    /// accessible description of Picture1, and a notification named by it is shown, which
    /// a screen reader speaks while the focus stays on the options.
    void announceAnswer(const QString& text);
    /// Keeps the last answer of a study run and tells the windows that follow it.
    void keepAnswer(StudyAnswer answer);
    /// The answer the last study run told (empty before the first).
    QString lastAnswer() const;

    /// Zooms the drawing about the point (x, y) in user units: the ranges are divided by
    /// `factor` (above 1 zooms in). Writes the boxes and redraws, as the wheel does.
    void zoomAbout(double x, double y, double factor);
    /// Moves the drawing window by (dx, dy) user units, then writes the boxes and redraws.
    void panBy(double dx, double dy);
    /// Writes the default window (-12 to 12 on both axes, steps 1) into the boxes and redraws.
    void restoreDefaultWindow();

    /// The sixteen option buttons in the order in which the resets unselect them.
    std::array<QRadioButton*, 16> studyOptions() const;

    /// The platform and navigator the window was given.
    Platform& platform() { return platform_; }
    Navigator& navigator() { return navigator_; }

    // ---- Drawings of the tools: defined in study/form1_tools.cpp ----------------------------
    /// Plots y = f(x) as Desenhar plots a graph (the same sweep of the window, the same
    /// thickness, on both surfaces) in `colour`; `f` gives nothing where there is no point.
    /// False, drawing nothing, when the axes are not drawn.
    bool drawToolCurve(const QString& name, const std::function<std::optional<double>(double)>& f, const QColor& colour);
    /// Draws the line y = m x + b across the window and the points given on it.
    bool drawToolLine(const QString& name, double m, double b, const std::vector<QPointF>& points, const QColor& colour);
    /// What the tools drew since the axes were last drawn (every redraw of the axes erases it).
    const std::vector<ToolDrawing>& toolDrawings() const { return toolDrawings_; }
    /// The first colour of the tools' palette not used by a drawing of theirs on the picture.
    QColor nextToolColour() const;
    /// The text of the expression box.
    QString functionText() const;
    /// The stored picture of the drawing: what Guardar saves and Copiar copies.
    const QImage& drawingPicture() const;
    /// Where the point (x, y) of the plane lies on that picture, in its pixels (not rounded).
    QPointF drawingPixel(double x, double y) const;

    // ---- Study runs: defined in study/analysis/ ------------------------------------------
    void Zeros_Click();
    void Positiva_Click();
    void Negativa_Click();
    void Crescente_Click();
    void Decrescente_Click();
    void ConcavidadeCima_Click();
    void ConcavidadeBaixo_Click();
    void Par_Click();
    void Ímpar_Click();
    void MáximosRelativos_Click();
    void MínimosRelativos_Click();
    void PontosInflexão_Click();
    void AssVerticais_Click();
    void AssHorizDireita_Click();
    void AssHorizEsquerda_Click();
    void AssOblíquas_Click();
    void Parar_Click();
    void Continuar_Click();
    void ResetA_Click();
    void ResetB_Click();
    // ---- End of study runs ---------------------------------------------------------------

signals:
    /// Emitted once when the window has closed (hidden); its owner deletes it later.
    void closed();
    /// Emitted after the axes were drawn or a graph was plotted: the drawn window or
    /// expression may have changed.
    void drawn();
    /// Emitted when a study run has given its answer (kept in ÚltimaResposta).
    void answered();
    /// Emitted when a tool drew over the graph, or the axes were drawn again (which erases it).
    void toolDrawingsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct Form1Access;
    friend class StudyRun;

    enum class ControlKind;
    struct ControlRow;
    /// The layout: the menu bar, the drawing area and each frame, built from its table.
    void buildLayout();
    void buildMenuBar();
    void buildPrintAndSizeMenus();
    void trackStudyMarks();
    void redrawRestoredGraphs();
    void buildDrawingArea();
    void buildExpressionFrame();
    void buildDrawingOptionsFrame();
    void buildStudyOptionsFrame();
    void buildSpeedFrame();
    void buildCoordinatesFrame();
    void buildAxisOptionsFrame();
    QGroupBox* addFrame(const char* name, const char* caption, int top, int height, const QFont& font);
    void addControls(QGroupBox* frame, std::span<const ControlRow> rows);
    void addStudyOption(QRadioButton* option, const ControlRow& row);
    static void installAccessibleFactory();
    void setUpAccessibility();
    void setUpKeyboard();
    bool optionKeyPress(QRadioButton* option, int key);
    void makeTabStop(QRadioButton* option);
    void updateStopButtonFocus();
    /// Describes the empty axes, or the graph on them, to assistive technologies.
    void describeDrawing(bool withGraph);
    bool pictureEvent(QEvent* event);
    void showWindow(double xmin, double xmax, double ymin, double ymax);
    void connectHandlers();
    void onFocusWindowChanged(QWindow* window);
    void axesFailure(const QString& description);
    bool evaluateAxisBox(const QString& text, double& value, QString& error);
    void drawAxesOn(Surface* surface);
    void graduate(double stepX, double stepY);
    void restorePointer();
    void showLiveSurface(bool live);
    bool writeBitmap(const QString& fileName);
    void forgetToolDrawings();

    Platform& platform_;
    Navigator& navigator_;
    AnswerNotice* answerNotice_ = nullptr; // not one of the window's controls
    bool activatedOnce_ = false;
    // What lies on the present axes: the graphs drawn and the studies that marked them,
    // cleared by every run of the axes routine. The graphs of a restored session wait for
    // the next activation's axes.
    std::vector<DrawnGraph> drawnGraphs_;
    std::vector<QRadioButton*> studiesMarked_;
    std::vector<DrawnGraph> graphsToRedraw_;
    QPointer<QWindow> lastProgramWindow_;
    // Dragging the drawing with the left button: the pixel where the drag was last applied
    // and when the drawing was last redrawn for it.
    bool dragging_ = false;
    QPointF dragFrom_;
    QPointF dragPending_;
    qint64 lastDragRedraw_ = 0;
    std::vector<ToolDrawing> toolDrawings_;
};

} // namespace zelvora
