/*
 * Shows, for each of the kRatesLineCount lines, a circle of LEDs, an LED row in a centred stack
 * and a big number, all on a black parent, covered by a transparent full-size start/stop button
 * and a square settings button in the bottom-right corner. RatesDisplayModel drives the display. A
 * resize lays out the parent and buttons, then asks the model to lay out. The model pushes back
 * layouts, circle looks, flashes, hand turns and numbers through the apply and set methods. The
 * settings menu is built from the model's menu description, and each action calls back into the
 * model.
 */
#include "main/screen/RatesDisplayView.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <cmath>

#include "main/screen/LEDCircularDisplay.h"
#include "main/screen/LEDdisplay.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Button.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/MenuButtons.h"
#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {

// One rate's big number: white, centred, half transparent, in the largest
// size that fits its box. A new number repaints its own box only.
class RatesBigNumber : public QWidget {
  public:
    // The largest point size, and the one the font starts at. kMinimumFontScale times it (800 ×
    // 0.01 = 8 points) is the smallest size the search may return.
    static constexpr double kMaximumFontSize = 800;
    static constexpr double kMinimumFontScale = 0.01;
    static constexpr double kTextAlpha = 0.5;

    explicit RatesBigNumber(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        font_ = assets::font("HelveticaNeue-Light", kMaximumFontSize);
    }
    // Only the boxes of the old and the new number repaint: the label spans the
    // display, over the circles, and a beat must not redraw all that lies under it.
    void setText(const QString& text) {
        // Setting the same text returns before any repaint.
        if (text == text_) return;
        // The old box is taken before text_ changes, so the union also clears the old number's
        // pixels. An empty text gives an empty box, so the union is then just the other box.
        const QRect before = textBounds(text_);
        text_ = text;
        update(before.united(textBounds(text_)));
    }
    const QString& text() const { return text_; }
    void setAlpha(double alpha) {
        if (alpha == alpha_) return;
        alpha_ = alpha;
        // Alpha 0 hides the widget; paintEvent's own alpha check covers the case where it is still
        // shown.
        setVisible(alpha > 0);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (text_.isEmpty() || alpha_ <= 0) return;
        QPainter painter(this);
        // The drawn opacity is 0.5 × alpha. For example, alpha 0.4 paints the number at 0.2.
        painter.setOpacity(kTextAlpha * alpha_);
        const QPixmap& number = rendered(text_);
        // The pixmap was drawn with the same bounds, so placing it at their top-left puts the
        // number where centred text in rect() would fall.
        painter.drawPixmap(textBounds(text_).topLeft(), number);
    }

  private:
    // Counting numbers change every beat, and text this large is drawn from its
    // outlines: each number is fitted and drawn once per size, then copied.
    void forgetOtherSizes() {
        // Both caches are keyed by text alone, so they are valid only for the size they were
        // fitted at. Any change of size drops them.
        if (fittedFor_ == size()) return;
        fittedSizes_.clear();
        renderings_.clear();
        fittedFor_ = size();
    }
    QFont fittedFont(const QString& text) {
        forgetOtherSizes();
        auto fitted = fittedSizes_.constFind(text);
        // The search fits the text to the whole widget. The result is never taken below 0.5 point.
        if (fitted == fittedSizes_.constEnd())
            fitted = fittedSizes_.insert(
                text, std::max(0.5, LabelFontSearch::largestFittingSize(font_, text, QSizeF(size()),
                                                                        kMaximumFontSize * kMinimumFontScale,
                                                                        kMaximumFontSize)));
        QFont font = font_;
        font.setPointSizeF(*fitted);
        return font;
    }
    QRect textBounds(const QString& text) {
        if (text.isEmpty()) return {};
        // The centred text's bounding box in rect(), grown by 2 pixels on each side. For example,
        // a 100×60 box becomes 104×64.
        return QFontMetrics(fittedFont(text))
            .boundingRect(rect(), Qt::AlignCenter, text)
            .adjusted(-2, -2, 2, 2);
    }
    const QPixmap& rendered(const QString& text) {
        forgetOtherSizes();
        auto found = renderings_.constFind(text);
        if (found != renderings_.constEnd()) return *found;
        const QRect bounds = textBounds(text);
        // The pixmap is exactly the box. The widget rect is shifted by the box's top-left, so a
        // box at (40,10) draws into (-40,-10) and the centred text lands inside the pixmap.
        QPixmap image(bounds.size());
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(fittedFont(text));
        painter.setPen(Qt::white);
        painter.drawText(rect().translated(-bounds.topLeft()), Qt::AlignCenter, text);
        // The rendering is stored once and the cached copy is returned.
        return *renderings_.insert(text, image);
    }

  private:
    QString text_;
    QFont font_;
    double alpha_ = 1;
    QSize fittedFor_;
    QHash<QString, double> fittedSizes_;
    QHash<QString, QPixmap> renderings_;
};

namespace {

// The ViewRect's doubles are rounded to whole pixels by QRectF::toRect.
QRect toQRect(const ViewRect& r) {
    return QRectF(r.x, r.y, r.width, r.height).toRect();
}

}  // namespace

