// The desktop's way to the "Action", "Set Tempo" and "Open" intents and to the
// ready-made shortcuts: a service on the session bus, "app.tickora.Tickora" at
// "/app/tickora/Tickora", whose methods hand their value to the running
// instance like the intents do. Without a session bus the service is left out
// quietly. Main thread.
#pragma once

#include <QObject>
#include <QStringList>

#include <cstdint>

namespace tickora {

class IntentsDBusService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.tickora.Tickora")
  public:
    static constexpr const char* kServiceName = "app.tickora.Tickora";
    static constexpr const char* kObjectPath = "/app/tickora/Tickora";
    static constexpr const char* kInterfaceName = "app.tickora.Tickora";

    explicit IntentsDBusService(QObject* parent = nullptr);
    ~IntentsDBusService() override;

    // Registers on the session bus; false (and nothing logged but a line) without one.
    bool registerOnSessionBus();
    bool isRegistered() const { return registered_; }

  public slots:
    // A remote action by raw value (0 to 17); other values are refused.
    Q_SCRIPTABLE bool Action(int action);
    // Any tempo; the main screen applies its own limits.
    Q_SCRIPTABLE void SetTempo(int tempo);
    // A page by raw value; values that name no page are refused.
    Q_SCRIPTABLE bool OpenPage(int page);
    // The ready-made shortcuts' short titles, in the table's order.
    Q_SCRIPTABLE QStringList Shortcuts();
    // The phrases of the shortcut at `index` with the application's name; none
    // for an index out of the table.
    Q_SCRIPTABLE QStringList ShortcutPhrases(int index);
    // Runs the shortcut at `index`; false out of the table and for "Set Tempo",
    // which SetTempo serves.
    Q_SCRIPTABLE bool RunShortcut(int index);

  private:
    bool registered_ = false;
};

}  // namespace tickora
