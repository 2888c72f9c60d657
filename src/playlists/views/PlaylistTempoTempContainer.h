// A container whose whole area is one push button: a tap anywhere on it tells
// the delegate, for as long as the delegate lives.
#pragma once

#include <QWidget>

#include <memory>

namespace tickora {

class PushButton;

class PlaylistTempoViewDelegate {
  public:
    virtual ~PlaylistTempoViewDelegate() = default;
    virtual void playlistTempoButtonTouched() = 0;
};

class PlaylistTempoTempContainer : public QWidget {
  public:
    explicit PlaylistTempoTempContainer(QWidget* parent = nullptr);

    PushButton* actionButton() const { return actionButton_; }
    std::weak_ptr<PlaylistTempoViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<PlaylistTempoViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void actionButtonTouched();

  private:
    PushButton* actionButton_;
    std::weak_ptr<PlaylistTempoViewDelegate> delegate_;
};

}  // namespace tickora
