/*
 * Measures one computation against its limits: elapsed steady-clock time, an optional cancel flag
 * and growth of resident memory read from /proc/self/statm. Whichever reason is recorded first, by
 * exhausted or by stop, is kept, and from then on every exhausted call returns true without
 * looking again.
 */
#include "calculus/budget.h"

#include <cstdio>
#include <unistd.h>

namespace zelvora::calculus {

namespace {

// The resident size is read from the system at most this often: reading it costs a few
// microseconds, a look at the clock a few nanoseconds.
constexpr std::chrono::milliseconds MemoryLookInterval{10};

} // namespace

MemoryUse memoryUse()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return {};
    unsigned long size = 0;
    unsigned long resident = 0;
    // The first two fields of statm are the program's total size and its resident size, both
    // counted in pages.
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    if (read != 2)
        return {};
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return {size * page, resident * page};
}

// The first memory look waits one interval; a startMemory_ of 0 means the size could not be read.
Budget::Budget(const StudyOptions& options, Words words)
    : options_(options)
    , words_(words)
    , start_(Clock::now())
    , nextMemoryLook_(start_ + MemoryLookInterval)
    , startMemory_(memoryUse().resident)
{
}

void Budget::stop(const char* reason)
{
    // Only the first reason is kept, so a later stop never overwrites why the computation ended.
    if (reason_ == nullptr)
        reason_ = reason;
}

std::chrono::milliseconds Budget::left() const
{
    return options_.budget - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_);
}

bool Budget::exhausted()
{
    if (reason_ != nullptr)
        return true;
    const Clock::time_point now = Clock::now();
    // Cancel is checked before time and time before memory, so a cancelled computation reports
    // cancelled even when its time is also spent.
    if (options_.cancel != nullptr && options_.cancel->load())
        reason_ = words_.cancelled;
    else if (now - start_ > options_.budget)
        reason_ = words_.timeUp;
    else if (now >= nextMemoryLook_) {
        nextMemoryLook_ = now + MemoryLookInterval;
        const std::size_t memory = memoryUse().resident;
        // A startMemory_ of 0 turns the memory check off; otherwise, from 300 MiB at the start,
        // the stop comes above 500 MiB.
        if (startMemory_ != 0 && memory > startMemory_ + MostStudyMemory)
            reason_ = words_.memoryUp;
    }
    return reason_ != nullptr;
}

} // namespace zelvora::calculus
