/*
 * Draws the transport button picker as a single form section: a size slider followed by switches
 * for six transport buttons, each written to the layout model through PlaylistButtonPicker.
 * refresh reads the layout and its visibility to decide which rows show, each switch's state and
 * the slider position. User changes flow the other way through the controls' actions. The
 * controller hosts the view, sets a backdrop for the device and tells PlaylistButtonPicker when
 * the picker has closed.
 */
#include "playlists/views/PlaylistButtonPickerView.h"

#include <QVBoxLayout>

#include <cmath>

#include "platform/ui/Form.h"
#include "platform/ui/Switch.h"
#include "ui/controls/ControlColors.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

// The slider counts in hundredths: 1 to 100 is 0.01 to 1.0.
constexpr int kSliderSteps = 100;

}  // namespace

PlaylistButtonPickerView::PlaylistButtonPickerView(PlaylistTransportLayoutModel& viewModel, QWidget* parent)
    : DeclarativeView(parent), layout_(viewModel) {
    setObjectName("playlistButtonPicker");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    // A popover this narrow scrolls down, never sideways.
    form->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(form);
    section_ = form->addSection();
    section_->setHeader(PlaylistButtonPicker::kHeader);

    auto* sizeRow = new QWidget();
    sizeRow->setObjectName("transportSizeRow");
    auto* sizeLayout = new QVBoxLayout(sizeRow);
    sizeLayout->setContentsMargins(16, 8, 16, 8);
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setObjectName("transportSizeSlider");
    // The range starts at 1, so the slider can never set a size of 0.
    slider_->setRange(1, kSliderSteps);
    sizeLayout->addWidget(slider_, 0, Qt::AlignVCenter);
    QObject::connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // Redraws put the slider where the size is; only the user's moves count.
        if (slider_->signalsBlocked()) return;
        // A slider value of 35 becomes a size of 0.35.
        PlaylistButtonPicker::sizeChanged(layout_, double(value) / kSliderSteps);
    });
    section_->addRowWidget(sizeRow);
    rows_[Row::size] = sizeRow;

    for (Row row : {Row::tempo, Row::nudge, Row::tempoPercent, Row::prevNext, Row::mute, Row::playAtTop}) {
        const std::string title = PlaylistButtonPicker::title(row);
        FormRow* formRow = section_->addRow(title);
        auto* control = new Switch();
        control->setObjectName(QString::fromStdString(title));
        control->setOnTintColor(ControlColors::named("main"));
        // The switch writes straight into the layout; refresh then sets every switch back from the
        // model.
        control->addAction([this, row](Switch& s) { PlaylistButtonPicker::setOn(layout_, row, s.isOn()); });
        formRow->setAccessoryWidget(control);
        rows_[row] = formRow;
        switches_[row] = control;
    }
    // refresh reads both the layout and its visibility, so both are observed.
    observe(layout_);
    observe(layout_.visibility());
    refreshNow();
}

std::vector<PlaylistButtonPickerView::Row> PlaylistButtonPickerView::shownRows() const {
    std::vector<Row> shown;
    // rows_ is a std::map, so rows are listed in Row's order, not in the order they were added.
    for (const auto& [row, widget] : rows_)
        if (!widget->isHidden()) shown.push_back(row);
    return shown;
}

Switch* PlaylistButtonPickerView::switchFor(Row row) const {
    const auto found = switches_.find(row);
    return found == switches_.end() ? nullptr : found->second;
}

void PlaylistButtonPickerView::refresh() {
    const std::vector<Row> shown = PlaylistButtonPicker::visibleRows(layout_);
    // A row, the size row included, is shown only when visibleRows lists it.
    for (auto& [row, widget] : rows_) widget->setVisible(std::find(shown.begin(), shown.end(), row) != shown.end());
    for (auto& [row, control] : switches_) control->setOn(PlaylistButtonPicker::isOn(layout_, row));
    // The blocker keeps the setValue below from counting as a user move, since the valueChanged
    // handler returns while signals are blocked.
    const QSignalBlocker quiet(slider_);
    // Rounds to the nearest step: a size of 0.356 gives 36.
    slider_->setValue(int(std::lround(layout_.visibility().transportSize() * kSliderSteps)));
}

PlaylistButtonPickerViewController::PlaylistButtonPickerViewController(PlaylistTransportLayoutModel& layout)
    : HostingController(new PlaylistButtonPickerView(layout)), layout_(layout) {
    // The cast holds because the initializer has just passed a PlaylistButtonPickerView as the
    // root view.
    view_ = static_cast<PlaylistButtonPickerView*>(rootView());
}

// On a tablet the popover's own background shows through; a phone dims what is
// behind the picker.
void PlaylistButtonPickerViewController::loadView() {
    HostingController::loadView();
    QWidget* background = view();
    QPalette palette = background->palette();
    // An alpha of 191 out of 255 is about 75 percent black.
    palette.setColor(QPalette::Window, DeviceInfo::isIpad() ? QColor(Qt::transparent) : QColor(0, 0, 0, 191));
    background->setPalette(palette);
}

void PlaylistButtonPickerViewController::viewDidDisappear(bool animated) {
    HostingController::viewDidDisappear(animated);
    // Runs after the base class has finished its own disappearance handling.
    PlaylistButtonPicker::closed(layout_);
}

std::shared_ptr<ViewController> PlaylistButtonPickerViewInterface::makePlaylistButtonPickerWithViewModel(
    PlaylistTransportLayoutModel& layout) {
    return std::make_shared<PlaylistButtonPickerViewController>(layout);
}

}  // namespace tickora
