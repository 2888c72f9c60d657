/*
 * Builds a table row as a horizontal strip of four parts (a selection mark, the content view with
 * image and labels, an accessory host and a reorder handle) and paints the row's own background
 * and separator. The cell style fixes at construction how the title and detail labels are
 * arranged; later setters only change text, pixmaps, visibility and colours. Each colour is a
 * ThemedColor pair of an own and a theme colour, read through resolve with a system colour passed
 * in. Text colour setters push the result into label palettes, tint setters re-render the tinted
 * pixmaps, and background setters only repaint. Editing state shows or hides the mark and handle,
 * and selection feeds both the mark and the painted fill.
 */
#include "platform/ui/TableViewCell.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShapedTextLine.h"

namespace tickora {
namespace {

// Radius of the rounded ends of an inset group, and also the height of the rectangles that square
// off the corners where rows join.
constexpr int kCornerRadius = 10;
// Width of the selection mark column; the reorder handle is 8 pixels wider, 44 in all.
constexpr int kControlWidth = 36;

// The round mark of a row in multiple selection: empty, or filled with a tick.
class SelectionMark : public QWidget {
  public:
    // The fixed width keeps the content at the same x in every editing row, and mouse transparency
    // passes presses on to the widget underneath.
    explicit SelectionMark(QWidget* parent) : QWidget(parent) {
        setFixedWidth(kControlWidth);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Both fields are copied in from the cell by refreshSelectionMark and are read only when
    // painting.
    bool checked = false;
    QColor tint;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 22 by 22 circle centred in the widget: in a 36-wide, 44-high mark its top-left is (7,
        // 11).
        const QRectF circle(QPointF(width() / 2.0 - 11, height() / 2.0 - 11), QSizeF(22, 22));
        if (checked) {
            painter.drawPixmap(circle.toRect(), Image::systemPixmap("checkmark.circle.fill", 22, tint));
        } else {
            // The ring is inset by one pixel so the 1.5-pixel stroke is not clipped at the edges
            // of the circle.
            painter.setPen(QPen(Color::systemGray(), 1.5));
            painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
        }
    }
};

// A row's text line, as tall as its font's line and its glyphs' ink. A sign the
// font lacks is drawn from a fallback font, and some fallbacks (a maths font for
// "⟁") carry a line two or three times as tall as the text's; a plain label
// grows by all of it and pushes the detail line out of the fixed-height row.
// Only the ink counts here, so such a glyph sits on the text's own baseline and
// the line stays the text's height. Wrapped or multi-line text keeps the
// label's own layout.
class RowTextLabel : public QLabel {
  public:
    using QLabel::QLabel;

