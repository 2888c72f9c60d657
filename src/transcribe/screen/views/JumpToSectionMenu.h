// The "Jump To" menu: one entry per section of the song, each with its numbered
// name, an arrow on the entries named like the current section, and a swatch of
// the section's colour. Choosing an entry hands that section to the host, which
// decides what a jump means. Built fresh each time it opens; `menuOpen` follows
// the menu being shown, so the host can hold back what a menu would disturb.
#pragma once

#include <QMenu>
#include <QPushButton>

#include <functional>
#include <vector>

#include "platform/Observable.h"
#include "songs/model/Marker.h"

namespace tickora {

class JumpToSectionMenu : public QPushButton {
  public:
    static constexpr const char* kTitle = "Jump To";
    static constexpr const char* kCurrentSymbol = "arrow.left";
    static constexpr double kSwatchDiameter = 30;
    using Action = std::function<void(const Marker&)>;

    JumpToSectionMenu(Marker currentMarker, std::vector<Marker> items, Action action,
                      QWidget* parent = nullptr);
    void setContent(Marker currentMarker, std::vector<Marker> items);
    // menuOpen follows the menu's showing and hiding.
    void trackMenuOpen(Binding<bool> menuOpen) { menuOpen_ = std::move(menuOpen); }

    // The menu as it opens now (owned by `parent`); also placed as a submenu by
    // other menus. The entries' texts are their titles; the arrow is the entry's
    // "current" property, the swatch its icon.
    static QMenu* makeMenu(const Marker& currentMarker, const std::vector<Marker>& items,
                           const Action& action, const Binding<bool>& menuOpen, QWidget* parent);

  private:
    Marker currentMarker_;
    std::vector<Marker> items_;
    Action action_;
    Binding<bool> menuOpen_;
};

// Sets `menuOpen` while `menu` shows.
void followMenuOpen(QMenu* menu, const Binding<bool>& menuOpen);

}  // namespace tickora
