// The rules of the remote-control settings page, without widgets: which action
// each pedal port runs (chosen from every remote action), which MIDI note or
// controller presses it ("learn": the next one the page hears), and the four
// custom deep links' names and addresses. Everything is stored at once; the
// page only shows it. While the page learns, pedal presses run nothing. What
// an address may open is the action handler's rule; the page warns of an
// address that will be refused. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tickora {

class RemoteDevicePortMappingFacade;
class TKMidiHandler;

class RemoteControlSettingsModel {
  public:
    static constexpr const char* kTitle = "Remote Control";
    static constexpr const char* kPortsHeader = "Pedal Ports";
    static constexpr const char* kPortsFooter =
        "Choose what each pedal does. A MIDI note or controller can press a port: tap Learn, then press it.";
    static constexpr const char* kDeepLinksFooter =
        "A pedal, a MIDI control or a shortcut mapped to a custom deep link opens its address: a tickora:// "
        "link, or a web or mail address.";
    static constexpr const char* kNoMidi = "None";
    static constexpr const char* kListening = "Press a pedal…";
    static constexpr const char* kNoMidiDevice = "No MIDI";
    static constexpr const char* kRefusedAddress = "Only tickora, http, https and mailto addresses open.";

    struct ActionChoice {
        std::int64_t action;
        std::string title;
    };

    // `midi` null: MIDI is not available, learning does nothing.
    RemoteControlSettingsModel(RemoteDevicePortMappingFacade& mapping, TKMidiHandler* midi);
    ~RemoteControlSettingsModel();

    std::function<void()> onChange;

    std::int64_t portCount() const;
    static std::vector<ActionChoice> actionChoices();
    std::int64_t actionForPort(std::int64_t index) const;
    std::string actionTitleForPort(std::int64_t index) const;
    void setActionForPort(std::int64_t index, std::int64_t action);

    bool midiAvailable() const;
    // "Note or CC 64", kListening while learning this port, kNoMidi.
    std::string midiTextForPort(std::int64_t index) const;
    std::optional<std::int64_t> learningPort() const { return learningPort_; }
    void learnMidiForPort(std::int64_t index);
    void clearMidiForPort(std::int64_t index);
    // Stops learning (the page closes, or the user taps Learn again).
    void stopLearning();

    // Custom deep links 1 to 4.
    std::string deepLinkName(int number) const;
    std::string deepLinkURL(int number) const;
    void setDeepLinkName(int number, const std::string& name);
    void setDeepLinkURL(int number, const std::string& url);
    // kRefusedAddress for an address the action handler will not open, else empty.
    std::string deepLinkWarning(int number) const;

  private:
    void changed();

    RemoteDevicePortMappingFacade& mapping_;
    TKMidiHandler* midi_;
    std::optional<std::int64_t> learningPort_;
};

}  // namespace tickora
