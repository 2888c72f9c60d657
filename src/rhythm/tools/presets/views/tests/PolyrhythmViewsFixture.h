// The polyrhythm screens under test: the sounds screens' fixture (store,
// catalogue, light theme, manual main queue) with fresh preferences and the
// menus' services left to their fallbacks.
#pragma once

#include "main/state/MenusAndPromptsPort.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "sounds/views/tests/SoundViewsFixture.h"

namespace tickora::testing {

class PolyrhythmViewsFixture : public sounds::testing::SoundViewsFixture {
  protected:
    void SetUp() override {
        SoundViewsFixture::SetUp();
        UserDefaults::resetForTesting();
        Preferences::resetSharedForTesting();
        MenusServices::resetForTesting();
    }
    void TearDown() override {
        settleMain();
        MenusServices::resetForTesting();
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
        SoundViewsFixture::TearDown();
    }
    // A library preset that is a polyrhythm of these settings.
    Preset::Ptr polyrhythm(const PolyRhythmStoredSettings& settings) {
        auto p = preset("Poly");
        PolyrhythmHelpers::applyPolyrhythmWithPreset(*p, settings);
        return p;
    }
    static bool inside(const QWidget* child, const QWidget* outer) {
        const QRect r(child->mapTo(outer, QPoint(0, 0)), child->size());
        return outer->rect().contains(r);
    }
    static QRect rectIn(const QWidget* child, const QWidget* outer) {
        return QRect(child->mapTo(outer, QPoint(0, 0)), child->size());
    }
};

}  // namespace tickora::testing
