/*
 * Builds the audio settings page as a Form of sections, each recorded under its header so
 * section() can find it, holding bound switches, one PanSlider each for both rhythms and the
 * metronome, and a maximum volume slider. Sliders map float settings to integer positions through
 * the mixersettings helpers and write the setting back on every move. refresh, run when
 * Preferences changes, pushes values back into the controls under a QSignalBlocker so they do not
 * write again. The haptic switch appears only where a current haptic device supports haptics, and
 * the voice-count language row opens its page through pushPage, which makeController wires to the
 * page's screen.
 */
#include "settings/views/PanVolMixerSettingsView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "main/state/MainViewNotifications.h"
#include "platform/HapticDevice.h"
#include "platform/ui/Form.h"
#include "settings/MixerSettingsTexts.h"
#include "settings/views/VoiceCountLanguageSelection.h"

namespace tickora {

namespace ms = mixersettings;

namespace {

// A slider on a scrolling page takes the mouse wheel only once it has focus
// (clicked or tabbed to): otherwise the wheel scrolls the page past it rather
// than moving a pan or volume under the pointer.
class PageSlider : public QSlider {
  public:
    PageSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
        // StrongFocus lets a click or Tab give the slider focus, which the wheel rule below needs.
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void wheelEvent(QWheelEvent* event) override {
        if (!hasFocus()) {
            // Ignored events go on to the parent, so the enclosing page scrolls instead.
            event->ignore();
            return;
        }
        QSlider::wheelEvent(event);
    }
};

QSlider* stepSlider(float lowest, float highest, Binding<float> value, QWidget* parent) {
    auto* slider = new PageSlider(Qt::Horizontal, parent);
    // Positions are integers; the helpers convert between them and the float range from lowest to
    // highest, with highest setting the slider's maximum.
    slider->setRange(0, ms::sliderPositionForValue(highest, lowest, highest));
    slider->setValue(ms::sliderPositionForValue(value(), lowest, highest));
    // Every step is written while the slider moves.
    QObject::connect(slider, &QSlider::valueChanged, slider, [value, lowest, highest](int position) {
        // Values that refresh sets from outside arrive under a signal blocker, so they do not come
        // back through here.
        value.set(ms::valueForSliderPosition(position, lowest, highest));
    });
    return slider;
}

}  // namespace

PanSlider::PanSlider(Binding<float> value, std::string header, QWidget* parent)
    : FormWidgetRow(parent), value_(std::move(value)) {
    // Named after its header, so the pan can be found by that text.
    setObjectName(QString::fromStdString(header));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    description_ = new QLabel(this);
    description_->setObjectName("panDescription");
    description_->setAlignment(Qt::AlignCenter);
    layout->addWidget(description_);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel("L", this), 0, Qt::AlignVCenter);
    // Pans cover 0.0 (full left) to 1.0 (full right).
    slider_ = stepSlider(0.0f, 1.0f, value_, this);
    slider_->setObjectName("panSlider");
    row->addWidget(slider_, 1, Qt::AlignVCenter);
    row->addWidget(new QLabel("R", this), 0, Qt::AlignVCenter);
    layout->addLayout(row);
    // Fills the description and position from the current value straight away.
    refresh();
}

void PanSlider::refresh() {
    description_->setText(QString::fromStdString(ms::panDescription(value_())));
    const int position = ms::sliderPositionForValue(value_(), 0.0f, 1.0f);
    // Moving only on a real difference, and with signals blocked, keeps a redraw from writing the
    // position's converted value back into the setting.
    if (slider_->value() != position) {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(position);
    }
}

