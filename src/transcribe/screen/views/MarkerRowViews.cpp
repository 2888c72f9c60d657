/*
 * Builds the list rows for bar, loop and flag markers as QWidgets, taking their texts, symbols and
 * colour roles from markertext. Bar and loop rows subscribe to the model's selected bar or loop
 * marker through sinks held in Cancellable members, and the bar row also subscribes to the display
 * mode. Each subscription re-runs an apply method that changes only visibility, the end stamp or
 * colours, never the layout. makeMarkerRowView dispatches on markerRowKind and falls back to a bar
 * row.
 */
#include "transcribe/screen/views/MarkerRowViews.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/assets/Assets.h"
#include "platform/ui/Color.h"
#include "transcribe/screen/MarkerRowTexts.h"
#include "transcribe/screen/TranscribeModel.h"
#include "transcribe/screen/views/TimeStampView.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/ProgressDisplays.h"

namespace tickora {

namespace {

QLabel* rowLabel(const std::string& text, const QColor& color, QWidget* parent, const char* name) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    // The object name makes the label findable by name, for example "barText" or "label".
    label->setObjectName(name);
    setLabelTextColor(label, color);
    return label;
}

// The progress line of a row: free in width, at most 5 points high.
ProgressLineView* rowProgressLine(MarkerProgressSource& source, const Marker& marker, QWidget* parent) {
    // The line is keyed by the marker's UUID string. Its minimum and maximum heights are both set,
    // together with a fixed vertical policy, so it is exactly kProgressLineMaxHeight high.
    auto* line = new ProgressLineView(source, marker.id.uuidString(), parent);
    line->setMaximumHeight(BarMarkerView::kProgressLineMaxHeight);
    line->setMinimumHeight(BarMarkerView::kProgressLineMaxHeight);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return line;
}

QColor roleColor(markertext::TextRole role) {
    switch (role) {
        case markertext::TextRole::primary: return Color::label();
        case markertext::TextRole::red: return Color::systemRed();
        case markertext::TextRole::secondary: break;
    }
    // The secondary role, and any role the switch does not return for, gets the secondary label
    // colour.
    return Color::secondaryLabel();
}

}  // namespace

// ---- BarMarkerView

