// A small sheet into which the user pastes time stamps with labels (a track
// list from a video description) to turn each line into a bar marker. It does
// no reading itself: "Done" hands the whole text to the model, even when empty,
// and closes; closing it any other way adds nothing.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

class TranscribeSheetController;

class TimeStampEntrySheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kInstructions =
        "Paste text here...\nFormat\nhh:mm:ss - Bar Label Text\nor\nmm:ss - Bar Label Text\n\ne.g.\n"
        "00:00 - Intro\n04:14 - Basics\n01:03:12 - Something else";
    static constexpr int kMinimumEditorHeight = 200;

    explicit TimeStampEntrySheet(std::shared_ptr<TranscribeModel> songModel, QWidget* parent = nullptr);

    static std::shared_ptr<TranscribeSheetController> makeSheet(std::shared_ptr<TranscribeModel> songModel,
                                                                std::function<void()> onDismissed = {});

    void setDismiss(std::function<void()> dismiss) { dismiss_ = std::move(dismiss); }
    void done();

    QPlainTextEdit* editor() const { return editor_; }
    QPushButton* doneButton() const { return done_; }

  private:
    std::shared_ptr<TranscribeModel> songModel_;
    std::function<void()> dismiss_;
    QPlainTextEdit* editor_;
    QPushButton* done_;
};

}  // namespace tickora
