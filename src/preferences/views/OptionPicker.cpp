/*
 * Builds a labelled choice of one row out of a fixed list, drawn from a binding to the chosen raw
 * value. In the menu style a single label row shows the chosen title and opens a menu of the
 * options when tapped. In the inline style one checkable row follows per option. The choice is
 * never held here: refresh asks chosenTag, which reads the binding. A pick writes the binding and
 * redraws at once, and the redraw handlers run after each refresh.
 */
#include "preferences/views/OptionPicker.h"

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "ui/controls/TKLabel.h"

namespace tickora {
namespace {

// Qt property under which each inline row keeps its raw value.
constexpr const char* kTagProperty = "tag";

}  // namespace

OptionPicker::OptionPicker(std::string labelText, std::optional<std::string> systemImage,
                           std::vector<PickerOptionRow> rows, Binding<std::int64_t> selection,
                           PickerStyleKind style, QWidget* parent)
    : DeclarativeView(parent), rows_(std::move(rows)), selection_(std::move(selection)), style_(style) {
    setObjectName("optionPicker");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);  // as in a form section: the gap shows its separator colour

    labelRow_ = new FormRow(labelText, this);
    labelRow_->setAccessibleName(QString::fromStdString(labelText));
    // With a symbol, a label with the image is set as the row's leading widget.
    if (systemImage) {
        TKLabelContent label;
        label.labelText = labelText;
        label.systemImage = *systemImage;
        label.renderOriginal = false;
        auto* tkLabel = new TKLabel(std::move(label));
        tkLabel->setObjectName("optionPickerLabel");
        QFont font = tkLabel->titleLabel()->font();
        font.setPixelSize(16);  // the form's row text
        tkLabel->titleLabel()->setFont(font);
        labelRow_->setLeadingWidget(tkLabel);
    }
    column->addWidget(labelRow_);

    if (style_ == PickerStyleKind::menu) {
        auto* indicator = new QLabel(labelRow_);
        indicator->setObjectName("optionPickerIndicator");
        indicator->setPixmap(Image::systemPixmap("chevron.down", 12, Color::secondaryLabel()));
        labelRow_->setAccessoryWidget(indicator);
        // The tap captures this picker, so the row must not outlive it.
        labelRow_->setOnTap([this] { presentMenu(); });
    } else {
        // Rows are added in the order of rows_, so optionRows_[i] is the row of rows_[i]; refresh
        // depends on that.
        for (const PickerOptionRow& row : rows_) {
            FormRow* optionRow = new FormRow(std::string(row.title), this);
            optionRow->setProperty(kTagProperty, qlonglong(row.rawValue));
            optionRow->setOnTap([this, tag = row.rawValue] { choose(tag); });
            column->addWidget(optionRow);
            optionRows_.push_back(optionRow);
        }
    }
    // Draws the initial state from the binding.
    refreshNow();
}

void OptionPicker::addRedrawHandler(std::function<void()> handler) {
    // Runs at once so the container matches the choice before any redraw.
    handler();
    redrawHandlers_.push_back(std::move(handler));
}

// Returns the bound value only when some row holds it. With the binding at 5 and rows 0, 1, 2 it
// gives none, so nothing is checked and the menu title is empty.
std::optional<std::int64_t> OptionPicker::chosenTag() const {
    const std::int64_t held = selection_();
    for (const PickerOptionRow& row : rows_)
        if (row.rawValue == held) return held;
    return std::nullopt;
}

void OptionPicker::refresh() {
    const std::optional<std::int64_t> chosen = chosenTag();
    if (style_ == PickerStyleKind::menu) {
        std::string_view title;
        // With no match the title stays empty; if two rows share a raw value, the later title is
        // used.
        for (const PickerOptionRow& row : rows_)
            if (chosen && row.rawValue == *chosen) title = row.title;
        labelRow_->setValueText(std::string(title));
    } else {
        // Only the inline style has option rows, so this indexing is limited to that branch.
        for (std::size_t i = 0; i < rows_.size(); ++i)
            optionRows_[i]->setChecked(chosen && rows_[i].rawValue == *chosen);
    }
    for (auto& handler : redrawHandlers_) handler();
}

void OptionPicker::choose(std::int64_t tag) {
    selection_.set(tag);
    refreshNow();
}

void OptionPicker::presentMenu() {
    // With no options no menu opens.
    if (rows_.empty()) return;
    const std::optional<std::int64_t> chosen = chosenTag();
    std::vector<MenuElementPtr> actions;
    for (const PickerOptionRow& row : rows_) {
        const bool isChosen = chosen && row.rawValue == *chosen;
        auto action = MenuAction::actionWithTitle(
            std::string(row.title), {}, [this, tag = row.rawValue](MenuAction&) { choose(tag); },
            isChosen ? MenuAction::State::On : MenuAction::State::Off);
        action->identifier = std::to_string(row.rawValue);
        actions.push_back(action);
    }
    // Closes a menu still open, so only one shows; the QPointer is null once that menu is deleted.
    if (openMenu_) openMenu_->close();
    QMenu* qmenu = Menu::menuWithTitle("", std::move(actions))->makeQMenu(this);
    qmenu->setObjectName("optionPickerMenu");
    // Deleted on close, which also clears openMenu_.
    qmenu->setAttribute(Qt::WA_DeleteOnClose);
    openMenu_ = qmenu;
    // Drop the menu from the row's trailing edge, where the chosen title is.
    const QPoint anchor(labelRow_->width() - qmenu->sizeHint().width(), labelRow_->height());
    qmenu->popup(labelRow_->mapToGlobal(anchor));
}

}  // namespace tickora
