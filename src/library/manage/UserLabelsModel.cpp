/*
 * Keeps the section labels in the user defaults as JSON and reads them back strictly. Decoding is
 * all-or-nothing: an oversized value, unparsable JSON or a non-array rejects the whole list. So
 * does any element missing a string id, text or colorHex, or with a malformed id. The constructor
 * loads, and when that leaves no labels it seeds and saves the defaults, overwriting whatever
 * undecodable value was stored. Colour texts are parsed leniently in labelColor, independent of
 * the stored form.
 */
#include "library/manage/UserLabelsModel.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <limits>

#include "notation/UUID.h"
#include "platform/Locale.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace {

// The platform's standard named colours, as the defaults are written with them.
UIColor standardColor(int red, int green, int blue) {
    // Each channel is scaled from 0–255 to 0–1, with full opacity.
    return UIColor{red / 255.0, green / 255.0, blue / 255.0, 1.0};
}
UIColor standardOrange() { return standardColor(255, 149, 0); }
UIColor standardRed() { return standardColor(255, 59, 48); }
UIColor standardGreen() { return standardColor(52, 199, 89); }
UIColor standardBlue() { return standardColor(0, 122, 255); }
UIColor standardYellow() { return standardColor(255, 204, 0); }
UIColor standardPurple() { return standardColor(175, 82, 222); }

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The canonical 8-4-4-4-12 form in upper case; none for any other text.
std::optional<std::string> canonicalUUID(const std::string& text) {
    // Dashes must sit at positions 8, 13, 18 and 23 and every other character must be a hex digit;
    // lower-case input is accepted and returned in upper case.
    if (text.size() != 36) return std::nullopt;
    std::string upper = text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !isHex(text[i])) return std::nullopt;
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    }
    return upper;
}

SectionLabel newLabel(std::string text, std::string colorHex) {
    // Every call draws a new UUID, so two default sets never share ids.
    return SectionLabel{notation::UUID().uuidString(), std::move(text), std::move(colorHex)};
}

}  // namespace

UserLabelsModel::UserLabelsModel() {
    loadLabels();
    if (labels().empty()) createDefaultLabels();
}

std::vector<SectionLabel> UserLabelsModel::defaultLabels() {
    return {newLabel("Intro", standardOrange().hexString()),      newLabel("Verse", standardRed().hexString()),
            newLabel("Bridge", standardGreen().hexString()),      newLabel("Pre-Chorus", standardBlue().hexString()),
            newLabel("Chorus", standardBlue().hexString()),       newLabel("Middle 8", standardYellow().hexString()),
            newLabel("Solo", standardPurple().hexString()),       newLabel("Instrumental", standardPurple().hexString()),
            newLabel("Outro", standardOrange().hexString())};
}

std::optional<std::vector<SectionLabel>> UserLabelsModel::decodeLabels(const Data& json) {
    if (json.size() > kMaxStoredBytes) return std::nullopt;
    // Exceptions are turned off, so malformed JSON yields a discarded value instead of throwing.
    const auto parsed = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    std::vector<SectionLabel> decoded;
    decoded.reserve(parsed.size());
    for (const auto& element : parsed) {
        if (!element.is_object()) return std::nullopt;
        const auto id = element.find("id");
        const auto text = element.find("text");
        const auto color = element.find("colorHex");
        if (id == element.end() || text == element.end() || color == element.end() || !id->is_string() ||
            !text->is_string() || !color->is_string())
            return std::nullopt;
        auto canonical = canonicalUUID(id->get<std::string>());
        if (!canonical) return std::nullopt;
        // Keys other than the three are ignored and not kept.
        decoded.push_back({std::move(*canonical), text->get<std::string>(), color->get<std::string>()});
    }
    return decoded;
}

Data UserLabelsModel::encodeLabels(const std::vector<SectionLabel>& list) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& label : list)
        array.push_back({{"id", label.id}, {"text", label.text}, {"colorHex", label.colorHex}});
    // Texts the user typed may hold broken UTF-8; they are stored with the
    // replacement character rather than failing the whole list.
    const std::string text = array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return Data(text.begin(), text.end());
}

void UserLabelsModel::loadLabels() {
    const Value stored = UserDefaults::standardUserDefaults().objectForKey(kUserLabelsKey);
    const Data* data = stored.asData();
    // A missing value, or one that is not data, leaves the labels as they were.
    if (!data) return;
    if (auto decoded = decodeLabels(*data)) labels = std::move(*decoded);
}

void UserLabelsModel::saveLabels() {
    UserDefaults::standardUserDefaults().setObject(Value(encodeLabels(labels())), kUserLabelsKey);
}

void UserLabelsModel::createDefaultLabels() {
    labels = defaultLabels();
    saveLabels();
}

void UserLabelsModel::addLabelIfNew(const std::string& text, const std::optional<std::string>& colorHex) {
    // Only the exact placeholder text is refused here; "section" in lower case passes this check.
    if (text == kSectionPlaceholder) return;
    const std::string lower = Locale::lowercased(text);
    for (const auto& label : labels())
        if (Locale::lowercased(label.text) == lower) return;
    // A new vector is built and assigned, rather than the published one being edited in place.
    auto list = labels();
    list.push_back(newLabel(text, colorHex.value_or(standardBlue().hexString())));
    labels = std::move(list);
    saveLabels();
}

UIColor UserLabelsModel::labelColor(const std::string& colorText) {
    std::size_t begin = 0, end = colorText.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(colorText[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(colorText[end - 1]))) --end;
    std::string digits;
    for (std::size_t i = begin; i < end; ++i)
        if (colorText[i] != '#') digits.push_back(colorText[i]);
    std::size_t at = 0;
    // "0x" is skipped only when a hex digit follows, so "0x" alone reads the single 0 and gives
    // black.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') && isHex(digits[2])) at = 2;
    // Like the platform's scanner: 32 bits, held at the largest value on overflow.
    std::uint64_t value = 0;
    // Reading stops at the first non-hex character. For " #FF8000 " the value is 0xFF8000, giving
    // red 1, green 128/255 and blue 0. Only the low 24 bits become colour, and a value past 32
    // bits clamps to all ones, which gives white.
    for (; at < digits.size() && isHex(digits[at]); ++at) {
        value = value * 16 + static_cast<std::uint64_t>(std::stoi(std::string(1, digits[at]), nullptr, 16));
        if (value > std::numeric_limits<std::uint32_t>::max()) value = std::numeric_limits<std::uint32_t>::max();
    }
    return UIColor{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1.0};
}

}  // namespace tickora
