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

/// The budget of one computation, from its start: the study and the tools ask it alone
/// whether to go on.
class Budget {
public:
    /// The reasons a stop is given, in the words of the one who computes (the study, a tool).
    struct Words {
        const char* cancelled;
        const char* timeUp;
        const char* memoryUp;
    };
    static constexpr Words StudyWords{"o estudo foi interrompido", "o tempo do estudo esgotou-se", "a memória do estudo esgotou-se"};
    static constexpr Words ToolWords{"o cálculo foi interrompido", "o tempo de cálculo esgotou-se", "a memória do cálculo esgotou-se"};

    Budget(const StudyOptions& options, Words words);

    /// Whether the computation must stop now; once it must, it always must.
    bool exhausted();
    /// Whether it has stopped, without looking at the clock again.
    bool stopped() const { return reason_ != nullptr; }
    /// Why it stopped (Portuguese), or nullptr while it goes on.
    const char* reason() const { return reason_; }
    /// Stops the computation for a reason of its own (a limit of its pieces), unless it has
    /// stopped already.
    void stop(const char* reason);
    /// The time left of the budget (0 or less once it is spent).
    std::chrono::milliseconds left() const;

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
