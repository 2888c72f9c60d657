/*
 * Builds the grouped settings list from plain widgets. A Form is a scroll area whose column holds
 * FormSections above a trailing stretch; each section stacks a header, a rounded block of rows and
 * a footer. Each FormRow lays out icon, title, value, an optional control and a fixed accessory
 * label in one horizontal layout. Colours are read from Color when a widget is built or changed,
 * so they are not refreshed by a later appearance change. A row's tap comes from a mouse release
 * inside it, or from Space or Return while it has focus.
 */
#include "platform/ui/Form.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace tickora {
namespace {

// A minimum, not a fixed height, so a row with taller content can grow.
constexpr int kRowHeight = 44;

// Sets WindowText in the label's own palette, the role a QLabel draws its text with.
void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

FormRow::FormRow(const std::string& title, QWidget* parent) : QWidget(parent) {
    setObjectName("formRow");
    setMinimumHeight(kRowHeight);
    // Tab focus lets keyboard users reach a row and trigger it through keyPressEvent; clicking
    // does not focus it.
    setFocusPolicy(Qt::TabFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(10);
    icon_ = new QLabel(this);
    // Stays hidden until setImage gets a non-empty name.
    icon_->hide();
    title_ = new QLabel(this);
    title_->setObjectName("formRowTitle");
    value_ = new QLabel(this);
    value_->setObjectName("formRowValue");
    // Row texts may be names users typed: shown as their characters, never as markup.
    title_->setTextFormat(Qt::PlainText);
    value_->setTextFormat(Qt::PlainText);
    title_->setText(QString::fromStdString(title));
    accessory_ = new QLabel(this);
    // A fixed width keeps titles and values aligned whether a row shows a check mark, a chevron or
    // nothing.
    accessory_->setFixedWidth(22);
    QFont font = title_->font();
    font.setPixelSize(16);
    title_->setFont(font);
    value_->setFont(font);
    setTextColor(title_, Color::label());
    setTextColor(value_, Color::secondaryLabel());
    row->addWidget(icon_);
    row->addWidget(title_, 1);
    row->addWidget(value_);
    row->addWidget(accessory_);
}

void FormRow::setLeadingWidget(QWidget* widget) {
    // The cast holds because the constructor installs a QHBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(layout());
    icon_->hide();
    title_->hide();
    widget->setParent(this);
    // In the title's place, so the trailing parts keep their places in the row.
    delete row->replaceWidget(title_, widget);
    // Stretch 1 takes over the title's share of the row, keeping the value and accessory at the
    // trailing end.
    row->setStretchFactor(widget, 1);
}

void FormRow::setTitle(const std::string& title) {
    title_->setText(QString::fromStdString(title));
}

void FormRow::setValueText(const std::string& text) {
    value_->setText(QString::fromStdString(text));
}

void FormRow::setImage(const std::string& systemName) {
    icon_->setVisible(!systemName.empty());
    // An empty name only hides the icon; the old pixmap stays set.
    if (!systemName.empty()) icon_->setPixmap(Image::systemPixmap(systemName, 22, Color::tint()));
}

void FormRow::setChecked(bool checked) {
    checked_ = checked;
    // The check mark and the disclosure chevron share accessory_, so whichever of setChecked or
    // setShowsDisclosure runs last decides what shows.
    accessory_->setPixmap(checked ? Image::systemPixmap("checkmark", 18, Color::tint()) : QPixmap());
    if (checked) accessory_->setAccessibleName("checkmark");
}

void FormRow::setShowsDisclosure(bool shows) {
    disclosure_ = shows;
    accessory_->setPixmap(shows ? Image::systemPixmap("chevron.right", 14, Color::systemGray()) : QPixmap());
}

void FormRow::setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    // A pointing-hand cursor only while a handler is set; an empty function restores the arrow.
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FormRow::setAccessoryWidget(QWidget* widget) {
    // The previous control is deleted at the next event-loop turn, not at once, so replacing it
    // from within one of its own handlers does not destroy it mid-call.
    if (accessoryWidget_) accessoryWidget_->deleteLater();
    accessoryWidget_ = widget;
    // Index 3 places the control after icon, title and value and before the accessory label; a
    // leading widget keeps the title's index, so this holds after setLeadingWidget too.
    if (widget) static_cast<QHBoxLayout*>(layout())->insertWidget(3, widget);
}

void FormRow::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the row counts, so pressing and then dragging off the row does not
    // tap.
    if (onTap_ && rect().contains(event->position().toPoint())) {
        // Copied before the call so the handler may call setOnTap and replace itself without
        // destroying the function that is running.
        auto tap = onTap_;
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void FormRow::keyPressEvent(QKeyEvent* event) {
    if (onTap_ && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
        auto tap = onTap_;
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Each row paints the grouped background over its whole rect, so the separator colour of the
    // rows block shows only in the one-pixel gaps between rows.
    painter.fillRect(rect(), Color::secondarySystemGroupedBackground());
}

FormSection::FormSection(QWidget* parent) : QWidget(parent) {
    setObjectName("formSection");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(6);
    header_ = new QLabel(this);
    header_->setObjectName("formSectionHeader");
    footer_ = new QLabel(this);
    footer_->setObjectName("formSectionFooter");
    // Header and footer share one style and start hidden until given non-empty text.
    for (QLabel* l : {header_, footer_}) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setContentsMargins(16, 0, 16, 0);
        QFont font = l->font();
        font.setPixelSize(13);
        l->setFont(font);
        setTextColor(l, Color::secondaryLabel());
        l->hide();
    }
    rows_ = new QWidget(this);
    rows_->setObjectName("formSectionRows");
    rows_->setAttribute(Qt::WA_StyledBackground, true);
    // The block behind the rows is painted in the separator colour with rounded corners; the rows
    // cover it except at the gaps.
    rows_->setStyleSheet(
        QString::fromStdString("#formSectionRows { background: " + styleSheetColor(Color::separator()) +
                               "; border-radius: 10px; }"));
    auto* rowColumn = new QVBoxLayout(rows_);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(1);  // the gap shows the separator colour between rows
    column->addWidget(header_);
    column->addWidget(rows_);
    column->addWidget(footer_);
}

void FormSection::setHeader(const std::string& text) {
    // Shown upper-cased; empty text hides the header.
    header_->setText(QString::fromStdString(text).toUpper());
    header_->setVisible(!text.empty());
}

void FormSection::setFooter(const std::string& text) {
    footer_->setText(QString::fromStdString(text));
    footer_->setVisible(!text.empty());
}

FormRow* FormSection::addRow(const std::string& title) {
    auto* row = new FormRow(title, rows_);
    addRowWidget(row);
    return row;
}

void FormSection::addRowWidget(QWidget* row) {
    // Reparenting hides a widget, so show() is needed; the section becomes its owner.
    row->setParent(rows_);
    rows_->layout()->addWidget(row);
    row->show();
}

void FormSection::clearRows() {
    // takeAt(0) until it returns null empties the layout; widgets are deleted later, so rowCount
    // is 0 at once while the widgets linger until the event loop runs.
    while (QLayoutItem* item = rows_->layout()->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

int FormSection::rowCount() const {
    // Counts layout items, not child widgets, so it reads 0 right after clearRows.
    return rows_->layout()->count();
}

Form::Form(QWidget* parent) : QScrollArea(parent) {
    setObjectName("form");
    // Lets the column follow the viewport's width.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    column_ = new QWidget();
    column_->setObjectName("formColumn");
    column_->setAutoFillBackground(true);
    QPalette palette = column_->palette();
    palette.setColor(QPalette::Window, Color::systemGroupedBackground());
    column_->setPalette(palette);
    auto* layout = new QVBoxLayout(column_);
    layout->setContentsMargins(0, 20, 0, 20);
    layout->setSpacing(28);
    // The trailing stretch keeps the sections at the top; addSection inserts before it.
    layout->addStretch(1);
    setWidget(column_);
}

FormSection* Form::addSection() {
    auto* section = new FormSection(column_);
    auto* layout = static_cast<QVBoxLayout*>(column_->layout());
    // count() - 1 is the stretch's index: with two sections the count is 3, so the new section
    // goes in at 2, after them.
    layout->insertWidget(layout->count() - 1, section);
    return section;
}

}  // namespace tickora
