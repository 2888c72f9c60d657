// The "Timestamps" sheet: the song's bars written as a video description's
// chapter list, selectable, with a button that copies all of it to the
// clipboard and says so. The text follows the model while the sheet is open.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

#include "platform/ui/HostingController.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

class TranscribeSheetController;

class YouTubeTimestampView : public DeclarativeView {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "Timestamps";
    static constexpr const char* kHint =
        "You can paste this text into a YouTube description to add chapter markers.";
    static constexpr const char* kCopy = "Copy to Clipboard";
    static constexpr const char* kCopiedTitle = "Copied to Clipboard";
    static constexpr const char* kCopiedMessage = "Your timestamps have been copied.";

    explicit YouTubeTimestampView(std::shared_ptr<TranscribeModel> model, QWidget* parent = nullptr);

    static std::shared_ptr<TranscribeSheetController> makeSheet(std::shared_ptr<TranscribeModel> model,
                                                                std::function<void()> onDismissed = {});

    // Where the "copied" alert is presented.
    void setHost(std::weak_ptr<ViewController> host) { host_ = std::move(host); }
    void copyToClipboard();
    bool showCopyAlert() const { return showCopyAlert_; }

    QLabel* chapterText() const { return text_; }
    QPushButton* copyButton() const { return copy_; }

  protected:
    void refresh() override;

  private:
    std::shared_ptr<TranscribeModel> model_;
    std::weak_ptr<ViewController> host_;
    bool showCopyAlert_ = false;
    QLabel* text_;
    QPushButton* copy_;
};

}  // namespace tickora
