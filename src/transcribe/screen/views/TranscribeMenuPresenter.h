// Shows a transcribe menu table (TranscribeMenus) as a pull-down menu under its
// button, built at the moment it opens.
#pragma once

#include <QMenu>
#include <QPointer>

#include <vector>

#include "platform/ui/Menu.h"
#include "transcribe/screen/TranscribeMenus.h"

namespace tickora {

MenuPtr makeTranscribeMenu(const std::vector<TranscribeMenuItem>& items);
// Opens the menu below `anchor` without waiting for a choice; the menu deletes
// itself when it closes.
QMenu* popUpTranscribeMenu(QWidget* anchor, const std::vector<TranscribeMenuItem>& items);

}  // namespace tickora
