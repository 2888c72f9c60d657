// The older plain summary row: its five views placed by the content's size at creation.
#include "practice/log/views/SummaryTableViewCell.h"

namespace tickora {
namespace {

// Creates a label owned by parent, so Qt deletes it with the parent. It starts from the label's
// own font and changes only the point size and weight, so the family is kept.
QLabel* label(QWidget* parent, int pointSize, bool bold) {
    auto* made = new QLabel(parent);
    QFont font = made->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    made->setFont(font);
    return made;
}

}  // namespace

SummaryTableViewCell::SummaryTableViewCell(CellStyle style, std::string reuseIdentifier, QWidget* parent)
    : TableViewCell(style, std::move(reuseIdentifier), parent) {
    QWidget* content = contentView();
    // Every frame below is worked out once, here, from the content view's size, floored at 320 ×
    // 44, so a content view not yet sized still gets room. For example, a 0 × 0 content view gives
    // a height of 44: the arrow fills y 5 to 27 and the percentage y 22 to 44, both 50 wide.
    const int width = std::max(content->width(), 320), height = std::max(content->height(), 44);
    percentageArrow = label(content, 14, true);
    percentageArrow->setGeometry(0, 5, 50, height / 2);
    percentageArrow->setAlignment(Qt::AlignCenter);
    percentageLabel = label(content, 10, true);
    percentageLabel->setGeometry(0, height / 2, 50, height / 2);
    percentageLabel->setAlignment(Qt::AlignCenter);
    separator = new QWidget(content);
    // The one-pixel rule stands at x 48, inside the 50-wide column, inset 4 from the top and the
    // bottom.
    separator->setGeometry(48, 4, 1, height - 8);
    separator->setStyleSheet("background: #555555;");
    mainLabel = label(content, 16, false);
    mainLabel->setGeometry(55, 0, width - 16, height - 16);
    detailLabel = new QLabel(content);
    detailLabel->setGeometry(55, 24, width - 16, 16);
    detailLabel->setStyleSheet("color: #AAAAAA;");
}

}  // namespace tickora
