/*
 * Looks up, sets, reads and removes named variables kept in cells that are matched without regard
 * to ASCII case. find tries the cell set last before the index, and the index is keyed by the name
 * passed through asciiLower. setByName binds a cell when the name is new, marks it present and
 * records it in last_, so that the header's setLast can later write straight into it. Any change
 * in presence or in the number of cells bumps generation_, and binding, removing or clearing
 * forgets last_.
 */
#include "interpreter/variabletable.h"

#include "interpreter/scanner.h"

namespace zelvora {

namespace {

// The first argument is a stored lower-case name, and only A to Z on the caller's side are folded:
// "x1" matches "X1", but bytes outside ASCII must be equal.
bool sameIgnoringAsciiCase(const std::string& lower, const std::string& name)
{
    if (lower.size() != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

} // namespace

bool VariableTable::find(const std::string& name, std::size_t& cell) const
{
    // lastSet_ starts at 0, so the size check covers an empty table; the cell found may be absent,
    // which is why callers test present_ afterwards.
    if (lastSet_ < names_.size() && sameIgnoringAsciiCase(names_[lastSet_], name)) {
        cell = lastSet_;
        return true;
    }
    const auto it = index_.find(asciiLower(name));
    if (it == index_.end())
        return false;
    cell = it->second;
    return true;
}

void VariableTable::markPresent(std::size_t cell)
{
    present_[cell] = 1;
    // absent_ counts bound cells with no value; it is only called on a cell that is not present,
    // so it cannot drop below zero.
    --absent_;
    ++generation_;
}

void VariableTable::setByName(const std::string& name, double value)
{
    std::size_t cell = 0;
    if (!find(name, cell))
        cell = bind(asciiLower(name));
    values_[cell] = value;
    if (!present_[cell])
        markPresent(cell);
    // The pointer stored in last_ stays valid until bind pushes onto values_, and bind forgets
    // last_ when it does.
    lastSet_ = cell;
    lastName_ = name;
    last_.set(&values_[cell], name);
}

bool VariableTable::get(const std::string& name, double& value) const
{
    std::size_t cell = 0;
    if (!find(name, cell) || !present_[cell])
        return false;
    value = values_[cell];
    return true;
}

void VariableTable::remove(const std::string& name)
{
    std::size_t cell = 0;
    if (find(name, cell) && present_[cell]) {
        present_[cell] = 0;
        ++absent_;
        ++generation_;
        // Forgetting last_ stops setLast from writing into a now absent cell without marking it
        // present again.
        last_.forget();
    }
}

void VariableTable::clear()
{
    for (auto& p : present_)
        p = 0;
    // Names and cells stay bound, so cell indexes that compiled expressions hold remain valid;
    // every cell becomes absent.
    absent_ = present_.size();
    ++generation_;
    last_.forget();
}

std::size_t VariableTable::bind(const std::string& lowerName)
{
    // A new name gets the next index, so with 3 names bound it gets cell 3; a name already in the
    // index returns its cell and changes nothing.
    const auto [it, added] = index_.try_emplace(lowerName, names_.size());
    if (added) {
        names_.push_back(lowerName);
        values_.push_back(0);
        present_.push_back(0);
        ++absent_;
        ++generation_;
        last_.forget(); // the cells may have moved
    }
    return it->second;
}

} // namespace zelvora
