#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelvora {

/// Machine code made at run time, with the doubles it works on: one mapping, its data pages
/// writable and its code pages executable, never both. A copy starts empty (the code names the
/// addresses of the original's data); a move takes the mapping along.
class NativeCode {
public:
    NativeCode() = default;
    ~NativeCode() { clear(); }
    NativeCode(const NativeCode&) {}
    NativeCode& operator=(const NativeCode&)
    {
        clear();
        return *this;
    }
    NativeCode(NativeCode&& other) noexcept { take(other); }
    NativeCode& operator=(NativeCode&& other) noexcept
    {
        if (this != &other) {
            clear();
            take(other);
        }
        return *this;
    }

    /// Maps data followed by code (code assembled for the code to start dataBytes rounded up to
    /// whole pages after the data); false where the system refuses.
    bool install(const std::vector<double>& data, const std::vector<std::uint8_t>& code);
    /// Where the data pages end and the code begins, for a data block of this many bytes.
    static std::size_t codeOffset(std::size_t dataBytes);

    /// True where programs are translated: an x86-64 Linux system on a processor with AVX and
    /// fused multiply-adds.
    static bool available();

    /// The code, called as a function of the type its maker knows; null while there is none.
    using Entry = void (*)();
    Entry entry() const { return entry_; }
    /// Unmaps the code.
    void clear();

private:
    void take(NativeCode& other)
    {
        mapping_ = other.mapping_;
        size_ = other.size_;
        entry_ = other.entry_;
        other.mapping_ = nullptr;
        other.size_ = 0;
        other.entry_ = nullptr;
    }

    void* mapping_ = nullptr;
    std::size_t size_ = 0;
    Entry entry_ = nullptr;
};

} // namespace zelvora
