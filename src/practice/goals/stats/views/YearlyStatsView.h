// The yearly wrap-up screen: the teaser ("Wrap Up 2025", "Open Wrap Up",
// "Not Now") in front at the first showing of a run, then the share card
// scaled to fit ("Generating Stats..." until the year's figures are in) with
// "View Full Practice Log", save, and, in admin mode, sample figures. The
// rules are YearlyWrapModel's; `registerPage` makes the page the coordinator
// opens for "YearWrap", and `installServices` offers the season's year to the
// menu and the automatic showing to the main screen.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <memory>
#include <string>

#include "platform/ui/HostingController.h"
#include "practice/goals/stats/YearlyWrapModel.h"

namespace tickora {

// The teaser page in front of the wrap-up.
class YearlyWrapupPreView : public QWidget {
  public:
    YearlyWrapupPreView(std::function<void()> openWrapupTouched, std::function<void()> notNowTouched,
                        std::int64_t year, std::string descriptionRaw, QWidget* parent = nullptr);
    QLabel* titleLabel() const { return title_; }
    // None when the description is empty.
    QLabel* descriptionLabel() const { return description_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* notNowButton() const { return notNow_; }

  private:
    QLabel* title_;
    QLabel* description_ = nullptr;
    QPushButton* open_;
    QPushButton* notNow_;
};

// The card, scaled to fit whatever room the screen gives it, over the card's
// own blue-to-black gradient.
class ShareCardView : public QWidget {
  public:
    explicit ShareCardView(QWidget* parent = nullptr) : QWidget(parent) {}
    void setImage(QImage image);
    const QImage& image() const { return image_; }
    // Where the card is drawn, inside the view.
    QRect cardRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};

class YearlyStatsView : public DeclarativeView {
    Q_OBJECT
  public:
    YearlyStatsView(std::shared_ptr<YearlyWrapModel> model, QWidget* parent = nullptr);
    YearlyWrapModel& model() { return *model_; }
    YearlyWrapupPreView* teaser() const { return teaser_; }
    ShareCardView* cardView() const { return card_; }
    QLabel* generatingLabel() const { return generating_; }
    QWidget* buttonRow() const { return buttonRow_; }
    int buttonCount() const;
    QPushButton* saveButton() const { return save_; }

    // Saves JPEG bytes in the user's Pictures folder under a name of their own.
    static void saveToPictures(const std::vector<unsigned char>& bytes, std::int64_t year,
                               std::function<void(std::optional<std::string>)> done);
    static void registerPage();
    static void installServices();

  protected:
    void refresh() override;

  private:

    std::shared_ptr<YearlyWrapModel> model_;
    YearlyWrapupPreView* teaser_ = nullptr;
    QWidget* proper_;
    ShareCardView* card_;
    QLabel* generating_;
    QWidget* buttonRow_;
    QPushButton* save_;
};

}  // namespace tickora
