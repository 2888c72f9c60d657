/*
 * Builds the transcribe screen's onboarding page: a header symbol and a large title, one tip row
 * per table entry, a borderless link to the help page and a prominent button that ends onboarding.
 * The link goes through a process-wide opener set by setHelpPageOpener() and falls back to the
 * shared Coordinator while that opener is empty. Widths scale up with the font size. makeSheet()
 * wraps a new view in a transcribe sheet with no title.
 */
#include "transcribe/screen/views/TranscribeOnboardView.h"

#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "messaging/views/OnboardingTip.h"
#include "platform/ui/Image.h"
#include "transcribe/screen/views/TranscribeButtonStyles.h"
#include "transcribe/screen/views/TranscribeSheet.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

struct Tip {
    const char* title;
    const char* subtitle;
    const char* image;
};

// The rows appear in table order, top to bottom.
constexpr Tip kTips[] = {
    {"Mark Up", "Use the + button to add Bars.", "list.bullet"},
    {"Slow Down", "Change the speed with the speedometer button.", "speedometer"},
    {"Arrange", "Convert a Bar to a Section to add structure.", "rectangle.stack.badge.plus"},
    {"Loop", "Loop Bars & Sections.", "repeat"},
};

// A function-local static shared by every view. Setting it replaces the opener for all of them.
std::function<void(const std::string&)>& helpPageOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

// Widths that grow with the user's text size, as the header and tip columns do.
int scaled(QWidget* widget, int points) {
    // Widths grow with the font relative to 13 points and never shrink. At 17 points, 40 becomes
    // 40 × 17 / 13 + 0.5 ≈ 52.8, which truncates to 52. At 11 points it stays 40. A font with no
    // point size (pointSizeF() not above 0) counts as 13.
    const double base = 13.0;
    const double size = widget->font().pointSizeF() > 0 ? widget->font().pointSizeF() : base;
    return static_cast<int>(points * std::max(1.0, size / base) + 0.5);
}

}  // namespace

void TranscribeOnboardView::setHelpPageOpener(std::function<void(const std::string&)> opener) {
    helpPageOpener() = std::move(opener);
}

TranscribeOnboardView::TranscribeOnboardView(Binding<bool> isOnboardingPresented, int iconWidth, QWidget* parent)
    : QWidget(parent), isOnboardingPresented_(std::move(isOnboardingPresented)) {
    setObjectName("TranscribeOnboardView");
    auto* column = new QVBoxLayout(this);
    column->setSpacing(30);
    column->setContentsMargins(16, 16, 16, 16);
    column->addStretch(1);

    auto* header = new QVBoxLayout;
    header->setSpacing(10);
    header->setContentsMargins(0, 0, 0, 8);
    symbol_ = new QLabel(this);
    symbol_->setObjectName("TranscribeOnboardSymbol");
    symbol_->setAlignment(Qt::AlignCenter);
    symbol_->setPixmap(Image::systemPixmap("doc.text.below.ecg", kHeaderSymbolSize, ControlColors::main()));
    symbol_->setMinimumWidth(scaled(this, iconWidth));
    symbol_->setContentsMargins(16, 0, 16, 0);
    header->addWidget(symbol_, 0, Qt::AlignHCenter);
    auto* title = new QLabel(kTitle, this);
    title->setObjectName("TranscribeOnboardTitle");
    QFont largeTitle = title->font();
    // The 34/17 factor doubles the widget's font size.
    largeTitle.setPointSizeF(largeTitle.pointSizeF() * 34.0 / 17.0);
    largeTitle.setBold(true);
    title->setFont(largeTitle);
    header->addWidget(title, 0, Qt::AlignHCenter);
    column->addLayout(header);

    for (const Tip& tip : kTips) {
        column->addWidget(new OnboardingTip(tip.title, tip.subtitle, tip.image, scaled(this, 40), this));
    }

    learnMore_ = new QPushButton(kLearnMore, this);
    learnMore_->setObjectName(kLearnMore);
    BorderlessButtonStyle().apply(learnMore_);
    // The lambda captures nothing. The opener is looked up at click time, so one set after the
    // view was built still applies.
    QObject::connect(learnMore_, &QPushButton::clicked, this, [] {
        if (helpPageOpener()) {
            helpPageOpener()(kHelpPage);
        } else {
            Coordinator::shared().openHelpPageWithPage(kHelpPage);
        }
    });
    column->addWidget(learnMore_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    getStarted_ = new QPushButton(kGetStarted, this);
    getStarted_->setObjectName(kGetStarted);
    getStarted_->setMaximumWidth(kGetStartedMaximumWidth);
    getStarted_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    BorderedProminentButtonStyle().apply(getStarted_);
    QObject::connect(getStarted_, &QPushButton::clicked, this, [this] {
        // The binding is tested before it is set. Setting it to false is the button's only effect,
        // and the view closes nothing itself.
        if (isOnboardingPresented_) isOnboardingPresented_.set(false);
    });
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 0, 16, 16);
    bottom->addWidget(getStarted_);
    column->addLayout(bottom);
}

std::shared_ptr<TranscribeSheetController> TranscribeOnboardView::makeSheet(Binding<bool> isOnboardingPresented,
                                                                            std::function<void()> onDismissed) {
    // The header symbol's minimum width starts from 40 points, scaled to the font.
    return makeTranscribeSheet(new TranscribeOnboardView(std::move(isOnboardingPresented), 40), "",
                               std::move(onDismissed));
}

}  // namespace tickora
