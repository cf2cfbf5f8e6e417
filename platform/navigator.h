#pragma once

namespace zelvora {

/// The program's top-level windows as seen from one of them: every window exists
/// at most once, and showing one loads it on first use, otherwise only shows it.
class Navigator {
public:
    virtual ~Navigator() = default;

    /// Shows the study window Form1.
    virtual void showStudy() = 0;
    /// Shows help viewer FormN, N from 3 (Form3) to 7 (Form7).
    virtual void showViewer(int formNumber) = 0;
    /// Shows the "Estudo da função" window of the study window (nothing where there is none).
    virtual void showFunctionStudy() {}
    /// Ends the program at once: every window closes, nothing is asked or saved.
    virtual void quit() = 0;
};

} // namespace zelvora
