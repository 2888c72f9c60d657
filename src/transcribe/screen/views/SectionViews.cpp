/*
 * Turns markers into painted capsules and labels. CapsuleLabel does all sizing and painting from
 * what setContent stores; SectionTitleView and SelectedBarView only choose a text and colours from
 * a marker and pass them to setContent, which asks for new geometry and a repaint. Colours come
 * from the section colour, with an asset name taking precedence, or from the translucent system
 * fill, whose text colour is judged against the window background. SectionTitleAndBarCountView
 * rebuilds one label per text whenever its marker or the display mode changes, and
 * SectionDetailsView hides itself when it has no text.
 */
#include "transcribe/screen/views/SectionViews.h"

#include <QEvent>

#include <cmath>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/Color.h"
#include "transcribe/screen/MarkerRowTexts.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

QFont sectionMediumFont(const QFont& base) {
    QFont font = base;
    font.setWeight(QFont::Medium);
    return font;
}

QColor qColorOfUIColor(const UIColor& c) {
    // fromRgbF takes each component in the range 0 to 1.
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

// The neutral capsule fill is translucent, so it is judged as it shows over the
// window's background, by the rule section colours use for their text: white on
// a dark fill, black on a light one. White on the light theme's pale grey could
// not be read.
QColor textColorOnNeutralFill(const QColor& fill) {
    const QColor base = Color::systemBackground();
    const double a = fill.alphaF();
    // Alpha blending per channel: with alpha 0.25, a top of 1.0 over a bottom of 0.0 shows as
    // 0.25.
    const auto over = [a](double top, double bottom) { return top * a + bottom * (1.0 - a); };
    const UIColor shown{over(fill.redF(), base.redF()), over(fill.greenF(), base.greenF()),
                        over(fill.blueF(), base.blueF()), 1.0};
    return shown.isDark() ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace

QColor qColorOfSection(const SectionColor& color) {
    // When an asset name is set, the stored components are not used.
    if (color.assetName) return ControlColors::named(*color.assetName);
    return qColorOfUIColor(color.color);
}

std::optional<QColor> sectionQColor(const Marker& marker) {
    if (!marker.sectionColor) return std::nullopt;
    return qColorOfSection(*marker.sectionColor);
}

// ---- CapsuleLabel

CapsuleLabel::CapsuleLabel(std::optional<double> fixedWidth, QWidget* parent)
    : QWidget(parent), fixedWidth_(fixedWidth) {
    setFont(sectionMediumFont(font()));
    // Without a fixed width the capsule keeps its one-line width; with one it may be sized by its
    // layout up to the maximum set below, and its height follows the width.
    QSizePolicy policy(fixedWidth ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Fractional widths are truncated: 120.7 becomes 120.
    if (fixedWidth) setMaximumWidth(int(*fixedWidth));
}

void CapsuleLabel::setContent(bool drawsCapsule, QString text, QColor textColor, QColor fill, QColor outline) {
    drawsCapsule_ = drawsCapsule;
    text_ = std::move(text);
    textColor_ = textColor;
    fill_ = fill;
    outline_ = outline;
    setAccessibleName(text_);
    // updateGeometry comes first so the layout asks for the size of the new text before the
    // repaint.
    updateGeometry();
    update();
}

// The text's width rounded up, with a pixel to spare: at its exact integer
// advance, word wrapping may still break the last word onto a second line.
int CapsuleLabel::oneLineWidth() const {
    // Empty text needs only the padding on both sides, 32 pixels.
    if (text_.isEmpty()) return 2 * kHorizontalPadding;
    // Example: an advance of 40.3 rounds up to 41, plus 1 spare pixel and 32 of padding, gives 74.
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text_))) + 1 + 2 * kHorizontalPadding;
}

// Kept at least 1, so widths of 32 or less still give the text measurement a positive width.
int CapsuleLabel::textWidthLimit(int width) const { return std::max(1, width - 2 * kHorizontalPadding); }

QSize CapsuleLabel::sizeHint() const {
    const int padded = oneLineWidth();
    // A fixed width wins over the text's padded width for the preferred size.
    const int width = fixedWidth_ ? int(*fixedWidth_) : padded;
    return {width, heightForWidth(width)};
}

// A capsule with a width of its own still keeps room for its text on one line
// (up to that width): squeezed further, the text wraps into a second line that a
// one-line row cuts off.
QSize CapsuleLabel::minimumSizeHint() const {
    if (fixedWidth_) {
        // Example: with a fixed width of 120, a one-line width of 74 gives 74, while one of 150
        // gives 120, and the text then wraps.
        const int width = std::min(int(*fixedWidth_), oneLineWidth());
        return {width, heightForWidth(width)};
    }
    return sizeHint();
}

int CapsuleLabel::heightForWidth(int width) const {
    const QFontMetrics metrics(font());
    // The 10000-pixel-tall rectangle keeps the height from being cut off; empty text is measured
    // as a space so an empty capsule keeps one line's height.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, textWidthLimit(width), 10000),
                                              Qt::AlignHCenter | Qt::TextWordWrap, text_.isEmpty() ? " " : text_);
    // Four pixels of padding above and below, eight in all.
    return bounds.height() + 2 * kVerticalPadding;
}

void CapsuleLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateGeometry();
}

