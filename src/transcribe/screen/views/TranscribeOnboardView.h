// The one-page introduction to the transcribe workspace: what the user does
// there (add bars, slow down, arrange sections, loop), a link to the help page
// on working with audio files, and "Get Started", which closes the page by
// clearing the presenter's flag.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

#include "platform/Observable.h"
#include "platform/ui/HostingController.h"

namespace tickora {

class TranscribeSheetController;

class TranscribeOnboardView : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "Transcribe";
    static constexpr const char* kLearnMore = "Learn More";
    static constexpr const char* kGetStarted = "Get Started";
    static constexpr const char* kHelpPage = "URL_HelpAudioFile";
    static constexpr int kGetStartedMaximumWidth = 300;
    static constexpr int kHeaderSymbolSize = 60;

    TranscribeOnboardView(Binding<bool> isOnboardingPresented, int iconWidth, QWidget* parent = nullptr);

    static std::shared_ptr<TranscribeSheetController> makeSheet(Binding<bool> isOnboardingPresented,
                                                                std::function<void()> onDismissed = {});

    // Opens a help page by key; the navigation coordinator's by default.
    static void setHelpPageOpener(std::function<void(const std::string&)> opener);

    QPushButton* getStartedButton() const { return getStarted_; }
    QPushButton* learnMoreButton() const { return learnMore_; }
    QLabel* headerSymbol() const { return symbol_; }

  private:
    Binding<bool> isOnboardingPresented_;
    QLabel* symbol_;
    QPushButton* learnMore_;
    QPushButton* getStarted_;
};

}  // namespace tickora
