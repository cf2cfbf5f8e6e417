#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelvora {

/// The interpreter's named variables, matched without regard to the case of ASCII letters.
/// Each name owns a cell that stays at its index for the table's lifetime, so a compiled
/// expression binds a name once and reads its cell on every evaluation; removing a variable
/// only marks its cell absent.
class VariableTable {
public:
    /// Sets (or adds) the variable.
    void set(const std::string& name, double value);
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
    /// The cell's value (meaningful when present).
    double value(std::size_t cell) const { return values_[cell]; }
    /// The lower-case name of a cell.
    const std::string& name(std::size_t cell) const { return names_[cell]; }

private:
    bool find(const std::string& name, std::size_t& cell) const;

    std::vector<std::string> names_;
    std::vector<double> values_;
    std::vector<unsigned char> present_;
    std::unordered_map<std::string, std::size_t> index_;
    std::size_t lastSet_ = 0; // callers set the same name sample after sample
};

} // namespace zelvora
