#include "messaging/views/OnboardingTip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace tickora {

OnboardingTip::OnboardingTip(const std::string& title, const std::string& subtitle, const std::string& imageName,
                             int iconWidth, QWidget* parent)
    : QWidget(parent) {
    auto* icon = new QLabel(this);
    icon->setObjectName("onboardingTipIcon");
    icon->setFixedWidth(iconWidth);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Image::systemName(imageName, Color::named("main")).pixmap(kSymbolSize, kSymbolSize));
    icon_ = icon;

    auto* titleLabel = new QLabel(QString::fromStdString(title), this);
    titleLabel->setObjectName("onboardingTipTitle");
    QFont headline = titleLabel->font();
    headline.setBold(true);
    titleLabel->setFont(headline);
    auto* subtitleLabel = new QLabel(QString::fromStdString(subtitle), this);
    subtitleLabel->setObjectName("onboardingTipSubtitle");
    subtitleLabel->setWordWrap(true);
    QPalette secondary = subtitleLabel->palette();
    secondary.setColor(QPalette::WindowText, Color::secondaryLabel());
    subtitleLabel->setPalette(secondary);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(kIconPadding);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addSpacing(kIconPadding);
    row->addLayout(texts, 1);
}

}  // namespace tickora
