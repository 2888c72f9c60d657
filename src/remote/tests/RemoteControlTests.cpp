// Pedal ports mapped to actions through the real dispatcher, custom deep links
// and where each address may go, and MIDI notes and controllers as pedal presses.
#include <gtest/gtest.h>

#include "MainViewFixture.h"
#include "app/shell/CustomDeepLink.h"
#include "app/shell/DeepLinkHandler.h"
#include "platform/DevLog.h"
#include "remote/RemoteDeviceActionHandler.h"
#include "remote/RemoteDevicePortMappingFacade.h"
#include "remote/TKMidiHandler.h"

using namespace tickora;
using namespace tickora::testing;

namespace {

// Posts the same notification TKMidiHandler posts, with the port counted from 1, so tests drive
// the dispatcher the way a pedal would.
void pressPort(std::int64_t port) {
    NotificationCenter::defaultCenter().post(kNC_FakedAirTurnPedalPress, nullptr,
                                             Value(Dictionary{{kAirTurnPortNumberKey, Value(port)}}));
}

void storeDeepLink(int number, const std::string& url) {
    // Writes straight under the link's key, as a synced or imported setting would.
    UserDefaults::standardUserDefaults().setObject(Value(url), CustomDeepLink::urlKey(number));
}

// Keeps the handlers passed to start so the test can send events and device names. `available` is
// what start reports.
struct FakeMidiSource : MidiEventSource {
    bool available = true;
    EventHandler onEvent;
    DeviceHandler onDevice;
    bool start(EventHandler e, DeviceHandler d) override {
        onEvent = std::move(e);
        onDevice = std::move(d);
        return available;
    }
    void send(MidiEvent::Kind kind, std::int64_t number, std::int64_t value) {
        onEvent({kind, number, value});
    }
};

}  // namespace

class RemoteControlTest : public MainViewFixture {
  protected:
    void SetUp() override {
        MainViewFixture::SetUp();
        // The facade and the action handler are process-wide, so their state is reset around every
        // test.
        facade().setAirturnInSetupMode(false);
        RemoteDeviceActionHandler::resetForTesting();
        DeepLinkHandler::resetForTesting();
    }
    void TearDown() override {
        facade().setAirturnInSetupMode(false);
        RemoteDeviceActionHandler::resetForTesting();
        MainViewFixture::TearDown();
    }
    static RemoteDevicePortMappingFacade& facade() { return RemoteDevicePortMappingFacade::shared(); }
    RemoteCommands& remote() { return mvc->remote(); }
};

TEST_F(RemoteControlTest, AMappedPortRunsItsActionExceptWhileTheSettingsPageLearns) {
    loadPreset();
    // With a nudge of 1, each "increase tempo" press adds 1, taking the tempo from 120 to 121.
    prefs().defaultTempoNudge = DefaultTempoNudge(1);
    remote().setPortMapping(&facade());
    remote().airTurnSetup();

    // Index 1 is the port that pressPort(2) presses.
    facade().setTriggerFunction(4, 1);  // port 2: increase tempo
    pressPort(2);
    EXPECT_EQ(app().tempoBeingUsed, 121);

    facade().setAirturnInSetupMode(true);
    pressPort(2);
    EXPECT_EQ(app().tempoBeingUsed, 121) << "learning presses run nothing";
    facade().setAirturnInSetupMode(false);
    pressPort(2);
    EXPECT_EQ(app().tempoBeingUsed, 122);
}

