// The tool-tip bubble of the older screens: a message (with an optional title, or
// a custom view) in a rounded bubble whose pointer points at a view. The bubble
// closes when tapped (unless tap-to-dismiss is off), on a tap anywhere when that is
// asked, after a delay on the main queue, or by code. MyPopTipView gives every
// bubble the house style and tells its delegate of taps on it.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace tickora {

class MyPopTipView;

class MyPopTipViewDelgate {
  public:
    virtual ~MyPopTipViewDelgate() = default;
    // A tap on a bubble whose tap-to-dismiss is off.
    virtual void popTipBubbleWasTapped() = 0;
    // The user closed the bubble (a tap on it, or anywhere when that is on).
    virtual void popTipViewWasDismissedByUser(MyPopTipView* view) = 0;
};

class MyPopTipView : public QWidget {
    Q_OBJECT
  public:
    explicit MyPopTipView(const std::string& message, QWidget* parent = nullptr);
    MyPopTipView(const std::string& title, const std::string& message, QWidget* parent = nullptr);
    // Shows `content` (owned) inside the bubble instead of a text.
    explicit MyPopTipView(QWidget* content, QWidget* parent = nullptr);

    MyPopTipViewDelgate* delegate() const { return delegate_; }
    void setDelegate(MyPopTipViewDelgate* delegate) { delegate_ = delegate; }  // not owned

    void setDismissTapAnywhere(bool dismiss);
    bool dismissTapAnywhere() const { return dismissTapAnywhere_; }
    void setDisableTapToDismiss(bool disable) { disableTapToDismiss_ = disable; }
    bool disableTapToDismiss() const { return disableTapToDismiss_; }

    // Shows the bubble in `container`, pointing at `target` (above it when there is
    // room, else below), and keeps it inside the container. The target may be
    // anywhere in the container's window; when it is hidden or in another window
    // the bubble is not shown, the fact is logged, the bubble deletes itself
    // (later, so the caller may still touch it) and the answer is false.
    bool presentPointingAtView(QWidget* target, QWidget* container, bool animated);
    // Where `target` lies in `container`'s coordinates, when the user can see it there.
    static std::optional<QRect> anchorInContainer(QWidget* target, QWidget* container);
    void dismissAnimated(bool animated);
    void autoDismissAnimated(bool animated, double seconds);

    const std::string& message() const { return message_; }
    const std::string& title() const { return title_; }
    bool pointsDown() const { return pointsDown_; }
    // Where the message is drawn, in the bubble's coordinates, and in which font.
    QRect messageRect() const;
    const QFont& messageFont() const { return textFont_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyHouseStyle();
    void logNotShownOnce(QWidget* target, QWidget* container);
    void dismissByUser();
    QSize bubbleContentSize(int maxWidth) const;
    QRect textArea() const;
    QSize sizeForWidth(int maxWidth) const;

    std::string title_;
    std::string message_;
    QWidget* content_ = nullptr;
    MyPopTipViewDelgate* delegate_ = nullptr;
    bool dismissTapAnywhere_ = false;
    bool disableTapToDismiss_ = false;
    bool pointsDown_ = true;
    int pointerX_ = 0;
    unsigned dismissGeneration_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // The house style.
    QFont textFont_;
    QFont titleFont_;
    QColor textColor_;
    QColor titleColor_;
    QColor bubbleColor_;
    QColor borderColor_;
    double cornerRadius_ = 10;

  public:
    ~MyPopTipView() override { *alive_ = false; }
};

}  // namespace tickora
