// One found video in the video search sheet: its thumbnail (once loaded, fitted
// into 50 × 50), the title in the headline font and the channel under it in
// the secondary colour. The row is the button the sheet answers a tap on. Each
// time it appears it fetches its thumbnail again (there is no cache); a
// thumbnail that cannot be had leaves the row with its texts only.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "songs/lookup/YouTubeSearch.h"

namespace tickora {

class YouTubeResultRow : public QPushButton {
  public:
    static constexpr int kThumbnailSide = 50;

    explicit YouTubeResultRow(YouTubeResult result, QWidget* parent = nullptr);

    const YouTubeResult& result() const { return result_; }
    QLabel* thumbnailLabel() const { return thumbnail_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* channelLabel() const { return channel_; }
    bool hasThumbnail() const { return !thumbnailImage_.isNull(); }
    // Sets the thumbnail from image bytes; false when they are no image.
    bool setThumbnailData(const std::string& bytes);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void loadThumbnail();

    YouTubeResult result_;
    QImage thumbnailImage_;
    QLabel* thumbnail_;
    QLabel* title_;
    QLabel* channel_;
};

}  // namespace tickora
