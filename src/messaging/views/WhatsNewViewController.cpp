/*
 * Builds the what's-new sheet. The constructor fixes its title, form-sheet style and 480×520
 * preferred size. shared() creates one instance for the running version's items on first use, and
 * registerScreen hands that instance to every request for the screen. viewDidLoad stacks a large
 * centred heading, a scrolling list with a row per item (or a fallback line when there are none)
 * and a default Continue button that dismisses the sheet.
 */
#include "messaging/views/WhatsNewViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/navigation/ScreenRegistry.h"
#include "app/shell/AppDetails.h"
#include "platform/ui/Image.h"

namespace tickora {

namespace {

constexpr int kSymbolSize = 30;

// Each row has a symbol label 10 px wider than the 30 px symbol, aligned to the top, beside a bold
// title and a word-wrapped detail. A missing symbol leaves the label blank but keeps its width, so
// the texts of all rows line up. Tests find rows by the "whatsNewItem" name.
QWidget* makeFeatureRow(const NewFeatureItem& item, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName("whatsNewItem");
    auto* symbol = new QLabel(row);
    symbol->setFixedSize(kSymbolSize + 10, kSymbolSize);
    if (!item.symbol.empty())
        symbol->setPixmap(Image::systemName(item.symbol, row->palette().color(QPalette::Highlight))
                              .pixmap(kSymbolSize, kSymbolSize));
    auto* title = new QLabel(QString::fromStdString(item.title), row);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    auto* detail = new QLabel(QString::fromStdString(item.detail), row);
    detail->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(detail);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(symbol, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    return row;
}

}  // namespace

WhatsNewViewController::WhatsNewViewController(std::vector<NewFeatureItem> items) : items_(std::move(items)) {
    setTitle("What's New");
    setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    setPreferredContentSize(QSize(kWidth, kHeight));
}

std::shared_ptr<WhatsNewViewController> WhatsNewViewController::shared() {
    // A function-local static, built on the first call and kept for the process. Items are read
    // only once, and every later call returns the same pointer.
    static std::shared_ptr<WhatsNewViewController> sheet;
    if (!sheet)
        sheet = std::make_shared<WhatsNewViewController>(
            NewFeaturesList::itemsForVersion(AppDetails::shortVersionString()));
    return sheet;
}

void WhatsNewViewController::registerScreen() {
    // The request is ignored, and every request gets the same shared sheet.
    ScreenRegistry::registerScreen(screens::kWhatsNew, [](const ScreenRequest&) { return shared(); });
}

void WhatsNewViewController::viewDidLoad() {
    QWidget* root = view();
    auto* heading = new QLabel("What's New in Tickora", root);
    heading->setObjectName("whatsNewHeading");
    QFont large = heading->font();
    // The heading is 1.6 times the default point size.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    heading->setFont(large);
    heading->setAlignment(Qt::AlignCenter);

    // Created without a parent; setWidget below gives the scroll area ownership.
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(18);
    for (const NewFeatureItem& item : items_) rows->addWidget(makeFeatureRow(item, list));
    // Without any items for this version, the list still says something instead of showing blank.
    if (items_.empty()) rows->addWidget(new QLabel("Improvements and fixes.", list));
    // The stretch keeps a short list packed at the top.
    rows->addStretch(1);
    auto* scroll = new QScrollArea(root);
    scroll->setWidget(list);
    // The list follows the viewport's width, so detail labels wrap instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The items sit on the sheet itself, not on a panel of their own.
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);

    auto* close = new QPushButton("Continue", root);
    close->setObjectName("whatsNewContinue");
    // Default, so Enter triggers it.
    close->setDefault(true);
    close->setMinimumHeight(44);
    // With root as context, the connection ends when the view is destroyed. dismiss(true) closes
    // the sheet animated.
    QObject::connect(close, &QPushButton::clicked, root, [this] { dismiss(true); });

    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(heading);
    // Only the scroll area stretches; the heading and button keep their natural heights.
    layout->addWidget(scroll, 1);
    layout->addWidget(close);
}

}  // namespace tickora
