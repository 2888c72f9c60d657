/*
 * Backs the remote-control settings page by passing each change on to the port mapping, the MIDI
 * handler or the user defaults, then calling onChange. Learning is the only state kept here:
 * learningPort_ names the port that is waiting for a MIDI control, and while it is set the mapping
 * stays in setup mode. learnMidiForPort starts learning; the handler's callback, stopLearning, or
 * a second tap on the same port ends it, and each of these clears setup mode. The destructor stops
 * learning so the handler is told to cancel.
 */
#include "remote/RemoteControlSettingsModel.h"

#include "app/shell/CustomDeepLink.h"
#include "main/state/RemoteCommands.h"
#include "platform/data/UserDefaults.h"
#include "remote/RemoteDeviceActionHandler.h"
#include "remote/RemoteDevicePortMappingFacade.h"
#include "remote/TKMidiHandler.h"

namespace tickora {

namespace {

// actionChoices offers actions 0 to 17, in number order.
constexpr std::int64_t kActionCount = 18;

bool isLink(int number) {
    // Link numbers run from 1 to kCount inclusive; any other number reads as empty text and its
    // writes are ignored.
    return number >= 1 && number <= CustomDeepLink::kCount;
}

}  // namespace

RemoteControlSettingsModel::RemoteControlSettingsModel(RemoteDevicePortMappingFacade& mapping,
                                                       TKMidiHandler* midi)
    : mapping_(mapping), midi_(midi) {}

RemoteControlSettingsModel::~RemoteControlSettingsModel() {
    stopLearning();
}

void RemoteControlSettingsModel::changed() {
    if (onChange) onChange();
}

std::int64_t RemoteControlSettingsModel::portCount() const {
    return RemoteDevicePortMappingFacade::kPortCount;
}

std::vector<RemoteControlSettingsModel::ActionChoice> RemoteControlSettingsModel::actionChoices() {
    std::vector<ActionChoice> choices;
    for (std::int64_t action = 0; action < kActionCount; ++action)
        choices.push_back({action, remoteDeviceActionTitle(action)});
    return choices;
}

std::int64_t RemoteControlSettingsModel::actionForPort(std::int64_t index) const {
    return mapping_.triggerFunctionForIndex(index);
}

std::string RemoteControlSettingsModel::actionTitleForPort(std::int64_t index) const {
    return remoteDeviceActionTitle(actionForPort(index));
}

void RemoteControlSettingsModel::setActionForPort(std::int64_t index, std::int64_t action) {
    // The mapping takes the action first and the port second.
    mapping_.setTriggerFunction(action, index);
    changed();
}

bool RemoteControlSettingsModel::midiAvailable() const {
    return midi_ && midi_->isConnected();
}

std::string RemoteControlSettingsModel::midiTextForPort(std::int64_t index) const {
    // Learning is checked before anything else, so the waiting port shows kListening even without
    // a MIDI handler or with a stored number.
    if (learningPort_ == index) return kListening;
    if (!midi_) return kNoMidiDevice;
    const auto numbers = midi_->midiControlPedalNoteNumbers();
    // A negative stored number means nothing is mapped. With numbers {64, -1}, port 0 shows Note
    // or CC 64, while ports 1 and 2 show None.
    if (index < 0 || index >= std::int64_t(numbers.size()) || numbers[std::size_t(index)] < 0) return kNoMidi;
    return "Note or CC " + std::to_string(numbers[std::size_t(index)]);
}

void RemoteControlSettingsModel::learnMidiForPort(std::int64_t index) {
    // An out-of-range port, or having no MIDI handler, is ignored without calling onChange.
    if (!midi_ || index < 0 || index >= portCount()) return;
    if (learningPort_ == index) {
        stopLearning();
        changed();
        return;
    }
    learningPort_ = index;
    // Setup mode is switched on before the handler is asked for the next control.
    mapping_.setAirturnInSetupMode(true);
    // The callback stores the heard number for the index it captured, then ends learning and
    // clears setup mode itself; it captures this, which is why the destructor cancels learning.
    midi_->learnNextControl([this, index](std::int64_t number) {
        midi_->setMidiNumber(number, index);
        learningPort_.reset();
        mapping_.setAirturnInSetupMode(false);
        changed();
    });
    changed();
}

void RemoteControlSettingsModel::clearMidiForPort(std::int64_t index) {
    if (!midi_) return;
    // Clearing the port that is listening ends learning first.
    if (learningPort_ == index) stopLearning();
    midi_->setMidiNumber(TKMidiHandler::kNoNumber, index);
    changed();
}

void RemoteControlSettingsModel::stopLearning() {
    // Does nothing when no port is learning, and never calls onChange itself; learnMidiForPort
    // calls it after a second tap.
    if (!learningPort_) return;
    learningPort_.reset();
    if (midi_) midi_->cancelLearning();
    mapping_.setAirturnInSetupMode(false);
}

std::string RemoteControlSettingsModel::deepLinkName(int number) const {
    return isLink(number) ? CustomDeepLink(number).name() : std::string();
}

std::string RemoteControlSettingsModel::deepLinkURL(int number) const {
    return isLink(number) ? CustomDeepLink(number).url() : std::string();
}

void RemoteControlSettingsModel::setDeepLinkName(int number, const std::string& name) {
    if (!isLink(number)) return;
    UserDefaults::standardUserDefaults().setObject(Value(name), CustomDeepLink::nameKey(number));
    changed();
}

void RemoteControlSettingsModel::setDeepLinkURL(int number, const std::string& url) {
    if (!isLink(number)) return;
    UserDefaults::standardUserDefaults().setObject(Value(url), CustomDeepLink::urlKey(number));
    changed();
}

std::string RemoteControlSettingsModel::deepLinkWarning(int number) const {
    const std::string url = deepLinkURL(number);
    // Warns only about a non-empty address with no route; an empty address or an invalid link
    // number gives no warning.
    return !url.empty() && RemoteDeviceActionHandler::routeOf(url).empty() ? kRefusedAddress : std::string();
}

}  // namespace tickora
