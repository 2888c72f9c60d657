/*
 * Connects the library's manage screens to app-wide services. The deleter reports progress on the
 * global HUD, prompts open over the frontmost screen, and label colours are drawn as round images.
 * The preset editor and the linked-copies screen are registered with the screen registry under
 * their keys.
 */
#include "library/manage/views/LibraryManageViews.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <any>

#include "app/navigation/ScreenRegistry.h"
#include "library/manage/Deleter.h"
#include "library/manage/views/EditPresetTableViewController.h"
#include "library/manage/views/SiblingsViewController.h"
#include "main/state/AppData.h"
#include "library/manage/UserLabelsModel.h"
#include "library/manage/views/ScreenPromptPresenter.h"
#include "platform/ui/Window.h"
#include "ui/controls/ProgressDisplays.h"

namespace tickora {

namespace {

// Shows the deleter's progress on the global HUD. The HUD starts indeterminate, and setProgress
// does nothing once the HUD is gone, since the QPointer clears itself when the HUD is destroyed.
class GlobalHUDDeleterDisplay : public DeleterProgressDisplay {
  public:
    void show(const std::string& title) override {
        hud_ = GlobalProgressHUD::showGlobalProgressHUDWithTitle(title);
        if (hud_) hud_->setMode(HUD::Mode::Indeterminate);
    }
    void setProgress(float fraction) override {
        if (hud_) hud_->setProgress(fraction);
    }
    void dismiss() override {
        // The dismiss call names no HUD; afterwards hud_ is only cleared.
        GlobalProgressHUD::dismissGlobalHUD();
        hud_ = nullptr;
    }

  private:
    QPointer<HUD> hud_;
};

}  // namespace

void installDeleterProgressOnGlobalHUD() {
    Deleter::setProgressDisplay(std::make_shared<GlobalHUDDeleterDisplay>());
}

// Walks from the key window's root to the topmost presented screen, e.g. root, then a sheet, then
// an alert gives the alert. Returns null when there is no key window or no root.
PromptCaller promptCallerOverFrontScreen() {
    Window* window = Window::keyWindow();
    if (!window) return nullptr;
    std::shared_ptr<ViewController> front = window->rootViewController();
    while (front && front->presentedViewController()) front = front->presentedViewController();
    return front ? ScreenPromptPresenter::over(front) : nullptr;
}

QImage labelColorImage(const std::string& colorText, double size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = screen ? screen->devicePixelRatio() : 1.0;
    // Pixel size is the point size times the screen's ratio, and at least 1: size 12 at ratio 2
    // gives 24 × 24 pixels. The ratio set on the image lets the painter draw in points, so the
    // circle fills the whole image.
    const int pixels = std::max(1, static_cast<int>(std::lround(size * scale)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    const UIColor color = UserLabelsModel::labelColor(colorText);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Alpha is fixed at 1, so the circle is opaque whatever alpha the label colour has.
    painter.setBrush(QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                                      static_cast<float>(color.blue), 1.0f));
    painter.drawEllipse(QRectF(0, 0, size, size));
    return image;
}

void registerPresetEditorScreens() {
    ScreenRegistry::registerScreen(screens::kEditPreset, [](const ScreenRequest& request) {
        // any_cast on a pointer gives null instead of throwing when the subject holds no preset,
        // e.g. when it is empty; the editor then gets null.
        const auto* given = std::any_cast<std::shared_ptr<Preset>>(&request.subject);
        auto screen = EditPresetTableViewController::instantiateFromStoryboard();
        // Without a preset the editor makes a new one from the loaded preset.
        screen->configureWithPreset(given ? *given : nullptr, AppData::data().currentlyLoadedPreset());
        // Returns no screen when the editor ends up without a preset.
        if (!screen->model().localPreset()) return std::shared_ptr<ViewController>();
        screen->setTitle(screen->model().isNew() ? "New Preset" : screen->model().localPreset()->name());
        return std::static_pointer_cast<ViewController>(screen);
    });
    ScreenRegistry::registerScreen(screens::kSiblings, [](const ScreenRequest& request) {
        const auto* given = std::any_cast<std::shared_ptr<Preset>>(&request.subject);
        // Without a preset, or with a null one, no linked-copies screen is made.
        if (!given || !*given) return std::shared_ptr<ViewController>();
        return std::static_pointer_cast<ViewController>(SiblingsViewController::instantiateFromStoryboard(*given));
    });
}

}  // namespace tickora
