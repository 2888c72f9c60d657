/*
 * Builds buttons from (name, tag) pairs into column widgets laid side by side in one horizontal
 * row. Each button's own tag is its position, which buttonTapped uses to find the pair and report
 * the pair's tag and name to the delegate. In single selection, a tap unlights every button and
 * lights the tapped one. In multiple selection, a tap toggles the selected state and the lit look,
 * and adds the pair's tag to or removes it from the set. Calling setup again discards the previous
 * buttons.
 */
#include "ui/controls/SegmentedStackView.h"

#include <QVBoxLayout>

#include <algorithm>
#include <sstream>

#include "platform/DevLog.h"
#include "platform/assets/Assets.h"

namespace tickora {

SegmentedStackView::SegmentedStackView(QWidget* parent) : QWidget(parent) {}

void SegmentedStackView::setupWithNamesAndTags(const std::vector<NameAndTag>& pairs) {
    setupWithNamesAndTags(pairs, int(pairs.size()));
}

void SegmentedStackView::setupWithNamesAndTags(const std::vector<NameAndTag>& pairs, int buttonsPerRow) {
    // Leaves any earlier build untouched.
    if (pairs.empty() || buttonsPerRow < 1) return;
    namesAndTags_ = pairs;
    // The row layout is made once and reused by every rebuild.
    if (!row_) {
        row_ = new QHBoxLayout(this);
        row_->setContentsMargins(0, 0, 0, 0);
        row_->setSpacing(int(kSpacing));
    }
    // A later build replaces the old columns and buttons.
    for (QWidget* column : columnViews_) delete column;
    columnViews_.clear();
    buttons_.clear();

    std::vector<QVBoxLayout*> columns;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Only the first buttonsPerRow pairs open a column.
        if (int(i) < buttonsPerRow) {
            auto* column = new QWidget(this);
            auto* layout = new QVBoxLayout(column);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(int(kSpacing));
            row_->addWidget(column, 1);
            columnViews_.push_back(column);
            columns.push_back(layout);
        }
        // Example: 5 pairs, 2 per row: positions 0–4 go to columns 0, 1, 0, 1, 0, so column 0
        // holds three buttons and column 1 two.
        QVBoxLayout* column = columns[i % std::size_t(buttonsPerRow)];
        // The button's tag is its position; the pair's tag is looked up on a tap.
        auto* button = new PushButton(int(i), column->parentWidget());
        button->setupWithShape(int(ButtonShape::rounded));
        button->setTitle(pairs[i].first);
        setupButton(button);
        // The captured button belongs to a column of this view, so it cannot outlive the view.
        button->addAction(PushButton::ControlEvent::TouchUpInside, [this, button] { buttonTapped(button); });
        button->setMinimumWidth(40);
        column->addWidget(button, 1);
        buttons_.push_back(button);
    }
}

std::vector<std::vector<PushButton*>> SegmentedStackView::columns() const {
    std::vector<std::vector<PushButton*>> result;
    for (QWidget* column : columnViews_) {
        std::vector<PushButton*> buttons;
        // Every column widget was given a QVBoxLayout in setupWithNamesAndTags.
        auto* layout = static_cast<QVBoxLayout*>(column->layout());
        for (int i = 0; i < layout->count(); ++i) {
            if (auto* button = qobject_cast<PushButton*>(layout->itemAt(i)->widget()))
                buttons.push_back(button);
        }
        result.push_back(buttons);
    }
    return result;
}

void SegmentedStackView::setupButton(PushButton* button) {
    // Loaded once, unless setButtonFont already supplied a font.
    if (!buttonFont_) buttonFont_ = assets::font("Roruzaze-Rave", kButtonFontSize);
    button->setTitleFont(*buttonFont_);
    button->setContentsMargins(10, 0, 10, 0);
}

void SegmentedStackView::buttonTapped(PushButton* button) {
    const int position = button->tag();
    // A position outside the pairs is ignored.
    if (position < 0 || position >= int(namesAndTags_.size())) return;
    const auto& [name, tag] = namesAndTags_[std::size_t(position)];
    if (multiSelectEnabled()) {
        // The button's selected state is the toggle, so a second tap unselects it.
        const bool selected = !button->isSelected();
        button->setSelected(selected);
        button->setIsLit(selected);
        if (selected) {
            selectedTags_.insert(tag);
        } else {
            selectedTags_.erase(tag);
        }
    } else {
        // Single selection lights only the tapped button and leaves its selected state false.
        deselectAll();
        button->setIsLit(true);
    }
    // The delegate gets the pair's tag, not the position.
    if (delegate_) delegate_->buttonTappedForControl(*this, tag, name);
}

void SegmentedStackView::simultateTapForButtonAtIndex(int position) {
    if (position < 0 || position >= int(buttons_.size())) return;
    buttonTapped(buttons_[std::size_t(position)]);
}

void SegmentedStackView::deselectAll() {
    for (PushButton* button : buttons_) {
        button->setSelected(false);
        button->setIsLit(false);
    }
}

void SegmentedStackView::hideButtonsAtIndexes(const std::vector<int>& tags) {
    std::ostringstream list;
    list << "(";
    for (std::size_t i = 0; i < tags.size(); ++i) list << (i ? ", " : "") << tags[i];
    list << ")";
    DevLog::write("want to hide indexes :" + list.str());
    for (std::size_t i = 0; i < buttons_.size() && i < namesAndTags_.size(); ++i) {
        // Matches pair tags, not positions; hidden buttons stay in buttons_ and keep their layout
        // slot.
        if (std::find(tags.begin(), tags.end(), namesAndTags_[i].second) != tags.end()) buttons_[i]->hide();
    }
}

void SegmentedStackView::installGenericConstraints() {
    // The row fills the view through its layout; nothing more to pin.
    if (row_) row_->setContentsMargins(0, 0, 0, 0);
}

}  // namespace tickora
