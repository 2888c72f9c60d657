// The share panel: the desktop's stand-in for the phone's share sheet. It lists
// what SharePanelModel offers for the items ("Save a Copy…", "Copy", "E-mail…")
// and "Cancel", does the chosen thing, closes, and tells the callback which
// activity ran and whether it completed.
//
// ShareController is the entry of the older screens: it builds the panel and
// presents it as a popover at the given anchor, always on a later turn of the
// main queue.
#pragma once

#include <QPushButton>
#include <QRect>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backup/SharePanelModel.h"
#include "platform/Error.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class ShareSheetView : public QWidget {
    Q_OBJECT
  public:
    // Activity type (none when cancelled), completed, error.
    using Callback = std::function<void(const std::optional<std::string>& activityType, bool completed,
                                        const std::optional<Error>& error)>;

    // What the panel asks of the desktop; tests replace it.
    struct Environment {
        // Asks where to save a copy of `file` and answers later, once the user
        // chose (none when they cancel): the panel waits without a loop of its own.
        using SaveLocationAnswer = std::function<void(std::optional<std::filesystem::path>)>;
        std::function<void(QWidget* parent, const std::filesystem::path& file, SaveLocationAnswer answer)>
            chooseSaveLocation;
        std::function<void(const std::string& text)> copyText;
        std::function<bool(const std::string& url)> openURL;
    };
    static void setEnvironment(Environment environment);
    static Environment environment();

    ShareSheetView(SharePanelModel model, Callback callback, QWidget* parent = nullptr);

    const SharePanelModel& model() const { return model_; }
    std::vector<QPushButton*> optionButtons() const { return buttons_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Runs after the choice, to close the panel (its controller sets it).
    void setClose(std::function<void()> close) { close_ = std::move(close); }

    void choose(const SharePanelModel::Option& option);
    void cancel();

  private:
    void finish(const std::optional<std::string>& activityType, bool completed,
                const std::optional<Error>& error);

    SharePanelModel model_;
    Callback callback_;
    std::function<void()> close_;
    std::vector<QPushButton*> buttons_;
    QPushButton* cancel_;
    bool finished_ = false;
    // A save dialog is open: a second click on "Save a Copy…" opens no other.
    bool choosingSaveLocation_ = false;
};

class ShareController {
  public:
    static void shareWithItems(std::vector<ShareItem> items, ViewController* fromVC,
                               std::optional<std::string> subject, QWidget* sourceView, QRect sourceRect);
    static void shareWithItems(std::vector<ShareItem> items, ViewController* fromVC,
                               std::optional<std::string> subject, QWidget* sourceView);
    static void shareWithItems(std::vector<ShareItem> items, ViewController* fromVC,
                               std::optional<std::string> subject, const BarButtonItemPtr& barButtonItem,
                               bool allowPasteBoard);
    static void shareOrSaveOnMacWithItems(const std::vector<std::filesystem::path>& files,
                                          ViewController* fromVC, QWidget* sourceView);
    // The one presenter; the callback hears how the panel ended.
    static void present(std::vector<ShareItem> items, ViewController* fromVC,
                        std::optional<std::string> subject, QWidget* sourceView,
                        std::optional<QRect> sourceRect, BarButtonItemPtr barButtonItem, bool allowPasteBoard,
                        ShareSheetView::Callback callback = {});
};

}  // namespace tickora
