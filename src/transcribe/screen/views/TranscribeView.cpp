/*
 * Builds the transcribe screen as one column: the error banner, a slot for the video player, then
 * the bar list with the control panel container below it. The song model, screen state and view
 * model are registered with observe, and refresh redraws the screen from them, starting with
 * refreshNow. Each refresh compares every sheet's flag with the sheets_ map of weak pointers and
 * presents or dismisses that sheet over the topmost presented controller. Show and hide events
 * call the state's onAppear and onDisappear once per on-screen or off-screen change, and the state
 * calls back here to render the summary PDF.
 */
#include "transcribe/screen/views/TranscribeView.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QScrollArea>
#include <QShowEvent>

#include "app/shell/AdminMenu.h"
#include "backup/views/ShareSheetView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Window.h"
#include "preferences/Preferences.h"
#include "songs/model/views/UniversalVideoPlayer.h"
#include "transcribe/screen/TranscribeMenus.h"
#include "transcribe/screen/views/GroupedBarList.h"
#include "transcribe/screen/TranscribeTexts.h"
#include "transcribe/screen/views/MarkerEditView.h"
#include "transcribe/screen/views/PDFKitView.h"
#include "transcribe/screen/views/SpeedControl.h"
#include "transcribe/screen/views/PlaybackSettingsSheet.h"
#include "transcribe/screen/views/SongEditView.h"
#include "transcribe/screen/views/SummaryList.h"
#include "transcribe/screen/views/SummaryPDFRenderer.h"
#include "transcribe/screen/views/TimeStampEntrySheet.h"
#include "transcribe/screen/views/TranscribeButtonStyles.h"
#include "transcribe/screen/views/TranscribeControlPanelView.h"
#include "transcribe/screen/views/TranscribeOnboardView.h"
#include "transcribe/screen/views/TranscribeSheet.h"
#include "transcribe/screen/views/YouTubeTimestampView.h"

