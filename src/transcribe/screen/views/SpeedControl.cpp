// The speed panel's widgets. The slider works in whole hundredths (10 to 250),
// so its steps are exact; only its release commits a speed.
#include "transcribe/screen/views/SpeedControl.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/ui/Color.h"

namespace tickora {

namespace {

// Rounds to the nearest whole hundredth rather than truncating: 0.95f is held as about 0.9499999,
// so ×100 gives 94.99999, which lround turns into 95 where a plain cast would give 94.
int hundredths(float speed) {
    return static_cast<int>(std::lround(static_cast<double>(speed) * 100.0));
}

// Each step button gets a square icon of kIconWidth (15) and a fixed width of 23, leaving 8 pixels
// around the icon. Its object name is the symbol's name.
QToolButton* makeStepButton(const char* symbol, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(symbol);
    button->setIcon(assets::symbolIcon(symbol, Color::systemBlue()));
    button->setIconSize({SpeedControl::kIconWidth, SpeedControl::kIconWidth});
    button->setAutoRaise(true);
    button->setFixedWidth(SpeedControl::kIconWidth + 8);
    return button;
}

// A preset's mark: its text over a short grey tick that points at the track.
class PresetMark : public QPushButton {
  public:
    // The fixed width of kPresetLabelWidth is what placeInSliderArea relies on when it subtracts
    // half of it to centre the mark on its preset's position.
    PresetMark(const QString& text, QWidget* parent) : QPushButton(text, parent) {
        setFlat(true);
        setFixedSize(static_cast<int>(SpeedControlModel::kPresetLabelWidth), 22);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // The base paint is never called, so no button frame or background is drawn. The text starts 8
    // pixels down, under a 1-pixel-wide, 10-pixel-tall tick centred at the top, drawn in grey at
    // 40% opacity.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text());
        QColor grey = Color::named("systemGray");
        grey.setAlphaF(0.4);
        p.fillRect(QRectF(width() / 2.0 - 0.5, 0, 1, 10), grey);
    }
};

}  // namespace

// The model owns the speed, and the widgets only mirror it through syncFromModel. The slider's
// range is the bounds in hundredths, so bounds of 0.1 and 2.5 give 10 to 250.
SpeedControl::SpeedControl(float lower, float upper, float speedSliderValue,
                           SpeedControlModel::StringFromSpeed stringFromSpeed,
                           SpeedControlModel::SetSpeed setSpeed, QWidget* parent)
    : QWidget(parent),
      model_(lower, upper, speedSliderValue, std::move(stringFromSpeed), std::move(setSpeed)) {
    setObjectName("SpeedControl");
    setMinimumWidth(kMinimumWidth);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    auto* caption = new QLabel(SpeedControlModel::kCaption, this);
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    caption->setFont(small);
    caption->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption);

    auto* row = new QHBoxLayout;
    minus_ = makeStepButton("minus.circle.fill", this);
    plus_ = makeStepButton("plus.circle.fill", this);
    sliderArea_ = new QWidget(this);
    sliderArea_->setFixedHeight(kSliderAreaHeight);
    // The slider area has no layout: its label, slider and marks are placed by hand, so every
    // resize must run placeInSliderArea again, which is done through eventFilter.
    sliderArea_->installEventFilter(this);
    row->addWidget(minus_);
    row->addWidget(sliderArea_, 1);
    row->addWidget(plus_);
    column->addLayout(row);

    valueLabel_ = new QLabel(sliderArea_);
    valueLabel_->setObjectName("speedValueLabel");
    valueLabel_->setAlignment(Qt::AlignCenter);
    slider_ = new QSlider(Qt::Horizontal, sliderArea_);
    slider_->setRange(hundredths(lower), hundredths(upper));
    slider_->setSingleStep(1);
    // presets_ has exactly as many slots as kPresets, so index i pairs each mark with its preset.
    for (std::size_t i = 0; i < presets_.size(); ++i) {
        const auto& preset = SpeedControlModel::kPresets[i];
        presets_[i] = new PresetMark(QString::fromUtf8(preset.label), sliderArea_);
        const float value = preset.value;
        connect(presets_[i], &QPushButton::clicked, this, [this, value] {
            model_.selectSpeedPreset(value);
            syncFromModel();
        });
    }
    slider_->raise();  // drawn above the marks

    // Fires on every step of a drag and on track clicks. A value of 87 reaches the model as 0.87,
    // and the label follows the thumb. Changes made in code never reach this handler, because
    // syncFromModel blocks the slider's signals.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        model_.sliderMoved(static_cast<float>(value) / 100.0f);
        valueLabel_->setText(QString::fromStdString(model_.valueText()));
        placeInSliderArea();
    });
    // A click on the track (no drag) also ends in a release.
    connect(slider_, &QSlider::sliderReleased, this, [this] { model_.sliderReleased(); });
    // After a step or a preset, the model's speed is read back rather than guessed, so the slider
    // and label show whatever the model ended up with.
    connect(minus_, &QToolButton::clicked, this, [this] {
        model_.stepSpeed(-0.05f);
        syncFromModel();
    });
    connect(plus_, &QToolButton::clicked, this, [this] {
        model_.stepSpeed(0.05f);
        syncFromModel();
    });
    syncFromModel();
}

