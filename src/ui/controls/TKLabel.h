// The row label of the settings pages and menus: a title with an optional
// subtitle beside a system symbol, which can carry a red count badge at its
// top-trailing corner. The symbol is a template in the main colour (or the
// given colour) unless it is to keep its own colours.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

namespace tickora {

struct TKLabelContent {
    std::string labelText;
    std::string systemImage;
    std::optional<QColor> foregroundColor;
    std::optional<bool> renderOriginal;
    std::optional<std::string> subtitle;
    std::optional<std::int64_t> badgeNumber;
};

class TKLabel : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kSymbolPointSize = 24;

    explicit TKLabel(TKLabelContent content, QWidget* parent = nullptr);

    const TKLabelContent& content() const { return content_; }
    // The colour the symbol is drawn in; invalid when it keeps its own colours.
    QColor symbolColor() const;
    bool showsBadge() const { return content_.badgeNumber && *content_.badgeNumber >= 1; }
    QString badgeText() const;
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    // Where the symbol and the badge are drawn.
    QRect symbolRect() const;
    QRect badgeRect() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    TKLabelContent content_;
    QLabel* title_;
    QLabel* subtitle_ = nullptr;
};

}  // namespace tickora
