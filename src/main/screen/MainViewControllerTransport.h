// The transport as the main screen's widget and models reach it: start, pause
// and stop, the remote-command dispatcher and the engine's play state, from the
// main screen's model (`MainViewController`). Setting a tempo by value and the
// tempo keypad go to the tempo setter; the rhythm editor and the repeats
// picker to the line models.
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
    void editRhythm(std::int64_t line) override { mvc_.lines().rhythmEditor().editRudimentsForMet(line, 1); }
    void repeatsButtonTouched() override { mvc_.lines().repeats().repeatsButtonTouched(); }
    void setTempoWithValue(std::int64_t tempo) override;
    bool engineIsPlaying() const override;
    bool recordEnabled() const override { return mvc_.engine().recordEnabled(); }
    // Tag 101 is rhythm 2's button, as the line models read it.
    void muteTouched(std::int64_t line) override { mvc_.lines().sounds().muteTouched(line == 1 ? 101 : 0); }
    void timeSigButtonTouched(std::int64_t line) override {
        mvc_.lines().sounds().timeSigButtonTouched(line == 1 ? 101 : 0);
    }
    void callCountDownTimer() override { mvc_.lines().repeats().callCountDownTimer(); }
    void showSessionTimer() override { mvc_.lines().repeats().showSessionTimer(); }
    void shuffleStripButtonTouched(std::int64_t button) override;
    void shuffleCounterTouched() override { mvc_.lines().shuffleLock().showNumberPickerForShuffleLock(); }
    void updateMultiplierImage() override { mvc_.tempo().updateMultiplierImage(); }

  private:
    MainViewController& mvc_;
};

}  // namespace tickora