RatesDisplayView::RatesDisplayView(QRect frame, RatesDisplayViewDelegate* delegate, QWidget* parent)
    : QWidget(parent),
      mainParent_(new QWidget(this)),
      rowsStack_(new QWidget(mainParent_)),
      stopButton_(nullptr),
      settingsButton_(nullptr),
      model_(*this, delegate) {
    setGeometry(frame);
    mainParent_->setAutoFillBackground(true);
    QPalette palette = mainParent_->palette();
    palette.setColor(QPalette::Window, Qt::black);
    mainParent_->setPalette(palette);

    // Children are created in stacking order: circles, the row stack, big numbers, then the two
    // buttons on top.
    for (int i = 0; i < kRatesLineCount; ++i)
        circles_[std::size_t(i)] = new LEDCircularDisplay(QRect(), 1, ControlColors::main(),
                                                          RatesDisplayModel::kLedDiameter, mainParent_);
    rowsStack_->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 0; i < kRatesLineCount; ++i)
        rows_[std::size_t(i)] = new LEDdisplay(QRect(), 0.5, rowsStack_);
    for (int i = 0; i < kRatesLineCount; ++i) numbers_[std::size_t(i)] = new RatesBigNumber(mainParent_);

    // The whole display is a transparent button that starts and stops playing.
    stopButton_ = new QPushButton(mainParent_);
    stopButton_->setObjectName("stopButton");
    stopButton_->setFlat(true);
    stopButton_->setStyleSheet("QPushButton { background: transparent; border: none; }");
    stopButton_->setFocusPolicy(Qt::NoFocus);
    connect(stopButton_, &QPushButton::clicked, this, [this] { model_.stopButtonTapped(); });

    settingsButton_ = new Button(mainParent_);
    settingsButton_->setObjectName("settingsButton");
    settingsButton_->setImage("gearshape.fill", ControlColors::main());
    // The guarded pointer goes null when the view is destroyed, so a menu request after that
    // yields nullptr.
    QPointer<RatesDisplayView> weak(this);
    wireMenuButton(settingsButton_, [weak]() -> MenuPtr {
        return weak ? weak->menuForType(MenuType::PolyrhythmRatesDisplay) : nullptr;
    });

    // Before the first preset, only rhythm 1 shows.
    setThirdRateHidden(true);
    layOutButtons();
}

RatesDisplayView::~RatesDisplayView() = default;

QWidget* RatesDisplayView::bigNumber(int line) const {
    return numbers_[std::size_t(line)];
}

QString RatesDisplayView::bigNumberText(int line) const {
    return numbers_[std::size_t(line)]->text();
}

ViewRect RatesDisplayView::parentBounds() const {
    return {0, 0, double(mainParent_->width()), double(mainParent_->height())};
}

void RatesDisplayView::resizeEvent(QResizeEvent* event) {
    // The parent gets its new size first, because the model's layout reads parentBounds, which is
    // the parent's size.
    QWidget::resizeEvent(event);
    layOutButtons();
    model_.layoutSubviews();
}

void RatesDisplayView::layOutButtons() {
    mainParent_->setGeometry(rect());
    stopButton_->setGeometry(mainParent_->rect());
    settingsButton_->setGeometry(mainParent_->width() - kSettingsButtonInset - kSettingsButtonSide,
                                 mainParent_->height() - kSettingsButtonInset - kSettingsButtonSide,
                                 kSettingsButtonSide, kSettingsButtonSide);
    // Raising keeps both buttons above the circles and numbers, so taps reach them. The settings
    // button sits above the stop button it overlaps.
    stopButton_->raise();
    settingsButton_->raise();
    layOutRows();
}

void RatesDisplayView::layOutRows() {
    // A vertical stack across the display, centred: rhythm 1, the time signature, rhythm 2.
    const double top = (mainParent_->height() - kRowsHeight) / 2;
    rowsStack_->setGeometry(QRectF(0, top, mainParent_->width(), kRowsHeight).toRect());
    std::vector<LEDdisplay*> shown;
    for (int line : {0, 2, 1})
        if (!(line == 2 && thirdRateHidden_)) shown.push_back(rows_[std::size_t(line)]);
    // The gap spreads the rows over the stack's height. With three rows it is (kRowsHeight −
    // 3·kRowHeight)/2. With two rows they sit at the top and bottom. A single row gets gap 0 and
    // sits at the top.
    const double gap =
        shown.size() > 1 ? (kRowsHeight - kRowHeight * double(shown.size())) / double(shown.size() - 1) : 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(
            QRectF(0, double(i) * (kRowHeight + gap), rowsStack_->width(), kRowHeight).toRect());
}

