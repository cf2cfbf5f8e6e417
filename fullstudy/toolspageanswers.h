#pragma once

// The answers of the tools page as text, computed from the drawn function, its window and what
// the student typed, without a window: each function gives the Portuguese answer, the points it
// offers for the export and the line it draws. The page only shows them.

#include "calculus/statement.h"
#include "calculus/study.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelvora::cas {
class Client;
}

namespace zelvora::fullstudy {

/// How long a tool may compute before it says what it could not decide.
inline constexpr std::chrono::milliseconds ToolBudget{5000};

/// The drawn function and the window the tools answer about.
struct ToolSubject {
    std::string expression;
    double xmin = 0;
    double xmax = 0;
};

/// A point a tool found, offered for labelling in the export.
struct FoundPoint {
    QString kind; ///< "Imagem", "Ponto de tangência", ...
    calculus::Number x;
    calculus::Number y;
    bool proved = false;
    bool fromTool = true; ///< false: a point of the study of the drawn function
};

/// A line a tool draws over the graph, y = m x + b, with its points marked.
struct ToolLine {
    QString name;
    double m = 0;
    double b = 0;
    std::vector<QPointF> marks;
};

/// A table of values as the page lays it out.
struct ValuesTable {
    QStringList headers;
    std::vector<QStringList> rows;
    QString copyText; ///< the table with tabs, as Copiar places it on the clipboard
};

/// A tool's answer.
struct ToolAnswer {
    QString text;
    QString spoken; ///< how a screen reader says it, where the text has symbols; empty: the text
    std::vector<FoundPoint> points;
    std::optional<ToolLine> line;
    std::optional<ValuesTable> table;
    /// The same answer with the exact forms of its numbers ("f(2) = ln 2 ≈ 0,69 ✓"), sought with
    /// the algebra helper once the decimals are shown; it gives an empty text when it found
    /// none. Empty when there is nothing to seek.
    std::function<ToolAnswer(cas::Client& algebra, const std::atomic<bool>& cancelled)> exact;
};

/// How long the exact forms of one answer may be sought.
inline constexpr std::chrono::milliseconds ExactBudget{2000};

/// An answer that is text alone.
ToolAnswer plainAnswer(const QString& text);

/// The answer the tool gives or, when its input fails (a box that holds no number, a malformed
/// expression, a study refused), the message that says why.
ToolAnswer answerOrRefusal(const std::function<ToolAnswer()>& tool);

/// What a box holds, for the core: "0,75" is 0.75; a comma between the arguments of a
/// function of two arguments ("min(3,1)") stays.
std::string typedValue(const QString& typed);
/// What a box holds, echoed in an answer with the decimal comma every answer writes.
QString typedText(const QString& typed);

/// An answer as a screen reader speaks it: each line's mark of its standing in words (" ✓" is
/// ", provado"), as a speech synthesiser reads the marks as punctuation.
QString spokenMarks(const QString& text);

/// A closed interval written as the answers write it: "[-12; 12]".
QString windowText(double a, double b);

ToolAnswer imageAnswer(const ToolSubject& s, const QString& a);
ToolAnswer equationAnswer(const ToolSubject& s, const QString& k, const calculus::StudyOptions& options);
/// The intersection of the graph with that of g (the page draws g itself).
ToolAnswer intersectionAnswer(const ToolSubject& s, const QString& g, const calculus::StudyOptions& options);
ToolAnswer extremaAnswer(const ToolSubject& s, const QString& a, const QString& b, const calculus::StudyOptions& options);
ToolAnswer tangentAnswer(const ToolSubject& s, const QString& a);
ToolAnswer rateAnswer(const ToolSubject& s, const QString& a, const QString& b);
/// lim x→a f(x) from the left (side -1), the right (1) or both (0); at ±∞ an estimate.
ToolAnswer limitAnswer(const ToolSubject& s, const QString& a, int side);
ToolAnswer continuityAnswer(const ToolSubject& s, const QString& a);
ToolAnswer bolzanoAnswer(const ToolSubject& s, const QString& a, const QString& b, const QString& k);
/// A table of `rows` values of f (and f', f'' when asked) from `start` with `step`.
ToolAnswer tableAnswer(const ToolSubject& s, const QString& start, const QString& step, int rows, bool first, bool second);

} // namespace zelvora::fullstudy
