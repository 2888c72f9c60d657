/*
 * Qt widgets for picking numbers and time signatures. WheelNumberPicker puts a PickerView over a
 * list of numbers; its Source answers the wheel's data-source and delegate calls from the owner's
 * list and sends selections to the owner's binding. NumberPickerPopover and
 * TimeSignaturePickerButton are buttons that open a PickerPopover below themselves, holding one
 * wheel or a TimeSigPickerView of two; writes through it reach their binding and refresh the
 * button's title. However the popup closes, it ends in setShowPicker(false), which clears the
 * pointers and defers deletion.
 */
#include "notation/views/NotationPickers.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "notation/views/NotationPickerOptions.h"
#include "platform/ui/PickerView.h"

namespace tickora::notation {

// Owned by the picker through source_ and holding a reference back to it, so it must never outlive
// its owner.
class WheelNumberPicker::Source : public PickerViewDataSource, public PickerViewDelegate {
  public:
    explicit Source(WheelNumberPicker& owner) : owner_(owner) {}
    int numberOfRowsInComponent(PickerView&, int) override { return int(owner_.dataSource_.size()); }
    std::string titleForRow(PickerView&, int row, int) override {
        return std::to_string(owner_.dataSource_[static_cast<std::size_t>(row)]);
    }
    void didSelectRow(PickerView&, int row, int) override { owner_.selectRow(row); }

  private:
    WheelNumberPicker& owner_;
};

WheelNumberPicker::WheelNumberPicker(Binding<int> binding, std::vector<int> dataSource, std::string postText,
                                     std::optional<std::string> label, int maxWidth, int maxHeight, QWidget* parent)
    : QWidget(parent),
      binding_(std::move(binding)),
      dataSource_(std::move(dataSource)),
      label_(std::move(label)),
      source_(std::make_unique<Source>(*this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wheel_ = new PickerView(this);
    wheel_->setAccessibleName(QString::fromStdString(title()));
    wheel_->setObjectName(QString::fromStdString(title()));
    wheel_->setDataSource(source_.get());
    wheel_->setDelegate(source_.get());
    layout->addWidget(wheel_, 1, Qt::AlignVCenter);
    if (!postText.empty()) {
        postText_ = new QLabel(QString::fromStdString(postText), this);
        QPalette palette = postText_->palette();
        // The post text takes the palette's placeholder colour.
        palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
        postText_->setPalette(palette);
        layout->addWidget(postText_, 0, Qt::AlignVCenter);
    }
    setMaximumSize(maxWidth, maxHeight);
    // The wheel is reloaded before refresh() so it has rows to select.
    wheel_->reloadAllComponents();
    refresh();
}

WheelNumberPicker::~WheelNumberPicker() {
    // The body runs before source_ is destroyed, and wheel_ is a child widget destroyed later by
    // QWidget's destructor. Detaching here keeps the wheel from calling into the freed Source.
    wheel_->setDataSource(nullptr);
    wheel_->setDelegate(nullptr);
}

void WheelNumberPicker::refresh() {
    if (!binding_) return;
    // If the bound value is not in the list, the wheel stays where it is.
    const auto it = std::find(dataSource_.begin(), dataSource_.end(), binding_());
    if (it != dataSource_.end()) wheel_->selectRow(int(it - dataSource_.begin()), 0, false);
}

void WheelNumberPicker::selectRow(int row) {
    if (row < 0 || row >= int(dataSource_.size())) return;
    // The wheel moves only when it differs, but the binding is written even when the row is
    // unchanged.
    if (wheel_->selectedRowInComponent(0) != row) wheel_->selectRow(row, 0, false);
    if (binding_) binding_.set(dataSource_[static_cast<std::size_t>(row)]);
}

PickerPopover::PickerPopover(QWidget* content, std::function<void()> onHide, QWidget* parent)
    : QFrame(parent, Qt::Popup), onHide_(std::move(onHide)) {
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(content);
}

void PickerPopover::showBelow(QWidget* anchor) {
    // Resized first so width() is the content's, for centring.
    adjustSize();
    // Centred under the anchor with its top at the anchor's bottom, in global coordinates because
    // the popup is a top-level window.
    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2 - width() / 2, anchor->height()));
    move(below);
    show();
}

void PickerPopover::dismiss(PickerPopover*& popover) {
    // Cleared first: hiding runs the owner's hide callback, which must find
    // the popover already gone.
    if (auto* closing = std::exchange(popover, nullptr)) {
        closing->hide();
        // Deletion is deferred because dismiss can run inside this popover's own hideEvent,
        // through onHide_.
        closing->deleteLater();
    }
}

