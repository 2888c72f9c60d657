// One card of the quick-access strip: a rounded background holding a title
// (tag 100) and a subtitle (tag 101) that the strip's owner fills in.
#pragma once

#include <QLabel>

#include "platform/ui/CollectionView.h"

namespace tickora {

class PlaylistQueueCollectionViewCell : public CollectionViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "PlaylistQueueCollectionViewCellIdentifier";
    static constexpr int kTitleTag = 100;
    static constexpr int kSubtitleTag = 101;
    static constexpr int kCornerRadius = 8;

    explicit PlaylistQueueCollectionViewCell(QWidget* parent = nullptr);

    // The label the owner fills by its tag (100 title, 101 subtitle); none for another tag.
    QLabel* viewWithTag(int tag) const;
    QLabel* setlistLabel() const { return setlistLabel_; }
    QWidget* bgView() const { return bgView_; }
    void prepareForReuse() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* bgView_;
    QLabel* setlistLabel_;
    QLabel* subtitle_;
};

}  // namespace tickora
