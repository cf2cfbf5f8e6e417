#pragma once

#include "study/studysession.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace zelvora {

/// The program's windows as they were when it closed to reopen at another size: which were
/// open, the page of each help viewer and the study window's session.
struct Reopening {
    bool start = false;
    std::optional<StudySession> study;
    /// Each open viewer by the number of its window (3 to 7), and its page.
    std::vector<std::pair<int, int>> viewers;

    bool operator==(const Reopening&) const = default;
};

/// The reopening as the text of a file.
QByteArray toJson(const Reopening& reopening);
/// The reopening a file's text describes; nothing when it is not one.
std::optional<Reopening> fromJson(const QByteArray& text);

/// Writes the reopening to a new file of the temporary folder and returns its name (empty
/// when it could not be written).
QString writeReopening(const Reopening& reopening);
/// Reads the reopening that `fileName` holds and removes the file; nothing, and the file left
/// alone, when it holds no reopening.
std::optional<Reopening> takeReopening(const QString& fileName);

/// The environment variable that names the file to the program started again.
inline constexpr const char* ReopeningVariable = "ZELVORA_REABRIR";

} // namespace zelvora
