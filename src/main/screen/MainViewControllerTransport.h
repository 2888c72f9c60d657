// The transport as the main screen's widget and models reach it: start, pause
// and stop, the remote-command dispatcher and the engine's play state, from the
// main screen's model (`MainViewController`). Setting a tempo by value, the
// tempo keypad and the rhythm editor belong to pieces of the screen built
// beside it: a tempo and the keypad go to the tempo setter; until the rhythm
// editor is in, editing does nothing.
#pragma once

#include "main/state/MainScreenPort.h"
#include "main/state/MainViewController.h"

namespace tickora {

class MainViewControllerTransport : public MainScreenTransport {
  public:
    explicit MainViewControllerTransport(MainViewController& controller) : mvc_(controller) {}

    void toggleStartStop() override { mvc_.transport().toggleStartStop(); }
    void start() override { mvc_.transport().start(); }
    void stopBecauseOfEdit(bool byEdit) override { mvc_.transport().stopBecauseOfEdit(byEdit); }
    void executeFunction(std::int64_t action) override { mvc_.remote().executeFunction(action); }
    void tempoTweakJumpWithDirectionUp(bool up) override { mvc_.tempo().tempoTweakJumpWithDirectionUp(up); }
    void showTempoControllerWithFirstDigit(std::int64_t digit) override {
        mvc_.tempo().showTempoControllerWithFirstDigit(digit);
    }
    void setTempoWithValue(std::int64_t tempo) override;
    bool engineIsPlaying() const override;

  private:
    MainViewController& mvc_;
};

}  // namespace tickora
