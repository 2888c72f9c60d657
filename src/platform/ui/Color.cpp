/*
 * Keeps a table of named colours, each with a light and a dark variant, and a current appearance
 * that picks between them, both guarded by one mutex so any thread can read or register. Also
 * parses hex colour strings and formats a QColor for Qt style sheets.
 */
#include "platform/ui/Color.h"

#include <map>
#include <mutex>

namespace tickora {
namespace {

struct Variants {
    QColor light;
    QColor dark;
};

std::mutex gColorMutex;
Color::Appearance gAppearance = Color::Appearance::Light;

// A function-local static, so the table is built on first use; callers hold gColorMutex around
// each access.
std::map<std::string, Variants>& table() {
    static std::map<std::string, Variants> colors = {
        {"label", {QColor(0, 0, 0), QColor(255, 255, 255)}},
        {"secondaryLabel", {QColor(60, 60, 67, 153), QColor(235, 235, 245, 153)}},
        {"tertiaryLabel", {QColor(60, 60, 67, 76), QColor(235, 235, 245, 76)}},
        {"placeholderText", {QColor(60, 60, 67, 76), QColor(235, 235, 245, 76)}},
        {"systemBackground", {QColor(255, 255, 255), QColor(0, 0, 0)}},
        {"secondarySystemBackground", {QColor(242, 242, 247), QColor(28, 28, 30)}},
        {"tertiarySystemBackground", {QColor(255, 255, 255), QColor(44, 44, 46)}},
        {"systemGroupedBackground", {QColor(242, 242, 247), QColor(0, 0, 0)}},
        {"secondarySystemGroupedBackground", {QColor(255, 255, 255), QColor(28, 28, 30)}},
        {"separator", {QColor(60, 60, 67, 74), QColor(84, 84, 88, 153)}},
        {"barBackground", {QColor(249, 249, 249), QColor(22, 22, 24)}},
        {"dimming", {QColor(0, 0, 0, 102), QColor(0, 0, 0, 140)}},
        {"hudBackground", {QColor(40, 40, 40, 230), QColor(60, 60, 60, 230)}},
        {"systemBlue", {QColor(0, 122, 255), QColor(10, 132, 255)}},
        {"systemRed", {QColor(255, 59, 48), QColor(255, 69, 58)}},
        {"systemGreen", {QColor(52, 199, 89), QColor(48, 209, 88)}},
        {"systemOrange", {QColor(255, 149, 0), QColor(255, 159, 10)}},
        {"systemYellow", {QColor(255, 204, 0), QColor(255, 214, 10)}},
        {"systemPurple", {QColor(175, 82, 222), QColor(191, 90, 242)}},
        {"systemGray", {QColor(142, 142, 147), QColor(142, 142, 147)}},
        {"systemGray2", {QColor(174, 174, 178), QColor(99, 99, 102)}},
        {"systemGray5", {QColor(229, 229, 234), QColor(44, 44, 46)}},
        {"systemGray4", {QColor(209, 209, 214), QColor(58, 58, 60)}},
        {"systemGray6", {QColor(242, 242, 247), QColor(28, 28, 30)}},
        {"systemFill", {QColor(120, 120, 128, 51), QColor(120, 120, 128, 92)}},
    };
    return colors;
}

}  // namespace

QColor Color::named(const std::string& name) {
    // The appearance is read before the other overload takes the lock; std::mutex is not
    // recursive, so reading it inside that lock would block.
    return named(name, appearance());
}

QColor Color::named(const std::string& name, Appearance appearance) {
    std::lock_guard lock(gColorMutex);
    const auto it = table().find(name);
    // An unknown name gives a fixed opaque colour rather than an invalid QColor.
    if (it == table().end()) return QColor(255, 0, 255);
    return appearance == Appearance::Dark ? it->second.dark : it->second.light;
}

bool Color::hasNamed(const std::string& name) {
    std::lock_guard lock(gColorMutex);
    return table().count(name) != 0;
}

void Color::registerNamed(const std::string& name, QColor light, QColor dark) {
    std::lock_guard lock(gColorMutex);
    // Registering an existing name replaces both of its variants.
    table()[name] = Variants{light, dark};
}

Color::Appearance Color::appearance() {
    std::lock_guard lock(gColorMutex);
    return gAppearance;
}

void Color::setAppearance(Appearance appearance) {
    std::lock_guard lock(gColorMutex);
    gAppearance = appearance;
}

QColor Color::fromHex(const std::string& hex) {
    // Accepts only '#' followed by six or eight hex digits; anything else, including a bad digit,
    // gives an invalid QColor.
    if (hex.size() != 7 && hex.size() != 9) return {};
    if (hex[0] != '#') return {};
    unsigned value[4] = {0, 0, 0, 255};
    // Each pass reads the two characters after i: for "#FF8000" i = 0, 2, 4 give 255, 128, 0, and
    // i = 6 stops since 7 < 7 fails, so alpha stays 255; an eighth and ninth digit fill alpha.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        unsigned byte = 0;
        for (std::size_t j = 1; j <= 2; ++j) {
            const char c = hex[i + j];
            byte <<= 4;
            if (c >= '0' && c <= '9')
                byte |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                byte |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                byte |= unsigned(c - 'A' + 10);
            else
                return {};
        }
        value[i / 2] = byte;
    }
    return QColor(int(value[0]), int(value[1]), int(value[2]), int(value[3]));
}

std::string styleSheetColor(const QColor& color) {
    // Alpha is written as the 0–255 integer QColor holds.
    return "rgba(" + std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
           std::to_string(color.blue()) + "," + std::to_string(color.alpha()) + ")";
}

}  // namespace tickora
