/*
 * Builds the centred label for one note value: the raw number is turned into a note value, and
 * that value's stand-alone glyph becomes its text.
 */
#include "rhythm/tools/views/MusicalNoteView.h"

#include "notation/NoteValue.h"
#include "platform/assets/Assets.h"

namespace tickora {

MusicalNoteView::MusicalNoteView(std::int64_t note, double textSize, QWidget* parent)
    : QLabel(parent), note_(note), textSize_(textSize) {
    setAlignment(Qt::AlignCenter);
    setFont(assets::font("Rhythms", textSize));
    // A raw number with no note value leaves the label empty, though note() and tag() still return
    // it.
    if (const auto value = notation::noteValueBase16FromRaw(note)) {
        setText(QString::fromStdString(notation::standAloneGlyphs(*value).note));
    }
}

}  // namespace tickora
