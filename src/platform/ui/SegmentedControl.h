// A row of segments of which one is selected (or none), each a title or a
// symbol. A user's tap selects a segment and runs the actions; code that sets
// the selection runs none. Subclasses hear the end of every touch through
// touchEnded, after the control has handled it (to react to a tap on the
// segment that was already selected, for instance).
#pragma once

#include <QColor>
#include <QWidget>

#include <QFont>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ShapedTextLine.h"
#include "platform/ui/ThemedColor.h"

namespace tickora {

class SegmentedControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor selectedSegmentTintColor READ appearanceSelectedSegmentTintColor WRITE
                   setAppearanceSelectedSegmentTintColor)
    Q_PROPERTY(QColor backgroundColor READ appearanceBackgroundColor WRITE setAppearanceBackgroundColor)
    Q_PROPERTY(QColor textColor READ appearanceTextColor WRITE setAppearanceTextColor)
    Q_PROPERTY(QColor selectedTextColor READ appearanceSelectedTextColor WRITE setAppearanceSelectedTextColor)
  public:
    static constexpr int noSegment = -1;

    explicit SegmentedControl(const std::vector<std::string>& titles = {}, QWidget* parent = nullptr);

    int numberOfSegments() const { return int(segments_.size()); }
    void insertSegmentWithTitle(const std::string& title, int index, bool animated = false);
    void insertSegmentWithImage(const std::string& systemName, int index, bool animated = false);
    void removeSegmentAtIndex(int index, bool animated = false);
    void removeAllSegments();
    void setTitle(const std::string& title, int index);
    std::string titleForSegmentAtIndex(int index) const;
    void setImage(const std::string& systemName, int index);
    void setEnabledForSegmentAtIndex(bool enabled, int index);
    bool isEnabledForSegmentAtIndex(int index) const;

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    // A momentary control shows a tap and keeps no selection.
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }

    // Runs after a user changes the selection.
    void addAction(std::function<void(SegmentedControl&)> action);

    QRect rectForSegmentAtIndex(int index) const;

    // The titles' fonts, for segments not selected and for the selected one (the
    // platform's title text attributes); unset, the control's own.
    void setTitleFont(const QFont& font, bool forSelected);

    QColor selectedSegmentTintColor() const;
    void setSelectedSegmentTintColor(const QColor& color);
    QColor appearanceSelectedSegmentTintColor() const { return selectedTint_.theme(); }
    void setAppearanceSelectedSegmentTintColor(const QColor& color);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    QColor appearanceBackgroundColor() const { return background_.theme(); }
    void setAppearanceBackgroundColor(const QColor& color);
    QColor textColor() const;
    void setTextColor(const QColor& color);
    QColor appearanceTextColor() const { return text_.theme(); }
    void setAppearanceTextColor(const QColor& color);
    QColor selectedTextColor() const;
    void setSelectedTextColor(const QColor& color);
    QColor appearanceSelectedTextColor() const { return selectedText_.theme(); }
    void setAppearanceSelectedTextColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void valueChanged(int index);

  protected:
    // After a touch that ended on `segment` has been handled.
    virtual void touchEnded(int segment) { (void)segment; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Segment {
        std::string title;
        std::string image;
        bool enabled = true;
        // The title as drawn last: elided to its width and shaped once, since
        // the library's control lies under the pendulum's sweep.
        int shapedForWidth = -1;
        QString shapedTitle{};
        QFont shapedFont{};
        ShapedTextLine shaped{};
    };
    int segmentAt(QPoint point) const;
    void choose(int index);

    std::vector<Segment> segments_;
    std::vector<std::function<void(SegmentedControl&)>> actions_;
    std::optional<QFont> titleFont_, selectedTitleFont_;
    int selected_ = noSegment;
    int pressed_ = noSegment;
    bool momentary_ = false;
    ThemedColor selectedTint_, background_, text_, selectedText_;
};

}  // namespace tickora
