// The transcribe screen: the error banner, the song's picture, and the bar list
// with the control panel pinned below it, over one song model. It presents the
// screen's sheets (settings, song edit, time stamps, chapter text, onboarding,
// the summary document and the marker editor) and the two delete confirmations
// whenever the screen state or the model asks for them, clears the asking flag
// however a sheet is closed, and saves the song when it goes off screen.
//
// The rules live in TranscribeScreenState, TranscribeControlPanel and
// TranscribeMenus; this widget only draws them and routes the user's input.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <string>

#include "platform/ui/HostingController.h"
#include "transcribe/screen/ParentTranscribeModel.h"
#include "songs/model/views/UniversalVideoPlayer.h"
#include "transcribe/screen/TranscribeScreenState.h"

namespace tickora {

class Preferences;
class TranscribeControlPanelView;

class TranscribeView : public DeclarativeView {
  public:
    TranscribeView(Preferences& preferences, std::shared_ptr<TranscribeModel> songModel,
                   std::shared_ptr<ParentTranscribeModel> viewModel, QWidget* parent = nullptr);
    ~TranscribeView() override;

    TranscribeScreenState& state() { return *state_; }
    TranscribeModel& songModel() { return *songModel_; }
    // The screen its sheets and confirmations are presented over; the key
    // window's root screen when none is set.
    void setHost(std::weak_ptr<ViewController> host) { host_ = std::move(host); }
    // Whether the application is in administrator mode; the admin switch by default.
    void setAdminMode(std::function<bool()> adminMode);

    // Writes the summary of the song as "summary.pdf" in the private temporary
    // folder and answers its path.
    Result<std::string> renderSummaryPDF();

    QWidget* banner() const { return banner_; }
    QLabel* bannerText() const { return bannerText_; }
    QPushButton* dismissButton() const { return dismiss_; }
    UniversalVideoPlayer* videoArea() const { return video_; }
    QWidget* barList() const { return barList_; }
    QWidget* listArea() const { return listArea_; }
    QWidget* controlPanelContainer() const { return panelContainer_; }
    TranscribeControlPanelView* controlPanel() const { return panel_; }
    // The sheet presented for `key` ("settings", "songEdit", "summary", "onboarding",
    // "timeStampEntry", "chapters", "leadSheet", "markerEditor", "speed"), if any.
    std::shared_ptr<ViewController> presentedSheet(const std::string& key) const;

  protected:
    void refresh() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildBanner(QVBoxLayout* column);
    void refreshVideo();
    void measurePanel();
    std::shared_ptr<ViewController> presenter() const;
    // Presents what `make` builds while `wanted`, dismisses it when not.
    void syncSheet(const std::string& key, bool wanted, const std::function<std::shared_ptr<ViewController>()>& make);
    void syncConfirmation(const std::string& key, bool wanted, std::function<void()> clear,
                          std::vector<struct TranscribeMenuItem> actions);
    std::shared_ptr<ViewController> makeSummaryViewer();
    std::shared_ptr<ViewController> makeSpeedPopover();
    void shareSummary(QWidget* anchor, ViewController* from);

    Preferences& preferences_;
    std::shared_ptr<TranscribeModel> songModel_;
    std::shared_ptr<ParentTranscribeModel> viewModel_;
    std::shared_ptr<TranscribeScreenState> state_;
    std::weak_ptr<ViewController> host_;
    std::function<bool()> adminMode_;
    bool appeared_ = false;

    QWidget* banner_ = nullptr;
    QLabel* bannerText_ = nullptr;
    QPushButton* dismiss_ = nullptr;
    QVBoxLayout* videoSlot_ = nullptr;
    QPointer<UniversalVideoPlayer> video_;
    int shownVideoKind_ = -1;
    const void* shownVideoPlayer_ = nullptr;
    bool shownVideoVisible_ = true;
    QWidget* listArea_ = nullptr;
    QWidget* barList_ = nullptr;
    QWidget* panelContainer_ = nullptr;
    TranscribeControlPanelView* panel_ = nullptr;
    std::map<std::string, std::weak_ptr<ViewController>> sheets_;
};

}  // namespace tickora