BarMarkerView::BarMarkerView(std::shared_ptr<TranscribeModel> model, Marker marker, bool summaryView,
                             std::shared_ptr<DisplaySettings> displaySettings, QWidget* parent)
    : QWidget(parent),
      model_(std::move(model)),
      marker_(std::move(marker)),
      displaySettings_(std::move(displaySettings)),
      progressSource_(model_) {
    (void)summaryView;  // the row builder passes false; the form follows the display settings
    setObjectName("barMarkerRow");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    barLabel_ = rowLabel(markertext::barText(marker_), Color::label(), this, "barText");
    // The bar text gets at least kBarTextColumnWidth, so the text columns line up from row to row.
    barLabel_->setMinimumWidth(int(markertext::kBarTextColumnWidth));
    barLabel_->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    header->addWidget(barLabel_, 0, Qt::AlignTop);
    // The time-signature label is created only when there is a text for it; otherwise timeSig_
    // stays null. The same holds for label_ and detail_ below.
    if (auto sig = markertext::barTimeSignatureText(marker_)) {
        timeSig_ = rowLabel(*sig, Color::label(), this, "timeSignature");
        header->addWidget(timeSig_, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    if (auto text = markertext::shownText(marker_.label)) {
        label_ = rowLabel(*text, Color::label(), this, "label");
        label_->setWordWrap(true);
        texts->addWidget(label_);
    }
    if (auto text = markertext::shownText(marker_.detailText)) {
        detail_ = rowLabel(*text, Color::secondaryLabel(), this, "detailText");
        detail_->setWordWrap(true);
        texts->addWidget(detail_);
    }
    // A stretch of 1 lets the label and detail column take the header's spare width.
    header->addLayout(texts, 1);
    column->addLayout(header);

    timing_ = new QWidget(this);
    timing_->setObjectName("timingLine");
    auto* line = new QHBoxLayout(timing_);
    line->setContentsMargins(0, 0, 0, 0);
    start_ = new TimeStampView(model_, marker_, false, true, timing_);
    end_ = new TimeStampView(model_, marker_, true, false, timing_);
    line->addWidget(start_);
    // The progress line stretches between the two stamps and is centred vertically.
    line->addWidget(rowProgressLine(progressSource_, marker_, timing_), 1, Qt::AlignVCenter);
    line->addWidget(end_);
    column->addWidget(timing_);

    if (model_) {
        // The current selection is applied first; the sink then re-applies it whenever the
        // selected bar marker changes, comparing ids.
        applySelection(model_->selectedBarMarker.get().id == marker_.id);
        selection_ = model_->selectedBarMarker.sink(
            [this](const Marker& selected) { applySelection(selected.id == marker_.id); });
    } else {
        // Without a model the row is never selected.
        applySelection(false);
    }
    if (displaySettings_) {
        mode_ = displaySettings_->displayMode.sink([this](const DisplayMode&) { applyDisplayMode(); });
    }
    // This call runs even without display settings, so the row always starts in the right form.
    applyDisplayMode();
}

void BarMarkerView::applySelection(bool selected) {
    selected_ = selected;
    // The end stamp is hidden and its time line inactive unless this row is selected; the start
    // stamp is left as built.
    end_->setInvisible(!selected);
    end_->setTimeLineActive(selected);
}

void BarMarkerView::applyDisplayMode() {
    // Without display settings the row takes the detailed form. In the summary form the timing
    // line is only hidden, and timing_ still points to it.
    const bool summary = displaySettings_ && displaySettings_->isSummary();
    timing_->setVisible(!summary);
}

// ---- LoopMarkerView

LoopMarkerView::LoopMarkerView(std::shared_ptr<TranscribeModel> model, Marker marker, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), marker_(std::move(marker)), progressSource_(model_) {
    setObjectName("loopMarkerRow");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    symbol_ = new QLabel(this);
    symbol_->setObjectName("loopSymbol");
    title_ = new QLabel(QString::fromStdString(markertext::loopTitle(marker_)), this);
    title_->setObjectName("loopTitle");
    titleRow->addWidget(symbol_);
    titleRow->addWidget(title_);
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    // Only a section marker gets the time row; otherwise timeRow_ stays null.
    if (marker_.isSection) {
        timeRow_ = new QWidget(this);
        timeRow_->setObjectName("loopTimes");
        auto* row = new QHBoxLayout(timeRow_);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new TimeStampView(model_, marker_, false, true, timeRow_));
        row->addWidget(rowProgressLine(progressSource_, marker_, timeRow_), 1, Qt::AlignVCenter);
        row->addWidget(new TimeStampView(model_, marker_, true, true, timeRow_));
        column->addWidget(timeRow_);
    }
    // The sink ignores the value it is given; applySelection reads the selection again itself.
    if (model_) selection_ = model_->selectedLoopMarker.sink([this](const Marker&) { applySelection(); });
    // This runs whether or not there is a model, so the title always gets its first colour here.
    applySelection();
}

QColor LoopMarkerView::titleColor() const { return title_->palette().color(QPalette::WindowText); }

void LoopMarkerView::applySelection() {
    // Without a model the marker is compared with the empty marker.
    const Marker& selected = model_ ? model_->selectedLoopMarker.get() : Marker::emptyMarker();
    const QColor color = roleColor(markertext::loopTitleRole(marker_, selected));
    setLabelTextColor(title_, color);
    // The symbol leads the title in the title's colour.
    const int size = title_->fontMetrics().height();
    symbol_->setPixmap(assets::symbolPixmap(markertext::loopSymbol(marker_), QSize(size, size), color));
}

// ---- FlagMarkerView

FlagTrackView::FlagTrackView(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction) {
    setObjectName("flagTrack");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// For example, a fraction of 0.25 in a 200-wide track puts the centre at x 50, halfway down. The
// fraction is not clamped.
QPointF FlagTrackView::symbolCenter() const { return {fraction_ * width(), height() / 2.0}; }

void FlagTrackView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(0.5);
    const QPixmap symbol =
        assets::symbolPixmap(markertext::kFlagSymbol, QSize(kSymbolSize, kSymbolSize), ControlColors::main());
    const QPointF centre = symbolCenter();
    // Offsetting by half of kSymbolSize (8) centres the 16-point pixmap on symbolCenter.
    painter.drawPixmap(QPointF(centre.x() - kSymbolSize / 2.0, centre.y() - kSymbolSize / 2.0), symbol);
}

FlagMarkerView::FlagMarkerView(std::shared_ptr<TranscribeModel> model, Marker marker,
                               std::shared_ptr<DisplaySettings> displaySettings, QWidget* parent)
    : QWidget(parent) {
    (void)displaySettings;  // a flag row has one form
    setObjectName("flagMarkerRow");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    start_ = new TimeStampView(model, marker, false, true, this);
    // Both stamps are set invisible; the track between them gets stretch 1.
    start_->setInvisible(true);
    // A flag without a location is drawn at fraction 0, the track's left edge.
    track_ = new FlagTrackView(marker.flagLocation.value_or(0.0), this);
    end_ = new TimeStampView(model, marker, true, false, this);
    end_->setInvisible(true);
    row->addWidget(start_, 0, Qt::AlignTop);
    row->addWidget(track_, 1);
    row->addWidget(end_, 0, Qt::AlignTop);
}

QWidget* makeMarkerRowView(std::shared_ptr<TranscribeModel> model, const Marker& marker,
                           std::shared_ptr<DisplaySettings> displaySettings, QWidget* parent) {
    switch (markerRowKind(marker)) {
        case MarkerRowKind::loop: return new LoopMarkerView(std::move(model), marker, parent);
        case MarkerRowKind::flag: return new FlagMarkerView(std::move(model), marker, std::move(displaySettings), parent);
        case MarkerRowKind::bar: break;
    }
    // Bar markers, and any kind the switch does not return for, get a bar row with summaryView
    // false.
    return new BarMarkerView(std::move(model), marker, false, std::move(displaySettings), parent);
}

}  // namespace tickora
