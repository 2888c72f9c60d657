/*
 * Forwards the view model's commands to the page and the page's messages back to the model.
 * setViewModel stores a model and resubscribes to its command stream. handle turns each command
 * into a compact JSON message through post, or into the raw MusicXML text through sendMusicXML.
 * Both reach the page only through the non-owned webView_ pointer, so commands that arrive while
 * no page is set are dropped. didReceiveScriptMessage carries the page's ready and tap signals the
 * other way, to whatever model is set at that moment.
 */
#include "notation/views/WebViewCoordinator.h"

#include "platform/DevLog.h"

namespace tickora::notation {

void WebViewCoordinator::setViewModel(std::shared_ptr<MusicViewModelProtocol> model) {
    viewModel_ = std::move(model);
    // Resubscribing cancels the previous model's subscription first, so a replaced model's
    // commands stop arriving. A null model leaves no subscription at all.
    subscribeToCommands();
}

void WebViewCoordinator::subscribeToCommands() {
    // Cancelling before the early returns means a null model or a model with no stream still ends
    // the old subscription.
    commandTask_.cancel();
    if (!viewModel_) return;
    auto stream = viewModel_->commands();
    if (!stream) return;
    // The subscription holds the coordinator weakly: a command that comes
    // after the coordinator is gone is dropped.
    std::weak_ptr<WebViewCoordinator> weak = weak_from_this();
    // weak_from_this is empty unless the coordinator is owned by a shared_ptr, as make() does. A
    // coordinator built any other way would drop every command. The token kept in commandTask_ is
    // what the next subscribeToCommands cancels.
    commandTask_ = stream->subscribe([weak](const Command& command) {
        if (auto self = weak.lock()) self->handle(command);
    });
}

void WebViewCoordinator::handle(const Command& command) {
    switch (command.kind) {
        case Command::Kind::setDisplay:
            // The display settings become message keys only if they convert to a JSON object. Any
            // other shape sends just the command name.
            post("displaySettings", command.display);
            break;
        case Command::Kind::resetAndShowCursors:
            // For example, resetAndShowCursors(true, false) yields
            // {"command":"resetAndShowCursors","highlightPlayingBar":false,"highlightPlayingNotes":true}.
            post("resetAndShowCursors",
                 {{"highlightPlayingNotes", command.highlightNotes}, {"highlightPlayingBar", command.highlightBars}});
            break;
        case Command::Kind::moveCursor:
            post("moveCursor", {{"amount", command.amount}});
            break;
        case Command::Kind::setZoom:
            post("zoom", {{"level", command.zoom}});
            break;
        case Command::Kind::updateMusicXML:
            sendMusicXML(command.xml);
            break;
        // render sends nothing to the page.
        case Command::Kind::render:
            break;
    }
}

void WebViewCoordinator::post(const std::string& command, const nlohmann::json& parameters) {
    nlohmann::json message = nlohmann::json::object();
    message["command"] = command;
    // Non-object parameters are ignored. Keys are copied after "command" is set, so a parameter of
    // that name overwrites it.
    if (parameters.is_object()) {
        for (const auto& [key, value] : parameters.items()) message[key] = value;
    }
    std::string text;
    try {
        // Strict: text that is not UTF-8 drops the command, as a serialiser
        // that cannot encode it would.
        text = message.dump();
    } catch (const nlohmann::json::exception&) {
        // Returning here skips the page check, so a failed encoding neither posts nor logs
        // anything.
        return;
    }
    // Without a page the message is built and then discarded.
    if (webView_) webView_->postMessage(text);
}

void WebViewCoordinator::sendMusicXML(const std::string& xml) {
    // With no page the completion never runs, so neither log line is written.
    if (!webView_) return;
    // NotationPageTests look for these exact log texts, both for successful loads and for
    // refusals.
    webView_->postMusicXML(xml, [](const std::optional<std::string>& error) {
        if (error) {
            DevLog::write("❌ JavaScript postMessage failed: " + *error);
        } else {
            DevLog::write("✅ Successfully sent MusicXML to WebView");
        }
    });
}

void WebViewCoordinator::didReceiveScriptMessage(const std::string& name) {
    if (name == kReadyMessage) {
        // The readiness line is logged even when no model is set to hear it.
        if (viewModel_) viewModel_->pageDidSignalReady();
        DevLog::write("✅ Page signaled readiness");
    } else if (name == kTapMessage) {
        if (viewModel_) viewModel_->pageDidReceiveTap();
    }
}

}  // namespace tickora::notation
