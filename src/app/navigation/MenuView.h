// The menu page: its own navigation stack titled "Menu" with a close button,
// and the rows of its MenuViewModel in their sections. Link rows push their page
// inside the menu; button rows ask the coordinator, and "Practice Log" and
// "Daily Journal" close the menu first.
#pragma once

#include <QAbstractButton>

#include <functional>
#include <memory>
#include <vector>

#include "app/shell/MenuViewModel.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/NavigationController.h"

namespace tickora {

class Coordinator;
class TKLabel;

// One row: its label, and a chevron when it leads to a page inside the menu.
class MenuRowButton : public QAbstractButton {
    Q_OBJECT
  public:
    MenuRowButton(const MenuRow& row, QWidget* parent = nullptr);
    const MenuRow& row() const { return row_; }
    TKLabel* label() const { return label_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    MenuRow row_;
    TKLabel* label_ = nullptr;
};

class MenuView : public DeclarativeView {
    Q_OBJECT
  public:
    MenuView(std::shared_ptr<MenuViewModel> model, std::function<void(MenuPageAction)> perform,
             QWidget* parent = nullptr);

    MenuViewModel& viewModel() { return *model_; }
    void setPerform(std::function<void(MenuPageAction)> perform) { perform_ = std::move(perform); }
    std::vector<MenuRowButton*> rows() const;
    MenuRowButton* rowFor(MenuPageAction action) const;
    // The section headers shown, top to bottom ("" for the plain rows).
    std::vector<std::string> sectionHeaders() const { return headers_; }

  protected:
    void refresh() override;

  private:
    std::shared_ptr<MenuViewModel> model_;
    std::function<void(MenuPageAction)> perform_;
    QWidget* list_ = nullptr;
    std::vector<std::string> headers_;
};

// The menu screen: runs the rows' actions.
class MenuViewController : public HostingController {
  public:
    MenuViewController(std::shared_ptr<MenuViewModel> model, std::function<void()> dismiss,
                       Coordinator& coordinator);
    MenuView* menuView() const { return menuView_; }
    void perform(MenuPageAction action);

  private:
    void pushInside(std::shared_ptr<ViewController> screen);

    std::function<void()> dismiss_;
    Coordinator& coordinator_;
    MenuView* menuView_ = nullptr;
};

class MenuViewInterface {
  public:
    // The menu in its own navigation stack; `dismiss` may be empty.
    static std::shared_ptr<NavigationController> makeViewWithDismiss(std::function<void()> dismiss);
    // Makes the menu the screen of the page `Menu`.
    static void registerMenuPage();
};

}  // namespace tickora
