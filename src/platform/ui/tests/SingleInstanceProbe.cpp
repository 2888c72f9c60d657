// A minimal program on the application object: prints what its delegate hears, one
// line each, so the single-instance test can follow two running copies.
#include <cstdio>

#include "platform/ui/Application.h"

namespace {

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class ProbeDelegate : public tickora::ApplicationDelegate {
  public:
    bool didFinishLaunchingWithOptions(tickora::Application&,
                                       const tickora::LaunchOptions& options) override {
        say("launched " + options.url.value_or("-"));
        return true;
    }
    bool openURL(tickora::Application&, const std::string& url,
                 const tickora::OpenURLOptions& options) override {
        say(std::string(options.fromSecondInstance ? "handed " : "opened ") + url);
        return true;
    }
    void applicationWillTerminate(tickora::Application&) override { say("terminating"); }
};

}  // namespace

int main(int argc, char** argv) {
    tickora::Application app(argc, argv);
    const int code = app.run(std::make_shared<ProbeDelegate>());
    say("exit " + std::to_string(code));
    return code;
}