void CapsuleLabel::paintEvent(QPaintEvent*) {
    if (!drawsCapsule_) return;  // no marker: a transparent fill that keeps its place
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the outline width, one pixel per side, so the 2-pixel stroke centred on the
    // path stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(kOutlineWidth / 2, kOutlineWidth / 2, -kOutlineWidth / 2,
                                               -kOutlineWidth / 2);
    // A radius of half the height rounds both ends fully into a capsule.
    const double radius = box.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(box, radius, radius);
    painter.fillPath(capsule, fill_);
    // An invalid colour means no outline; SectionTitleView passes a valid one only in border-only
    // mode.
    if (outline_.isValid()) {
        QPen pen(outline_, kOutlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.strokePath(capsule, pen);
    }
    painter.setPen(textColor_);
    painter.setFont(font());
    // The text area matches the padded width that heightForWidth measures with, so it wraps at the
    // same points.
    painter.drawText(rect().adjusted(kHorizontalPadding, 0, -kHorizontalPadding, 0),
                     Qt::AlignCenter | Qt::TextWordWrap, text_);
}

// ---- SectionTitleView

SectionTitleView::SectionTitleView(std::optional<Marker> marker, std::optional<double> fixedWidth, bool borderOnly,
                                   QWidget* parent)
    : CapsuleLabel(fixedWidth, parent), borderOnly_(borderOnly) {
    setObjectName("sectionTitle");
    setMarker(std::move(marker));
}

void SectionTitleView::setMarker(std::optional<Marker> marker) {
    // No marker: nothing is painted, and the size is that of an empty text, so the place is kept.
    if (!marker) return setContent(false, {}, {}, {}, {});
    // A marker without a section colour gives an invalid colour here, which leaves a border-only
    // outline undrawn.
    const QColor section = sectionQColor(*marker).value_or(QColor());
    const QColor fill = borderOnly_ ? Color::named("systemFill") : section;
    // The section decides its text only where its colour is the fill.
    const QColor text = borderOnly_ ? textColorOnNeutralFill(fill)
                        : markertext::sectionTitleIsWhite(*marker, false) ? QColor(Qt::white)
                                                                          : QColor(Qt::black);
    // Only the border-only mode outlines the capsule, in the section colour.
    setContent(true, QString::fromStdString(markertext::sectionTitle(*marker)), text, fill,
               borderOnly_ ? section : QColor());
}

// ---- SelectedBarView

SelectedBarView::SelectedBarView(std::optional<Marker> marker, std::optional<double> fixedWidth,
                                 bool useSectionColorOutline, QWidget* parent)
    : CapsuleLabel(fixedWidth, parent), useSectionColorOutline_(useSectionColorOutline) {
    setObjectName("selectedBar");
    setMarker(std::move(marker));
}

void SelectedBarView::setMarker(std::optional<Marker> marker) {
    if (!marker) return setContent(false, {}, {}, {}, {});
    // With the outline turned off, or without a section colour, the colour stays invalid and no
    // outline is drawn.
    const QColor outline = useSectionColorOutline_ ? sectionQColor(*marker).value_or(QColor()) : QColor();
    const QColor fill = Color::named("systemFill");
    setContent(true, QString::fromStdString(markertext::selectedBarText(*marker)), textColorOnNeutralFill(fill), fill,
               outline);
}

// ---- SectionTitleAndBarCountView

SectionTitleAndBarCountView::SectionTitleAndBarCountView(std::shared_ptr<DisplaySettings> displaySettings,
                                                         std::optional<Marker> marker, QWidget* parent)
    : QWidget(parent), displaySettings_(std::move(displaySettings)), marker_(std::move(marker)) {
    setObjectName("sectionBarCount");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (displaySettings_) {
        // The announcement comes before the change: rebuild once it has happened.
        modeChanged_ = displaySettings_->displayMode.sink([this](const DisplayMode&) { rebuild(); });
    }
    rebuild();
}

void SectionTitleAndBarCountView::setMarker(std::optional<Marker> marker) {
    marker_ = std::move(marker);
    rebuild();
}

std::vector<std::string> SectionTitleAndBarCountView::texts() const {
    std::vector<std::string> out;
    for (auto* label : labels_) out.push_back(label->text().toStdString());
    return out;
}

void SectionTitleAndBarCountView::rebuild() {
    // Deleting a label also takes it out of the layout, so no stale labels remain between
    // rebuilds.
    for (auto* label : labels_) delete label;
    labels_.clear();
    // Without a marker the view stays empty.
    if (!marker_) return;
    // Without display settings the detailed mode is used.
    const DisplayMode mode = displaySettings_ ? displaySettings_->displayMode.get() : DisplayMode::detailed;
    for (const auto& text : markertext::sectionTitleAndBarCountTexts(*marker_, mode)) {
        auto* label = new QLabel(QString::fromStdString(text), this);
        label->setFont(sectionMediumFont(label->font()));
        setLabelTextColor(label, Color::label());
        layout()->addWidget(label);
        labels_.push_back(label);
    }
}

// ---- SectionDetailsView

SectionDetailsView::SectionDetailsView(std::optional<std::string> sectionDetails, QWidget* parent) : QLabel(parent) {
    setObjectName("sectionDetails");
    setWordWrap(true);
    setLabelTextColor(this, Color::secondaryLabel());
    setSectionDetails(std::move(sectionDetails));
}

void SectionDetailsView::setSectionDetails(std::optional<std::string> sectionDetails) {
    setText(sectionDetails ? QString::fromStdString(*sectionDetails) : QString());
    // An empty optional hides the label, but an empty string leaves it shown with no text.
    setVisible(sectionDetails.has_value());
}

}  // namespace tickora
