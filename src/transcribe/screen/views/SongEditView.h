// The sheet in which the user sets a transcribed song's main time signature.
// It edits its own copy of the song; "Done" hands the whole song back with the
// chosen signature, "Cancel" (or closing the sheet) hands back nothing.
#pragma once

#include <QComboBox>

#include <functional>
#include <memory>

#include "transcribe/screen/SongEditChoices.h"
#include "transcribe/screen/views/TranscribeSheet.h"

namespace tickora {

class SongEditView : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "Edit Song";
    static constexpr const char* kHeader = "Main Time Signature";

    SongEditView(TranscribedSong song, std::function<void(const TranscribedSong&)> onUpdate,
                 QWidget* parent = nullptr);

    // The sheet with "Cancel" on the left and "Done" on the right.
    static std::shared_ptr<TranscribeSheetController> makeSheet(TranscribedSong song,
                                                                std::function<void(const TranscribedSong&)> onUpdate,
                                                                std::function<void()> onDismissed = {});

    void setDismiss(std::function<void()> dismiss) { dismiss_ = std::move(dismiss); }
    void cancel();
    void done();

    QComboBox* topPicker() const { return top_; }
    QComboBox* bottomPicker() const { return bottom_; }
    const SongEditChoices& choices() const { return choices_; }

  private:
    TranscribedSong song_;
    SongEditChoices choices_;
    std::function<void(const TranscribedSong&)> onUpdate_;
    std::function<void()> dismiss_;
    QComboBox* top_;
    QComboBox* bottom_;
};

}  // namespace tickora
