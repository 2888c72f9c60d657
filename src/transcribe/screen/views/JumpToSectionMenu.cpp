// Each entry is a row widget (title, arrow, space, swatch) inside a widget
// action, as a plain menu item cannot hold a flexible space and two images.
#include "transcribe/screen/views/JumpToSectionMenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QWidgetAction>

#include "platform/assets/Assets.h"
#include "transcribe/screen/views/SectionViews.h"
#include "tuner/TunerImages.h"

namespace tickora {

namespace {

// A menu row that triggers its action on a click, as plain items do.
class JumpEntryRow : public QWidget {
  public:
    // The hover attribute and mouse tracking let the row react to the pointer passing over it;
    // enterEvent and leaveEvent below turn that into a highlight, as a plain menu item would show.
    JumpEntryRow(QWidgetAction* action, QWidget* parent) : QWidget(parent), action_(action) {
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
    }

  protected:
    // Only a left-button release triggers the entry, so a press, a right click or a middle click
    // does nothing. The trigger reaches the lambda in makeMenu, which closes the menu and runs the
    // host's action.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) action_->trigger();
    }
    // The highlight fills the background with the palette's Highlight role. Leaving only switches
    // the fill off, so the role can stay set between hovers.
    void enterEvent(QEnterEvent*) override {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Highlight);
    }
    void leaveEvent(QEvent*) override { setAutoFillBackground(false); }

  private:
    QWidgetAction* action_;
};

// A marker without an auto-numbered name gets an empty title. So unnamed entries match an unnamed
// current marker and get its arrow.
QString titleOf(const Marker& marker) {
    return QString::fromStdString(marker.sectionNameAutoNumbered.value_or(""));
}

}  // namespace

// A null menu, or a binding that tests false, connects nothing. The connections are owned by the
// menu, so they go away when it is deleted.
void followMenuOpen(QMenu* menu, const Binding<bool>& menuOpen) {
    if (!menu || !menuOpen) return;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menuOpen] { menuOpen.set(true); });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menuOpen] { menuOpen.set(false); });
}

// Each item becomes a QWidgetAction whose default widget is a JumpEntryRow. Its text, "current"
// property and icon carry the same facts as the row's label, arrow and swatch.
QMenu* JumpToSectionMenu::makeMenu(const Marker& currentMarker, const std::vector<Marker>& items,
                                   const Action& action, const Binding<bool>& menuOpen, QWidget* parent) {
    auto* menu = new QMenu(QString::fromUtf8(kTitle), parent);
    menu->setObjectName(kTitle);
    followMenuOpen(menu, menuOpen);
    // Titles compare as text in canonical form, not as markers.
    const QString current = titleOf(currentMarker).normalized(QString::NormalizationForm_C);
    for (const Marker& item : items) {
        const QString title = titleOf(item);
        const bool isCurrent = title.normalized(QString::NormalizationForm_C) == current;
        auto* entry = new QWidgetAction(menu);
        entry->setText(title);
        entry->setProperty("current", isCurrent);
        auto* row = new JumpEntryRow(entry, menu);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 3, 12, 3);
        layout->addWidget(new QLabel(title, row));
        if (isCurrent) {
            auto* arrow = new QLabel(row);
            arrow->setObjectName(kCurrentSymbol);
            arrow->setPixmap(assets::symbolPixmap(kCurrentSymbol, {14, 14}));
            layout->addWidget(arrow);
        }
        layout->addStretch();
        if (item.sectionColor) {
            // One swatch image serves twice: as the action's icon and as the pixmap at the row's
            // right end, after the stretch.
            const QImage swatch = circleImage(qColorOfSection(*item.sectionColor), kSwatchDiameter);
            entry->setIcon(QIcon(QPixmap::fromImage(swatch)));
            auto* swatchLabel = new QLabel(row);
            swatchLabel->setObjectName("swatch");
            swatchLabel->setPixmap(QPixmap::fromImage(swatch));
            layout->addWidget(swatchLabel);
        }
        entry->setDefaultWidget(row);
        // The marker is copied into the lambda, so a chosen entry does not depend on `items`
        // outliving the menu.
        const Marker chosen = item;
        QObject::connect(entry, &QAction::triggered, menu, [action, chosen, menu] {
            // The menu closes before the host's action runs, so the action acts with the menu
            // already gone.
            menu->close();
            if (action) action(chosen);
        });
        menu->addAction(entry);
    }
    return menu;
}

JumpToSectionMenu::JumpToSectionMenu(Marker currentMarker, std::vector<Marker> items, Action action,
                                     QWidget* parent)
    : QPushButton(QString::fromUtf8(kTitle), parent),
      currentMarker_(std::move(currentMarker)),
      items_(std::move(items)),
      action_(std::move(action)) {
    setObjectName(kTitle);
    setFlat(true);
    // The menu is rebuilt from currentMarker_ and items_ on every click, which is why setContent
    // needs no rebuild of its own. WA_DeleteOnClose frees the menu after each use. It pops up at
    // the button's bottom-left corner.
    connect(this, &QPushButton::clicked, this, [this] {
        QMenu* menu = makeMenu(currentMarker_, items_, action_, menuOpen_, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(QPoint(0, height())));
    });
}

// Only stored here. A menu already open keeps its old entries; the next click shows the new ones.
void JumpToSectionMenu::setContent(Marker currentMarker, std::vector<Marker> items) {
    currentMarker_ = std::move(currentMarker);
    items_ = std::move(items);
}

}  // namespace tickora
