#pragma once

// The study of a function laid out for reading: the lines and the three tables that the
// "Estudo da função" window shows and that its exports write. Built once from the study's
// statements and exam tables, each number written by the core's one formatter.

#include "calculus/exactforms.h"
#include "calculus/statement.h"
#include "calculus/study.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zelvora::fullstudy {

/// One column of a table as an exam draws it: a point of the x axis or the interval between
/// two points. A point column has from == to.
struct TableColumn {
    QString header; ///< "-1", "1,73" or "]-1; 1["
    QString latex;  ///< a point's header in LaTeX where it has an exact form or is infinite: "$\ln 2 \approx 0{,}69$"
    bool point = false;
    double from = 0;
    double to = 0;
    QString spoken; ///< the header in words: "x igual a menos 1", "intervalo aberto de menos 1 a 1"
};

/// A table of signs or variation: one row per line (f, f', f''), one column per point or interval.
struct StudyTable {
    QString title;                ///< "Quadro de sinal de f"
    QStringList rowHeaders;       ///< "f", or "f'" and "f", ...
    std::vector<TableColumn> columns;
    std::vector<QStringList> rows; ///< rows[r][c]: the cell of line r under column c
    QStringList spokenRowHeaders;   ///< "f", "f linha", "f duas linhas"
    /// spokenRows[r][c]: the cell in words, with its line ("f' positiva", "sem valor").
    std::vector<QStringList> spokenRows;
    /// What the table's cells mean for the tkz-tab form: one list per row, see latexTables().
    std::vector<QStringList> latexRows;
    QStringList notes;            ///< what the table could not decide, in words
};

/// Everything the window shows about one study, in reading order.
struct StudyReport {
    QString function;    ///< "f(x) = x^3-3x"
    QString window;      ///< "Janela: [-12; 12]"
    QString windowNote;  ///< said once: nothing beyond the window's edges is claimed
    QString state;       ///< empty, or why the study is incomplete
    QString domain;      ///< "[-12; 1[ ∪ ]1; 12]"
    QStringList points;  ///< holes, corners and possible jumps: "Ponto anguloso (2; -3): ..."
    QStringList branches; ///< a function by branches: each branch, then at each junction its values and verdicts
    QStringList zeros;   ///< "x ≈ -1,73 ✓"; one line "Nenhum zero na janela ✓" when there is none
    StudyTable sign;
    StudyTable variation;
    StudyTable concavity;
    QStringList monotony;    ///< "f é crescente em [-12; -1] e em [1; 12] ✓"
    QStringList extrema;     ///< "Máximo relativo 2 em x = -1 ✓"
    QStringList concavityWords; ///< "O gráfico tem a concavidade voltada para baixo em [-12; 0] ✓"
    QStringList inflections; ///< "Ponto de inflexão (0; 0) ✓"
    QStringList asymptotes;  ///< "Vertical: x = 1 ✓", "Horizontal à direita: y = 0 (estimativa numérica ≈, vista até |x| = 10^16)"
    QStringList limits;      ///< at the open ends of the domain: "Quando x tende para 1 pela esquerda, f tende para -∞ ✓"
    QStringList undecided;   ///< "Por decidir em [a; b]: porque"
    QString legend;
    QString exactNote; ///< empty, or "Formas exatas não encontradas a tempo."
    QString answer;  ///< the study window's last answer in words (filled in by the window)
    QString verdict; ///< the verdict on it ("confirmada: ...")

    /// The lines above as a screen reader speaks them, one for one: the same statements with
    /// their symbols in words ("zero, x aproximadamente menos 1,73, provado").
    struct Speech {
        QString domain;
        QStringList points;
        QStringList branches;
        QStringList zeros;
        QStringList monotony;
        QStringList extrema;
        QStringList concavityWords;
        QStringList inflections;
        QStringList asymptotes;
        QStringList limits;
        QStringList undecided;
        QString legend;
    } speech;
};

/// The mark of a statement's standing: "✓", "?" or "≈".
QString standingMark(calculus::Standing standing);

/// Lays the study out; with the exact forms found for it, when given.
StudyReport makeReport(const calculus::FunctionStudy& study, const calculus::ExactStudy* exact = nullptr);

} // namespace zelvora::fullstudy
