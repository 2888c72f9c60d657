/*
 * Builds the about page top to bottom in one constructor: a centred title and version line, an
 * optional update link, then a form with support rows, follow rows, an acknowledgements column and
 * a third-party column. Rows and sections are added only when the model or AboutPageModel supplies
 * their addresses, so an absent URL leaves out its row (and an empty social list leaves out the
 * whole follow section). Every link goes through openAboutLink, and the one in-app link goes
 * through pushPage, which makeController wires to the hosting controller after both exist.
 */
#include "settings/views/AboutView.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/assets/Assets.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "ui/TKStyledCustomViews/AcknowledementsViewController.h"

namespace tickora {
namespace {

// Does nothing when there is no shared application object, so a click without one is silently
// dropped.
void openAboutLink(const std::string& url) {
    if (Application* app = Application::sharedApplication()) app->openURL(url);
}

// The product name filled with a blue-to-white gradient under a soft white glow.
class GradientTitle : public QLabel {
  public:
    // A 24-point bold centred label; the drop shadow has zero offset and half-transparent white,
    // so it reads as a glow around the text, with a blur radius of 80/3, about 26.7.
    GradientTitle(const QString& text, QWidget* parent) : QLabel(text, parent) {
        QFont font = this->font();
        font.setPointSizeF(24);
        font.setBold(true);
        setFont(font);
        setAlignment(Qt::AlignCenter);
        auto* glow = new QGraphicsDropShadowEffect(this);
        glow->setColor(QColor(255, 255, 255, 128));
        glow->setBlurRadius(80.0 / 3.0);
        glow->setOffset(0, 0);
        setGraphicsEffect(glow);
    }

  protected:
    // Replaces the label's own painting entirely: the base paintEvent is not called, so the text
    // is drawn only here.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The gradient runs across the text's own bounding box, not the whole widget, so the first
        // letter is blue and the last white whatever the label's width.
        const QRect textRect = fontMetrics().boundingRect(rect(), Qt::AlignCenter, text());
        QLinearGradient fill(textRect.topLeft(), textRect.topRight());
        fill.setColorAt(0, Color::systemBlue());
        fill.setColorAt(1, Qt::white);
        painter.setPen(QPen(QBrush(fill), 1));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The button is named by its title so it can be found by name; the style sheet makes it a
// borderless, left-aligned, tint-coloured text link.
QPushButton* aboutLinkButton(const std::string& title, QWidget* parent, std::function<void()> action) {
    auto* button = new QPushButton(QString::fromStdString(title), parent);
    button->setObjectName(QString::fromStdString(title));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString("QPushButton { color: %1; text-align: left; border: none; padding: 0; }")
                              .arg(QString::fromStdString(styleSheetColor(Color::tint()))));
    // The button is the connection's context, so the action is dropped together with the button.
    QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    return button;
}

// The form's rows style their own titles; these texts sit in rows the page makes,
// whose style sheet would otherwise hand them the default (dark) text colour.
QLabel* aboutLabel(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Color::label());
    label->setPalette(palette);
    return label;
}

QLabel* aboutWrappedLabel(const std::string& text, QWidget* parent) {
    QLabel* label = aboutLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The model is moved into model_ first; the labels and rows below read from model_, not from the
// argument.
AboutView::AboutView(AboutPageModel model, QWidget* parent) : QWidget(parent), model_(std::move(model)) {
    setObjectName("AboutView");
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Color::systemGroupedBackground());
    setPalette(background);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 40, 0, 0);
    title_ = new GradientTitle(QString::fromStdString(model_.appName), this);
    title_->setObjectName("appName");
    layout->addWidget(title_);
    version_ = new QLabel(QString::fromStdString(model_.versionLine()), this);
    version_->setObjectName("versionLine");
    version_->setAlignment(Qt::AlignCenter);
    layout->addWidget(version_);
    // The update link appears only when an App Store address exists; the lambda holds its own copy
    // of the URL.
    if (const auto store = AboutPageModel::appStoreURL())
        layout->addWidget(
            aboutLinkButton(about::kCheckForUpdate, this, [url = *store] { openAboutLink(url); }), 0,
            Qt::AlignHCenter);

    auto* form = new Form(this);
    // Stretch 1 lets the form take all height left under the title block.
    layout->addWidget(form, 1);

    FormSection* support = form->addSection();
    support->setObjectName(about::kSupportSection);
    support->setHeader(about::kSupportSection);
    if (const auto site = AboutPageModel::websiteURL())
        support->addRow(about::kWebsite)->setOnTap([url = *site] { openAboutLink(url); });
    if (const auto mail = AboutPageModel::contactURL())
        support->addRow(about::kContactUs)->setOnTap([url = *mail] { openAboutLink(url); });

