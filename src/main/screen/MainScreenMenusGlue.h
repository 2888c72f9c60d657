// The main screen's menu buttons and the models behind them: the presenter of
// the saving, menu, tip and prompt models' alerts and heads-up displays, and
// the buttons that open the models' menus (the preset title, the tools, each
// rhythm panel's title, the polyrhythm settings) or run their actions (the
// quick-metronome settings, the mixer, showing rhythm 2), each named as the
// tips point at it.
// Main thread.
#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

#include "main/screen/MenusAndPromptsPresenter.h"
#include "platform/ui/Button.h"

namespace tickora {

class MainScreenViewController;
class MainScreenSounds;

class MainScreenMenusGlue : public QObject {
  public:
    // Builds the buttons into the screen's views; the screen's views exist.
    MainScreenMenusGlue(MainScreenViewController& screen, MainScreenSounds& sounds, QWidget* iconRow,
                        QWidget* presetTitle, std::array<QWidget*, 2> panels);
    ~MainScreenMenusGlue() override;

    MenusAndPromptsPresenter& presenter() { return *presenter_; }
    Button* button(const char* objectName) const;
    // The buttons that follow the settings: the mixer's state, rhythm 2's button.
    void refresh();
    // Puts the eye ("Show Rhythm 2") at the bottom left of rhythm 2's slot, given in the screen's coordinates.
    void placeShowSeq2Button(const QRect& slotInScreen);
    // The library-size menu the side-bar button's long press opened, if open.
    QMenu* librarySizeMenu() const { return librarySizeMenu_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Button* addButton(QWidget* parent, const char* name, const char* symbol, const char* tip);
    void placeTitleButtons();
    void attachLibrarySizeMenu();

    MainScreenViewController& screen_;
    MainScreenSounds& sounds_;
    std::unique_ptr<MenusAndPromptsPresenter> presenter_;
    std::array<QWidget*, 2> panels_;
    std::array<Button*, 2> titleButtons_{};
    Button* presetTitleButton_ = nullptr;
    QWidget* presetTitle_ = nullptr;
    Button* mixerButton_ = nullptr;
    Button* showSeq2Button_ = nullptr;
    QPointer<QMenu> librarySizeMenu_;
};

}  // namespace tickora