void RatesDisplayView::applyLayout(const RatesLayout& layout) {
    rowsStack_->setVisible(!layout.ledLinesHidden);
    for (int i = 0; i < kRatesLineCount; ++i) {
        const RatesLineLook& look = layout.lines[std::size_t(i)];
        LEDdisplay* row = rows_[std::size_t(i)];
        // A row shows only when it is not hidden and its alpha is above zero.
        row->setVisible(!look.rowHidden && look.rowAlpha > 0);
        LEDCircularDisplay* circle = circles_[std::size_t(i)];
        circle->setHidden(look.circleHidden);
        // A circle that is not placed keeps its previous geometry.
        if (look.circlePlaced) circle->setGeometry(toQRect(look.circleFrame));
        // This visibility call decides over the setHidden above. A circle shows only when it is
        // placed, not hidden and its alpha is above zero.
        circle->setVisible(look.circlePlaced && !look.circleHidden && look.circleAlpha > 0);
        RatesBigNumber* number = numbers_[std::size_t(i)];
        number->setGeometry(toQRect(look.numberFrame));
        number->setAlpha(look.numberAlpha);
    }
    layOutRows();
    // Raised again after the geometry changes, so the buttons stay uppermost.
    stopButton_->raise();
    settingsButton_->raise();
}

void RatesDisplayView::applyCircleLooks(const std::array<RatesCircleLook, kRatesLineCount>& looks,
                                        const std::array<bool, kRatesLineCount>& redraw) {
    for (int i = 0; i < kRatesLineCount; ++i) {
        const RatesCircleLook& look = looks[std::size_t(i)];
        LEDCircularDisplay* circle = circles_[std::size_t(i)];
        // The diameter is set before redrawLeds, so a redraw uses the new size. Without a redraw,
        // it only takes effect once the circle redraws by other means.
        circle->ledDiameter = look.ledDiameter;
        if (redraw[std::size_t(i)]) circle->redrawLeds();
        circle->setLedColor(toQColor(look.color));
        circle->hideRotatingLine = look.hideRotatingLine;
        circle->setHandAlpha(look.handAlpha);
        circle->setOutlineAlpha(look.outlineAlpha);
    }
}

void RatesDisplayView::setThirdRateHidden(bool hidden) {
    circles_[2]->setHidden(hidden);
    // The flag is stored before layOutRows, which reads it to drop row 2 from the stack.
    thirdRateHidden_ = hidden;
    rows_[2]->setVisible(!hidden);
    layOutRows();
}

void RatesDisplayView::setRowTimeSignatureTop(int line, std::int64_t top) {
    rows_[std::size_t(line)]->updateTimeSigTop(top, 4);
}

void RatesDisplayView::setCircleRateCount(int line, std::int64_t count) {
    circles_[std::size_t(line)]->updateRatesWithRateCount(count, 4);
}

void RatesDisplayView::flashRowLed(int line, std::int64_t index, double decay) {
    rows_[std::size_t(line)]->flashLedForCount(index, decay);
}

void RatesDisplayView::flashCircleLed(int line, std::int64_t index, double decay) {
    circles_[std::size_t(line)]->flashLedForCount(index, decay);
}

void RatesDisplayView::rotateHand(int line, double seconds) {
    circles_[std::size_t(line)]->rotateLineWithOverTime(seconds);
}

void RatesDisplayView::setBigNumberText(int line, const std::string& text) {
    numbers_[std::size_t(line)]->setText(QString::fromStdString(text));
}

MenuPtr RatesDisplayView::menuForType(MenuType type) {
    // Only types the model accepts give a menu, and each of them gives the same display-mode menu.
    if (!model_.menuForType(int(type))) return nullptr;
    return displayModeMenu();
}

MenuPtr RatesDisplayView::displayModeMenu() {
    const RatesMenu menu = model_.displayModeMenu();
    QPointer<RatesDisplayView> weak(this);
    std::vector<MenuElementPtr> children;
    // The first entry turns the display off. The guarded pointer makes it do nothing once the view
    // is gone.
    children.push_back(MenuAction::actionWithTitle(menu.turnOffTitle, {}, [weak](MenuAction&) {
        if (weak) weak->model_.turnOff();
    }));
    for (const RatesMenuSection& section : menu.submenus) {
        std::vector<MenuElementPtr> options;
        for (const RatesMenuOption& option : section.options) {
            // The kind and value are copied for each option, so each action captures its own pair.
            const auto kind = section.kind;
            const auto value = option.value;
            options.push_back(MenuAction::actionWithTitle(
                option.title, {},
                [weak, kind, value](MenuAction&) {
                    if (!weak) return;
                    // The stored value is cast to the enum that belongs to the section's kind.
                    switch (kind) {
                        case RatesMenuSubmenu::position:
                            weak->model_.choosePosition(RatesDisplayPosition(value));
                            break;
                        case RatesMenuSubmenu::displayMode:
                            weak->model_.chooseDisplayMode(RatesDisplayType(value));
                            break;
                        case RatesMenuSubmenu::numbers:
                            weak->model_.chooseNumbers(RatesDisplayTypeNumbers(value));
                            break;
                    }
                },
                option.selected ? MenuAction::State::On : MenuAction::State::Off));
        }
        // Each section becomes a single-selection submenu, with the model's selected option marked
        // On.
        children.push_back(Menu::menuWithTitle(section.title, std::move(options), {}, Menu::SingleSelection));
    }
    // The root menu is untitled: the turn-off action first, then the submenus in the model's
    // order.
    return Menu::menuWithTitle({}, std::move(children));
}

}  // namespace tickora
