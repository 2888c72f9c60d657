/*
 * Builds one onboarding row: a fixed-width icon column with the symbol centred in it, then a bold
 * title over a word-wrapped subtitle in the secondary label colour. kIconPadding sits on both
 * sides of the icon, and the texts take all the remaining width.
 */
#include "messaging/views/OnboardingTip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

// The asset colour when the theme has it; the accent blue until then.
QColor symbolColor() { return Color::hasNamed("main") ? Color::named("main") : Color::systemBlue(); }

}  // namespace

OnboardingTip::OnboardingTip(const std::string& title, const std::string& subtitle, const std::string& imageName,
                             int iconWidth, QWidget* parent)
    : QWidget(parent) {
    auto* icon = new QLabel(this);
    icon->setObjectName("onboardingTipIcon");
    icon->setFixedWidth(iconWidth);
    icon->setAlignment(Qt::AlignCenter);
    // The symbol is drawn at kSymbolSize square whatever the column width; the column only centres
    // it.
    icon->setPixmap(Image::systemName(imageName, symbolColor()).pixmap(kSymbolSize, kSymbolSize));
    icon_ = icon;

    auto* titleLabel = new QLabel(QString::fromStdString(title), this);
    titleLabel->setObjectName("onboardingTipTitle");
    QFont headline = titleLabel->font();
    headline.setBold(true);
    titleLabel->setFont(headline);
    auto* subtitleLabel = new QLabel(QString::fromStdString(subtitle), this);
    subtitleLabel->setObjectName("onboardingTipSubtitle");
    subtitleLabel->setWordWrap(true);
    setLabelTextColor(subtitleLabel, Color::secondaryLabel());

    auto* texts = new QVBoxLayout;
    // 2 px between title and subtitle; the row's own spacing is 0, so only the explicit paddings
    // separate the icon.
    texts->setSpacing(2);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(kIconPadding);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addSpacing(kIconPadding);
    // A stretch of 1 gives the text column all the leftover width.
    row->addLayout(texts, 1);
}

}  // namespace tickora
