#include "ui/controls/TKLabel.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <map>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/ui/Color.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/TKIconFactory.h"

namespace tickora {

namespace {

constexpr int kSymbolSide = 28;
constexpr int kGap = 10;
constexpr int kBadgePadding = 5;
constexpr int kBadgeShift = 4;
constexpr int kBadgeRise = 10;

// Whether a symbol is drawn in colours of its own. Ours are mostly single-colour
// outlines in the text's colour; shown "in their own colours" those would all be
// black shapes, so they take the template colour instead. The white details of a
// filled symbol are cut-outs, not a colour of its own. Read once per name.
bool symbolHasOwnColours(const std::string& name) {
    static std::map<std::string, bool> known;
    if (auto it = known.find(name); it != known.end()) return it->second;
    QFile file(assets::symbolPath(name));
    static const QRegularExpression colour(R"re((fill|stroke)="#(?![fF]{6}"|[fF]{3}")[0-9a-fA-F]+")re");
    const bool own =
        file.open(QIODevice::ReadOnly) && colour.match(QString::fromUtf8(file.readAll())).hasMatch();
    known.emplace(name, own);
    return own;
}

QFont captionFont(const QFont& base) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

}  // namespace

TKLabel::TKLabel(TKLabelContent content, QWidget* parent) : QWidget(parent), content_(std::move(content)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kSymbolSide + kGap, 0, 0, 0);
    column->setSpacing(2);
    column->addStretch(1);
    title_ = new QLabel(QString::fromStdString(content_.labelText), this);
    title_->setTextFormat(Qt::PlainText);  // names typed by users are shown as written
    // The title reads in the appearance's label colour like its subtitle does;
    // the inherited palette can be the other appearance's on a themed page.
    setLabelTextColor(title_, Color::label());
    column->addWidget(title_);
    if (content_.subtitle) {
        subtitle_ = new QLabel(QString::fromStdString(*content_.subtitle), this);
        subtitle_->setTextFormat(Qt::PlainText);
        subtitle_->setFont(captionFont(font()));
        setLabelTextColor(subtitle_, Color::secondaryLabel());
        subtitle_->setWordWrap(true);
        column->addWidget(subtitle_);
    }
    column->addStretch(1);
}

QColor TKLabel::symbolColor() const {
    if (content_.renderOriginal.value_or(false) && symbolHasOwnColours(content_.systemImage)) return {};
    return content_.foregroundColor.value_or(ControlColors::main());
}

QString TKLabel::badgeText() const {
    return showsBadge() ? QString::number(*content_.badgeNumber) : QString();
}

QRect TKLabel::symbolRect() const {
    // Room above for a badge, which stands out 10 points over the symbol.
    const int top = std::max((height() - kSymbolSide) / 2, showsBadge() ? kBadgeRise : 0);
    return QRect(0, top, kSymbolSide, kSymbolSide);
}

QRect TKLabel::badgeRect() const {
    if (!showsBadge()) return {};
    const QFontMetrics metrics(captionFont(font()));
    const int side = std::max(metrics.height(), metrics.horizontalAdvance(badgeText())) + 2 * kBadgePadding;
    // Its top-trailing corner at the symbol's, moved 4 points right and 10 up.
    const QRect symbol = symbolRect();
    return QRect(symbol.right() + 1 + kBadgeShift - side, symbol.top() - kBadgeRise, side, side);
}

QSize TKLabel::sizeHint() const {
    const QSize text = layout()->sizeHint();
    return {text.width() + kBadgeShift,
            std::max(text.height(), kSymbolSide + 4 + (showsBadge() ? kBadgeRise : 0))};
}

void TKLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void TKLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect symbol = symbolRect();
    const QColor color = symbolColor();
    // Our symbols are one colour: "its own colours" is the platform's label colour.
    if (!content_.systemImage.empty()) {
        const QPixmap pixmap = TKIconFactory::systemImageNamed(content_.systemImage)
                                   ->pixmap(int(kSymbolSide * devicePixelRatioF()),
                                            color.isValid() ? color : Color::label());
        painter.drawPixmap(symbol, pixmap, QRectF(pixmap.rect()));
    }
    if (!showsBadge()) return;
    const QRect badge = badgeRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::systemRed());
    painter.drawEllipse(badge);
    painter.setFont(captionFont(font()));
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, badgeText());
}

}  // namespace tickora
