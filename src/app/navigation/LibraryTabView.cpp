/*
 * Draws the library's tab bar from the shared TabBarViewModel. LibraryTabView builds one
 * IconTextView per page in the model's tabPages and rebuilds them only when that list changes. On
 * every refresh it passes each tab whether it is selected and, for the menu tab only, the unread
 * count. A tap on a tab loads it and a long press reports it to the model. Each IconTextView
 * paints from top to bottom a one-pixel selection line, the page's symbol 10 below it, and the
 * label 3 under the symbol, with the badge over the symbol's corner.
 */
#include "app/navigation/LibraryTabView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/Image.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

namespace {

constexpr int kLineToSymbol = 10;
constexpr int kSymbolToLabel = 3;
constexpr int kLabelPointSize = 12;
constexpr int kBadgePointSize = 10;
constexpr int kBadgeOffset = 10;

// The size is set in pixels, so the label and badge text do not follow the platform's point
// scaling.
QFont labelFont(int pixelSize) {
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

IconTextView::IconTextView(TickoraPage page, QWidget* parent) : QAbstractButton(parent), page_(page) {
    // The object name joins "tab" with the page's deep link path, which makes each tab findable by
    // name.
    setObjectName(QString::fromStdString("tab" + pages::deepLinkPath(page)));
    setText(QString::fromStdString(TabBarViewModel::labelText(page)));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void IconTextView::update(bool isSelected, std::int64_t unreadCount) {
    // Nothing changed, so no repaint is scheduled.
    if (isSelected == selected_ && unreadCount == unreadCount_) return;
    selected_ = isSelected;
    unreadCount_ = unreadCount;
    QWidget::update();
}

QSize IconTextView::sizeHint() const {
    const QFontMetrics metrics(labelFont(kLabelPointSize));
    // At least the 40-wide selection line wide; with a label 16 high the height is 1 + 10 + 20 + 3
    // + 16 = 50.
    return {std::max(kLineWidth, metrics.horizontalAdvance(text())),
            1 + kLineToSymbol + kSymbolHeight + kSymbolToLabel + metrics.height()};
}

QRect IconTextView::symbolRect() const {
    // Centred across the width, its top 11 down: the 1-pixel line row plus the 10 gap.
    return QRect((width() - kSymbolHeight) / 2, 1 + kLineToSymbol, kSymbolHeight, kSymbolHeight);
}

QRect IconTextView::badgeRect() const {
    // A count of 0 or below gives a null rect, and paintEvent then draws no badge.
    if (unreadCount_ < 1) return {};
    const QRect symbol = symbolRect();
    // Over the symbol's top-trailing corner, moved right and up.
    return QRect(symbol.right() + 1 - kBadgeSize + kBadgeOffset, symbol.top() - kBadgeOffset, kBadgeSize,
                 kBadgeSize);
}

void IconTextView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor highlight = ColorResource::main();
    const QColor tint = selected_ ? highlight : QColor(Qt::gray);
    // Only the selected tab gets the line: 40 wide and 1 high, centred at the top.
    if (selected_) painter.fillRect(QRect((width() - kLineWidth) / 2, 0, kLineWidth, 1), highlight);

    const QRect symbol = symbolRect();
    // The symbol is asked for at device pixels so it stays sharp on dense screens, and is then
    // scaled down to fit the 20-point square while keeping its aspect ratio.
    const QPixmap image =
        Image::systemPixmap(pages::systemImageName(page_), kSymbolHeight * devicePixelRatio(), tint);
    const QSize fitted = image.size().scaled(symbol.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(symbol.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted),
                       image);

    painter.setFont(labelFont(kLabelPointSize));
    painter.setPen(tint);
    // The label begins 3 below the symbol's last row: 11 + 20 + 3 = 34.
    const int labelTop = symbol.bottom() + 1 + kSymbolToLabel;
    painter.drawText(QRect(0, labelTop, width(), height() - labelTop), Qt::AlignHCenter | Qt::AlignTop,
                     text());

    if (const QRect badge = badgeRect(); !badge.isNull()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(Qt::red));
        painter.drawEllipse(badge);
        painter.setPen(Qt::white);
        painter.setFont(labelFont(kBadgePointSize));
        // The whole count is printed inside the 15-pixel circle, however many digits it has.
        painter.drawText(badge, Qt::AlignCenter, QString::number(unreadCount_));
    }
}

LibraryTabView::LibraryTabView(TabBarViewModel& model, QWidget* parent)
    : DeclarativeView(parent), model_(model) {
    setObjectName("libraryTabView");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    auto* row = new QHBoxLayout(this);
    // A little space below the row: the labels need the rest of the bar's 50 points.
    row->setContentsMargins(0, 0, 0, 2);
    row->setSpacing(0);
    // Watches the model, then builds the tabs at once rather than waiting for the first change.
    observe(model_);
    refreshNow();
}

IconTextView* LibraryTabView::tabFor(TickoraPage page) const {
    for (IconTextView* tab : tabs_)
        if (tab->page() == page) return tab;
    return nullptr;
}

void LibraryTabView::rebuildTabs() {
    // The tabs are children of this view, so deleting them also takes them out of the row's
    // layout.
    for (IconTextView* tab : tabs_) delete tab;
    tabs_.clear();
    shownPages_ = model_.tabPages.get();
    for (TickoraPage page : shownPages_) {
        auto* tab = new IconTextView(page, this);
        // The page is captured by value, so each handler keeps pointing at its own tab through
        // later rebuilds.
        connect(tab, &QAbstractButton::clicked, this, [this, page] { model_.loadTab(page); });
        auto* press = new LongPressGestureRecognizer([this, page](GestureRecognizer& gesture) {
            if (gesture.state() == GestureRecognizer::State::Began) model_.longPress(page);
        });
        // The tap that ends the press still reaches the tab, which the model ignores once.
        press->setCancelsTouchesInView(false);
        press->addToView(tab);
        layout()->addWidget(tab);
        tabs_.push_back(tab);
    }
}

void LibraryTabView::refresh() {
    // Tabs are rebuilt only when the list of pages differs from the one last built; a change of
    // selection or count just updates the existing tabs.
    if (shownPages_ != model_.tabPages.get()) rebuildTabs();
    for (IconTextView* tab : tabs_) {
        const bool isMenu = tab->page() == TickoraPage::Menu;
        // Every tab but the menu gets 0, so only the menu can show a badge.
        tab->update(tab->page() == model_.selectedTab.get(), isMenu ? model_.unreadCount.get() : 0);
    }
}

std::shared_ptr<HostingController> LibraryTabViewInterface::makeViewController() {
    // Built on the shared model, the same one that LibraryTabAndNavViewController's bar uses.
    return std::make_shared<HostingController>(new LibraryTabView(TabBarViewModel::shared()));
}

}  // namespace tickora
