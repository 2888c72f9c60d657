/*
 * Registers the application's font files with QFontDatabase and resolves screen font names to
 * installed families, keeping each answer. registerFile remembers each path so repeated
 * registration adds nothing, and every newly added file empties the answers because a name that
 * fell back to the default family may now resolve. fontFamilyFor registers the fonts on its first
 * call, then tries the stored answers, the substitution table and QFontDatabase::hasFamily in
 * turn; font() adds the table's weight and slant.
 */
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>

#include <mutex>
#include <unordered_map>

#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/assets/FontSubstitution.h"

namespace tickora::assets {
namespace {

// Debian's copy of FontAwesome 4.7; fontconfig normally lists it already.
constexpr const char* kFontAwesomeFile = "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf";

// Paths already added, so a second registration of the same file returns true without adding it
// again.
QSet<QString>& registeredFiles() {
    static QSet<QString> files;
    return files;
}

// The family each design font name resolved to. Asking the font database
// whether a family exists goes through fontconfig's substitution every time,
// which made a screen of many labels (the mixer's 37 faders) spend most of its
// construction there; a newly registered file clears the answers.
struct ResolvedFamilies {
    std::mutex mutex;
    std::unordered_map<std::string, QString> byName;
};

ResolvedFamilies& resolvedFamilies() {
    static ResolvedFamilies families;
    return families;
}

// addApplicationFont returns a negative id on failure; a failed path is not recorded, so a later
// call tries it again.
bool registerFile(const QString& path) {
    if (registeredFiles().contains(path)) return true;
    if (QFontDatabase::addApplicationFont(path) < 0) {
        devlog("Failed to load font: %s", path.toUtf8().constData());
        return false;
    }
    registeredFiles().insert(path);
    std::lock_guard lock(resolvedFamilies().mutex);
    resolvedFamilies().byName.clear();
    return true;
}

QString defaultFamily() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

bool registerApplicationFonts() {
    bool ok = true;
    const QDir dir(QString::fromStdString((Paths::resources() / "fonts").string()));
    // Sorted by name so files register in the same order on every run.
    const auto files = dir.entryInfoList({"*.otf", "*.ttf"}, QDir::Files, QDir::Name);
    // An empty folder makes the result false but does not stop the FontAwesome step below.
    if (files.isEmpty()) {
        devlog("No application fonts in %s", dir.path().toUtf8().constData());
        ok = false;
    }
    // The call comes before "&& ok" so every file is still tried after an earlier one failed.
    for (const QFileInfo& file : files) ok = registerFile(file.absoluteFilePath()) && ok;
    // A FontAwesome family already known to the database is used as it is; the file is added only
    // when it is missing and the file exists.
    if (!QFontDatabase::hasFamily("FontAwesome") && QFileInfo::exists(kFontAwesomeFile)) {
        ok = registerFile(kFontAwesomeFile) && ok;
    }
    return ok;
}

QString fontFamilyFor(const std::string& name) {
    // The static's initialiser runs once, on the first call, even when calls overlap.
    static const bool registered = registerApplicationFonts();
    (void)registered;
    ResolvedFamilies& families = resolvedFamilies();
    {
        std::lock_guard lock(families.mutex);
        if (auto found = families.byName.find(name); found != families.byName.end()) return found->second;
    }
    // Resolution happens outside the lock; if two calls race on one name, emplace keeps whichever
    // answer arrived first and does not overwrite it.
    const auto substitution = lookUpFontSubstitution(name);
    // A table family that is not installed, such as "M PLUS 2" without its package, resolves to
    // the default interface family.
    const QString family = substitution && QFontDatabase::hasFamily(substitution->family)
                               ? substitution->family
                               : defaultFamily();
    std::lock_guard lock(families.mutex);
    families.byName.emplace(name, family);
    return family;
}

QFont font(const std::string& name, double pointSize) {
    QFont f(fontFamilyFor(name));
    if (const auto substitution = lookUpFontSubstitution(name)) {
        f.setWeight(substitution->weight);
        f.setItalic(substitution->italic);
    }
    // A size of zero or below leaves QFont's default size, which lets callers set a pixel size
    // afterwards.
    if (pointSize > 0) f.setPointSizeF(pointSize);
    return f;
}

}  // namespace tickora::assets
