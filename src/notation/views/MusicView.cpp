/*
 * Hosts the notation page in a frameless, resizable scroll area that fills the widget, and passes
 * the page's script messages to the coordinator. The constructor builds the page and its wiring
 * before installing the first model, so the model always meets a page that is already attached.
 */
#include "notation/views/MusicView.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/DevLog.h"

namespace tickora::notation {

MusicView::MusicView(std::shared_ptr<MusicViewModelProtocol> viewModel, QWidget* parent)
    : QWidget(parent), coordinator_(WebViewCoordinator::make()) {
    DevLog::write("DBG MusicView: makeUIView");
    page_ = new NotationPage;
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    // The page is compiled in; only its font can fail to load.
    if (page_->isLoaded()) {
        DevLog::write("✅ Successfully loaded index.html into WebView");
    } else {
        DevLog::write("❌ Could not find index.html in package resources.");
    }
    // A weak capture means the handler neither keeps the coordinator alive nor reaches it once it
    // is gone.
    std::weak_ptr<WebViewCoordinator> weak = coordinator_;
    page_->setScriptMessageHandler([weak](const std::string& name) {
        if (auto coordinator = weak.lock()) coordinator->didReceiveScriptMessage(name);
    });
    setViewModel(std::move(viewModel));
}

// The coordinator is shared and may be held elsewhere, so it is detached from the page before the
// scroll area, which owns the page, destroys it.
MusicView::~MusicView() {
    coordinator_->setWebView(nullptr);
}

// Runs from the constructor and on each update, even with the same model; the coordinator gets the
// model first and the page after it.
void MusicView::setViewModel(std::shared_ptr<MusicViewModelProtocol> viewModel) {
    DevLog::write("DBG MusicView: updateUIView");
    viewModel_ = viewModel;
    coordinator_->setViewModel(std::move(viewModel));
    coordinator_->setWebView(page_);
}

}  // namespace tickora::notation
