/*
 * Builds the two colour pages and the screens that host them. Each page stacks its content in a
 * vertical layout and adds a fixed-height form of picker rows through colorForm. It keeps the rows
 * in rows_ for lookup by title and observes Preferences, so refresh runs whenever a setting
 * changes. Pickers write straight through their bindings, so the big-numbers sample and background
 * follow on the next refresh. The TKColorPickerInterface factories build each page over the shared
 * preferences and wrap it in a titled HostingController.
 */
#include "settings/views/ColorSettingsViews.h"

#include <QPainter>
#include <QVBoxLayout>

#include "platform/assets/Assets.h"
#include "platform/ui/Form.h"
#include "ui/controls/ControlColors.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora {
namespace {

// The form of a colour page: one section of pickers, 200 points high, 50 below
// the content above it, the default side padding.
Form* colorForm(QWidget* page, QVBoxLayout* layout, const char* header,
                const std::vector<std::pair<const char*, Binding<RGBAColor>>>& pickers,
                std::vector<ColorPickerRow*>& rows) {
    auto* form = new Form(page);
    form->setObjectName("colorForm");
    // Both pages take the big-numbers page's height and padding constants, so the polyrhythm form
    // is also 200 points high and scrolls when its rows do not fit.
    form->setFixedHeight(BigNumbersColorPickerView::kFormHeight);
    form->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FormSection* section = form->addSection();
    section->setHeader(header);
    // Rows are appended in the order given, so rows_ matches the on-screen order and refresh walks
    // them top to bottom.
    for (const auto& [title, binding] : pickers) {
        auto* row = new ColorPickerRow(title, binding);
        section->addRowWidget(row);
        rows.push_back(row);
    }
    layout->addSpacing(BigNumbersColorPickerView::kFormTopPadding);
    layout->addWidget(form);
    return form;
}

// Linear search by title: it returns the first row whose title matches exactly, or null when none
// does, so a misspelt title yields null rather than a failure.
ColorPickerRow* rowTitled(const std::vector<ColorPickerRow*>& rows, const std::string& title) {
    for (ColorPickerRow* row : rows)
        if (row->title() == title) return row;
    return nullptr;
}

}  // namespace

BigNumbersColorPickerView::BigNumbersColorPickerView(Preferences& prefs, QWidget* parent)
    : DeclarativeView(parent), prefs(prefs) {
    setObjectName("BigNumbersColorPickerView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    // This stretch and the one after the form split the spare height equally, which centres the
    // sample and form vertically.
    layout->addStretch(1);
    number_ = new QLabel(kSampleNumber, this);
    number_->setObjectName("sampleNumber");
    QFont big = assets::font("Helvetica-Bold", 150);
    big.setBold(true);
    number_->setFont(big);
    number_->setAlignment(Qt::AlignCenter);
    layout->addWidget(number_);
    details_ = new QLabel(kSampleDetails, this);
    details_->setObjectName("sampleDetails");
    QFont detail = assets::font("Helvetica", 28);
    detail.setWeight(QFont::Medium);
    details_->setFont(detail);
    details_->setAlignment(Qt::AlignCenter);
    layout->addWidget(details_);
    // The three pickers write the same settings that refresh reads for the labels and paintEvent
    // reads for the background.
    form_ = colorForm(this, layout, kSectionHeader,
                      {{"Big Number", prefs.bigNumbersNumberColor.binding()},
                       {"Details", prefs.bigNumbersDetailColor.binding()},
                       {"Background", prefs.bigNumbersBGColor.binding()}},
                      rows_);
    layout->addStretch(1);
    observe(prefs);
    // Colours the sample and swatches from the current settings before the first change
    // notification arrives.
    refreshNow();
}

ColorPickerRow* BigNumbersColorPickerView::row(const std::string& title) const {
    return rowTitled(rows_, title);
}

void BigNumbersColorPickerView::refresh() {
    setLabelTextColor(number_, toQColor(prefs.bigNumbersNumberColor()));
    setLabelTextColor(details_, toQColor(prefs.bigNumbersDetailColor()));
    for (ColorPickerRow* row : rows_) row->refresh();
    // The background is drawn in paintEvent rather than by a child widget, so a repaint is
    // requested to make a new background colour show.
    update();
}

void BigNumbersColorPickerView::paintEvent(QPaintEvent* event) {
    // The whole page, edge to edge, is the display's background.
    QPainter painter(this);
    // Filled before the base paint, so anything the base draws lands on top of the background.
    painter.fillRect(rect(), toQColor(prefs.bigNumbersBGColor()));
    DeclarativeView::paintEvent(event);
}

PolyrhythmColorPickerView::PolyrhythmColorPickerView(Preferences& prefs, QWidget* parent)
    : DeclarativeView(parent), prefs(prefs) {
    setObjectName("PolyrhythmColorPickerView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addStretch(1);
    form_ = colorForm(this, layout, kSectionHeader,
                      {{"Rate 1", prefs.seq1CircleNumberColor.binding()},
                       {"Rate 2", prefs.seq2CircleNumberColor.binding()},
                       {"Time Sig", prefs.timeSigCircleNumberColor.binding()}},
                      rows_);
    layout->addStretch(1);
    observe(prefs);
    refreshNow();
}

ColorPickerRow* PolyrhythmColorPickerView::row(const std::string& title) const {
    return rowTitled(rows_, title);
}

void PolyrhythmColorPickerView::refresh() {
    // This page has no sample, so only the swatches follow the settings.
    for (ColorPickerRow* row : rows_) row->refresh();
}

std::shared_ptr<HostingController> TKColorPickerInterface::makeBigNumbersTKColorPicker() {
    auto controller =
        std::make_shared<HostingController>(new BigNumbersColorPickerView(Preferences::shared()));
    controller->setTitle(BigNumbersColorPickerView::kTitle);
    // Over the big numbers on a tablet the page lets them show through; on a
    // phone it darkens them.
    QWidget* view = controller->view();
    view->setAutoFillBackground(!DeviceInfo::isIpad());
    QPalette palette = view->palette();
    // On a phone the window colour is black with alpha 191 of 255, about 75 % opaque; on a tablet
    // the fill is off and the colour transparent.
    palette.setColor(QPalette::Window, DeviceInfo::isIpad() ? QColor(Qt::transparent) : QColor(0, 0, 0, 191));
    view->setPalette(palette);
    return controller;
}

std::shared_ptr<HostingController> TKColorPickerInterface::makePolyrhythmColorPicker() {
    auto controller =
        std::make_shared<HostingController>(new PolyrhythmColorPickerView(Preferences::shared()));
    controller->setTitle(PolyrhythmColorPickerView::kTitle);
    return controller;
}

}  // namespace tickora
