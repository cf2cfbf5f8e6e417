#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelvora {

/// The interpreter's named variables, matched without regard to the case of ASCII letters.
/// Each name owns a cell that keeps its index for the table's lifetime, so a compiled expression
/// binds a name once and reads its cell on every evaluation; removing a variable only marks its
/// cell absent. A name can be bound before it is ever set: its cell starts absent.
class VariableTable {
public:
    /// Sets (or adds) the variable.
    void set(const std::string& name, double value)
    {
        if (!setLast(name, value))
            setByName(name, value);
    }
    /// The same for a name given as C text.
    void set(const char* name, double value)
    {
        if (!setLast(name, value))
            setByName(std::string(name), value);
    }
    /// Reads the variable; false when it does not exist.
    bool get(const std::string& name, double& value) const;
    /// Removes the variable; an unknown name is ignored.
    void remove(const std::string& name);
    /// Removes every variable.
    void clear();

    /// The cell of a lower-case name, made (absent) if the name was never seen.
    std::size_t bind(const std::string& lowerName);
    /// True when the cell's variable exists.
    bool present(std::size_t cell) const { return present_[cell] != 0; }
    /// The lower-case name of a cell.
    const std::string& name(std::size_t cell) const { return names_[cell]; }
    /// How many cells are absent; 0 means every bound name has a value.
    std::size_t absentCount() const { return absent_; }
    /// The cells' values, indexed by cell. The address holds until a cell is added.
    const double* values() const { return values_.data(); }
    /// Changes whenever a cell is added (readers of values() must look again) and whenever a
    /// variable comes or goes.
    std::uint64_t generation() const { return generation_; }

private:
    // Callers set the same name sample after sample: the cell set last is remembered, with its
    // name spelled as the caller spelled it, for as long as it stays present and in place.
    bool setLast(const std::string& name, double value)
    {
        const std::size_t n = name.size();
        if (n != last_.length || std::char_traits<char>::compare(name.data(), lastName_.data(), n) != 0)
            return false;
        *last_.cell = value;
        return true;
    }
    // For a literal the compiler knows the length and the letters: a short name packed with its
    // length is one word to compare.
    bool setLast(const char* name, double value)
    {
        const std::size_t n = std::char_traits<char>::length(name);
        if (n <= MostPacked ? packed(name, n) != last_.key
                            : n != last_.length || std::char_traits<char>::compare(name, lastName_.data(), n) != 0)
            return false;
        *last_.cell = value;
        return true;
    }
    // A name of at most seven characters as one word: its length in the low byte, then its
    // characters. Every other word has a low byte above 7.
    static constexpr std::size_t MostPacked = 7;
    static constexpr std::uint64_t packed(const char* name, std::size_t n)
    {
        std::uint64_t key = n;
        for (std::size_t i = 0; i < n; ++i)
            key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * (i + 1));
        return key;
    }
    void markPresent(std::size_t cell);
    void setByName(const std::string& name, double value);
    bool find(const std::string& name, std::size_t& cell) const;

    std::vector<std::string> names_;
    std::vector<double> values_;
    std::vector<unsigned char> present_;
    std::unordered_map<std::string, std::size_t> index_;
    std::size_t lastSet_ = 0;
    // The cell set last, and the length of its name as the caller spelled it with the name
    // packed where it is short; a length and a word no name has while there is none. A copy of
    // the table must not take the pointer into values_ along.
    struct LastCell {
        static constexpr std::size_t None = ~std::size_t{0};
        static constexpr std::uint64_t NoKey = ~std::uint64_t{0};
        double* cell = nullptr;
        std::size_t length = None;
        std::uint64_t key = NoKey;
        LastCell() = default;
        LastCell(const LastCell&) {}
        LastCell& operator=(const LastCell&)
        {
            forget();
            return *this;
        }
        void set(double* p, const std::string& name)
        {
            cell = p;
            length = name.size();
            key = length <= MostPacked ? packed(name.data(), length) : NoKey;
        }
        void forget()
        {
            cell = nullptr;
            length = None;
            key = NoKey;
        }
    };
    std::string lastName_; // as the caller spelled it
    LastCell last_;
    std::size_t absent_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace zelvora
