// The control strip under the playlist: the edit-mode group (settings, add,
// select, insert, duplicate, delete), the browsing group (scroll to bottom,
// notes, time) and the edit-mode toggle at its right. It shows what the modes'
// model decided (`PlaylistControlPanel`) and hands clicks back by button.
#pragma once

#include <QHBoxLayout>
#include <QWidget>

#include <functional>
#include <map>

#include "library/screen/PlaylistControlPanel.h"
#include "platform/ui/Button.h"

namespace tickora {

class PlaylistControlStrip : public QWidget {
  public:
    static constexpr int kHeight = 44;
    static constexpr int kButtonSize = 36;

    explicit PlaylistControlStrip(QWidget* parent = nullptr);

    void setPanel(const PlaylistControlPanel& panel);
    void setClickHandler(std::function<void(PlaylistPanelButton)> handler) { clicked_ = std::move(handler); }
    void setEditModeHandler(std::function<void()> handler) { editModeClicked_ = std::move(handler); }

    Button* button(PlaylistPanelButton which) const;
    Button* playlistEditModeButton() const { return editModeButton_; }
    QWidget* playlistControlsStackView() const { return stack_; }

  private:
    Button* makeButton(PlaylistPanelButton which, const char* name, const char* image);

    QWidget* stack_ = nullptr;
    QHBoxLayout* stackLayout_ = nullptr;
    Button* editModeButton_ = nullptr;
    std::map<PlaylistPanelButton, Button*> buttons_;
    std::function<void(PlaylistPanelButton)> clicked_;
    std::function<void()> editModeClicked_;
};

}  // namespace tickora
