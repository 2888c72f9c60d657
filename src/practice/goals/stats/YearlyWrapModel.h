// The yearly wrap-up screen's rules without widgets: the record it shows, the
// teaser's open and not-now actions and the keys they write, the teaser's
// description text checked before it is shown, and saving the card, whose
// confirmation waits for the write to succeed. The card's picture is painted
// by the views (views/ShareableStatsCard); this model holds it as JPEG bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "practice/goals/stats/YearlyStats.h"
#include "ui/helpers/AlertItem.h"

namespace tickora {

class YearlyWrapModel : public ObservableObject {
  public:
    static constexpr const char* kGenerating = "Generating Stats...";
    static constexpr const char* kSavedTitle = "✅ Saved to Photos";
    static constexpr const char* kSavedMessage = "Saved to your Pictures folder. Share it & tag @TickoraApp for a chance to be featured.";
    static constexpr const char* kSaveFailedTitle = "Could Not Save";
    static constexpr const char* kPreViewTextKey = "YearWrapPreViewText";
    static constexpr std::size_t kMaximumDescription = 2000;
    static constexpr const char* kUnreadableDescription = "???";
    static constexpr double kNotNowInterval = 86400;

    // Renders the card for a record: JPEG bytes, empty when rendering failed.
    using Renderer = std::function<std::vector<unsigned char>(const YearlyStats&)>;
    // Writes the bytes; the completion gets the saved path or an error text.
    using Saver = std::function<void(const std::vector<unsigned char>&,
                                     std::function<void(std::optional<std::string> error)>)>;

    YearlyWrapModel(std::optional<YearlyStats> stats, Renderer renderer, Saver saver);

    // None until the year's figures are in ("Generating Stats...").
    const std::optional<YearlyStats>& stats() const { return stats_; }
    void setStats(YearlyStats stats);
    const std::vector<unsigned char>& shareImage() const { return shareImage_; }
    // The alert to show; the alert modifier clears it when it closes.
    Published<std::optional<AlertItem>> alertItem{this, std::nullopt};
    void dismissAlert() { alertItem = std::nullopt; }

    std::function<void()> practiceLogButtonAction;
    std::function<void()> dismiss;

    void generateShareImage();
    void generateSampleStats();
    void saveToPhotos();
    // The teaser's two actions.
    void openWrapUp();
    void notNow();
    bool showPreScreen = true;
    // The wrap-up's year, known before its figures are.
    std::int64_t year = 0;

    // The teaser's description from the stored text: "\n" pairs become line
    // breaks; too long (over 2,000 characters) gives "???", as does Markdown the
    // views cannot read.
    static std::string descriptionText(const std::string& raw);

  private:
    std::optional<YearlyStats> stats_;
    Renderer renderer_;
    Saver saver_;
    std::vector<unsigned char> shareImage_;
};

}  // namespace tickora
