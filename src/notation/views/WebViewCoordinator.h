// The link between the notation page and its view model: it forwards the
// model's commands to the page as compact JSON messages (or the MusicXML text
// itself) and passes the page's "ready" and "tapHandler" messages back.
//
// The page is reached through NotationPagePort, so this stays plain C++ and the
// tests can read exactly what a page would receive. The MusicXML text goes
// over as data, unchanged: a page that took it as script would need every
// quote, backslash and line break escaped, and one missed character would
// change the document or run as code.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "notation/views/MusicViewCommands.h"

namespace tickora::notation {

// What the coordinator needs of a page.
class NotationPagePort {
  public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;
    virtual ~NotationPagePort() = default;
    // A command message: a JSON object with the key "command".
    virtual void postMessage(const std::string& json) = 0;
    // A complete MusicXML document, shown in place of what the page showed;
    // the completion hears the reader's error when it was refused.
    virtual void postMusicXML(const std::string& xml, Completion completion) = 0;
};

class WebViewCoordinator : public std::enable_shared_from_this<WebViewCoordinator> {
  public:
    static constexpr const char* kReadyMessage = "ready";
    static constexpr const char* kTapMessage = "tapHandler";

    static std::shared_ptr<WebViewCoordinator> make() { return std::make_shared<WebViewCoordinator>(); }

    const std::shared_ptr<MusicViewModelProtocol>& viewModel() const { return viewModel_; }
    // Restarts the subscription, also for the same model.
    void setViewModel(std::shared_ptr<MusicViewModelProtocol> model);
    NotationPagePort* webView() const { return webView_; }
    // Not owned; the page's owner clears it before the page goes.
    void setWebView(NotationPagePort* page) { webView_ = page; }

    void subscribeToCommands();
    void handle(const Command& command);
    // {"command": name} plus the parameters; a parameter named "command" wins.
    void post(const std::string& command, const nlohmann::json& parameters = nlohmann::json::object());
    void sendMusicXML(const std::string& xml);
    // A message the page posts; names other than "ready" and "tapHandler" do nothing.
    void didReceiveScriptMessage(const std::string& name);

  private:
    std::shared_ptr<MusicViewModelProtocol> viewModel_;
    NotationPagePort* webView_ = nullptr;
    Cancellable commandTask_;
};

}  // namespace tickora::notation
