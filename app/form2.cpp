#include "app/form2.h"

#include "help/resources.h"
#include "help/windowfont.h"
#include "platform/appearance.h"
#include "platform/navigator.h"
#include "platform/screenfit.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

namespace zelvora {

namespace {

/// A decoration picture at its natural size; an empty frame when the file is missing.
QLabel* picture(QWidget* parent, const char* name, const QString& path, QRect geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setAccessibleName(label->objectName());
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(QPixmap(path));
    return label;
}

} // namespace

Form2::Form2(Navigator& navigator, QWidget* parent)
    : QMainWindow(parent), navigator_(navigator)
{
    initHelpResources();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("ZELVORA"));
    setWindowIcon(programIcon());
    setFont(windowFont(QStringLiteral("MS Sans Serif"), 8.25));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientSize);
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, Qt::white);
    client->setPalette(palette);
    // The client area keeps its size and layout; on a screen too small for it, it scrolls.
    auto* scroller = new ClientScroller(client, this);
    setCentralWidget(scroller);

    // In the order the window declares them.
    Image3 = picture(client, "Image3", QStringLiteral(":/pages/images/inicio3.png"),
                     {716, 72, 250, 250});
    Image2 = picture(client, "Image2", QStringLiteral(":/pages/images/inicio2.png"),
                     {380, 72, 250, 250});
    Image1 = picture(client, "Image1", QStringLiteral(":/pages/images/inicio1.png"),
                     {44, 72, 250, 250});
    Image7 = picture(client, "Image7", QStringLiteral(":/pages/images/credito.png"),
                     {8, 636, 217, 61});
    Image8 = picture(client, "Image8", QStringLiteral(":/pages/images/versao.png"),
                     {828, 652, 180, 48});

    // What the pictures show, for a screen reader.
    Image3->setAccessibleName(QStringLiteral("Exemplo: gráfico de um polinómio, com as partes crescente e decrescente em duas cores"));
    Image2->setAccessibleName(QStringLiteral("Exemplo: gráfico de uma função racional, com as assímptotas vertical e oblíqua"));
    Image1->setAccessibleName(QStringLiteral("Exemplo: gráficos de funções seno, com o eixo das abcissas graduado em múltiplos de pi"));
    Image7->setAccessibleName(QStringLiteral("Créditos"));
    Image8->setAccessibleName(QStringLiteral("Versão 1.0, resolução 1024x768"));

    Label1 = new QLabel(QStringLiteral("ZELVORA"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(200, 472, 650, 67);
    Label1->setFont(windowFont(QStringLiteral("Comic Sans MS"), 36, true));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label1->setPalette(red);

    // "Ficheiro" is the bar's only drop-down; every other entry is a command in itself.
    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false);
    Ficheiro = bar->addMenu(QStringLiteral("Ficheiro"));
    Ficheiro->setObjectName(QStringLiteral("Ficheiro"));
    Abandonar = Ficheiro->addAction(QStringLiteral("Abandonar o programa"));
    Abandonar->setObjectName(QStringLiteral("Abandonar"));
    Zelvora = bar->addAction(QStringLiteral("Zelvora"));
    Zelvora->setObjectName(QStringLiteral("Zelvora"));
    addHelpMenu(bar, bar, navigator_, {&Instruções, &Sintaxe, &FunçõesDefinidas, &Comentários, &Aplicações});

    connect(Abandonar, &QAction::triggered, this, [this] { Abandonar_Click(); });
    connect(Zelvora, &QAction::triggered, this, [this] { Zelvora_Click(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [this] { Instruções->trigger(); });

    // Laid out for a 1024 x 768 screen: the client area below the menu bar lies 4 pixels
    // from the left and 50 from the top, so that border, title and menu bar fill the rest.
    // Where the screen has no room for that, the window is fitted to it.
    int menuHeight = bar->heightForWidth(ClientSize.width());
    if (menuHeight <= 0)
        menuHeight = bar->sizeHint().height();
    const QSize natural(ClientSize.width(), ClientSize.height() + menuHeight);
    resize(natural);
    layout()->activate();
    QPoint origin;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        origin = screen->geometry().topLeft();
    new ScreenFit(this, natural, ScreenFit::Measure::Client, origin + ClientOrigin - scroller->pos());
}

void Form2::Abandonar_Click()
{
    navigator_.quit();
}

void Form2::Zelvora_Click()
{
    navigator_.showStudy();
}

void Form2::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

} // namespace zelvora