void SpeedControl::syncFromModel() {
    // Without the blocker, setValue would emit valueChanged and feed the model's own value back
    // into sliderMoved.
    const QSignalBlocker block(slider_);
    slider_->setValue(hundredths(model_.speedSliderValue()));
    valueLabel_->setText(QString::fromStdString(model_.valueText()));
    placeInSliderArea();
}

// The value label is centred over the model's position for the current speed: with a width of 300,
// a label 40 wide and x = 150, it starts at 130. The 20-pixel slider sits just under the label,
// and each preset mark sits 12 pixels below the slider's top.
void SpeedControl::placeInSliderArea() {
    const int w = sliderArea_->width();
    const QFontMetrics metrics(valueLabel_->font());
    // 8 pixels of padding are added beyond the text's width.
    const int labelWidth = metrics.horizontalAdvance(valueLabel_->text()) + 8;
    const int labelHeight = metrics.height();
    const double x = model_.positionOf(model_.speedSliderValue(), w);
    valueLabel_->setGeometry(static_cast<int>(std::lround(x - labelWidth / 2.0)), 0, labelWidth, labelHeight);
    const int sliderTop = labelHeight;
    slider_->setGeometry(0, sliderTop, w, 20);
    for (std::size_t i = 0; i < presets_.size(); ++i) {
        const double px = model_.positionOf(SpeedControlModel::kPresets[i].value, w) -
                          SpeedControlModel::kPresetLabelWidth / 2;
        presets_[i]->move(static_cast<int>(std::lround(px)), sliderTop + 12);
    }
}

bool SpeedControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sliderArea_ && event->type() == QEvent::Resize) placeInSliderArea();
    // The base result is passed on, so the resize still reaches the slider area.
    return QWidget::eventFilter(watched, event);
}

SpeedometerToggleButton::SpeedometerToggleButton(Binding<bool> isShowingSpeedControls,
                                                 const std::string& speedSliderDisplay, QWidget* parent)
    : QPushButton(parent), isShowingSpeedControls_(std::move(isShowingSpeedControls)) {
    setObjectName("SpeedometerToggleButton");
    setFlat(true);
    setFixedWidth(kWidth);
    // It lies over the ruler's dark strip: a backdrop of its own keeps it legible.
    setAutoFillBackground(true);
    // The object-name selector keeps this background and rounding off the child labels.
    setStyleSheet("QPushButton#SpeedometerToggleButton { background: palette(button); border-radius: 8px; }");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(3);
    auto* icon = new QLabel(this);
    icon->setPixmap(assets::symbolPixmap("speedometer", {14, 14}, Color::systemBlue()));
    text_ = new QLabel(this);
    QFont caption = text_->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.9);
    caption.setStyleHint(QFont::Monospace);
    text_->setFont(caption);
    text_->setWordWrap(true);
    // Both labels let mouse events through, so a click anywhere on the button lands on the button
    // itself.
    for (auto* child : {static_cast<QWidget*>(icon), static_cast<QWidget*>(text_)}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    row->addWidget(icon);
    row->addWidget(text_, 1);
    // The button is tall enough for two lines of the caption font plus 6 pixels.
    setMinimumHeight(2 * QFontMetrics(caption).height() + 6);
    setSpeedSliderDisplay(speedSliderDisplay);
    connect(this, &QPushButton::clicked, this, [this] {
        // The flag is flipped only when the binding converts to true; otherwise a tap does
        // nothing.
        if (isShowingSpeedControls_) isShowingSpeedControls_.set(!isShowingSpeedControls_());
    });
}

void SpeedometerToggleButton::setSpeedSliderDisplay(const std::string& text) {
    // Two lines at most, cut at the tail; the button never widens.
    const QFontMetrics metrics(text_->font());
    // Room for text: 75 minus the 14-pixel icon, the 3-pixel spacing and 6 more pixels, which
    // leaves 52.
    const int lineWidth = kWidth - 14 - 3 - 6;
    QString full = QString::fromStdString(text);
    QString first = full, rest;
    if (metrics.horizontalAdvance(full) > lineWidth) {
        int cut = full.size();
        while (cut > 1 && metrics.horizontalAdvance(full.left(cut)) > lineWidth) --cut;
        first = full.left(cut);
        // The remainder becomes the second line and is cut at lineWidth with a trailing ellipsis.
        rest = metrics.elidedText(full.mid(cut), Qt::ElideRight, lineWidth);
    }
    text_->setText(rest.isEmpty() ? first : first + "\n" + rest);
}

QString SpeedometerToggleButton::displayText() const {
    return text_->text();
}

}  // namespace tickora
