/*
 * Builds one rhythm panel: a title row with the time-signature label, a rhythm display with a mute
 * marker over it, and a swing label hanging under the title. The panel owns a model keyed by its
 * tag and forwards long presses, zoom changes and menu requests to a delegate together with that
 * tag. Layout is computed by hand in `installGenericConstraints`, which runs at construction, on
 * each resize and when the swing text changes. `reset` defers its work to the main queue, guarded
 * by `alive_`, which the destructor cancels so a pending reset never touches a destroyed panel.
 */
#include "main/screen/MetronomeView.h"

#include <QGuiApplication>

#include "platform/DispatchQueue.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ShapedTextLabel.h"
#include "preferences/Preferences.h"
#include "rhythm/lines/views/RhythmDisplayView.h"
#include "store/Metronome.h"
#include "store/views/NameWithIcon.h"
#include "ui/controls/ControlColors.h"
#include "ui/helpers/views/StringUtilities.h"

namespace tickora {

namespace {

// Point size of the title's non-playing rich-text form.
constexpr double kTitleFontSize = 13;
// The mute marker's text; the panel shows it over the rhythm while a note group is muted.
constexpr const char* kMuteMarker = "MUTED";

void clearBackground(QWidget* view) {
    // Together with the translucent attribute, this keeps the panel's layers from painting over
    // what lies behind.
    view->setAutoFillBackground(false);
    view->setAttribute(Qt::WA_TranslucentBackground);
}

}  // namespace

MetronomeView::MetronomeView(std::int64_t tag, QWidget* parent)
    : QWidget(parent),
      metronomeGroupView_(new QWidget(this)),
      metronomeTitleView_(new QWidget(metronomeGroupView_)),
      timeSigLabel_(new ShapedTextLabel(metronomeTitleView_)),
      muteView_(new QWidget(metronomeGroupView_)),
      rhythmDisplay_(new RhythmDisplayView(muteView_)),
      muteImage_(new QLabel(kMuteMarker, muteView_)),
      swingLabelView_(new QWidget(this)),
      swingLabel_(new QLabel(swingLabelView_)),
      model_(*this, tag) {
    // Named from the tag, for example "MetronomeView2" for tag 2; the child names let them be
    // found with `findChild`.
    setObjectName(QString("MetronomeView%1").arg(tag));
    timeSigLabel_->setObjectName("timeSigLabel");
    swingLabel_->setObjectName("swingLabel");
    muteImage_->setObjectName("muteImage");
    // The panel and its rhythm area are see-through; the view clips to its bounds.
    for (QWidget* view : {static_cast<QWidget*>(this), metronomeGroupView_, metronomeTitleView_, muteView_})
        clearBackground(view);
    timeSigLabel_->setAlignment(Qt::AlignCenter);
    timeSigLabel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    swingLabel_->setAlignment(Qt::AlignCenter);
    setLabelTextColor(swingLabel_, ControlColors::labelSecondary());
    QFont small = swingLabel_->font();
    small.setPointSizeF(11);
    swingLabel_->setFont(small);
    setLabelTextColor(muteImage_, ControlColors::overridden());
    QFont marker = muteImage_->font();
    marker.setBold(true);
    muteImage_->setFont(marker);
    // The marker lets clicks through to the rhythm display beneath it.
    muteImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    muteImage_->hide();
    swingLabelView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The menu is fetched from the delegate when asked for, so a delegate set later still applies.
    // Without one, the provider gives nullptr.
    rhythmDisplay_->setSequencerMenuProvider([this]() -> std::shared_ptr<Menu> {
        return delegate_ ? delegate_->sequencerMenu(model_.tag()) : nullptr;
    });
    // "Highlight Note Groups": while playing, the whole group of the note being
    // played lights up, or only the note; a change shows from the next note on.
    rhythmDisplay_->setHighlightNoteGroups(Preferences::shared().highlightNoteGroups());
    // The current value is applied above, and this subscription pushes later changes. Its handle
    // is kept in `highlightSetting_`.
    highlightSetting_ = Preferences::shared().highlightNoteGroups.sink(
        [this](const bool& on) { rhythmDisplay_->setHighlightNoteGroups(on); });
    // Lays out the children once at construction so the panel has a layout before its first
    // resize.
    installGenericConstraints();
}

MetronomeView::~MetronomeView() {
    // A reset queued but not yet run sees the cancellation and returns without touching the panel.
    alive_.cancel();
}

void MetronomeView::updateCurrentMetronome(const std::shared_ptr<Metronome>& line) {
    // A null line still replaces the stored one, but the model keeps its previous metronome.
    currentMetronome_ = line;
    if (line) model_.updateCurrentMetronome(*line);
}

void MetronomeView::reset() {
    // The work runs later on the main queue. It captures `this` raw, and the token's cancel check
    // is what keeps it from running after destruction.
    DispatchQueue::main().async([this, alive = alive_] {
        if (alive.isCancelled()) return;
        rhythmDisplay_->setDelegate(this);
        if (currentMetronome_) rhythmDisplay_->setLine(*currentMetronome_);
        rhythmDisplay_->setUpForDisplay();
        rhythmDisplay_->reset();
        if (currentMetronome_) {
            rhythmDisplay_->setVolumeForLine(1, currentMetronome_->countMainVolumeLevelValue());
            rhythmDisplay_->setVolumeForLine(2, currentMetronome_->countMainVolumeLevelBValue());
        }
        model_.refreshViews();
    });
}

void MetronomeView::rebuildCalculatedLineViews() {
    // The display is rebuilt first, so the model's refresh sees the new line views.
    rhythmDisplay_->buildRhythmDisplay();
    model_.refreshViews();
}

void MetronomeView::setVolumeForLine(int line, double volume) {
    rhythmDisplay_->setVolumeForLine(line, volume);
}

void MetronomeView::updateCurrentCycle(std::int64_t cycle) {
    rhythmDisplay_->setCurrentCycle(cycle);
}

void MetronomeView::indicateTapOnView(QWidget* view) {
    if (!view) return;
    // The original fill state and window colour are remembered so the flash can hand the view back
    // unchanged.
    const QColor remembered = view->palette().color(QPalette::Window);
    const bool filled = view->autoFillBackground();
    const QColor selected = ControlColors::buttonSelected();
    view->setAutoFillBackground(true);
    // Fades the background from the selected colour back to the remembered one over
    // `kTapFlashSeconds`. Autofill is on during the fade and restored at the end. The animation is
    // tied to `view`.
    Animator::animate(
        kTapFlashSeconds,
        [view, selected, remembered](double fraction) {
            QPalette palette = view->palette();
            palette.setColor(QPalette::Window,
                             Animator::interpolate(selected, remembered, fraction).value<QColor>());
            view->setPalette(palette);
        },
        [view, filled](bool) { view->setAutoFillBackground(filled); }, AnimationCurve::EaseInOut, view);
}

QRect MetronomeView::rhythmViewFrame() const {
    // Given in the panel's own coordinates, because it is mapped from the rhythm display's origin.
    return QRect(rhythmDisplay_->mapTo(this, QPoint(0, 0)), rhythmDisplay_->size());
}

QRect MetronomeView::swingLabelRect() const {
    return swingLabelView_->geometry();
}

void MetronomeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Each resize recomputes every child's frame.
    installGenericConstraints();
}

