// The library screen's keypads and the taps that open them, and the refreshes
// of its rows: the tempo label and the percentage slider open their keypads,
// the keypad pages the model asks for are shown and closed here, and the rows
// on screen are drawn again when an item's tempo or repetitions change.
#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include "library/screen/LibraryFinding.h"
#include "library/screen/LibrarySearch.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/TempoEntryViewController.h"
#include "main/state/MainScreenModel.h"
#include "main/state/PageNavigation.h"
#include "main/state/TKState.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace tickora {

namespace {

// A click (press and release without a drag) on a widget; `accept` decides at
// the press whether it counts, `clicked` runs after the release.
class ClickWatcher : public QObject {
  public:
    ClickWatcher(QWidget* widget, std::function<bool(const QPoint&)> accept, std::function<void()> clicked)
        : QObject(widget), accept_(std::move(accept)), clicked_(std::move(clicked)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                const QPoint at = mouse->position().toPoint();
                pressedAt_ = at;
                armed_ = mouse->button() == Qt::LeftButton && accept_(at);
                break;
            }
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (armed_ && (mouse->position().toPoint() - pressedAt_).manhattanLength() >=
                                  QApplication::startDragDistance())
                    armed_ = false;
                break;
            }
            case QEvent::MouseButtonRelease: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                const bool inside =
                    static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
                if (armed_ && inside && mouse->button() == Qt::LeftButton) {
                    armed_ = false;
                    // After the widget has handled its own release (the slider finishes its change first).
                    clicked_();
                }
                armed_ = false;
                break;
            }
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool(const QPoint&)> accept_;
    std::function<void()> clicked_;
    QPoint pressedAt_;
    bool armed_ = false;
};

bool isOnSliderHandle(QSlider* slider, const QPoint& at) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    const QRect handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    return handle.contains(at);
}

}  // namespace

void LibraryScreenViewController::setupTempoTaps() {
    tempoLabel_->setCursor(Qt::PointingHandCursor);
    new ClickWatcher(
        tempoLabel_, [](const QPoint&) { return true; }, [this] { model_->tempoEntry().tempoTap(); });
    QSlider* slider = tempoPercentageSlider_;
    new ClickWatcher(
        slider,
        [this, slider](const QPoint& at) { return sliderTapEnabled_ && isOnSliderHandle(slider, at); },
        [this] { model_->context().onMain([this] { model_->tempoEntry().percentageTap(); }); });
    // A drag finishes when the handle is let go; the wheel, the keys and a
    // click in the groove finish each step at once.
    QObject::connect(slider, &QSlider::valueChanged, slider, [this, slider](int value) {
        model_->controls().setSliderValue(float(value));
        model_->controls().tempoPercentageSliderChanged();
        if (!slider->isSliderDown()) model_->controls().tempoPercentageSliderDidFinish();
    });
    QObject::connect(slider, &QSlider::sliderReleased, slider,
                     [this] { model_->controls().tempoPercentageSliderDidFinish(); });
}

ViewController* LibraryScreenViewController::frontPresenter() {
    ViewController* presenter = parentViewController() ? parentViewController() : this;
    while (auto shown = presenter->presentedViewController()) {
        if (shown->isBeingDismissed()) break;
        presenter = shown.get();
    }
    return presenter;
}

void LibraryScreenViewController::presentKeypad(std::shared_ptr<TempoEntryModel> keypad,
                                                const LibraryKeypadPresentation& how) {
    if (!isViewLoaded() || !keypad) return;
    dismissKeypad();
    // The library's own tempo keypad may be a full page where the user asked for
    // one; every other keypad is a popover at the transport, as on the main screen.
    const bool fullScreen = how.fromTempoControl && !how.preferPopover;
    QWidget* anchor = how.fromTempoControl ? static_cast<QWidget*>(tempoControlView_)
                                           : static_cast<QWidget*>(transportControlsView_);
    ViewController* presenter = frontPresenter();
    auto page = TempoEntryViewController::presentFrom(*presenter, anchor, std::move(keypad), fullScreen);
    page->setIsPlayingReader([] { return TKState::isPlaying(); });
    if (!how.title.empty()) page->setTitle(how.title);
    keypadPage_ = page;
}

void LibraryScreenViewController::dismissKeypad() {
    auto page = keypadPage_.lock();
    keypadPage_.reset();
    if (!page) return;
    if (ViewController* shown = page->navigationController()) {
        if (shown->presentingViewController()) shown->dismiss(true);
    } else if (page->presentingViewController()) {
        page->dismiss(true);
    }
}

void LibraryScreenViewController::refreshPlaylistView() {
    // Another playlist may have been loaded: the rows are read again, not just
    // redrawn, on the next turn (a row's own click may be what asked).
    reloadSetlistTableView();
}

void LibraryScreenViewController::reSelectRowsForSelectedSetlistSongs() {
    if (!mTableViewSetlist_) return;
    for (const auto& item : model_->context().state.selectedSetlistSongs)
        if (auto row = model_->loading().getIndexPathOfSetlistSong(item)) selectSetlistRow(*row);
}

void LibraryScreenViewController::clearPresetSelection() {
    if (!mTableView_) return;
    for (const IndexPath& row : mTableView_->indexPathsForSelectedRows())
        mTableView_->deselectRowAtIndexPath(row, false);
}

void LibraryScreenViewController::loadPreset(const Preset::Ptr& /*preset*/) {
    // The model has made the preset the loaded and the selected one; the rows
    // draw the loaded mark from it.
    reloadPresetTableView();
}

void LibraryScreenViewController::scrollToTopOrLoadedPreset() {
    if (!mTableView_) return;
    if (mTableView_->contentOffset().y() <= 0)
        model_->finding().search().scrollToLoadedPresetIfNotVisibleAnimated(true);
    else
        mTableView_->setContentOffset(QPointF(0, 0), true);
}

void LibraryScreenViewController::showPlaylistIfHidden() {
    if (mainScreen_) mainScreen_->model().navigation().showPlaylist();
}

std::int64_t LibraryScreenViewController::presetsSearchScope() {
    // The desktop's presets search field has no scope buttons: its one scope is the first.
    return 0;
}

}  // namespace tickora
