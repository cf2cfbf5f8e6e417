/*
 * Keeps the size the windows are shown at. It stores the user's choice in the settings, measures
 * the scale for "Ajustar ao ecrã", turns a scale into a QT_SCALE_FACTOR value multiplied onto the
 * desktop's own, and builds the size menu. The sizeMenu table ties each choice to its settings
 * name, caption and factor, and storedSize and storeSize translate through those names.
 * ScaleEnvironment reads the desktop's value once, so that later apply() calls multiply onto the
 * original rather than onto their own earlier result. The menu sends choices to the navigator and
 * ticks whatever navigator.sizeInEffect() reports.
 */
#include "platform/scaling.h"

#include "platform/navigator.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <algorithm>
#include <cmath>

namespace zelvora {

namespace {

constexpr const char* SizeKey = "janelas/tamanho";
// This key is written only for FitScreen and removed for any other choice.
constexpr const char* FittedKey = "janelas/escalaAjustada";
// These bounds clamp a measured factor and are also the range accepted when it is read back.
constexpr double SmallestFactor = 0.5;
constexpr double LargestFactor = 4.0;

// The search is linear over the six entries. A choice missing from the table gives null, and
// storeSize then writes nothing.
const SizeEntry* entryFor(SizeChoice choice)
{
    for (const SizeEntry& entry : sizeMenu())
        if (entry.choice == choice)
            return &entry;
    return nullptr;
}

} // namespace

const std::array<SizeEntry, 6>& sizeMenu()
{
    // A factor of 0 marks FitScreen: its scale is measured rather than fixed, and it is stored
    // under FittedKey.
    static const std::array<SizeEntry, 6> entries {{
        {SizeChoice::Normal, "Tamanho100", "100 %", 1.0},
        {SizeChoice::Size125, "Tamanho125", "125 %", 1.25},
        {SizeChoice::Size150, "Tamanho150", "150 %", 1.5},
        {SizeChoice::Size175, "Tamanho175", "175 %", 1.75},
        {SizeChoice::Size200, "Tamanho200", "200 %", 2.0},
        {SizeChoice::FitScreen, "AjustarEcra", "Ajustar ao ecrã", 0.0},
    }};
    return entries;
}

QSettings& programSettings()
{
    // In the user's configuration folder (~/.config/zelvora/zelvora.conf); made on first use,
    // which may come before the application object.
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zelvora"),
                              QStringLiteral("zelvora"));
    return settings;
}

SizeInEffect storedSize(QSettings& settings)
{
    const QString name = settings.value(QLatin1String(SizeKey)).toString();
    for (const SizeEntry& entry : sizeMenu()) {
        if (name != QLatin1String(entry.name))
            continue;
        if (entry.factor > 0)
            return {entry.choice, entry.factor};
        // An unreadable or out-of-range fitted value matches no other name, so the loop ends and
        // 100 % is returned.
        bool ok = false;
        const double fitted = settings.value(QLatin1String(FittedKey)).toDouble(&ok);
        if (ok && fitted >= SmallestFactor && fitted <= LargestFactor)
            return {entry.choice, fitted};
    }
    return {};
}

void storeSize(QSettings& settings, const SizeInEffect& size)
{
    const SizeEntry* entry = entryFor(size.choice);
    if (!entry)
        return;
    settings.setValue(QLatin1String(SizeKey), QLatin1String(entry->name));
    if (size.choice == SizeChoice::FitScreen)
        settings.setValue(QLatin1String(FittedKey), size.factor);
    else
        settings.remove(QLatin1String(FittedKey));
    settings.sync();
}

double fitFactor(double current, QSize natural, QSize available, QMargins frame)
{
    // An empty natural size would divide by zero; a current scale that is zero, negative or NaN
    // gives 1.0.
    if (natural.isEmpty() || !(current > 0))
        return 1.0;
    // For example, with current 1, natural 800x600, available 1366x768 and frame 5,5,30,5: across
    // = 1356/800 = 1.695 and down = 733/600 ≈ 1.2217. The result floors 122.17 to 1.22.
    const double across = double(available.width() - frame.left() - frame.right()) / natural.width();
    const double down = double(available.height() - frame.top() - frame.bottom()) / natural.height();
    // Whole hundredths, rounded down: the window must fit, not nearly fit.
    const double fitted = std::floor(current * std::min(across, down) * 100 + 1e-9) / 100;
    return std::clamp(fitted, SmallestFactor, LargestFactor);
}

QByteArray combinedScaleFactor(const std::optional<QByteArray>& desktop, double chosen)
{
    bool ok = false;
    const double own = desktop ? desktop->toDouble(&ok) : 1.0;
    // A desktop scale Qt would not take is left for Qt to refuse; the chosen one is not applied.
    if (desktop && (!ok || !(own > 0)))
        return *desktop;
    const double combined = own * chosen;
    // When the desktop set a value, even a combined 1 is written, so the variable stays set.
    if (!desktop && combined == 1.0)
        return {};
    return QByteArray::number(combined, 'g', 6);
}

ScaleEnvironment::ScaleEnvironment()
{
    // The constructor must run before apply() overwrites the variable, or the program's own value
    // would be taken for the desktop's.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        desktop_ = qgetenv("QT_SCALE_FACTOR");
}

void ScaleEnvironment::apply(double chosen) const
{
    const QByteArray combined = combinedScaleFactor(desktop_, chosen);
    if (combined.isEmpty())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", combined);
}

void ScaleEnvironment::restoreDesktopScale() const
{
    if (desktop_)
        qputenv("QT_SCALE_FACTOR", *desktop_);
    else
        qunsetenv("QT_SCALE_FACTOR");
}

QMenu* addSizeMenu(QMenuBar* bar, QWidget* owner, Navigator& navigator)
{
    QMenu* menu = bar->addMenu(QStringLiteral("Tamanho"));
    menu->setObjectName(QStringLiteral("Tamanho"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    // The tick follows the size in effect: a choice that was not confirmed leaves it where it was.
    auto tick = [menu, &navigator] {
        const SizeChoice inEffect = navigator.sizeInEffect().choice;
        for (const SizeEntry& entry : sizeMenu())
            for (QAction* action : menu->actions())
                if (action->objectName() == QLatin1String(entry.name))
                    action->setChecked(entry.choice == inEffect);
    };
    for (const SizeEntry& entry : sizeMenu()) {
        if (entry.choice == SizeChoice::FitScreen)
            menu->addSeparator();
        // Each action is parented to owner, so its lifetime follows owner rather than the menu.
        auto* action = new QAction(QString::fromUtf8(entry.caption), owner);
        action->setObjectName(QString::fromUtf8(entry.name));
        action->setCheckable(true);
        group->addAction(action);
        menu->addAction(action);
        const SizeChoice choice = entry.choice;
        QObject::connect(action, &QAction::triggered, menu, [menu, tick, &navigator, choice] {
            // chooseSize may lead to the menu being deleted; the tick is redone only if the menu
            // still exists.
            QPointer<QMenu> alive(menu);
            navigator.chooseSize(choice);
            if (alive)
                tick();
        });
    }
    // The tick is refreshed before each opening, so a size changed elsewhere shows correctly.
    QObject::connect(menu, &QMenu::aboutToShow, menu, tick);
    tick();
    return menu;
}

} // namespace zelvora
