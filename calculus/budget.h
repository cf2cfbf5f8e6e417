#pragma once

// The limits of one computation of the core (a study, a tool): its time, its cancel flag and the
// memory it may add to the program. Every loop of the study, of the asymptote estimates and of
// the tools asks the same question between evaluations, so each stops within one evaluation of
// its limit; no evaluation is long, since no value grows past the cap of ball.h.

#include "calculus/study.h"

#include <chrono>
#include <cstddef>

namespace zelvora::calculus {

/// What one study may add to the program's resident memory.
constexpr std::size_t MostStudyMemory = std::size_t{200} << 20;

/// The budget of one computation, from its start.
class Budget {
public:
    /// The reasons a stop is given, in the words of the one who computes (the study, a tool).
    struct Words {
        const char* cancelled;
        const char* timeUp;
        const char* memoryUp;
    };
    Budget(const StudyOptions& options, Words words);

    /// Whether the computation must stop now; once it must, it always must.
    bool exhausted();
    /// Why it stopped (Portuguese), or nullptr while it goes on.
    const char* reason() const { return reason_; }

private:
    using Clock = std::chrono::steady_clock;
    const StudyOptions& options_;
    Words words_;
    Clock::time_point start_;
    Clock::time_point nextMemoryLook_;
    std::size_t startMemory_;
    const char* reason_ = nullptr;
};

/// The program's memory in bytes: its address space and the part of it resident (0 and 0
/// where they cannot be read).
struct MemoryUse {
    std::size_t addressSpace = 0;
    std::size_t resident = 0;
};
MemoryUse memoryUse();

} // namespace zelvora::calculus