TEST_F(RemoteControlTest, UnmappedPortsTurnPagesAndStoredNonsenseIsDisabled) {
    // Nothing stored: the page turner's two pedals.
    EXPECT_EQ(facade().triggerFunctionForIndex(0), 2);
    EXPECT_EQ(facade().triggerFunctionForIndex(1), 3);
    EXPECT_EQ(facade().triggerFunctionForIndex(2), 0);
    EXPECT_EQ(facade().triggerFunctionForIndex(-1), 0);
    EXPECT_EQ(facade().triggerFunctionForIndex(RemoteDevicePortMappingFacade::kPortCount), 0);

    // Only action 17 on index 5 is stored. Storing it also writes the page turner's defaults,
    // which is why index 0 still reads 2.
    facade().setTriggerFunction(17, 5);
    facade().setTriggerFunction(18, 0);  // no such action
    facade().setTriggerFunction(4, 6);   // no such port
    EXPECT_EQ(facade().triggerFunctionForIndex(5), 17);
    EXPECT_EQ(facade().triggerFunctionForIndex(0), 2) << "the other ports keep what they did";

    // A synced or hand-edited list with a text and an action out of range.
    UserDefaults::standardUserDefaults().setObject(Value(Array{Value("4"), Value(99), Value(6)}),
                                                   kDefault_pedalPortActions);
    // Text "4" and out-of-range 99 read as 0, the valid 6 is kept, and the missing fourth entry
    // reads as 0.
    EXPECT_EQ(facade().triggerFunctionForIndex(0), 0);
    EXPECT_EQ(facade().triggerFunctionForIndex(1), 0);
    EXPECT_EQ(facade().triggerFunctionForIndex(2), 6);
    EXPECT_EQ(facade().triggerFunctionForIndex(3), 0) << "a short list leaves the rest disabled";
}

TEST_F(RemoteControlTest, CustomDeepLinksOpenOnlyOurLinksAndWebAddresses) {
    std::vector<std::string> external;
    // No deep-link opener is installed, so tickora links fall back to DeepLinkHandler. The web
    // opener records every address it receives.
    RemoteDeviceActionHandler::install({{}, [&](const std::string& url) {
                                            external.push_back(url);
                                            return true;
                                        }});
    using Outcome = RemoteDeviceActionHandler::Outcome;
    struct Case {
        std::string url;
        Outcome outcome;
        bool external;
    };
    // Each address is stored as link 1 and run as action 14. `external` says whether the web
    // opener got exactly that address.
    const Case cases[] = {
        {"file:///etc/passwd", Outcome::refused, false},
        {"javascript:alert(1)", Outcome::refused, false},
        {"otherapp://open?path=/", Outcome::refused, false},
        {"https://example.com/\nSet-Cookie", Outcome::refused, false},
        {"/etc/passwd", Outcome::refused, false},
        {"", Outcome::noAddress, false},
        {"tickora://metronome", Outcome::opened, false},
        {"tickora://nosuchpage", Outcome::refused, false},
        {"https://example.com/practice", Outcome::opened, true},
        {"MAILTO:me@example.com", Outcome::opened, true},
    };
    for (const Case& c : cases) {
        external.clear();
        storeDeepLink(1, c.url);
        EXPECT_EQ(RemoteDeviceActionHandler::executeWithAction(14), c.outcome) << c.url;
        EXPECT_EQ(external, c.external ? std::vector<std::string>{c.url} : std::vector<std::string>{})
            << c.url;
    }
    EXPECT_EQ(RemoteDeviceActionHandler::executeWithAction(4), Outcome::notCustom);
    // 18 is not an action at all, while 4 is an action that is not a custom link.
    EXPECT_EQ(RemoteDeviceActionHandler::executeWithAction(18), Outcome::notCustom);
}

TEST_F(RemoteControlTest, APedalMappedToACustomLinkOpensItsAddressThroughTheDispatcher) {
    std::vector<std::string> deepLinks;
    RemoteDeviceActionHandler::install({[&](const std::string& url) {
                                            deepLinks.push_back(url);
                                            return true;
                                        },
                                        {}});
    remote().setPortMapping(&facade());
    remote().setCustomActionHandler(
        [](std::int64_t action) { RemoteDeviceActionHandler::executeWithAction(action); });
    remote().airTurnSetup();
    storeDeepLink(3, "tickora://PracticeLog");
    // Action 16 (link 3) goes on index 0, which pressPort(1) presses.
    facade().setTriggerFunction(16, 0);
    pressPort(1);
    EXPECT_EQ(deepLinks, std::vector<std::string>{"tickora://PracticeLog"});
}

