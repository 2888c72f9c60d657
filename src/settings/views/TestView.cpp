/*
 * Builds the option-picker test page on a form. The picker is bound to the view's own published
 * value rather than to any preference, and the page is wrapped in a titled navigation stack for
 * presenting.
 */
#include "settings/views/TestView.h"

#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "preferences/views/ReusablePickerInSectionView.h"
#include "ui/controls/NavigationModifiers.h"

namespace tickora {

TestView::TestView(QWidget* parent) : DeclarativeView(parent) {
    setObjectName("TestView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    layout->addWidget(form);
    picker_ = ReusablePickerInSectionView("Action", tempoBoundaryActionType.binding(),
                                          allCases<BoundaryPassedActionType>(), DefaultPickerStyle())
                  .body(*form);
    // The picker observes this view, because the bound value lives on it.
    picker_->observe(*this);
}

std::shared_ptr<ViewController> TestViewInterface::maketestView(std::function<void()> dismiss) {
    auto content = std::make_shared<HostingController>(new TestView());
    content->setTitle("Test View");
    // Unlike hostSettingsPage, this passes "Test View" to the modifier as its third argument.
    auto shown = NavigationModifier{std::move(dismiss), nullptr, "Test View"}.body(content);
    shown->setTitle("Test View");
    return shown;
}

}  // namespace tickora
