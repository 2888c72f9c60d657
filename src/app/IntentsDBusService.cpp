/*
 * Carries session-bus calls into the running instance. Registration exports the scriptable slots
 * at the object path and then claims the service name. Each slot checks its raw value against the
 * action, page or shortcut table before handing it on, and logs and returns false on a miss. The
 * destructor releases the object and name only after a registration that succeeded.
 */
#include "app/IntentsDBusService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "app/shell/SystemIntents.h"
#include "platform/DevLog.h"

namespace tickora {

IntentsDBusService::IntentsDBusService(QObject* parent) : QObject(parent) {}

IntentsDBusService::~IntentsDBusService() {
    if (!registered_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kObjectPath);
    bus.unregisterService(kServiceName);
}

bool IntentsDBusService::registerOnSessionBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        devlog("No session bus: the desktop's intents are not offered");
        return false;
    }
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots)) {
        devlog("The intents' object could not be registered on the session bus");
        return false;
    }
    if (!bus.registerService(kServiceName)) {
        devlog("The intents' name is taken on the session bus");
        // The object is withdrawn so a failed registration leaves nothing on the bus and
        // registered_ stays false.
        bus.unregisterObject(kObjectPath);
        return false;
    }
    registered_ = true;
    return true;
}

bool IntentsDBusService::Action(int action) {
    // An empty result means the number names no action, and it is refused instead of forwarded.
    const auto known = remoteactions::fromRawValue(action);
    if (!known) {
        devlog("The Action intent got %d, which is no action", action);
        return false;
    }
    SystemIntents::action(*known);
    return true;
}

void IntentsDBusService::SetTempo(int tempo) {
    // No range check here: every value is passed on unchanged.
    SystemIntents::setTempo(tempo);
}

bool IntentsDBusService::OpenPage(int page) {
    const auto known = pages::fromRawValue(page);
    if (!known) {
        devlog("The Open intent got %d, which is no page", page);
        return false;
    }
    SystemIntents::openPage(*known);
    return true;
}

QStringList IntentsDBusService::Shortcuts() {
    QStringList titles;
    for (const auto& shortcut : TickoraShortcuts::appShortcuts())
        titles << QString::fromStdString(shortcut.shortTitle);
    return titles;
}

QStringList IntentsDBusService::ShortcutPhrases(int index) {
    QStringList phrases;
    const auto& shortcuts = TickoraShortcuts::appShortcuts();
    // The negative check comes first, so the size_t cast never turns -1 into a huge index;
    // out-of-table indices return an empty list.
    if (index < 0 || static_cast<std::size_t>(index) >= shortcuts.size()) return phrases;
    for (const auto& phrase : TickoraShortcuts::phrasesWithAppName(shortcuts[std::size_t(index)], "Tickora"))
        phrases << QString::fromStdString(phrase);
    return phrases;
}

bool IntentsDBusService::RunShortcut(int index) {
    // Negatives are refused before the cast; run itself reports false for indices it cannot serve.
    if (index < 0 || !TickoraShortcuts::run(static_cast<std::size_t>(index))) {
        devlog("No shortcut %d to run", index);
        return false;
    }
    return true;
}

}  // namespace tickora
