/*
 * Lets one process per user own a local socket and lets later starts pass items to it.
 * defaultSocketPath picks the socket, listen claims it and clears a stale file, and accept reads
 * each peer's lines into receiver_. handOff is the sending side: it writes items one per line,
 * ends them with an empty line and waits for an "ok" reply. itemForArgument turns command-line
 * arguments into those items beforehand.
 */
#include "platform/ui/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QUrl>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/DevLog.h"
#include "platform/Paths.h"

namespace tickora {
namespace {

bool hasScheme(const std::string& text, const std::string& scheme) {
    // The scheme is matched without case on the text's side only, so it must be given in lower
    // case. "Tickora:now" matches "tickora", while "tickora" alone fails because a colon must
    // follow.
    if (text.size() <= scheme.size() || text[scheme.size()] != ':') return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != scheme[i]) return false;
    }
    return true;
}

// The peer of a local socket must be this user: the folder's mode already says so,
// but a socket in a shared fallback folder must not take orders from anyone else.
bool peerIsThisUser(QLocalSocket* socket) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    // SO_PEERCRED gives the uid of the process at the other end; if it cannot be read, the peer is
    // refused.
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

}  // namespace

SingleInstance::SingleInstance(std::string socketPath, QObject* parent)
    : QObject(parent), path_(socketPath.empty() ? defaultSocketPath() : std::move(socketPath)) {}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

std::string SingleInstance::defaultSocketPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        struct stat info {};
        // Only a folder of ours that nobody else can enter.
        if (::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
            (info.st_mode & 077) == 0)
            return std::string(runtime) + "/tickora.socket";
    }
    return (Paths::temporary() / "tickora.socket").string();
}

std::string SingleInstance::itemForArgument(const std::string& argument,
                                            const std::string& workingDirectory) {
    // A newline would split the item in the hand-over message, so such arguments are dropped along
    // with empty and over-long ones.
    if (argument.empty() || argument.size() > 8192 || argument.find('\n') != std::string::npos) return {};
    if (hasScheme(argument, "tickora") || hasScheme(argument, "file")) return argument;
    const std::string shortcutOption = "--shortcut=";
    if (argument.rfind(shortcutOption, 0) == 0) {
        const std::string type = argument.substr(shortcutOption.size());
        if (type.empty() || type.size() > kMaxShortcutTypeLength) return {};
        for (unsigned char c : type)
            if (!std::isalpha(c)) return {};
        return std::string(kShortcutScheme) + ":" + type;
    }
    const std::string webAddress = std::string("https://") + kUniversalLinkHost + "/";
    if (argument.rfind(webAddress, 0) == 0) return argument;
    // Checked after the scheme and shortcut forms, so an unknown option such as "-v" is dropped,
    // while "--shortcut=Goals" has already become "tickora-shortcut:Goals".
    if (argument.front() == '-') return {};
    if (argument.find("://") != std::string::npos) return {};
    QFileInfo info(QDir(QString::fromStdString(workingDirectory)), QString::fromStdString(argument));
    return QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded).toStdString();
}

bool SingleInstance::handOff(const std::vector<std::string>& items, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path_));
    if (!socket.waitForConnected(timeoutMs)) return false;
    QByteArray message;
    for (const auto& item : items) {
        // Skipped because a newline inside an item would end it early on the receiving side.
        if (item.find('\n') != std::string::npos) continue;
        message += QByteArray::fromStdString(item);
        message += '\n';
    }
    message += '\n';  // an empty line ends the message
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // Wait for the running instance to confirm, so this start only exits once handed over.
    if (!socket.waitForReadyRead(timeoutMs)) return false;
    return socket.readAll().startsWith("ok");
}

bool SingleInstance::listen() {
    if (server_) return server_->isListening();
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(path_);
    if (!server_->listen(name)) {
        // A socket file without a listener is left from a crash: remove it and retry.
        QLocalSocket probe;
        probe.connectToServer(name);
        // A connection here means the file belongs to a live instance, which must not be removed.
        if (probe.waitForConnected(500)) {
            devlog("Another instance listens on %s", path_.c_str());
            return false;
        }
        QLocalServer::removeServer(name);
        if (!server_->listen(name)) {
            devlog("Cannot listen on %s: %s", path_.c_str(), server_->errorString().toUtf8().constData());
            return false;
        }
    }
    ::chmod(path_.c_str(), 0600);
    connect(server_, &QLocalServer::newConnection, this, [this] { accept(); });
    return true;
}

bool SingleInstance::isListening() const {
    return server_ && server_->isListening();
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket)) {
            devlog("Refused a hand-over from another user");
            socket->abort();
            continue;
        }
        // Each connection gets its own buffer, held by the lambda, so a message arriving in
        // several reads is joined before it is parsed.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            if (buffer->size() > kMaxMessageBytes) {
                devlog("Refused an oversized hand-over");
                socket->abort();
                return;
            }
            // A lone "\n" is a hand-over with no items; anything else waits until the closing
            // empty line arrives.
            if (!buffer->endsWith("\n\n") && *buffer != "\n") return;
            socket->write("ok\n");
            socket->flush();
            const auto lines = buffer->split('\n');
            buffer->clear();
            int count = 0;
            for (const QByteArray& line : lines) {
                if (line.isEmpty()) continue;
                // At most kMaxItems (32) items are delivered; later lines of the same message are
                // dropped.
                if (++count > kMaxItems) break;
                if (receiver_) receiver_(line.toStdString());
            }
        });
    }
}

}  // namespace tickora
