// The bar line strip over the transcribe workspace's time line: it paints the
// layout of BarLineLayout (bar lines, the seek line, the trim shading) and takes
// no touches. It follows the model's announcements, works the layout out again
// on the next turn of the main queue and repaints only where it changed, so the
// model's clock ticks, which change nothing here, cost no painting.
#pragma once


#include <memory>

#include "platform/ui/HostingController.h"
#include "transcribe/screen/BarLineGeometry.h"

namespace tickora {

class TranscribeModel;

class BarLineView : public DeclarativeView {
  public:
    explicit BarLineView(std::shared_ptr<TranscribeModel> model, QWidget* parent = nullptr);

    // refreshNow() works the layout out from the model now and repaints what
    // changed. The last seek position is no announced value: the screen calls it
    // after a seek.
    const BarLineLayout& barLineLayout() const { return layout_; }
    QSize sizeHint() const override { return {300, 24}; }

  protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect boundsOf(const BarLineLayout& layout) const;
    std::shared_ptr<TranscribeModel> model_;
    BarLineLayout layout_;
};

}  // namespace tickora
