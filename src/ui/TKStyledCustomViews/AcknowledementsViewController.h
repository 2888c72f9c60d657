// The acknowledgements page: a button and a line of thanks at the top, and the
// notices of the libraries the application is built on below them.
#pragma once

#include <QPlainTextEdit>

#include "platform/ui/ViewController.h"
#include "ui/TKStyledCustomViews/StyledButton.h"
#include "ui/TKStyledCustomViews/StyledLabel.h"

namespace tickora {

class AcknowledementsViewController : public ViewController {
  public:
    AcknowledementsViewController();
    void viewDidLoad() override;

    StyledButton* amzingButton = nullptr;
    StyledLabel* amazingLabel = nullptr;
    QPlainTextEdit* textView = nullptr;
};

}  // namespace tickora