void MetronomeView::installGenericConstraints() {
    // The group fills the panel: the title row on top, the rhythm area under it.
    metronomeGroupView_->setGeometry(rect());
    const int top = 1;
    metronomeTitleView_->setGeometry(0, top, width(), kTitleHeight);
    // For example, were `kTitleHeight` 20 and `kStackSpacing` 4, the area would start at 25 and a
    // 100-high panel would give a 75-high rhythm area. A panel shorter than `areaTop` gets zero
    // height rather than a negative one.
    const int areaTop = top + kTitleHeight + kStackSpacing;
    muteView_->setGeometry(0, areaTop, width(), std::max(0, height() - areaTop));
    rhythmDisplay_->setGeometry(muteView_->rect());
    muteImage_->adjustSize();
    // The marker is sized to its text and centred in the rhythm area.
    muteImage_->move(muteView_->rect().center() - muteImage_->rect().center());
    // The title reaches 2 points beyond its row at the top and the bottom.
    timeSigLabel_->setGeometry(0, -2, metronomeTitleView_->width(), kTitleHeight + 4);
    // The swing label hangs under the title, centred on it.
    const QRect title(timeSigLabel_->mapTo(this, QPoint(0, 0)), timeSigLabel_->size());
    // The label is at least `kSwingLabelWidth` wide, and wider if its text needs it.
    const int labelWidth = std::max(kSwingLabelWidth, swingLabel_->sizeHint().width());
    // Centred on the title's centre and placed one point below the title's bottom edge.
    swingLabelView_->setGeometry(title.center().x() - labelWidth / 2, title.bottom() + 1, labelWidth,
                                 kSwingLabelHeight);
    swingLabel_->setGeometry(swingLabelView_->rect());
    // Raised so that it stays above the group view it overlaps.
    swingLabelView_->raise();
}

