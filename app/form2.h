#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;

namespace zelvora {

class Navigator;

/// The start window: three example graphs, the program's name, a credit and a version
/// picture, and the menu bar that opens the study window and the help viewers or quits.
class Form2 : public QMainWindow {
    Q_OBJECT
public:
    /// Side lengths of the fixed client area below the menu bar, in pixels.
    static constexpr QSize ClientSize{1016, 710};
    /// Where the client area lies on the screen.
    static constexpr QPoint ClientOrigin{4, 50};

    /// Builds the window; it is not shown. `navigator` shows the other windows.
    explicit Form2(Navigator& navigator, QWidget* parent = nullptr);

    /// "Abandonar o programa": ends the program at once.
    void Abandonar_Click();
    /// "Zelvora": shows the study window.
    void Zelvora_Click();

    // Controls and menu entries, named as in the window's design.
    QLabel* Image3;
    QLabel* Image2;
    QLabel* Image1;
    QLabel* Image7;
    QLabel* Image8;
    QLabel* Label1;
    QMenu* Ficheiro;
    QAction* Abandonar;
    QAction* Zelvora;
    QAction* Instruções;
    QAction* Sintaxe;
    QAction* FunçõesDefinidas;
    QAction* Comentários;
    QAction* Aplicações;

signals:
    /// Emitted when the window has been closed with its close box.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Navigator& navigator_;
};

} // namespace zelvora
