// Small screen operations many screens share: the key screen for code that has
// none at hand, whether a screen is shown modally, embedding child screens, the
// preview shown over a context menu for several selected rows, and continuous
// rounded corners. Embedding is the interface layer's own (ViewController
// addChild and remove); these are its names here.
#pragma once

#include <QLabel>
#include <QWidget>

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace tickora {

class ViewControllerHelper {
  public:
    // The root screen of the key window while the application is in front; none otherwise.
    static std::shared_ptr<ViewController> getKeyViewController();
    // The key window while the application is in front.
    static Window* activeWindow();
};

// Presented, or inside a presented navigation controller, or outside any
// navigation controller at all (as the platform's rule has it).
bool isModal(const ViewController& controller);
void add(ViewController& parent, std::shared_ptr<ViewController> child, bool matchFrame = false);
void remove(ViewController& child);
void applyContinuousCornerRadius(QWidget* view, double radius);

// The preview over a context menu for a multiple selection ("3 Presets selected").
class MultiItemPreviewViewController : public ViewController {
  public:
    explicit MultiItemPreviewViewController(std::string message);
    static std::shared_ptr<MultiItemPreviewViewController> viewControllerWith(const std::string& message);

    const std::string& message() const { return message_; }
    void setMessage(std::string message);
    QLabel* messageLabel() const { return label_; }

    void viewDidLoad() override;

  private:
    std::string message_;
    QLabel* label_ = nullptr;
};

}  // namespace tickora