std::int64_t MetronomeView::numberOfPositionsInACycle() const {
    return rhythmDisplay_->model().numberOfPositionsInACycle();
}

std::int64_t MetronomeView::numberOfPositionsInCurrentDisplay() const {
    return rhythmDisplay_->model().numberOfPositionsInCurrentDisplay();
}

void MetronomeView::setDisplayZoom(double zoom) {
    rhythmDisplay_->setStoredZoomForCurrentLayoutState(zoom);
}

void MetronomeView::highlightPosition(std::int64_t position) {
    rhythmDisplay_->highlightPosition(position);
}

void MetronomeView::setDisplayCurrentCycle(std::int64_t cycle) {
    rhythmDisplay_->setCurrentCycle(cycle);
}

void MetronomeView::setMuteImageHidden(bool hidden) {
    // The marker is touched only when its state actually changes.
    if (muteImage_->isHidden() != hidden) muteImage_->setHidden(hidden);
}

void MetronomeView::setTitle(const std::string& text, bool playing) {
    const QColor colour = storeviews::buttonPrimaryColor();
    if (playing) {
        // At up to 100 Hz: only a changed title is set again.
        const QString plain = QString::fromStdString(text);
        // The early return skips the set when the title is already plain text with the same words.
        if (timeSigLabel_->textFormat() == Qt::PlainText && timeSigLabel_->text() == plain) return;
        timeSigLabel_->setTextFormat(Qt::PlainText);
        timeSigLabel_->setText(plain);
        setLabelTextColor(timeSigLabel_, colour);
        return;
    }
    // Outside playback, an empty title clears the label instead of building an empty rich text.
    if (text.empty()) {
        timeSigLabel_->clear();
        return;
    }
    QFont font = QGuiApplication::font();
    font.setPointSizeF(kTitleFontSize);
    // Outside playback, the title is built as rich text at `kTitleFontSize`, with the
    // "ellipsis.circle" symbol and the primary colour.
    const AttributedString title =
        StringUtilities::attributedText(text, colour, std::nullopt, std::string("ellipsis.circle"), font);
    timeSigLabel_->setTextFormat(Qt::RichText);
    timeSigLabel_->setText(title.richText());
    setLabelTextColor(timeSigLabel_, colour);
}

void MetronomeView::setSwingText(const std::string& text) {
    swingLabel_->setText(QString::fromStdString(text));
    // The label's width depends on its text, so the layout is redone.
    installGenericConstraints();
}

void MetronomeView::longPressRhythm() {
    // Each long press reports the panel's tag so the delegate knows which rhythm was pressed.
    if (delegate_) delegate_->longPressRhythmForMetronome(model_.tag());
}

void MetronomeView::lineAccentLongPress() {
    if (delegate_) delegate_->longPressAccentsForMetronome(model_.tag());
}

void MetronomeView::line1LongPress() {
    if (delegate_) delegate_->longPressSoundsForMetronome(model_.tag());
}

// Both sound lines send the same sounds long press with the panel's tag.
void MetronomeView::line2LongPress() {
    if (delegate_) delegate_->longPressSoundsForMetronome(model_.tag());
}

void MetronomeView::zoomValueChangedTo(double zoom) {
    // The panel's next refresh keeps the zoom the user just made.
    model_.storedZoomForCurrentLayoutState = zoom;
    if (delegate_) delegate_->zoomValueChangedTo(zoom, model_.tag());
}

}  // namespace tickora
