// The song-statistics account's usage, for the admin header of the lookup:
// this month's and last month's requests, requested objects and bill.
#pragma once

#include <QFrame>

#include "songs/lookup/SongStatsAPIManager.h"

namespace tickora {

class StatusTableView : public QFrame {
    Q_OBJECT
  public:
    explicit StatusTableView(const SongStatsStatus& status, QWidget* parent = nullptr);
};

}  // namespace tickora
