/*
 * Loads the table from symbol names to SVG files once, from JSON in the resources folder, into a
 * hash of absolute paths inside the table file's own folder. Entries whose value is not a usable
 * plain file name are dropped, and lookups of unknown names give the fallback's path.
 */
#include "platform/assets/SymbolTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/DevLog.h"
#include "platform/Paths.h"

namespace tickora::assets {
namespace {

// A file name from the table, kept to one component of the icon folder.
QString iconFile(const QDir& dir, const QString& name) {
    // Empty names, names with either slash, "." and ".." give an empty path, which the caller
    // treats as no entry; a JSON value that is not a string reads as empty and is dropped the same
    // way.
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name == "." || name == "..") return {};
    return dir.absoluteFilePath(name);
}

}  // namespace

const SymbolTable& SymbolTable::shared() {
    // Built on the first call from the resources folder and kept for the rest of the run.
    static const SymbolTable table(
        QString::fromStdString((Paths::resources() / "icons" / "symbols.json").string()));
    return table;
}

SymbolTable::SymbolTable(const QString& jsonPath) {
    const QDir dir = QFileInfo(jsonPath).absoluteDir();
    QFile file(jsonPath);
    // A missing or unreadable file leaves both the table and the fallback empty, so pathFor then
    // returns an empty string.
    if (!file.open(QIODevice::ReadOnly)) {
        devlog("Symbol table missing: %s", jsonPath.toUtf8().constData());
        return;
    }
    QJsonParseError error{};
    // At most 4 MiB is read; a longer file is cut there and then fails to parse, leaving the table
    // empty.
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(4 * 1024 * 1024), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        devlog("Symbol table unreadable: %s", error.errorString().toUtf8().constData());
        return;
    }
    const QJsonObject root = doc.object();
    fallback_ = iconFile(dir, root.value("fallback").toString());
    const QJsonObject symbols = root.value("symbols").toObject();
    for (auto it = symbols.begin(); it != symbols.end(); ++it) {
        const QString path = iconFile(dir, it.value().toString());
        if (!path.isEmpty()) files_.insert(it.key(), path);
    }
}

bool SymbolTable::contains(const std::string& name) const {
    return files_.contains(QString::fromStdString(name));
}

QString SymbolTable::pathFor(const std::string& name) const {
    // QHash::value returns the given default when the name is absent.
    return files_.value(QString::fromStdString(name), fallback_);
}

}  // namespace tickora::assets