void PickerPopover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    if (onHide_) onHide_();
}

NumberPickerPopover::NumberPickerPopover(Binding<int> binding, std::vector<int> options,
                                         std::optional<std::string> label, int maxWidth, int maxHeight,
                                         std::function<std::string(int)> displayFormatter, QWidget* parent)
    : QWidget(parent),
      binding_(std::move(binding)),
      options_(std::move(options)),
      labelText_(std::move(label)),
      maxWidth_(maxWidth),
      maxHeight_(maxHeight),
      formatter_(std::move(displayFormatter)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (labelText_) {
        label_ = new QLabel(QString::fromStdString(*labelText_), this);
        layout->addWidget(label_, 0, Qt::AlignVCenter);
    }
    button_ = new QPushButton(this);
    layout->addWidget(button_, 0, Qt::AlignVCenter);
    connect(button_, &QPushButton::clicked, this, [this] { togglePicker(); });
    refresh();
}

void NumberPickerPopover::refresh() {
    button_->setText(QString::fromStdString(NotationPickerOptions::numberTitle(binding_(), formatter_)));
}

void NumberPickerPopover::togglePicker() {
    setShowPicker(!showPicker_);
}

void NumberPickerPopover::setShowPicker(bool show) {
    if (show == showPicker_) return;
    // The flag is set before dismissing, so when hiding calls back into setShowPicker(false), the
    // equal-state check returns at once.
    showPicker_ = show;
    if (show) {
        // Writes through the wheel also update the button's title.
        picker_ = new WheelNumberPicker(Binding<int>([b = binding_] { return b(); }, [this](const int& v) {
                                            binding_.set(v);
                                            refresh();
                                        }),
                                        options_, "", labelText_, maxWidth_, maxHeight_);
        popover_ = new PickerPopover(picker_, [this] { setShowPicker(false); }, this);
        popover_->showBelow(button_);
    } else {
        // Only the pointer is cleared; the picker belongs to the popover and goes with it.
        picker_ = nullptr;
        PickerPopover::dismiss(popover_);
    }
}

TimeSigPickerView::TimeSigPickerView(Binding<int> topBinding, Binding<int> bottomBinding,
                                     bool includeIrregularDenominators, QWidget* parent)
    : QWidget(parent) {
    using O = NotationPickerOptions;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    top_ = new WheelNumberPicker(std::move(topBinding), O::topNumbers(), "", std::string(O::kTopTitle),
                                 O::kWheelMaxWidth, O::kWheelMaxHeight, this);
    bottom_ = new WheelNumberPicker(std::move(bottomBinding), O::bottomNumbers(includeIrregularDenominators), "",
                                    std::string(O::kBottomTitle), O::kWheelMaxWidth, O::kWheelMaxHeight, this);
    layout->addWidget(top_, 0, Qt::AlignVCenter);
    layout->addWidget(new QLabel(QStringLiteral("/"), this), 0, Qt::AlignVCenter);
    layout->addWidget(bottom_, 0, Qt::AlignVCenter);
}

TimeSignaturePickerButton::TimeSignaturePickerButton(Binding<TimeSignature> timeSignature, double fontSize,
                                                     QWidget* parent)
    : QWidget(parent), timeSignature_(std::move(timeSignature)), fontSize_(fontSize) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    button_ = new QPushButton(this);
    layout->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, [this] { togglePicker(); });
    refresh();
}

void TimeSignaturePickerButton::refresh() {
    button_->setText(QString::fromStdString(NotationPickerOptions::timeSignatureTitle(timeSignature_())));
}

void TimeSignaturePickerButton::togglePicker() {
    setShowPicker(!showTimeSigPicker_);
}

void TimeSignaturePickerButton::setShowPicker(bool show) {
    if (show == showTimeSigPicker_) return;
    showTimeSigPicker_ = show;
    if (show) {
        // Reads come from the time signature; writes store the value and refresh the button's
        // title.
        Binding<TimeSignature> through([ts = timeSignature_] { return ts(); },
                                       [this](const TimeSignature& value) {
                                           timeSignature_.set(value);
                                           refresh();
                                       });
        // The picker is built with irregular denominators off, so its bottom wheel offers 2, 4, 8
        // and 16 only.
        picker_ = new TimeSigPickerView(NotationPickerOptions::topBinding(through),
                                        NotationPickerOptions::bottomBinding(through), false);
        popover_ = new PickerPopover(picker_, [this] { setShowPicker(false); }, this);
        popover_->showBelow(button_);
    } else {
        picker_ = nullptr;
        PickerPopover::dismiss(popover_);
    }
}

}  // namespace tickora::notation