    // Both hints keep QLabel's width and replace only the height, and only for one-line text.
    QSize sizeHint() const override { return oneLineSize(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return oneLineSize(QLabel::minimumSizeHint()); }

  protected:
    void paintEvent(QPaintEvent* event) override {
        // Rich, wrapped or multi-line text is painted by QLabel itself.
        if (!isOneLine()) return QLabel::paintEvent(event);
        // The same area QLabel lays its text in: the contents rect less the label's margin on
        // every side.
        const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const LineBox box = lineBox();
        // Shaped once per text and font: a row's title may hold a fallback
        // emoji whose picture Qt decodes again at each layout.
        shaped_.set(text(), font());
        // visualAlignment turns leading and trailing into left and right for the layout direction,
        // so a leading label in a right-to-left layout is placed on the right.
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        double x = room.left();
        // With room from x 0 to 199 and a shaped width of 80, right alignment starts at 120,
        // centring at 60, and anything else at 0.
        if (align & Qt::AlignRight)
            x = room.right() + 1 - shaped_.width();
        else if (align & Qt::AlignHCenter)
            x = room.left() + (room.width() - shaped_.width()) / 2;
        // The box is placed at the bottom for bottom alignment, at the top for top alignment, and
        // centred when no vertical flag is set.
        double top = room.top();
        if (align & Qt::AlignBottom)
            top = room.bottom() + 1 - box.height();
        else if (!(align & Qt::AlignTop))
            top = room.top() + (room.height() - box.height()) / 2;
        QPainter painter(this);
        drawFrame(&painter);  // a style sheet's frame and background, as the label draws them
        // The foreground role's colour is the one setLabelColor sets through WindowText.
        painter.setPen(palette().color(foregroundRole()));
        // The line's own ascent may be the fallback's; the baseline goes where the box puts it.
        shaped_.draw(painter, QPointF(x, top + box.ascent));
    }

  private:
    // Room above and below the baseline; height rounds the sum up, so an ascent of 15.2 and a
    // descent of 4.1 give 20.
    struct LineBox {
        double ascent;
        double descent;
        int height() const { return int(std::ceil(ascent + descent)); }
    };
    // Measured once per text and font, for the same reason.
    LineBox lineBox() const {
        // The cache holds only while both text and font are unchanged; a change to either
        // remeasures.
        if (boxKnown_ && boxText_ == text() && boxFont_ == font()) return box_;
        const QFontMetricsF metrics(font());
        const QRectF ink = metrics.tightBoundingRect(text());
        // Each side takes the larger of the font's metric and the ink's extent;
        // tightBoundingRect's top is negative above the baseline, hence the sign. A glyph whose
        // ink reaches above the font's ascent widens the box by that ink alone.
        box_ = {std::max(metrics.ascent(), -ink.top()), std::max(metrics.descent(), ink.bottom())};
        boxText_ = text();
        boxFont_ = font();
        boxKnown_ = true;
        return box_;
    }
    // Painting and both size hints use this same test, so the measured box and the drawn box
    // always agree.
    bool isOneLine() const {
        return textFormat() == Qt::PlainText && !wordWrap() && !text().contains(QLatin1Char('\n'));
    }
    QSize oneLineSize(QSize size) const {
        if (!isOneLine()) return size;
        const QMargins margins = contentsMargins();
        // For a box of 20 with no contents margins and a margin of 0, the hint is 20 high.
        return QSize(size.width(), lineBox().height() + margins.top() + margins.bottom() + 2 * margin());
    }

    // Not mutable: only the non-const paintEvent updates it.
    ShapedTextLine shaped_;
    // Mutable because the const size hints fill the cache through lineBox.
    mutable LineBox box_{};
    mutable QString boxText_;
    mutable QFont boxFont_;
    mutable bool boxKnown_ = false;
};

// Writes WindowText into a copy of the label's palette and sets it back, leaving the palette's
// other roles as they were.
void setLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

// Widgets are added to the row in screen order, left to right; the content view alone stretches,
// taking the width the others leave.
TableViewCell::TableViewCell(CellStyle style, std::string reuseIdentifier, QWidget* parent)
    : QWidget(parent), reuseIdentifier_(std::move(reuseIdentifier)), style_(style) {
    setObjectName("tableViewCell");
    setMinimumHeight(0);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    selectionMark_ = new SelectionMark(this);
    selectionMark_->hide();
    row->addWidget(selectionMark_);

    contentView_ = new QWidget(this);
    contentView_->setObjectName("tableViewCellContent");
    contentLayout_ = new QHBoxLayout(contentView_);
    // The 16-pixel left margin matches the default separatorInset, which paintEvent measures from
    // the content view's x, so the separator starts where the image or text starts.
    contentLayout_->setContentsMargins(16, 0, 12, 0);
    contentLayout_->setSpacing(12);
    row->addWidget(contentView_, 1);

    imageView_ = new QLabel(contentView_);
    imageView_->setObjectName("tableViewCellImage");
    imageView_->hide();
    textLabel_ = new RowTextLabel(contentView_);
    textLabel_->setObjectName("tableViewCellText");
    detailTextLabel_ = new RowTextLabel(contentView_);
    detailTextLabel_->setObjectName("tableViewCellDetail");
    // The title is 16 pixels; the detail is 12 under Subtitle and otherwise the same 16 as the
    // title.
    QFont font = textLabel_->font();
    font.setPixelSize(16);
    textLabel_->setFont(font);
    QFont small = font;
    small.setPixelSize(style == CellStyle::Subtitle ? 12 : 16);
    detailTextLabel_->setFont(small);
    // Plain text keeps both labels on RowTextLabel's one-line path; rich text would fall back to
    // QLabel's own painting and height.
    textLabel_->setTextFormat(Qt::PlainText);
    detailTextLabel_->setTextFormat(Qt::PlainText);
    // An empty detail takes no room, so a title alone sits in the middle of the row.
    detailTextLabel_->hide();

    contentLayout_->addWidget(imageView_);
    // Subtitle stacks title over detail between two stretches so the pair is centred vertically;
    // Value1 puts the detail at the trailing end; Value2 puts a fixed-width detail before the
    // title.
    switch (style) {
        case CellStyle::Subtitle: {
            auto* column = new QVBoxLayout();
            column->setContentsMargins(0, 4, 0, 4);
            column->setSpacing(2);
            column->addStretch(1);
            column->addWidget(textLabel_);
            column->addWidget(detailTextLabel_);
            column->addStretch(1);
            contentLayout_->addLayout(column, 1);
            break;
        }
        case CellStyle::Value1:
            contentLayout_->addWidget(textLabel_, 1);
            contentLayout_->addWidget(detailTextLabel_);
            break;
        case CellStyle::Value2:
            // A fixed 100-pixel detail column keeps the titles of Value2 rows aligned with one
            // another.
            detailTextLabel_->setFixedWidth(100);
            contentLayout_->addWidget(detailTextLabel_);
            contentLayout_->addWidget(textLabel_, 1);
            break;
        // Default leaves the detail label out of the layout, and setDetailText never makes it
        // visible in this style.
        case CellStyle::Default:
            contentLayout_->addWidget(textLabel_, 1);
            break;
    }

    accessoryHost_ = new QWidget(this);
    auto* accessoryLayout = new QHBoxLayout(accessoryHost_);
    accessoryLayout->setContentsMargins(0, 0, 12, 0);
    accessoryLabel_ = new QLabel(accessoryHost_);
    accessoryLabel_->setObjectName("tableViewCellAccessory");
    accessoryLayout->addWidget(accessoryLabel_);
    accessoryHost_->hide();
    row->addWidget(accessoryHost_);

    reorderControl_ = new QLabel(this);
    reorderControl_->setObjectName("tableViewCellReorderControl");
    // 44 pixels wide with its symbol centred.
    reorderControl_->setFixedWidth(kControlWidth + 8);
    reorderControl_->setAlignment(Qt::AlignCenter);
    reorderControl_->setPixmap(Image::systemPixmap("line.3.horizontal", 20, Color::systemGray()));
    reorderControl_->setCursor(Qt::OpenHandCursor);
    reorderControl_->hide();
    row->addWidget(reorderControl_);

    // Gives the labels their resolved colours before any colour setter runs.
    applyTextColors();
}

void TableViewCell::setText(const std::string& text) {
    textLabel_->setText(QString::fromStdString(text));
}

void TableViewCell::setDetailText(const std::string& text) {
    detailTextLabel_->setText(QString::fromStdString(text));
    // Default rows keep the detail hidden; other styles show it only when it is non-empty, so
    // clearing it gives its room back.
    if (style_ != CellStyle::Default) detailTextLabel_->setVisible(!text.empty());
}

void TableViewCell::setImage(const std::string& systemName) {
    imageView_->setVisible(!systemName.empty());
    // The pixmap is tinted once, here; setTintColor does not touch imageView_, so the image keeps
    // its old tint until setImage is called again.
    imageView_->setPixmap(systemName.empty() ? QPixmap() : Image::systemPixmap(systemName, 22, tintColor()));
}

void TableViewCell::setAccessoryType(AccessoryType type) {
    accessoryType_ = type;
    refreshAccessory();
}

void TableViewCell::setAccessoryView(QWidget* view) {
    // Passing the current view again is a no-op, which keeps it from being deleted.
    if (accessoryView_ == view) return;
    if (accessoryView_) {
        // Out of the host's layout at once: it would keep its room until deleted.
        accessoryHost_->layout()->removeWidget(accessoryView_);
        accessoryView_->hide();
        // The cell deletes the view it replaces, including when the new view is null.
        accessoryView_->deleteLater();
    }
    accessoryView_ = view;
    if (view) accessoryHost_->layout()->addWidget(view);
    refreshAccessory();
    // Placed now, not at the next layout pass: a reused row is shown at once.
    accessoryHost_->layout()->activate();
    if (layout()) layout()->activate();
}

// A custom accessory view wins over the accessory type: the host is shown with the label hidden
// and no pixmap is built.
void TableViewCell::refreshAccessory() {
    if (accessoryView_) {
        accessoryLabel_->hide();
        accessoryHost_->show();
        return;
    }
    const QColor tint = tintColor();
    QPixmap pixmap;
    // Both detail types show the same tinted info icon and the checkmark is tinted too, while the
    // chevron is always system grey.
    switch (accessoryType_) {
        case AccessoryType::None:
            break;
        case AccessoryType::DisclosureIndicator:
            pixmap = Image::systemPixmap("chevron.right", 14, Color::systemGray());
            break;
        case AccessoryType::Checkmark:
            pixmap = Image::systemPixmap("checkmark", 18, tint);
            break;
        case AccessoryType::DetailButton:
        case AccessoryType::DetailDisclosureButton:
            pixmap = Image::systemPixmap("info.circle", 20, tint);
            break;
    }
    accessoryLabel_->setPixmap(pixmap);
    // Only the checkmark gets an accessible name, so the checked state can be reported; every
    // other type clears it.
    accessoryLabel_->setAccessibleName(accessoryType_ == AccessoryType::Checkmark ? "checkmark" : "");
    accessoryLabel_->setVisible(!pixmap.isNull());
    // None yields a null pixmap, hiding the host so it takes no width in the row.
    accessoryHost_->setVisible(!pixmap.isNull());
}

// The animated flag is ignored; an unchanged state returns before any repaint.
void TableViewCell::setSelected(bool selected, bool) {
    if (selected_ == selected) return;
    selected_ = selected;
    refreshSelectionMark();
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    update();
}

// The mark and handle show only while editing, so setEditing(false, true, true) hides both; the
// mark is refreshed to pick up the current selection and tint.
void TableViewCell::setEditing(bool editing, bool showsSelectionMark, bool showsReorderControl) {
    editing_ = editing;
    showsSelectionMark_ = editing && showsSelectionMark;
    showsReorderControl_ = editing && showsReorderControl;
    selectionMark_->setVisible(showsSelectionMark_);
    reorderControl_->setVisible(showsReorderControl_);
    refreshSelectionMark();
}

QRect TableViewCell::reorderControlRect() const {
    // In cell coordinates because the handle is a direct child of the cell.
    return showsReorderControl_ ? reorderControl_->geometry() : QRect();
}

void TableViewCell::refreshSelectionMark() {
    // The constructor always creates selectionMark_ as a SelectionMark, so the cast holds.
    auto* mark = static_cast<SelectionMark*>(selectionMark_);
    mark->checked = selected_;
    mark->tint = tintColor();
    mark->update();
}

// The title is cleared directly, but the detail goes through setDetailText so it is hidden again;
// the accessory, colours and editing state carry over to the next row.
void TableViewCell::prepareForReuse() {
    textLabel_->clear();
    setDetailText({});
    setImage({});
    setSelected(false);
    setHighlighted(false);
}

// Each colour getter passes a system colour to resolve; the selected background's is the named
// systemGray5.
QColor TableViewCell::selectedBackgroundColor() const {
    return selectedBackground_.resolve(Color::named("systemGray5"));
}
QColor TableViewCell::textColor() const {
    return textColor_.resolve(Color::label());
}
QColor TableViewCell::detailTextColor() const {
    return detailTextColor_.resolve(Color::secondaryLabel());
}
QColor TableViewCell::tintColor() const {
    return tint_.resolve(Color::tint());
}

// Own setters serve this cell's code; the appearance setters are the WRITE side of the Q_PROPERTY
// declarations.
void TableViewCell::setBackgroundColor(const QColor& color) {
    background_.setOwn(color);
    update();
}
void TableViewCell::setAppearanceBackgroundColor(const QColor& color) {
    background_.setTheme(color);
    update();
}
void TableViewCell::setSelectedBackgroundColor(const QColor& color) {
    selectedBackground_.setOwn(color);
    update();
}
void TableViewCell::setAppearanceSelectedBackgroundColor(const QColor& color) {
    selectedBackground_.setTheme(color);
    update();
}
void TableViewCell::setTextColor(const QColor& color) {
    textColor_.setOwn(color);
    applyTextColors();
}
void TableViewCell::setAppearanceTextColor(const QColor& color) {
    textColor_.setTheme(color);
    applyTextColors();
}
void TableViewCell::setDetailTextColor(const QColor& color) {
    detailTextColor_.setOwn(color);
    applyTextColors();
}
void TableViewCell::setAppearanceDetailTextColor(const QColor& color) {
    detailTextColor_.setTheme(color);
    applyTextColors();
}
void TableViewCell::setTintColor(const QColor& color) {
    tint_.setOwn(color);
    refreshAccessory();
    refreshSelectionMark();
}
void TableViewCell::setAppearanceTintColor(const QColor& color) {
    tint_.setTheme(color);
    refreshAccessory();
    refreshSelectionMark();
}

void TableViewCell::applyTextColors() {
    setLabelColor(textLabel_, textColor());
    setLabelColor(detailTextLabel_, detailTextColor());
}

// Each of these setters returns early on an unchanged value, so the table can set them on every
// layout without causing repaints.
void TableViewCell::setDefaultBackgroundColor(const QColor& color) {
    if (defaultBackground_ == color) return;
    defaultBackground_ = color;
    update();
}

void TableViewCell::setGroupPosition(GroupPosition position) {
    if (groupPosition_ == position) return;
    groupPosition_ = position;
    update();
}

void TableViewCell::setShowsSeparator(bool shows) {
    if (showsSeparator_ == shows) return;
    showsSeparator_ = shows;
    update();
}

void TableViewCell::setSeparatorColor(const QColor& color) {
    if (separatorColor_ == color) return;
    separatorColor_ = color;
    update();
}

void TableViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor fill = backgroundColor();
    // A selection style of None keeps the normal fill even while the row is selected or
    // highlighted.
    if ((selected_ || highlighted_) && selectionStyle_ != SelectionStyle::None)
        fill = selectedBackgroundColor();
    const QRectF bounds = rect();
    // None and Middle give a plain rectangle, First rounds the top, Last the bottom and Single all
    // four corners.
    const bool roundTop = groupPosition_ == GroupPosition::First || groupPosition_ == GroupPosition::Single;
    const bool roundBottom = groupPosition_ == GroupPosition::Last || groupPosition_ == GroupPosition::Single;
    // An invalid or fully transparent fill paints nothing, leaving the parent's background
    // showing.
    if (fill.isValid() && fill.alpha() > 0) {
        if (roundTop || roundBottom) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
            // Square off the corners that join the neighbouring rows.
            if (!roundTop) path.addRect(QRectF(0, 0, bounds.width(), kCornerRadius));
            // For a First row 44 high, the added rectangle spans y 34 to 44 across the full width,
            // covering the two bottom rounded corners.
            if (!roundBottom)
                path.addRect(QRectF(0, bounds.height() - kCornerRadius, bounds.width(), kCornerRadius));
            // Winding fill makes the overlapping shapes a union, which simplified then merges into
            // one outline.
            path.setFillRule(Qt::WindingFill);
            painter.fillPath(path.simplified(), fill);
        } else {
            painter.fillRect(bounds, fill);
        }
    }
    if (showsSeparator_) {
        // Without antialiasing the one-pixel line on the last row of pixels stays crisp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The line follows the content view, so when editing shows the 36-wide mark it starts at
        // 36 + 16 = 52 and runs to the right edge.
        const int left = contentView_->x() + separatorInset_;
        painter.fillRect(QRect(left, height() - 1, width() - left, 1),
                         separatorColor_.isValid() ? separatorColor_ : Color::separator());
    }
}

}  // namespace tickora
