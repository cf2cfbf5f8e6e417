#pragma once

// A process locale whose decimal mark is a comma, as a Portuguese desktop gives the program;
// the previous locale comes back when it goes out of scope.
#include <clocale>
#include <string>

namespace zelvora::tests {

class CommaLocale {
public:
    CommaLocale()
        : previous_(std::setlocale(LC_ALL, nullptr))
    {
        for (const char* name : {"pt_PT.UTF-8", "pt_PT.utf8", "pt_PT", "de_DE.UTF-8", "fr_FR.UTF-8"})
            if (!name_ && std::setlocale(LC_ALL, name))
                name_ = name;
    }
    ~CommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    /// The locale in use, or nullptr when none with a comma is installed.
    const char* name() const { return name_; }

private:
    std::string previous_;
    const char* name_ = nullptr;
};

} // namespace zelvora::tests
