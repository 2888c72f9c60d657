// A row of an onboarding page: a symbol in the "main" colour in a column of
// the given width, beside a title and a secondary subtitle.
#pragma once

#include <QWidget>

#include <string>

namespace tickora {

class OnboardingTip : public QWidget {
  public:
    static constexpr int kSymbolSize = 30;
    static constexpr int kIconPadding = 8;

    OnboardingTip(const std::string& title, const std::string& subtitle, const std::string& imageName, int iconWidth,
                  QWidget* parent = nullptr);

    QWidget* iconView() const { return icon_; }

  private:
    QWidget* icon_ = nullptr;
};

}  // namespace tickora
