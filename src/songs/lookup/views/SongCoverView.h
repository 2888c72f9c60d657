// A found song's cover picture, fetched from its web address each time the
// view is shown (no cache, as the service's addresses are short-lived) and
// drawn scaled to fill a rounded square. The fetch is https only through the
// application's HTTP client, at most kMaximumCoverBytes, and the decoder may
// allocate at most kDecodeAllocationLimitMiB: a picture that is too big,
// malformed or not a picture at all leaves the plain gray square.
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>
#include <string>

namespace tickora {

class SongCoverView : public QWidget {
  public:
    static constexpr int kSide = 50;
    static constexpr double kCornerRadius = 5;
    static constexpr std::size_t kMaximumCoverBytes = 2 * 1024 * 1024;
    static constexpr int kDecodeAllocationLimitMiB = 16;

    explicit SongCoverView(std::string url, QWidget* parent = nullptr);
    ~SongCoverView() override;

    const std::string& url() const { return url_; }
    const QImage& image() const { return image_; }
    // Starts the fetch (showing the view does it).
    void loadImage();
    // The picture in `bytes`, or a null image when they are none.
    static QImage decodeCover(const std::string& bytes);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string url_;
    QImage image_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
