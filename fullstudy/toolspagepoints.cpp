/*
 * Builds the tools page's "Gráfico para reproduzir" panel: a checkable list of points that the
 * study (through studyPoints) or the tools found, and an export button that saves the drawing with
 * the ticked points labelled. addPoint fills the list and stores each point's x, y, label and
 * origin as item data under the roles defined below; removePoints and clear empty it.
 * exportDrawing keeps reopening the platform's save dialog until it gets a name with an accepted
 * format or a cancel. It then turns the ticked points that lie inside the form's window into
 * drawing pixels and hands them to exportGraph. The outcome goes through the Show callback on
 * success or a message box on failure.
 */
#include "fullstudy/toolspagepoints.h"

#include "calculus/format.h"
#include "fullstudy/graphexport.h"
#include "platform/platform.h"
#include "study/form1.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

namespace zelvora::fullstudy {

using namespace calculus;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Item data of the points offered for the export.
constexpr int PointX = Qt::UserRole;
constexpr int PointY = Qt::UserRole + 1;
// The origin flag lets removePoints drop the tool points and keep the study's, or the reverse.
constexpr int PointFromTool = Qt::UserRole + 2;
constexpr int PointLabel = Qt::UserRole + 3;

// PNG is the default extension, and overwriting an existing file asks for confirmation first.
SaveDialogOptions exportDialog()
{
    SaveDialogOptions options;
    options.title = QStringLiteral("Exportar gráfico");
    options.filter = QStringLiteral("Imagem PNG (*.png);;Desenho SVG (*.svg);;Documento PDF (*.pdf)");
    options.defaultExtension = QStringLiteral("png");
    options.directory = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home directory when the system has no usable pictures folder.
    if (options.directory.isEmpty() || !QFileInfo(options.directory).isDir())
        options.directory = QDir::homePath();
    options.confirmOverwrite = true;
    return options;
}

} // namespace

QLabel* newAnswerLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromUtf8(name));
    // One statement a line, unbroken: the page scrolls sideways for a long one.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Strong focus makes Tab stop on the label, so keyboard and screen reader users reach the
    // answer too.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

QString drawnExpression(const Form1* form)
{
    if (!form)
        return {};
    // An empty kept expression means nothing was recorded at drawing time, so the text box's
    // current function is used instead.
    return form->ExpressãoDesenhada.isEmpty() ? form->functionText() : form->ExpressãoDesenhada;
}

std::vector<FoundPoint> studyPoints(const FunctionStudy& study)
{
    std::vector<FoundPoint> out;
    const auto proved = [](const Statement* s) { return s->standing == Standing::Proved; };
    const StudyStatements s = statementsOf(study);
    for (const Statement* z : ofKind(s, StatementKind::Zero, 0))
        out.push_back({QStringLiteral("Zero"), z->x, Number::exactly(0), proved(z), false});
    for (const Statement* e : ofKind(s, StatementKind::Extremum))
        if (e->property != Property::Neither)
            out.push_back({e->property == Property::Maximum ? QStringLiteral("Máximo relativo") : QStringLiteral("Mínimo relativo"),
                           e->x, e->y, proved(e), false});
    for (const Statement* i : ofKind(s, StatementKind::Inflection))
        out.push_back({QStringLiteral("Ponto de inflexão"), i->x, i->y, proved(i), false});
    return out;
}

PointsPanel::PointsPanel(Form1& form, Platform& platform, Show show)
    : QGroupBox(QStringLiteral("Gráfico para reproduzir"))
    , form_(&form)
    , platform_(platform)
    , show_(std::move(show))
{
    auto* v = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Pontos a legendar (marque-os com a barra de espaços):"));
    v->addWidget(caption);
    points_ = new QListWidget;
    points_->setObjectName(QStringLiteral("points"));
    points_->setAccessibleName(QStringLiteral("Pontos a legendar"));
    points_->setMinimumHeight(110);
    caption->setBuddy(points_);
    v->addWidget(points_);
    auto* row = new QHBoxLayout;
    auto* exportButton = new QPushButton(QStringLiteral("Exportar gráfico..."));
    exportButton->setObjectName(QStringLiteral("exportButton"));
    connect(exportButton, &QPushButton::clicked, this, &PointsPanel::exportDrawing);
    row->addWidget(exportButton);
    row->addStretch(1);
    v->addLayout(row);
    answer_ = newAnswerLabel("exportAnswer");
    v->addWidget(answer_);
}

