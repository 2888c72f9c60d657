/*
 * Maps a screen font name to a family, weight and slant. An exact name in kTable wins outright;
 * otherwise the text after the last dash is read as a style suffix from kStyles and the text
 * before it is looked up as the family. Both tables are constexpr arrays searched front to back,
 * so the first matching entry wins.
 */
#include "platform/assets/FontSubstitution.h"

#include <array>
#include <string_view>

namespace tickora::assets {
namespace {

// One substitution: the screen name, the family to draw with and the weight the plain name
// carries.
struct Entry {
    std::string_view name;
    const char* family;
    QFont::Weight weight;
};

// Every substitution in one place. Our own glyph fonts keep their names; the
// phone platform's text faces map to Liberation (metric-compatible with
// Helvetica/Arial, Times and Courier); the mixer's "M+ 2p" comes from
// fonts-mplus; label marks and the clock glyphs of the private-use area come
// from fonts-font-awesome 4.7.
constexpr std::array kTable{
    Entry{"Rhythms", "Rhythms", QFont::Normal},
    Entry{"Roruzaze-Rave", "Roruzaze-Rave", QFont::Normal},
    Entry{"OpusText", "Liberation Serif", QFont::Bold},  // engraved-looking time-signature numerals
    Entry{"FontAwesome", "FontAwesome", QFont::Normal},
    Entry{"HelveticaNeue", "Liberation Sans", QFont::Normal},
    Entry{"Helvetica", "Liberation Sans", QFont::Normal},
    Entry{"Arial", "Liberation Sans", QFont::Normal},
    Entry{"ArialMT", "Liberation Sans", QFont::Normal},
    Entry{"System", "Liberation Sans", QFont::Normal},
    Entry{"Times", "Liberation Serif", QFont::Normal},
    Entry{"TimesNewRomanPSMT", "Liberation Serif", QFont::Normal},
    Entry{"Courier", "Liberation Mono", QFont::Normal},
    Entry{"Menlo", "Liberation Mono", QFont::Normal},
    Entry{"M+ 2p", "M PLUS 2", QFont::Normal},  // the M+ family as fonts-mplus names it now
};

// One style suffix and the weight and slant it stands for.
struct Style {
    std::string_view suffix;
    QFont::Weight weight;
    bool italic;
};

constexpr std::array kStyles{
    Style{"UltraLight", QFont::ExtraLight, false}, Style{"Thin", QFont::Thin, false},
    Style{"Light", QFont::Light, false},           Style{"Regular", QFont::Normal, false},
    Style{"Roman", QFont::Normal, false},          Style{"Medium", QFont::Medium, false},
    Style{"Semibold", QFont::DemiBold, false},     Style{"Bold", QFont::Bold, false},
    Style{"BoldMT", QFont::Bold, false},           Style{"Heavy", QFont::ExtraBold, false},
    Style{"Black", QFont::Black, false},           Style{"Italic", QFont::Normal, true},
    Style{"ItalicMT", QFont::Normal, true},        Style{"Oblique", QFont::Normal, true},
    Style{"BoldItalic", QFont::Bold, true},        Style{"BoldItalicMT", QFont::Bold, true},
    Style{"BoldOblique", QFont::Bold, true},       Style{"LightItalic", QFont::Light, true},
};

// Exact, case-sensitive comparison; null when no entry has the name.
const Entry* find(std::string_view name) {
    for (const auto& e : kTable) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

}  // namespace

std::optional<FontSubstitution> lookUpFontSubstitution(const std::string& name) {
    // The exact match comes first so that table names containing a dash, such as "Roruzaze-Rave",
    // are not split into "Roruzaze" and a suffix "Rave".
    if (const Entry* e = find(name)) return FontSubstitution{QString::fromUtf8(e->family), e->weight, false};
    // The last dash is used, so "A-B-Bold" has family part "A-B" and suffix "Bold"; a name without
    // a dash has no style part and is unknown here.
    const auto dash = name.rfind('-');
    if (dash == std::string::npos) return std::nullopt;
    // Both views point into name, which outlives this call.
    const std::string_view base(name.data(), dash);
    const std::string_view suffix(name.data() + dash + 1, name.size() - dash - 1);
    const Entry* e = find(base);
    if (!e) return std::nullopt;
    // For example "HelveticaNeue-BoldItalic" finds the Liberation Sans entry and the BoldItalic
    // style, giving Bold and italic.
    for (const auto& s : kStyles) {
        if (s.suffix == suffix) {
            return FontSubstitution{QString::fromUtf8(e->family),
                                    s.italic && s.weight == QFont::Normal ? e->weight : s.weight, s.italic};
        }
    }
    // A known family with an unrecognised or empty suffix, such as "Helvetica-" or
    // "Helvetica-Condensed", keeps the entry's weight and stays upright.
    return FontSubstitution{QString::fromUtf8(e->family), e->weight, false};
}

}  // namespace tickora::assets
