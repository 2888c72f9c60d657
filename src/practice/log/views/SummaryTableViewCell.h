// An older plain summary row: an arrow and a percentage in a narrow column, a
// separator, then the period's title and detail, all set by the owner.
#pragma once

#include <QLabel>

#include "platform/ui/TableViewCell.h"

namespace tickora {

class SummaryTableViewCell : public TableViewCell {
  public:
    explicit SummaryTableViewCell(CellStyle style = CellStyle::Default, std::string reuseIdentifier = {},
                                  QWidget* parent = nullptr);

    QLabel* percentageArrow = nullptr;
    QLabel* percentageLabel = nullptr;
    QWidget* separator = nullptr;
    QLabel* mainLabel = nullptr;
    QLabel* detailLabel = nullptr;
};

}  // namespace tickora