void PointsPanel::addPoint(const FoundPoint& point)
{
    const QString label = q(pointText(point.x, point.y));
    // An unproved point gets a trailing " ?", so the same coordinates proved and unproved make two
    // different texts.
    const QString text = point.kind + QStringLiteral(" ") + label + (point.proved ? QString() : QStringLiteral(" ?"));
    // Duplicates are found by the full display text, so the same coordinates under another kind
    // are still added as a separate item.
    for (int i = 0; i < points_->count(); ++i)
        if (points_->item(i)->text() == text)
            return;
    auto* item = new QListWidgetItem(text, points_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(PointX, point.x.value);
    item->setData(PointY, point.y.value);
    // The bare point text, without the kind, is what exportDrawing compares to label a shared
    // point only once.
    item->setData(PointLabel, label);
    item->setData(PointFromTool, point.fromTool);
}

void PointsPanel::removePoints(bool fromTool)
{
    // The loop walks backwards so that taking an item does not shift the indices still to visit;
    // takeItem only detaches an item, hence the delete.
    for (int i = points_->count() - 1; i >= 0; --i)
        if (points_->item(i)->data(PointFromTool).toBool() == fromTool)
            delete points_->takeItem(i);
}

void PointsPanel::clear() { points_->clear(); }

void PointsPanel::exportDrawing()
{
    // form_ is a QPointer, so it becomes null once the form is destroyed.
    if (!form_)
        return;
    for (;;) {
        QString fileName = platform_.saveFileName(this, exportDialog());
        if (fileName.isEmpty())
            return;
        // A name without a suffix gets PNG, e.g. "graf" becomes "graf.png" and "graf." becomes
        // "graf.png".
        if (QFileInfo(fileName).suffix().isEmpty())
            fileName += fileName.endsWith(QLatin1Char('.')) ? QStringLiteral("png") : QStringLiteral(".png");
        GraphFormat format;
        if (!graphFormatOf(fileName, format)) {
            platform_.messageBox(this, QStringLiteral("Zelvora"), QStringLiteral("Essa extensão não é permitida."), MessageIcon::None);
            // A rejected extension reopens the save dialog rather than ending the export.
            continue;
        }
        std::vector<TickedPoint> ticked;
        for (int i = 0; i < points_->count(); ++i) {
            const QListWidgetItem* item = points_->item(i);
            if (item->checkState() != Qt::Checked)
                continue;
            const double x = item->data(PointX).toDouble();
            const double y = item->data(PointY).toDouble();
            // Only what the drawing shows is labelled, and a point ticked twice (a zero that is
            // also an inflection point) once.
            if (x < form_->ValorXmin || x > form_->ValorXmax || y <= form_->ValorYmin || y >= form_->ValorYmax)
                continue;
            const QString label = item->data(PointLabel).toString();
            if (std::none_of(ticked.begin(), ticked.end(), [&](const TickedPoint& t) { return t.label == label; }))
                ticked.push_back({form_->drawingPixel(x, y), label});
        }
        const QString title = QStringLiteral("Gráfico de y = ") + drawnExpression(form_);
        if (!exportGraph(fileName, form_->drawingPicture(), ticked, title)) {
            platform_.messageBox(this, QStringLiteral("Zelvora"),
                                 QStringLiteral("Não foi possível guardar o gráfico em ") + QDir::toNativeSeparators(fileName) + QLatin1Char('.'),
                                 MessageIcon::None);
            // A failed write ends the export without reopening the dialog.
            return;
        }
        // The count is taken after clipping and merging by label, so it can be lower than the
        // number of ticked items.
        show_(answer_, QStringLiteral("Gráfico guardado em %1, com %2 pontos legendados.")
                           .arg(QDir::toNativeSeparators(fileName)).arg(ticked.size()));
        return;
    }
}

} // namespace zelvora::fullstudy