    // Socials are read once; an empty list means no follow section at all, not an empty one.
    const auto socials = model_.socialRows();
    if (!socials.empty()) {
        FormSection* follow = form->addSection();
        follow->setObjectName(about::kFollowSection);
        follow->setHeader(about::kFollowSection);
        for (const auto& social : socials) {
            FormRow* row = follow->addRow(social.text());
            row->setObjectName(QString::fromStdString(social.network));
            row->setOnTap([url = social.url] { openAboutLink(url); });
        }
    }

    FormSection* thanks = form->addSection();
    thanks->setObjectName(about::kAcknowledgementsSection);
    thanks->setHeader(about::kAcknowledgementsSection);
    // All acknowledgements live in one widget row: the thanks text, then one entry per friend, 15
    // points apart.
    auto* thanksColumn = new FormWidgetRow(thanks);
    auto* column = new QVBoxLayout(thanksColumn);
    column->setContentsMargins(16, 10, 16, 10);
    column->setSpacing(15);
    column->addWidget(aboutWrappedLabel(about::kThanks, thanksColumn));
    // friendEntry makes parentless widgets; adding them to the column's layout gives them
    // thanksColumn as parent.
    for (const auto& person : AboutPageModel::friends()) column->addWidget(friendEntry(person));
    thanks->addRowWidget(thanksColumn);

    FormSection* thirdParty = form->addSection();
    thirdParty->setObjectName(about::kThirdPartySection);
    thirdParty->setHeader(about::kThirdPartySection);
    auto* credits = new FormWidgetRow(thirdParty);
    auto* creditsColumn = new QVBoxLayout(credits);
    creditsColumn->setContentsMargins(16, 10, 16, 10);
    creditsColumn->setSpacing(0);
    creditsColumn->addWidget(aboutWrappedLabel(about::kTunerCredit, credits));
    creditsColumn->addWidget(aboutWrappedLabel(about::kAlsoUses, credits));
    // Captures this; the button is a child of the page, so it cannot outlive it. Nothing is pushed
    // until pushPage has been set.
    creditsColumn->addWidget(aboutLinkButton(about::kThirdPartyLink, credits, [this] {
        if (pushPage) pushPage(std::make_shared<AcknowledementsViewController>());
    }));
    thirdParty->addRowWidget(credits);
}

// Named after the person so the entry can be found by name. The handle link needs both a handle
// and its URL; the second line, and with it the website button, appears only when there is a
// description.
QWidget* AboutView::friendEntry(const AboutPageModel::Friend& person) {
    auto* entry = new QWidget();
    entry->setObjectName(QString::fromStdString(person.name));
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* top = new QHBoxLayout();
    top->addWidget(aboutLabel(person.name, entry));
    if (person.socialHandle && person.socialURL)
        top->addWidget(
            aboutLinkButton(*person.socialHandle, entry, [url = *person.socialURL] { openAboutLink(url); }));
    top->addStretch(1);
    column->addLayout(top);
    if (person.description) {
        auto* second = new QHBoxLayout();
        auto* role = new QLabel(QString::fromStdString(*person.description), entry);
        QFont caption = role->font();
        // The role line is 85 % of the default size, e.g. 13 points becomes 11.05, in the
        // secondary label colour.
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        role->setFont(caption);
        QPalette secondary = role->palette();
        secondary.setColor(QPalette::WindowText, Color::secondaryLabel());
        role->setPalette(secondary);
        second->addWidget(role);
        if (person.website) {
            auto* browser = new QToolButton(entry);
            browser->setObjectName("website");
            browser->setAutoRaise(true);
            browser->setIcon(assets::symbolIcon(about::kSafariSymbol, Color::tint()));
            connect(browser, &QToolButton::clicked, browser, [url = *person.website] { openAboutLink(url); });
            second->addWidget(browser);
        }
        second->addStretch(1);
        column->addLayout(second);
    }
    return entry;
}

// The page is created without a parent and handed to the controller; pushPage can only be set
// after the controller exists, since pusherFor takes it.
std::shared_ptr<ViewController> AboutView::makeController(AboutPageModel model) {
    auto* page = new AboutView(std::move(model));
    auto controller = std::make_shared<HostingController>(page);
    controller->setTitle("About");
    page->pushPage = pusherFor(controller);
    return controller;
}

}  // namespace tickora
