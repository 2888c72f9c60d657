// Keeps Tickora to one running instance per user. The first instance listens on
// a local socket in the user's private runtime folder (mode 0700, socket only for
// the owner, peers of another user refused); a later start hands its links and
// files over that socket and exits. Items are lines of UTF-8, with size limits.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace tickora {

class SingleInstance : public QObject {
  public:
    static constexpr int kMaxItems = 32;
    static constexpr int kMaxMessageBytes = 64 * 1024;

    // `socketPath` empty: $XDG_RUNTIME_DIR/tickora.socket, or the private temporary folder.
    explicit SingleInstance(std::string socketPath = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    static std::string defaultSocketPath();

    // Sends `items` to a running instance; true when one took them.
    bool handOff(const std::vector<std::string>& items, int timeoutMs = 2000);
    // Becomes the running instance (removing a stale socket left by a crash).
    bool listen();
    bool isListening() const;

    // Called on the main thread with each item a later start hands over.
    void setReceiver(std::function<void(const std::string& item)> receiver) {
        receiver_ = std::move(receiver);
    }

    const std::string& socketPath() const { return path_; }

    // The host of the application's web addresses ("universal links").
    static constexpr const char* kUniversalLinkHost = "tickora.example";
    // The scheme of a desktop shortcut handed over: "tickora-shortcut:Goals".
    static constexpr const char* kShortcutScheme = "tickora-shortcut";
    static constexpr std::size_t kMaxShortcutTypeLength = 64;

    // Turns a command-line argument into what the application opens: links of our
    // scheme, our web addresses and file URLs stay as they are, a path becomes an
    // absolute file URL, "--shortcut=<type>" (letters only) becomes a shortcut
    // item. Anything else gives an empty string.
    static std::string itemForArgument(const std::string& argument, const std::string& workingDirectory);

  private:
    void accept();

    std::string path_;
    QLocalServer* server_ = nullptr;
    std::function<void(const std::string&)> receiver_;
};

}  // namespace tickora
