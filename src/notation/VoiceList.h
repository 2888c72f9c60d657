// The voices a written element sounds. Elements are copied many times when a
// rhythm is laid out and almost never change their voices, so the copies
// share one list until one of them is changed.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "notation/CopyOnWrite.h"
#include "notation/NoteVoice.h"

namespace tickora::notation {

class VoiceList {
  public:
    using value_type = NoteVoice;
    using const_iterator = std::vector<NoteVoice>::const_iterator;
    using iterator = const_iterator;

    VoiceList() = default;
    VoiceList(std::vector<NoteVoice> voices) : voices_(std::move(voices)) {}
    VoiceList(std::initializer_list<NoteVoice> voices) : voices_(std::vector<NoteVoice>(voices)) {}

    std::size_t size() const { return voices_->size(); }
    bool empty() const { return voices_->empty(); }
    const NoteVoice& operator[](std::size_t i) const { return (*voices_)[i]; }
    const NoteVoice& front() const { return voices_->front(); }
    const NoteVoice& back() const { return voices_->back(); }
    const_iterator begin() const { return voices_->begin(); }
    const_iterator end() const { return voices_->end(); }
    const std::vector<NoteVoice>& all() const { return *voices_; }
    operator const std::vector<NoteVoice>&() const { return *voices_; }

    void clear() { voices_.mutate().clear(); }
    void push_back(NoteVoice voice) { voices_.mutate().push_back(std::move(voice)); }

    friend bool operator==(const VoiceList&, const VoiceList&) = default;

  private:
    CopyOnWrite<std::vector<NoteVoice>> voices_;
};

}  // namespace tickora::notation