TEST_F(RemoteControlTest, MidiNotesAndControllersPressTheirPortsAndReleasesDoNothing) {
    std::vector<std::int64_t> presses;
    auto watch = observe(kNC_FakedAirTurnPedalPress, [&](const Notification& n) {
        presses.push_back(n.userInfo[kAirTurnPortNumberKey].toInt());
    });
    auto owned = std::make_unique<FakeMidiSource>();
    FakeMidiSource& source = *owned;
    // A handler built directly keeps its own table but uses the same user-defaults key as the
    // shared one.
    TKMidiHandler midi(std::move(owned));
    ASSERT_TRUE(midi.isConnected());
    // The number comes first and the port index second.
    midi.setMidiNumber(64, 2);  // port 3
    midi.setMidiNumber(20, 0);  // port 1

    using K = MidiEvent::Kind;
    struct Case {
        K kind;
        std::int64_t number, value;
        std::vector<std::int64_t> ports;
    };
    // Note-on and controller both press when their value is above 0. A value of 0 is a release. 65
    // is not mapped and 300 is out of range.
    const Case cases[] = {
        {K::noteOn, 64, 100, {3}},  {K::noteOn, 64, 0, {}},  {K::controller, 64, 127, {3}},
        {K::controller, 64, 0, {}}, {K::noteOn, 20, 1, {1}}, {K::noteOn, 65, 100, {}},
        {K::noteOn, 300, 100, {}},
    };
    for (const Case& c : cases) {
        presses.clear();
        source.send(c.kind, c.number, c.value);
        EXPECT_EQ(presses, c.ports) << c.number << " at " << c.value;
    }

    // The numbers outlive the handler.
    TKMidiHandler again(std::make_unique<FakeMidiSource>());
    EXPECT_EQ(again.midiControlPedalNoteNumbers(), (std::vector<std::int64_t>{20, -1, 64, -1, -1, -1}));

    // Learning takes the next press (not a release) and presses nothing.
    std::int64_t learned = -1;
    presses.clear();
    midi.learnNextControl([&](std::int64_t number) { learned = number; });
    // A release while learning is dropped, and the learner stays pending.
    source.send(K::noteOn, 64, 0);
    EXPECT_EQ(learned, -1);
    source.send(K::noteOn, 64, 90);
    EXPECT_EQ(learned, 64);
    EXPECT_TRUE(presses.empty());
    EXPECT_FALSE(midi.isLearning());

    // This goes through the source callback into deviceConnected.
    source.onDevice("FS-6 Footswitch");
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("kDefault_midiDeviceNameLastConnected"),
              std::optional<std::string>("FS-6 Footswitch"));
}

TEST_F(RemoteControlTest, WithoutASequencerMidiLogsOneLineAndStaysQuiet) {
    DevLogCapture log;
    auto source = std::make_unique<FakeMidiSource>();
    source->available = false;
    TKMidiHandler midi(std::move(source));
    EXPECT_FALSE(midi.isConnected());
    // An unavailable source yields exactly one log line.
    EXPECT_EQ(log.lines().size(), 1u);
    // Stored nonsense reads as no number.
    UserDefaults::standardUserDefaults().setObject(Value(Array{Value(500), Value("x"), Value(7)}),
                                                   kDefault_midiControlPedalNoteNumbers);
    // With a null source, the handler only reads the table and starts nothing.
    TKMidiHandler reread(nullptr);
    EXPECT_EQ(reread.midiControlPedalNoteNumbers(), (std::vector<std::int64_t>{-1, -1, 7, -1, -1, -1}));
}
