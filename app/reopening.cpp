/*
 * Turns the windows' state at a size change into JSON text and back, and passes it to the
 * restarted program through a temporary file. toJson writes a format tag, the start flag, an
 * optional study object and the viewer list. fromJson rejects text without that tag or with a
 * malformed study, and fills defaults for missing optional fields. writeReopening leaves its file
 * in place for the next process, and takeReopening reads it and deletes it only once it has
 * parsed.
 */
#include "app/reopening.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <algorithm>

namespace zelvora {

namespace {

// Written at the head of the file, so that no other file is taken for one.
constexpr const char* Format = "zelvora-reabrir-1";

// Indexed in step with StudySession's axisBoxes and axisChecks: the loops run over the session
// arrays' sizes, so each key array needs at least that many entries.
const char* const axisBoxKeys[] = {"xmin", "xmax", "ymin", "ymax", "passoX", "passoY"};
const char* const axisCheckKeys[] = {"gradNumX", "marcaX", "gradNumY", "marcaY"};

QJsonObject studyObject(const StudySession& s)
{
    QJsonObject study;
    study[QStringLiteral("expressao")] = s.expression;
    for (std::size_t i = 0; i < s.axisBoxes.size(); ++i)
        study[QLatin1String(axisBoxKeys[i])] = s.axisBoxes[i];
    for (std::size_t i = 0; i < s.axisChecks.size(); ++i)
        study[QLatin1String(axisCheckKeys[i])] = s.axisChecks[i];
    study[QStringLiteral("radianos")] = s.radians;
    // name() writes the colour as "#rrggbb", which colourOf reads back with QColor::fromString.
    study[QStringLiteral("corGrafico")] = s.graphColour.name();
    study[QStringLiteral("corFundo")] = s.background.name();
    study[QStringLiteral("espessura")] = s.thickness;
    study[QStringLiteral("velocidade")] = s.speed;
    QJsonArray graphs;
    for (const DrawnGraph& graph : s.graphs)
        graphs.append(QJsonObject {{QStringLiteral("expressao"), graph.expression},
                                   {QStringLiteral("cor"), graph.colour.name()},
                                   {QStringLiteral("espessura"), graph.width}});
    study[QStringLiteral("graficos")] = graphs;
    return study;
}

/// A colour written by studyObject(); nothing for anything else.
std::optional<QColor> colourOf(const QJsonValue& value)
{
    const QColor colour = QColor::fromString(value.toString());
    // The isString test keeps a number, a boolean or null from being taken for a colour name.
    if (!value.isString() || !colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<StudySession> studyFrom(const QJsonObject& study)
{
    StudySession s;
    // The expression and all six axis boxes are required strings; one missing or of another type
    // rejects the whole study.
    if (!study.value(QStringLiteral("expressao")).isString())
        return std::nullopt;
    s.expression = study.value(QStringLiteral("expressao")).toString();
    for (std::size_t i = 0; i < s.axisBoxes.size(); ++i) {
        const QJsonValue box = study.value(QLatin1String(axisBoxKeys[i]));
        if (!box.isString())
            return std::nullopt;
        s.axisBoxes[i] = box.toString();
    }
    for (std::size_t i = 0; i < s.axisChecks.size(); ++i)
        s.axisChecks[i] = study.value(QLatin1String(axisCheckKeys[i])).toBool(true);
    s.radians = study.value(QStringLiteral("radianos")).toBool();
    const std::optional<QColor> graphColour = colourOf(study.value(QStringLiteral("corGrafico")));
    const std::optional<QColor> background = colourOf(study.value(QStringLiteral("corFundo")));
    if (!graphColour || !background)
        return std::nullopt;
    s.graphColour = *graphColour;
    s.background = *background;
    // The bars take only their own ranges.
    s.thickness = std::clamp(study.value(QStringLiteral("espessura")).toInt(1), 1, 5);
    s.speed = std::clamp(study.value(QStringLiteral("velocidade")).toInt(10), 0, 20);
    // A missing "graficos" gives an empty array and so no graphs. Each graph needs a string
    // expression and a valid colour, and its width is clamped to 1..5.
    for (const QJsonValue& value : study.value(QStringLiteral("graficos")).toArray()) {
        const QJsonObject graph = value.toObject();
        const std::optional<QColor> colour = colourOf(graph.value(QStringLiteral("cor")));
        if (!graph.value(QStringLiteral("expressao")).isString() || !colour)
            return std::nullopt;
        s.graphs.push_back({graph.value(QStringLiteral("expressao")).toString(), *colour,
                            std::clamp(graph.value(QStringLiteral("espessura")).toInt(1), 1, 5)});
    }
    return s;
}

} // namespace

QByteArray toJson(const Reopening& reopening)
{
    QJsonObject root;
    root[QStringLiteral("formato")] = QLatin1String(Format);
    root[QStringLiteral("inicio")] = reopening.start;
    if (reopening.study)
        root[QStringLiteral("estudo")] = studyObject(*reopening.study);
    QJsonArray viewers;
    for (const auto& [form, page] : reopening.viewers)
        viewers.append(QJsonObject {{QStringLiteral("janela"), form}, {QStringLiteral("pagina"), page}});
    root[QStringLiteral("ajudas")] = viewers;
    return QJsonDocument(root).toJson();
}

std::optional<Reopening> fromJson(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    // Text whose tag differs, or which has none, is rejected before anything else is read.
    if (root.value(QStringLiteral("formato")).toString() != QLatin1String(Format))
        return std::nullopt;
    Reopening reopening;
    reopening.start = root.value(QStringLiteral("inicio")).toBool();
    // A reopening without "estudo" has no study, but one with a malformed study is rejected whole.
    if (root.contains(QStringLiteral("estudo"))) {
        reopening.study = studyFrom(root.value(QStringLiteral("estudo")).toObject());
        if (!reopening.study)
            return std::nullopt;
    }
    for (const QJsonValue& value : root.value(QStringLiteral("ajudas")).toArray()) {
        const QJsonObject viewer = value.toObject();
        // A missing "janela" reads as 0 and a missing "pagina" as 1. Numbers are not range-checked
        // here; Windows::reopen skips any that has no viewer layout.
        reopening.viewers.emplace_back(viewer.value(QStringLiteral("janela")).toInt(),
                                       viewer.value(QStringLiteral("pagina")).toInt(1));
    }
    return reopening;
}

QString writeReopening(const Reopening& reopening)
{
    // QTemporaryFile replaces XXXXXX with a unique name, so two programs never share a file.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/zelvora-reabrir-XXXXXX.json"));
    // The file must outlive this object and this process, so that the restarted program can read
    // it.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    const QByteArray text = toJson(reopening);
    // After a short write or a failed flush, the partial file is removed and the name comes back
    // empty.
    if (file.write(text) != text.size() || !file.flush()) {
        file.remove();
        return {};
    }
    return file.fileName();
}

std::optional<Reopening> takeReopening(const QString& fileName)
{
    QFile file(fileName);
    // Far more than any reopening; nothing else is read whole.
    constexpr qint64 LargestFile = 64 << 20;
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > LargestFile)
        return std::nullopt;
    std::optional<Reopening> reopening = fromJson(file.readAll());
    file.close();
    // The file is removed only after it has parsed, so a file that is not a reopening is left as
    // it was.
    if (reopening)
        file.remove();
    return reopening;
}

} // namespace zelvora
