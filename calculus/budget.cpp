#include "calculus/budget.h"

#include <cstdio>
#include <unistd.h>

namespace zelvora::calculus {

namespace {

// The resident size is read from the system at most this often: reading it costs a few
// microseconds, a look at the clock a few nanoseconds.
constexpr std::chrono::milliseconds MemoryLookInterval{10};

} // namespace

std::size_t residentMemory()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    unsigned long size = 0;
    unsigned long resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    if (read != 2)
        return 0;
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

Budget::Budget(const StudyOptions& options, Words words)
    : options_(options)
    , words_(words)
    , start_(Clock::now())
    , nextMemoryLook_(start_ + MemoryLookInterval)
    , startMemory_(residentMemory())
{
}

bool Budget::exhausted()
{
    if (reason_ != nullptr)
        return true;
    const Clock::time_point now = Clock::now();
    if (options_.cancel != nullptr && options_.cancel->load())
        reason_ = words_.cancelled;
    else if (now - start_ > options_.budget)
        reason_ = words_.timeUp;
    else if (now >= nextMemoryLook_) {
        nextMemoryLook_ = now + MemoryLookInterval;
        const std::size_t memory = residentMemory();
        if (startMemory_ != 0 && memory > startMemory_ + MostStudyMemory)
            reason_ = words_.memoryUp;
    }
    return reason_ != nullptr;
}

} // namespace zelvora::calculus
