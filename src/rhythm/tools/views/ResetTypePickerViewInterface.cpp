/*
 * Builds the reset-type screen: a column with the header label over a form, whose option picker is
 * bound to the model's type and lists every AccentResetType case. The factory makes a model that
 * holds the help key, the initial type and the completion, then wraps a new view of it in a
 * hosting screen.
 */
#include "rhythm/tools/views/ResetTypePickerViewInterface.h"

#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "preferences/views/ReusablePickerInSectionView.h"

namespace tickora {

ResetTypePickerView::ResetTypePickerView(std::shared_ptr<ResetTypePickerModel> model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)) {
    setObjectName("resetTypePickerView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_ = new QLabel(QString::fromStdString(model_->headerText()), this);
    header_->setObjectName("resetTypeHeader");
    header_->setWordWrap(true);
    // Plain text with word wrap, so a long header breaks into lines and is never read as rich
    // text.
    header_->setTextFormat(Qt::PlainText);
    header_->setForegroundRole(QPalette::PlaceholderText);
    header_->setContentsMargins(16, 12, 16, 0);
    column->addWidget(header_);
    auto* form = new Form(this);
    picker_ = ReusablePickerInSectionView("", model_->typeBinding(), allCases<AccentResetType>(), DefaultPickerStyle())
                  .body(*form);
    picker_->observe(*model_);
    // A stretch of 1 gives the form all the height left under the header.
    column->addWidget(form, 1);
}

std::shared_ptr<HostingController> ResetTypePickerViewInterface::makeViewControllerWithHeaderText(
    const std::string& headerText, const std::string& helpPageKey, std::int64_t initialType,
    std::function<void(std::int64_t)> completion) {
    auto model = std::make_shared<ResetTypePickerModel>(headerText, helpPageKey, initialType, std::move(completion));
    // The model is moved into the view, which keeps it alive for as long as the screen's root view
    // exists.
    return std::make_shared<HostingController>(new ResetTypePickerView(std::move(model)));
}

}  // namespace tickora