namespace tickora {

namespace {

// Keys into sheets_; the two confirmation keys share the same map and the same present or dismiss
// logic as the sheets.
constexpr const char* kSettingsSheet = "settings";
constexpr const char* kSongEditSheet = "songEdit";
constexpr const char* kSummarySheet = "summary";
constexpr const char* kOnboardingSheet = "onboarding";
constexpr const char* kTimeStampSheet = "timeStampEntry";
constexpr const char* kChaptersSheet = "chapters";
constexpr const char* kLeadSheet = "leadSheet";
constexpr const char* kMarkerEditorSheet = "markerEditor";
constexpr const char* kSpeedPopover = "speed";
constexpr const char* kDeleteAll = "confirmDeleteAll";
constexpr const char* kDeleteSelected = "confirmDeleteSelected";

}  // namespace

TranscribeView::TranscribeView(Preferences& preferences, std::shared_ptr<TranscribeModel> songModel,
                               std::shared_ptr<ParentTranscribeModel> viewModel, QWidget* parent)
    : DeclarativeView(parent),
      preferences_(preferences),
      songModel_(std::move(songModel)),
      viewModel_(std::move(viewModel)),
      state_(std::make_shared<TranscribeScreenState>(songModel_)),
      adminMode_([] { return AdminMenu::isAdmin(); }) {
    setObjectName("TranscribeView");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // Falls back to the system background when the named colour is not defined.
    palette.setColor(QPalette::Window, Color::hasNamed("mainViewBackground") ? Color::named("mainViewBackground")
                                                                              : Color::systemBackground());
    setPalette(palette);

    // The state asks this view for the PDF because rendering needs a SummaryList built from the
    // song model here.
    state_->setSummaryRenderer([this] { return renderSummaryPDF(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildBanner(column);

    videoSlot_ = new QVBoxLayout;
    videoSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(videoSlot_);

    listArea_ = new QWidget(this);
    listArea_->setObjectName("BarListArea");
    auto* listColumn = new QVBoxLayout(listArea_);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    auto* list = new GroupedBarList(songModel_, listArea_);
    list->setObjectName("GroupedBarList");
    // Captures the shared state, not this, so the callback does not depend on the view's lifetime.
    list->setOpenMarkerEditor([state = state_](const Marker& marker, bool sectionDetails) {
        state->openMarkerEditor(marker, sectionDetails);
    });
    barList_ = list;
    // Stretch 1 gives the list all leftover height; the panel container below keeps its own
    // height.
    listColumn->addWidget(barList_, 1);

    panelContainer_ = new QWidget(listArea_);
    panelContainer_->setObjectName("ControlPanelContainer");
    panelContainer_->setAutoFillBackground(true);
    QPalette material = panelContainer_->palette();
    QColor thin = Color::secondarySystemBackground();
    // A translucent fill at 0.92 alpha over the secondary background, so rows under the panel show
    // faintly.
    thin.setAlphaF(0.92);
    material.setColor(QPalette::Window, thin);
    panelContainer_->setPalette(material);
    auto* panelColumn = new QVBoxLayout(panelContainer_);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);
    // The panel gets a test that reads adminMode_ at each call, so a later setAdminMode reaches
    // it; an empty function counts as not admin.
    panel_ = new TranscribeControlPanelView(*state_, preferences_, [this] { return adminMode_ && adminMode_(); },
                                            panelContainer_);
    panelColumn->addWidget(panel_);
    listColumn->addWidget(panelContainer_);
    column->addWidget(listArea_, 1);

    // Observing all three sources means a change in any of them leads to a new refresh.
    observe(*songModel_);
    observe(*state_);
    observe(*viewModel_);
    refreshNow();
}

TranscribeView::~TranscribeView() {
    // Going away while on screen is leaving it: the song is saved.
    if (appeared_) state_->onDisappear();
    // Any sheet still alive is dismissed without animation, so none stays on screen after the view
    // is gone.
    for (auto& [key, sheet] : sheets_) {
        if (auto shown = sheet.lock()) shown->dismiss(false);
    }
}

void TranscribeView::setAdminMode(std::function<bool()> adminMode) {
    adminMode_ = std::move(adminMode);
    // Sheets and menus read the admin mode when built, so a refresh is requested to pick up the
    // new value.
    setNeedsRefresh();
}

void TranscribeView::buildBanner(QVBoxLayout* column) {
    banner_ = new QWidget(this);
    banner_->setObjectName("ErrorBanner");
    auto* box = new QVBoxLayout(banner_);
    box->setContentsMargins(16, 16, 16, 0);
    box->setSpacing(8);
    bannerText_ = new QLabel(banner_);
    bannerText_->setObjectName("ErrorBannerText");
    bannerText_->setWordWrap(true);
    bannerText_->setAlignment(Qt::AlignCenter);
    // White on the full red: faded to half, as first designed, the message read
    // pale on pink, too faint to read on a light page.
    bannerText_->setStyleSheet(
        QString("QLabel { color: white; font-weight: 600; background: %1; border-radius: 8px; padding: 16px; }")
            .arg(Color::systemRed().name()));
    box->addWidget(bannerText_);
    dismiss_ = new QPushButton("Dismiss", banner_);
    dismiss_->setObjectName("Dismiss");
    dismiss_->setStyleSheet(QString("QPushButton { color: white; background: %1; border: none; border-radius: 8px; "
                                    "padding: 8px 16px; }")
                                .arg(Color::systemGray().name()));
    // Dismiss only asks the state to clear the error; the banner hides at the next refresh, once
    // the model has no error message.
    connect(dismiss_, &QPushButton::clicked, this, [this] { state_->dismissError(); });
    box->addWidget(dismiss_, 0, Qt::AlignHCenter);
    column->addWidget(banner_);
}

void TranscribeView::refresh() {
    const auto& message = songModel_->errorMessage();
    // The banner shows exactly when there is a message; the old text is left in place while
    // hidden.
    banner_->setVisible(message.has_value());
    if (message) bannerText_->setText(QString::fromStdString(*message));

    refreshVideo();
    panel_->rebuild();
    // The state's minimum height is truncated to whole pixels.
    listArea_->setMinimumHeight(static_cast<int>(state_->minimumListHeight()));

    // Each make closure runs only when its flag is set and no live sheet exists for the key;
    // otherwise the call presents nothing new or dismisses the live sheet.
    syncSheet(kSettingsSheet, state_->showingPlaybackSettings(), [this] {
        auto state = state_;
        auto* content = new PlaybackSettingsSheet(
            preferences_, state->songLoopingForSettings(), [state](bool looping) { state->setSongLooping(looping); },
            songModel_->isTranscribeMode.binding(), songModel_->scoreMode.binding(), adminMode_ && adminMode_());
        // However the settings sheet closes, the flag is cleared first and then the state is told
        // the settings disappeared.
        return PlaybackSettingsSheet::makeSheet(content, [state] {
            state->showingPlaybackSettings = false;
            state->playbackSettingsDisappeared();
        });
    });
    syncSheet(kSongEditSheet, state_->songToEdit().has_value(), [this] {
        auto state = state_;
        // Dereferencing songToEdit is only reached when the flag tested above has a value.
        return SongEditView::makeSheet(
            *state->songToEdit(), [state](const TranscribedSong& song) { state->songEdited(song); },
            [state] { state->songToEdit = std::nullopt; });
    });
    // makeSummaryViewer returns null without a PDF, and syncSheet then presents nothing and stores
    // nothing.
    syncSheet(kSummarySheet, state_->pdfWrapper().has_value(), [this] { return makeSummaryViewer(); });
    syncSheet(kOnboardingSheet, state_->isOnboardingPresented(), [this] {
        auto state = state_;
        // The page's Get Started button clears the flag through the binding, and the dismissal
        // callback clears it for any other way of closing.
        return TranscribeOnboardView::makeSheet(state->isOnboardingPresented.binding(),
                                                [state] { state->isOnboardingPresented = false; });
    });
    syncSheet(kTimeStampSheet, state_->showTimeStampEntry(), [this] {
        auto state = state_;
        return TimeStampEntrySheet::makeSheet(songModel_, [state] { state->showTimeStampEntry = false; });
    });
    // The editor clears the model's flag itself however it closes, and saves.
    syncSheet(kMarkerEditorSheet, songModel_->isShowingEditMarkerSheet(), [this] {
        // The marker edit sheet is converted to the base controller type so syncSheet can store
        // it.
        return std::shared_ptr<ViewController>(makeMarkerEditSheet(songModel_));
    });
    syncSheet(kSpeedPopover, state_->isShowingSpeedControls(), [this] { return makeSpeedPopover(); });
    syncSheet(kLeadSheet, state_->showingLeadSheet(), [this] {
        auto state = state_;
        auto* scroll = new QScrollArea;
        scroll->setObjectName("LeadSheet");
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(new SummaryList(songModel_));
        // An empty title builds the lead sheet with no navigation bar.
        return makeTranscribeSheet(scroll, "", [state] { state->showingLeadSheet = false; });
    });
    syncSheet(kChaptersSheet, state_->showYouTubeTimestampView(), [this] {
        auto state = state_;
        return YouTubeTimestampView::makeSheet(songModel_, [state] { state->showYouTubeTimestampView = false; });
    });

    // Built anew at each refresh with the current admin mode; its actions are used only when a
    // confirmation is first presented.
    const TranscribeMenus menus(*state_, adminMode_ && adminMode_());
    auto state = state_;
    // Each clear resets the asking flag, so the next refresh finds the confirmation unwanted.
    syncConfirmation(kDeleteAll, state_->confirmDeleteAll(), [state] { state->confirmDeleteAll = false; },
                     menus.deleteAllActions());
    syncConfirmation(kDeleteSelected, state_->confirmDeleteSelected(),
                     [state] { state->confirmDeleteSelected = false; }, menus.deleteSelectedActions());
}

void TranscribeView::refreshVideo() {
    const auto& player = songModel_->songPlayer();
    const VideoPlayerType type = player ? player->videoPlayerType() : VideoPlayerType::none();
    // A kind number and the raw address of the player object identify what is shown; kinds other
    // than YouTube and AV have no address.
    const int kind = static_cast<int>(type.kind());
    const void* source = type.kind() == VideoPlayerType::Case::youTube ? static_cast<const void*>(type.youTubePlayer().get())
                         : type.kind() == VideoPlayerType::Case::av    ? static_cast<const void*>(type.avPlayer().get())
                                                                       : nullptr;
    const bool visible = state_->isVideoVisible();
    // The provider is asked afresh at every change, so a picture that arrives
    // later shows at the next one; the view is made anew only when it differs.
    if (video_ && kind == shownVideoKind_ && source == shownVideoPlayer_ && visible == shownVideoVisible_) return;
    if (video_) {
        // The old widget is removed from the slot and deleted. Because video_ is a QPointer, it
        // also reads null if the widget was destroyed elsewhere, which forces a rebuild.
        videoSlot_->removeWidget(video_);
        delete video_;
    }
    video_ = new UniversalVideoPlayer(type, visible, this);
    video_->setObjectName("UniversalVideoPlayer");
    videoSlot_->addWidget(video_);
    // Recorded for the next comparison. For example, switching from a YouTube player to an AV
    // player changes the kind and rebuilds the view. Hiding the video changes visible and rebuilds
    // it too, while the same player at the same visibility keeps the view.
    shownVideoKind_ = kind;
    shownVideoPlayer_ = source;
    shownVideoVisible_ = visible;
}

void TranscribeView::showEvent(QShowEvent* event) {
    DeclarativeView::showEvent(event);
    // Spontaneous show events come from the window system and are ignored, and appeared_ keeps
    // onAppear from running twice in a row.
    if (event->spontaneous() || appeared_) return;
    appeared_ = true;
    state_->onAppear();
}

void TranscribeView::hideEvent(QHideEvent* event) {
    DeclarativeView::hideEvent(event);
    // Likewise onDisappear, which saves the song, runs once per off-screen change and only after
    // an appearance.
    if (event->spontaneous() || !appeared_) return;
    appeared_ = false;
    state_->onDisappear();
}

void TranscribeView::resizeEvent(QResizeEvent* event) {
    DeclarativeView::resizeEvent(event);
    // The panel's height is offered to the state at each resize.
    measurePanel();
}

void TranscribeView::measurePanel() {
    // Taken once, when the panel is first laid out; later changes of its height
    // do not move the list's minimum.
    if (panelContainer_->height() > 0 && isVisible()) state_->controlPanelMeasured(panelContainer_->height());
}

std::shared_ptr<ViewController> TranscribeView::presenter() const {
    // Uses the host if it is still alive, otherwise the key window's root controller.
    std::shared_ptr<ViewController> from = host_.lock();
    if (!from) {
        Window* window = Window::keyWindow();
        from = window ? window->rootViewController() : nullptr;
    }
    if (!from) return nullptr;
    while (auto above = from->presentedViewController()) from = above;
    return from;
}

std::shared_ptr<ViewController> TranscribeView::presentedSheet(const std::string& key) const {
    auto it = sheets_.find(key);
    // An entry whose sheet has been released reads as not shown, so a stale key never blocks a new
    // presentation.
    return it == sheets_.end() ? nullptr : it->second.lock();
}

void TranscribeView::syncSheet(const std::string& key, bool wanted,
                               const std::function<std::shared_ptr<ViewController>()>& make) {
    auto shown = presentedSheet(key);
    if (wanted && !shown) {
        auto from = presenter();
        // With no screen to present from, nothing is stored and the flag stays set, so a later
        // refresh tries again.
        if (!from) return;
        auto sheet = make();
        if (!sheet) return;
        // Stored before presenting, so a refresh during the presentation already sees the sheet as
        // shown.
        sheets_[key] = sheet;
        from->present(sheet, true);
    } else if (!wanted && shown) {
        // The entry is erased first, and dismiss is called only while the sheet is still presented
        // by something.
        sheets_.erase(key);
        if (shown->presentingViewController()) shown->dismiss(true);
    }
}

void TranscribeView::syncConfirmation(const std::string& key, bool wanted, std::function<void()> clear,
                                      std::vector<TranscribeMenuItem> actions) {
    // The reference capture of actions and clear is used only inside syncSheet, before this
    // function returns.
    syncSheet(key, wanted, [&] {
        auto alert = AlertController::alertControllerWithTitle(TranscribeMenus::kConfirmTitle,
                                                               std::string(TranscribeMenus::kConfirmMessage),
                                                               AlertController::Style::ActionSheet);
        for (const TranscribeMenuItem& item : actions) {
            auto run = item.action;
            alert->addAction(AlertAction::actionWithTitle(
                item.title, item.destructive ? AlertAction::Style::Destructive : AlertAction::Style::Default,
                [run, clear](AlertAction&) {
                    // The flag is cleared before the action runs, so whatever the action changes
                    // is drawn with the confirmation already unwanted.
                    clear();
                    if (run) run();
                }));
        }
        // Cancel only clears the flag.
        alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel,
                                                      [clear](AlertAction&) { clear(); }));
        return std::shared_ptr<ViewController>(alert);
    });
}

Result<std::string> TranscribeView::renderSummaryPDF() {
    // Built on the stack as the source the renderer draws the summary from.
    SummaryList content(songModel_);
    return SummaryPDFRenderer::render(content, SummaryPDFRenderer::defaultTarget());
}

std::shared_ptr<ViewController> TranscribeView::makeSpeedPopover() {
    std::shared_ptr<TranscribeModel> model = songModel_;
    // Speeds range from 0.1 to 2.5. The label comes from formatPlaybackSpeed, and each change goes
    // through MarkerEditView::setPlaybackSpeed on the model.
    auto* control = new SpeedControl(
        0.1f, 2.5f, model->currentSpeed, [](float speed, bool compact) { return formatPlaybackSpeed(compact, speed); },
        [model](float speed) { MarkerEditView::setPlaybackSpeed(*model, speed); });
    control->setContentsMargins(8, 8, 8, 8);
    control->setMinimumWidth(SpeedControl::kMinimumWidth);
    auto state = state_;
    auto popover = makeTranscribeSheet(control, "", [state] { state->isShowingSpeedControls = false; });
    popover->setModalPresentationStyle(ModalPresentationStyle::Popover);
    // The extra 16 in the height covers the 8 px top and bottom margins set above.
    popover->setPreferredContentSize({SpeedControl::kIdealWidth, control->sizeHint().height() + 16});
    if (auto* anchor = popover->popoverPresentationController()) {
        // At the top centre of the section and bar rows.
        QWidget* navigation = panel_->navigationBlock();
        anchor->setSourceView(navigation);
        // A 1 by 1 rectangle on the top edge at the horizontal centre; for a block 300 px wide it
        // sits at x 150.
        anchor->setSourceRect(QRect(navigation->width() / 2, 0, 1, 1));
    }
    return popover;
}

std::shared_ptr<ViewController> TranscribeView::makeSummaryViewer() {
    // Returns null without a PDF, so syncSheet presents nothing.
    if (!state_->pdfWrapper()) return nullptr;
    const std::filesystem::path path = state_->pdfWrapper()->url;
    auto state = state_;

    auto* page = new QWidget;
    page->setObjectName("SummaryDocumentViewer");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 0);
    auto* toolbar = new QHBoxLayout;
    auto* close = transcribeIconButton("xmark", "closeSummary", 22, page);
    BorderlessButtonStyle().apply(close);
    // Close and Attach only ask the state; the sheet itself closes when the refresh sees
    // pdfWrapper cleared.
    QObject::connect(close, &QToolButton::clicked, page, [state] { state->closeSummaryDocument(); });
    auto* attach = new QPushButton("Attach to Preset", page);
    attach->setObjectName("Attach to Preset");
    attach->setIcon(Image::systemName("square.and.arrow.down", QColor(Qt::white)));
    BorderedProminentButtonStyle().apply(attach);
    QObject::connect(attach, &QPushButton::clicked, page, [state] { state->attachToPreset(); });
    auto* share = transcribeIconButton("square.and.arrow.up", "shareSummary", 22, page);
    BorderlessButtonStyle().apply(share);
    toolbar->addWidget(close);
    toolbar->addStretch(1);
    toolbar->addWidget(attach);
    toolbar->addStretch(1);
    toolbar->addWidget(share);
    column->addLayout(toolbar);

