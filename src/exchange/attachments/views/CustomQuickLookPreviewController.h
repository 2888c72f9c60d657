// The viewer inside an attachment preview: PDFs in a PDF view, pictures drawn
// to fit (read with a size cap), anything else as its name with "Open", which
// hands the file to the desktop's application for it (only files of our own
// folders). It asks its data source for the item on every reload.
//
// While it has the keyboard focus the main screen's shortcuts would not reach
// the screen, so taking the focus asks for the key commands, which tell the
// owner 0.2 s later (through the main queue) to take the focus back.
#pragma once

#include <QPointer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/DispatchTimer.h"
#include "platform/mediawidgets/MediaWidgets.h"
#include "platform/ui/ViewController.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tickora {

class CustomQuickLookPreviewController : public ViewController {
  public:
    enum class Shown { nothing, pdf, image, other };
    static constexpr double kKeyCommandsDelay = 0.2;

    CustomQuickLookPreviewController() = default;
    ~CustomQuickLookPreviewController() override;

    // Set by the owner when it makes the controller.
    std::function<void()> onKeyCommandsRequested;
    // The data source: the file to show, asked on each reload.
    std::function<std::filesystem::path()> previewItem;

    // Presented full screen: run when it has gone, however it was closed.
    std::function<void()> didDismiss;

    void loadView() override;
    void viewDidDisappear(bool animated) override;

    // Asks the data source again and shows its item.
    void reloadData();
    // Shows the current item again (after it was edited elsewhere).
    void refreshCurrentPreviewItem();
    // No key commands of its own; schedules onKeyCommandsRequested.
    std::vector<std::string> keyCommands();

    Shown shown() const { return shown_; }
    const std::filesystem::path& shownFile() const { return shownFile_; }
    int pdfPageCount() const;

  private:
    void showDocument(const std::filesystem::path& file);

    QPointer<QStackedWidget> stack_;
    // Made at the first PDF shown, from the media module.
    PdfPagesView* pdf_ = nullptr;
    QPointer<QWidget> pdfView_;
    QPointer<QWidget> imagePage_;
    QPointer<QLabel> otherName_;
    QPointer<QPushButton> openButton_;
    Shown shown_ = Shown::nothing;
    std::filesystem::path shownFile_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
