// One row of a table: a content view holding an image, a title and a detail text
// in one of the platform's standard arrangements, an accessory at the trailing
// end, and, while the table edits, a selection mark and a reorder handle.
//
// Cells with a reuse identifier are recycled by their table when they scroll out
// of sight: prepareForReuse clears the texts, the image and the selection, so a
// cell handed out again shows nothing of its last row. Screens subclass the cell
// and put their own views into contentView().
#pragma once

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include <string>

#include "platform/ui/ThemedColor.h"

namespace tickora {

class TableViewCell : public QWidget {
    Q_OBJECT
    // The theme's colours for every cell (see ThemedColor).
    Q_PROPERTY(QColor backgroundColor READ appearanceBackgroundColor WRITE setAppearanceBackgroundColor)
    Q_PROPERTY(QColor selectedBackgroundColor READ appearanceSelectedBackgroundColor WRITE
                   setAppearanceSelectedBackgroundColor)
    Q_PROPERTY(QColor textColor READ appearanceTextColor WRITE setAppearanceTextColor)
    Q_PROPERTY(QColor detailTextColor READ appearanceDetailTextColor WRITE setAppearanceDetailTextColor)
    Q_PROPERTY(QColor tintColor READ appearanceTintColor WRITE setAppearanceTintColor)
  public:
    enum class CellStyle { Default, Value1, Value2, Subtitle };
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
    enum class SelectionStyle { None, Default };
    // Where the row sits in its section, for the rounded corners of inset groups.
    enum class GroupPosition { None, First, Middle, Last, Single };

    explicit TableViewCell(CellStyle style = CellStyle::Default, std::string reuseIdentifier = {},
                           QWidget* parent = nullptr);

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    CellStyle cellStyle() const { return style_; }

    // --- Content ---
    QWidget* contentView() const { return contentView_; }
    QHBoxLayout* contentLayout() const { return contentLayout_; }
    QLabel* textLabel() const { return textLabel_; }
    QLabel* detailTextLabel() const { return detailTextLabel_; }
    QLabel* imageView() const { return imageView_; }
    void setText(const std::string& text);
    std::string text() const { return textLabel_->text().toStdString(); }
    void setDetailText(const std::string& text);
    std::string detailText() const { return detailTextLabel_->text().toStdString(); }
    // A system-symbol image before the text; empty removes it.
    void setImage(const std::string& systemName);

    // --- Accessory ---
    AccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(AccessoryType type);
    // A view of the owner's at the trailing end, in place of the accessory type.
    QWidget* accessoryView() const { return accessoryView_; }
    void setAccessoryView(QWidget* view);

    // --- State ---
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }
    bool isEditing() const { return editing_; }
    // `showsSelectionMark`: the table selects several rows while editing.
    virtual void setEditing(bool editing, bool showsSelectionMark, bool showsReorderControl);
    bool showsReorderControl() const { return showsReorderControl_; }
    // The reorder handle's rectangle in cell coordinates (empty when hidden).
    QRect reorderControlRect() const;

    // Clears the content before the table hands the cell out again. Subclasses
    // that override it call the base.
    virtual void prepareForReuse();

    // --- Look: this cell's own colours, which win over the theme's ---
    QColor backgroundColor() const { return background_.resolve(defaultBackground_); }
    void setBackgroundColor(const QColor& color);
    QColor selectedBackgroundColor() const;
    void setSelectedBackgroundColor(const QColor& color);
    QColor textColor() const;
    void setTextColor(const QColor& color);
    QColor detailTextColor() const;
    void setDetailTextColor(const QColor& color);
    QColor tintColor() const;
    void setTintColor(const QColor& color);

    QColor appearanceBackgroundColor() const { return background_.theme(); }
    void setAppearanceBackgroundColor(const QColor& color);
    QColor appearanceSelectedBackgroundColor() const { return selectedBackground_.theme(); }
    void setAppearanceSelectedBackgroundColor(const QColor& color);
    QColor appearanceTextColor() const { return textColor_.theme(); }
    void setAppearanceTextColor(const QColor& color);
    QColor appearanceDetailTextColor() const { return detailTextColor_.theme(); }
    void setAppearanceDetailTextColor(const QColor& color);
    QColor appearanceTintColor() const { return tint_.theme(); }
    void setAppearanceTintColor(const QColor& color);
    int separatorInset() const { return separatorInset_; }
    void setSeparatorInset(int left) { separatorInset_ = left; }

    // Set by the table as it lays rows out: the row colour of its style (used when
    // the cell has no background of its own), the rounding and the separator.
    void setDefaultBackgroundColor(const QColor& color);
    void setGroupPosition(GroupPosition position);
    GroupPosition groupPosition() const { return groupPosition_; }
    void setShowsSeparator(bool shows);
    void setSeparatorColor(const QColor& color);

    // A cell the owner keeps (a designed row of a static table): the table hides it
    // when it scrolls away instead of recycling or deleting it.
    bool isRetainedByOwner() const { return retained_; }
    void setRetainedByOwner(bool retained) { retained_ = retained; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyTextColors();
    void refreshAccessory();
    void refreshSelectionMark();

    std::string reuseIdentifier_;
    CellStyle style_;
    QWidget* selectionMark_;
    QWidget* contentView_;
    QHBoxLayout* contentLayout_;
    QLabel* imageView_;
    QLabel* textLabel_;
    QLabel* detailTextLabel_;
    QLabel* accessoryLabel_;
    QWidget* accessoryView_ = nullptr;
    QWidget* accessoryHost_;
    QLabel* reorderControl_;

    AccessoryType accessoryType_ = AccessoryType::None;
    SelectionStyle selectionStyle_ = SelectionStyle::Default;
    GroupPosition groupPosition_ = GroupPosition::None;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    bool showsSelectionMark_ = false;
    bool showsReorderControl_ = false;
    bool showsSeparator_ = true;
    bool retained_ = false;
    int separatorInset_ = 16;
    ThemedColor background_;
    ThemedColor selectedBackground_;
    ThemedColor textColor_;
    ThemedColor detailTextColor_;
    ThemedColor tint_;
    QColor separatorColor_;
    QColor defaultBackground_;
};

}  // namespace tickora
