// The button titles that every alert form shares, written once: the screens'
// models (which have no widgets) and the alert presenter both word their tips
// with them.
#pragma once

namespace tickora {

// Silences a tip for good.
inline constexpr const char* kAlertDontTellMeAgain = "Don't Tell Me Again";
// Closes a tip meant to be shown once.
inline constexpr const char* kAlertGotIt = "Got It";

}  // namespace tickora
