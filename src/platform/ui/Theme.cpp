#include "platform/ui/Theme.h"

#include <QApplication>

#include <map>
#include <mutex>
#include <set>

#include "platform/ui/Color.h"

namespace tickora {
namespace {

struct Rule {
    std::string property;
    std::string colorName;  // empty for a literal value
    std::string value;
};

// Keyed by selector, in a stable order so that the same rules give the same sheet.
std::map<std::string, std::vector<Rule>>& rules() {
    static std::map<std::string, std::vector<Rule>> table;
    return table;
}
std::mutex gMutex;

std::string selectorFor(const std::string& className) {
    std::string selector;
    for (std::size_t i = 0; i < className.size(); ++i) {
        if (className.compare(i, 2, "::") == 0) {
            selector += "--";
            ++i;
        } else {
            selector += className[i];
        }
    }
    return selector;
}

bool isStyleSheetProperty(const std::string& property) {
    static const std::set<std::string> css = {"color",
                                              "background",
                                              "background-color",
                                              "border-color",
                                              "selection-color",
                                              "selection-background-color",
                                              "alternate-background-color",
                                              "gridline-color"};
    return css.count(property) || property.find('-') != std::string::npos;
}

// Style sheets accept names of our own characters only: letters, digits, '-', '_', ' '.
bool isSafeSelectorPart(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == ' '))
            return false;
    return true;
}

bool isSafeValue(const std::string& text) {
    for (char c : text)
        if (c == ';' || c == '{' || c == '}') return false;
    return true;
}

// Qt gives every type selector the same weight, so a base class's block later in
// the sheet would outrank a subclass's own (a library control's colours lost to
// every segmented control's). Each block is written a second time with its last
// class as a class selector, which matches that exact class only and weighs
// more: a class's own rules win over those it inherits, as appearance proxies
// behave, and a rule for instances inside a container still wins over both.
// The class selector keeps its type in front ("T.T", not ".T"): Qt indexes
// rules by type name, and a rule without one is tried on every widget it
// polishes, each try a property lookup by name, on every ancestor too.
std::string exactClassSelector(const std::string& selector) {
    const std::size_t last = selector.rfind(' ');
    const std::size_t start = last == std::string::npos ? 0 : last + 1;
    return selector + "." + selector.substr(start);
}

void addRule(const std::string& selector, Rule rule) {
    std::lock_guard lock(gMutex);
    auto& list = rules()[selector];
    std::erase_if(list, [&](const Rule& old) { return old.property == rule.property; });
    list.push_back(std::move(rule));
}

}  // namespace

std::vector<std::string> Theme::registerColorAssets(const std::vector<ColorAsset>& assets) {
    std::vector<std::string> rejected;
    for (const auto& asset : assets) {
        const QColor light = Color::fromHex(asset.lightHex);
        const QColor dark = asset.darkHex.empty() ? light : Color::fromHex(asset.darkHex);
        if (asset.name.empty() || !light.isValid() || !dark.isValid()) {
            rejected.push_back(asset.name);
            continue;
        }
        Color::registerNamed(asset.name, light, dark);
    }
    return rejected;
}

void Theme::setColor(const std::string& className, const std::string& property,
                     const std::string& colorName) {
    if (!isSafeSelectorPart(className) || !isSafeSelectorPart(property)) return;
    addRule(selectorFor(className), Rule{property, colorName, {}});
}

void Theme::setColorWhenContainedIn(const std::string& className, const std::string& containerClass,
                                    const std::string& property, const std::string& colorName) {
    if (!isSafeSelectorPart(className) || !isSafeSelectorPart(containerClass) ||
        !isSafeSelectorPart(property))
        return;
    addRule(selectorFor(containerClass) + " " + selectorFor(className), Rule{property, colorName, {}});
}

void Theme::setValue(const std::string& className, const std::string& property, const std::string& value) {
    if (!isSafeSelectorPart(className) || !isSafeSelectorPart(property) || !isSafeValue(value)) return;
    addRule(selectorFor(className), Rule{property, {}, value});
}

void Theme::installDefaults() {
    struct Default {
        const char* className;
        const char* property;
        const char* colorName;
    };
    static const Default defaults[] = {
        {"tickora::TableView", "separatorColor", "separator"},
        {"tickora::TableView", "tintColor", "systemBlue"},
        {"tickora::TableViewCell", "textColor", "label"},
        {"tickora::TableViewCell", "detailTextColor", "secondaryLabel"},
        {"tickora::TableViewCell", "selectedBackgroundColor", "systemGray5"},
        {"tickora::TableViewCell", "tintColor", "systemBlue"},
        {"tickora::SegmentedControl", "selectedSegmentTintColor", "tertiarySystemBackground"},
        {"tickora::SegmentedControl", "textColor", "label"},
        {"tickora::PickerView", "textColor", "label"},
        {"tickora::PickerView", "selectionBandColor", "systemFill"},
        {"tickora::Switch", "onTintColor", "systemGreen"},
        {"tickora::Stepper", "tintColor", "label"},
        {"tickora::SearchBar", "fieldBackgroundColor", "systemFill"},
    };
    for (const auto& rule : defaults) setColor(rule.className, rule.property, rule.colorName);
}

void Theme::reset() {
    std::lock_guard lock(gMutex);
    rules().clear();
}

std::string Theme::styleSheet() {
    std::lock_guard lock(gMutex);
    std::string sheet;
    for (const auto& [selector, list] : rules()) {
        std::string body = " {";
        for (const Rule& rule : list) {
            body += " ";
            if (!rule.colorName.empty()) {
                const QColor color = Color::named(rule.colorName);
                if (isStyleSheetProperty(rule.property)) {
                    body += rule.property + ": " + styleSheetColor(color) + ";";
                } else {
                    // qproperty values go through QColor's own parser, which reads #AARRGGBB.
                    body +=
                        "qproperty-" + rule.property + ": " + color.name(QColor::HexArgb).toStdString() + ";";
                }
            } else {
                body += rule.property + ": " + rule.value + ";";
            }
        }
        body += " }\n";
        sheet += selector + body;
        sheet += exactClassSelector(selector) + body;
    }
    return sheet;
}

void Theme::apply() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(QString::fromStdString(styleSheet()));
}

}  // namespace tickora