PanVolMixerSettingsView::PanVolMixerSettingsView(Preferences& preferences, QWidget* parent)
    : DeclarativeView(parent), preferences(preferences) {
    setObjectName("PanVolMixerSettingsView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    form_ = new Form(this);
    layout->addWidget(form_);

    // The footer text depends on the mix switch's current state; refresh rewrites it when that
    // setting changes.
    mixSection_ = addSection(ms::kAudioModeHeader, ms::mixFooter(preferences.mixAudioWithOthers()));
    switches_.add(*mixSection_, ms::kMixAudioWithOthers, preferences.mixAudioWithOthers.binding());

    FormSection* master = addSection(ms::kMasterHeader, ms::kMasterFooter);
    switches_.add(*master, ms::kLinkToDeviceVolume, preferences.linkMasterToDeviceVolume.binding());

    // Each pair ties a header to its setting; pans_ keeps the sliders by header for panSlider()
    // and refresh.
    for (auto [header, setting] :
         {std::pair{ms::kRhythm1Pan, &preferences.seq0Pan}, std::pair{ms::kRhythm2Pan, &preferences.seq1Pan},
          std::pair{ms::kMetronomePan, &preferences.metronomePan}}) {
        auto* pan = new PanSlider(setting->binding(), header);
        addSection(header)->addRowWidget(pan);
        pans_.emplace_back(header, pan);
    }

    FormSection* limit = addSection(ms::kMaxVolumeHeader, ms::kMaxVolumeFooter);
    maxVolume_ = stepSlider(ms::kMaxVolumeLowest, ms::kMaxVolumeHighest,
                            preferences.volumeLimitingFactor.binding(), this);
    maxVolume_->setObjectName(ms::kMaxVolumeHeader);
    // Same 16/8 margins as a PanSlider, so the volume slider lines up with the pan sliders.
    auto* limitRow = new FormWidgetRow();
    auto* limitLayout = new QHBoxLayout(limitRow);
    limitLayout->setContentsMargins(16, 8, 16, 8);
    limitLayout->addWidget(maxVolume_);
    limit->addRowWidget(limitRow);

    // current() may be null; the row is added only when a device exists and supports haptics.
    if (HapticDevice::current() && HapticDevice::current()->supportsHaptics()) {
        // No header: this section is stored under an empty name, as is the voice section below,
        // and section("") finds the first.
        FormSection* haptic = addSection({});
        switches_.add(*haptic, ms::kHapticFeedback, preferences.isHapticOn.binding());
    }

    FormSection* audiobus = addSection(ms::kAudiobusHeader, ms::kAudiobusFooter);
    switches_.add(*audiobus, ms::kAudiobusSupport, preferences.isAudioBusEnabled.binding());

    FormSection* shortSounds = addSection(ms::kShortSoundsHeader, ms::kShortSoundsFooter);
    switches_.add(*shortSounds, ms::kShortSounds, preferences.shouldUseShortSounds.binding());

    FormSection* voice = addSection({});
    addLinkRow(
        *voice, {ms::kVoiceCountLanguage, "speaker.wave.2", std::nullopt, std::nullopt, {}, {}}, [this] {
            // With no pushPage set, the row does nothing when tapped.
            if (!pushPage) return;
            pushPage(VoiceCountLanguageSelectionInterface::makeVoiceCountLanguageSelectionWithDismiss({}));
        });

    observe(preferences);
    // Puts every control in line with Preferences before the page first shows.
    refreshNow();
}

FormSection* PanVolMixerSettingsView::addSection(const std::string& header, const std::string& footer) {
    FormSection* section = form_->addSection();
    // An empty header or footer is simply not set.
    if (!header.empty()) section->setHeader(header);
    if (!footer.empty()) section->setFooter(footer);
    section->setObjectName(QString::fromStdString(header));
    // With repeated headers, section() returns the earliest added.
    sections_.emplace_back(header, section);
    return section;
}

FormSection* PanVolMixerSettingsView::section(const std::string& header) const {
    for (const auto& [name, section] : sections_)
        if (name == header) return section;
    return nullptr;
}

PanSlider* PanVolMixerSettingsView::panSlider(const std::string& header) const {
    for (const auto& [name, pan] : pans_)
        if (name == header) return pan;
    return nullptr;
}

void PanVolMixerSettingsView::refresh() {
    switches_.refresh();
    // Keeps the audio mode footer in step with the switch just flipped.
    mixSection_->setFooter(ms::mixFooter(preferences.mixAudioWithOthers()));
    for (auto& [name, pan] : pans_) pan->refresh();
    const int limit = ms::sliderPositionForValue(preferences.volumeLimitingFactor(), ms::kMaxVolumeLowest,
                                                 ms::kMaxVolumeHighest);
    // As in PanSlider::refresh, the slider moves only when it differs, with signals blocked so
    // nothing is written back.
    if (maxVolume_->value() != limit) {
        const QSignalBlocker quiet(maxVolume_);
        maxVolume_->setValue(limit);
    }
}

std::shared_ptr<HostingController> PanVolMixerSettingsView::makeController() {
    auto* page = new PanVolMixerSettingsView(Preferences::shared());
    // The screen is given kNC_preferencesUpdated to post when the page goes away.
    auto controller = std::make_shared<SettingsPageController>(page, ms::kTitle, kNC_preferencesUpdated);
    // Wired only now, since pusherFor needs the controller that pushed pages go onto.
    page->pushPage = pusherFor(controller);
    return controller;
}

}  // namespace tickora
