#pragma once

// The verdict of the proved study on the answer in words of the study window's last run.

#include "calculus/study.h"
#include "study/analysis/answer.h"

#include <QString>
#include <functional>
#include <optional>

namespace zelvora::fullstudy {

/// What the proved study says of a run's answer.
struct Verdict {
    enum class Kind { Confirmed, Incomplete, Contradicted };
    Kind kind = Kind::Incomplete;
    QString reason; ///< one line, Portuguese

    /// "confirmada", "incompleta" or "contrariada".
    QString word() const;
    /// "contrariada: f continua a crescer, f(10^16) ≈ 36,84".
    QString text() const { return word() + QStringLiteral(": ") + reason; }
};

/// Where the asymptotes at infinity are looked at once more, to tell a level the run found
/// from a function that goes on growing.
inline constexpr double FarAway = 1e16;

/// The verdict on `answer` from `study`. `valueAt` gives f at an abscissa in double precision
/// (nothing where it is undefined); the horizontal asymptotes ask it for f(±FarAway). Nothing
/// when there is no answer to judge.
std::optional<Verdict> judge(const StudyAnswer& answer, const calculus::FunctionStudy& study,
                             const std::function<std::optional<double>(double)>& valueAt);

} // namespace zelvora::fullstudy