    auto* document = new PDFKitView(path, page);
    document->setObjectName("SummaryDocument");
    column->addWidget(document, 1);

    // However the viewer closes, pdfWrapper is reset, which is the flag this sheet is synced to.
    auto sheet = makeTranscribeSheet(page, "", [state] { state->pdfWrapper = std::nullopt; });
    std::weak_ptr<ViewController> weakSheet = sheet;
    // Holds the sheet weakly and does nothing once it is gone, and the share sheet is presented
    // from the summary sheet itself.
    QObject::connect(share, &QToolButton::clicked, page, [this, share, weakSheet] {
        if (auto from = weakSheet.lock()) shareSummary(share, from.get());
    });
    return sheet;
}

void TranscribeView::shareSummary(QWidget* anchor, ViewController* from) {
    // Toggles the flag, so a press while sharing only turns the flag off and returns.
    state_->isShareSheetPresented = !state_->isShareSheetPresented();
    // Also returns when the PDF has gone in the meantime.
    if (!state_->isShareSheetPresented() || !state_->pdfWrapper()) return;
    auto state = state_;
    ShareController::present({ShareItem::fileItem(state_->pdfWrapper()->url)}, from, std::nullopt, anchor,
                             std::nullopt, nullptr, false,
                             [state](const std::optional<std::string>&, bool, const std::optional<Error>&) {
                                 // The completion clears the flag whatever the outcome or error.
                                 state->isShareSheetPresented = false;
                             });
}

}  // namespace tickora
