/*
 * Builds the backup page's widgets over a shared BackupPageModel and redraws all of them from the
 * model in refresh, which also runs at the end of construction. User actions such as the picker,
 * the create button, the three action buttons, the folder choice and the alert answers are
 * forwarded to the model. refresh then reads the model's flags to show the busy overlay with its
 * HUD, the delete or restore question, or the share panel, and each of these has a guard so it
 * opens only once. Callbacks that can outlive the page check the shared alive_ flag, which the
 * destructor clears. The factory wraps the page in a hosting controller and a navigation bar, and
 * registerPage installs the page's services before registering the screen.
 */
#include "backup/views/BackupPageView.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/HelpPages.h"
#include "backup/ZEFExporter.h"
#include "backup/views/BackupListView.h"
#include "backup/views/HtmlPdfConverter.h"
#include "backup/views/ShareSheetView.h"
#include "exchange/files/SyncedFolder.h"
#include "platform/ui/Color.h"
#include "platform/ui/HUD.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "ui/controls/AlertModifier.h"
#include "ui/controls/DeviceChecker.h"
#include "ui/controls/NavigationModifiers.h"

namespace tickora {

namespace {

// Pixel size of the inline help symbol. It is used for both the rendered pixmap and the img tag's
// width and height, so the two always match.
constexpr int kHelpSymbolSize = 16;

// A wrapped text in the secondary colour with one symbol drawn inline, as the
// page's help texts read ("… then click [symbol] to import its contents.").
// Read-only, frameless and as tall as its text; it loads nothing from outside.
class InlineSymbolText : public QTextEdit {
  public:
    explicit InlineSymbolText(QWidget* parent) : QTextEdit(parent) {
        setObjectName("backupHelpText");
        setReadOnly(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTextInteractionFlags(Qt::NoTextInteraction);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setAutoFillBackground(false);
        setStyleSheet("QTextEdit { background: transparent; }");
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        document()->setDocumentMargin(0);
    }

    void setContent(const BackupPageModel::HelpText& text) {
        // Returns early when before and symbol equal what is already shown, so refreshes that
        // change nothing else leave the document and its height alone.
        if (shown_ && shown_->before == text.before && shown_->symbol == text.symbol) return;
        shown_ = text;
        const QColor colour = Color::secondaryLabel();
        // The before text is HTML-escaped so its characters show literally, and its newlines
        // become <br> because HTML would otherwise collapse them.
        QString html = "<span style=\"color:" + colour.name() + "\">" +
                       QString::fromStdString(text.before).toHtmlEscaped().replace("\n", "<br>");
        if (!text.symbol.empty()) {
            // The symbol is registered as an image resource under a symbol: URL, for example
            // symbol:plus, and the img tag refers to that same URL. loadResource below lets only
            // this scheme through.
            const QString url = "symbol:" + QString::fromStdString(text.symbol);
            document()->addResource(QTextDocument::ImageResource, QUrl(url),
                                    Image::systemPixmap(text.symbol, kHelpSymbolSize, colour));
            html += "<img src=\"" + url + "\" width=" + QString::number(kHelpSymbolSize) +
                    " height=" + QString::number(kHelpSymbolSize) + " style=\"vertical-align: middle\">";
        }
        // Closing the span after the trailing text gives the whole line the secondary colour.
        html += QString::fromStdString(text.after).toHtmlEscaped() + "</span>";
        setHtml(html);
        // The height has to be recomputed after each content change because the widget has a fixed
        // vertical size policy.
        fitHeight();
    }
    std::string plainText() const { return toPlainText().toStdString(); }

  protected:
    QVariant loadResource(int type, const QUrl& name) override {
        // Only the symbol added above; never a file or the network.
        if (name.scheme() == "symbol") return QTextEdit::loadResource(type, name);
        // Any other scheme yields an empty variant, so the document draws nothing for it.
        return {};
    }
    void resizeEvent(QResizeEvent* event) override {
        QTextEdit::resizeEvent(event);
        fitHeight();
    }

  private:
    // Lays the document out at the viewport's width and rounds its height up, so a layout height
    // of 37.2 gives 38. The widget is then fixed to that height, but never lower than one line of
    // the font.
    void fitHeight() {
        document()->setTextWidth(viewport()->width());
        const int height = static_cast<int>(std::ceil(document()->documentLayout()->documentSize().height()));
        // The height is set only when it differs, so the resize that setFixedHeight causes does
        // not keep setting it again.
        if (height != this->height()) setFixedHeight(std::max(height, fontMetrics().height()));
    }
    // The last content set, kept for the early return in setContent.
    std::optional<BackupPageModel::HelpText> shown_;
};

// Makes a flat button with a blue icon of kActionIconSize and 12 pixels of room around it, so a
// 30-pixel icon sits in a 42-pixel square. The name becomes the object name, and the accessible
// name is what screen readers announce.
QPushButton* iconButton(const char* symbol, const char* name, const char* accessible, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    button->setFlat(true);
    button->setIcon(Image::systemName(symbol, Color::systemBlue()));
    button->setIconSize(QSize(BackupPageView::kActionIconSize, BackupPageView::kActionIconSize));
    button->setFixedSize(BackupPageView::kActionIconSize + 12, BackupPageView::kActionIconSize + 12);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Starts at the key window's root controller and follows presented controllers up to the topmost
// one, so alerts and the share panel appear over anything already presented. Returns null when
// there is no key window or no root controller.
ViewController* frontmostScreen() {
    Window* window = Window::keyWindow();
    ViewController* top =
        window && window->rootViewController() ? window->rootViewController().get() : nullptr;
    while (top && top->presentedViewController()) top = top->presentedViewController().get();
    return top;
}

// The page's controller: each time the page comes on screen it opens on the
// cloud drive when there is one.
class BackupPageHostingController : public HostingController {
  public:
    BackupPageHostingController(BackupPageView* page, std::shared_ptr<BackupPageModel> model)
        : HostingController(page), model_(std::move(model)) {}
    void viewWillAppear(bool animated) override {
        HostingController::viewWillAppear(animated);
        model_->pageAppeared();
    }

  private:
    // Holding the model here keeps it alive as long as the controller, alongside the page's own
    // reference.
    std::shared_ptr<BackupPageModel> model_;
};

}  // namespace

// Lays out one column: the picker row with the create button, the help text, the stacked lists,
// then the action row. The overlay is a child outside the layout and is sized by hand.
BackupPageView::BackupPageView(std::shared_ptr<BackupPageModel> model, QWidget* parent)
    : DeclarativeView(parent), model_(std::move(model)) {
    setObjectName("BackupPageView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto* pickerRow = new QHBoxLayout();
    auto* pickerLabel = new QLabel(QString::fromUtf8(BackupPageModel::kSaveFilesTo), this);
    pickerLabel->setObjectName("storePickerLabel");
    picker_ = new QComboBox(this);
    picker_->setObjectName("storePicker");
    // Index 0 is the cloud option and index 1 is local storage. refresh relabels row 0 and adds or
    // removes a third row, and the picker handler relies on this order.
    picker_->addItem(QString::fromStdString(model_->cloudOptionLabel()));
    picker_->addItem(QString::fromUtf8(BackupPageModel::kLocalStorage));
    create_ = new QPushButton(Image::systemName("plus", Color::systemBlue()),
                              QString::fromUtf8(BackupPageModel::kCreateBackup), this);
    create_->setObjectName("createBackupButton");
    create_->setFlat(true);
    create_->setCursor(Qt::PointingHandCursor);
    pickerRow->addWidget(pickerLabel);
    pickerRow->addWidget(picker_);
    pickerRow->addStretch(1);
    pickerRow->addWidget(create_);
    column->addLayout(pickerRow);

    help_ = new InlineSymbolText(this);
    column->addWidget(help_);

    lists_ = new QStackedWidget(this);
    lists_->setObjectName("backupLists");
    // Both lists share one selection binding and one clear callback, so a selection in either list
    // sets the model's single selectedFile. Only their tap actions differ: one goes to the cloud
    // handler, the other to the local one.
    const auto selection = model_->selectedFile.binding();
    const auto clear = [model = model_.get()] { model->selectedFile = std::nullopt; };
    cloudList_ = new BackupListView(
        model_->iCloudStore(), selection,
        [model = model_.get()](const BackupFileInfo& f) { model->cloudBackupTapped(f); }, clear, *model_,
        lists_);
    localList_ = new BackupListView(
        model_->localStore(), selection,
        [model = model_.get()](const BackupFileInfo& f) { model->localBackupTapped(f); }, clear, *model_,
        lists_);
    lists_->addWidget(cloudList_);
    lists_->addWidget(localList_);
    // A stretch factor of 1 gives the lists all the spare height.
    column->addWidget(lists_, 1);

    actions_ = new QWidget(this);
    actions_->setObjectName("backupActionRow");
    auto* actionColumn = new QVBoxLayout(actions_);
    actionColumn->setContentsMargins(0, 0, 0, 0);
    description_ = new QLabel(actions_);
    description_->setObjectName("selectedBackupDescription");
    description_->setAlignment(Qt::AlignCenter);
    description_->setWordWrap(true);
    description_->setStyleSheet(
        QString::fromStdString("color: " + styleSheetColor(Color::secondaryLabel()) + ";"));
    actionColumn->addWidget(description_);
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(16, 8, 16, 8);
    import_ = iconButton("square.and.arrow.down", "importBackupButton", "Restore", actions_);
    share_ = iconButton("square.and.arrow.up", "shareBackupButton", "Share", actions_);
    delete_ = iconButton("trash", "deleteBackupButton", "Delete", actions_);
    buttons->addStretch(1);
    buttons->addWidget(import_);
    buttons->addStretch(1);
    buttons->addWidget(share_);
    buttons->addStretch(1);
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    actionColumn->addLayout(buttons);
    column->addWidget(actions_);

    // Over everything: the page dimmed, with the spinner and what is happening.
    overlay_ = new QWidget(this);
    overlay_->setObjectName("backupBusyOverlay");
    // WA_StyledBackground makes a plain QWidget paint the style sheet's background.
    overlay_->setAttribute(Qt::WA_StyledBackground, true);
    overlay_->setStyleSheet(
        QString("#backupBusyOverlay { background: rgba(0, 0, 0, %1); }").arg(kOverlayOpacity));
    overlay_->hide();

    connect(picker_, &QComboBox::activated, this, [this](int index) {
        // The synced folder's row chooses one while there is none; the last
        // row, offered once there is one, chooses another.
        if (index == 1)
            model_->setShowiCloudStore(false);
        else if (index == 0 && model_->isSyncedFolderOffered())
            model_->setShowiCloudStore(true);
        else
            chooseSyncedFolder();
        // Traces: index 1 shows local storage. Index 0 shows the synced folder when one is offered
        // and otherwise opens the chooser. Index 2, the choose-another row, always opens the
        // chooser. The direct refresh then resets the picker even when the model did not change.
        refreshNow();
    });
    // These buttons only forward to the model; their effects come back through refresh.
    connect(create_, &QPushButton::clicked, this, [this] { model_->createBackup(); });
    connect(import_, &QPushButton::clicked, this, [this] { model_->importSelectedBackup(); });
    connect(share_, &QPushButton::clicked, this, [this] { model_->shareTapped(); });
    connect(delete_, &QPushButton::clicked, this, [this] { model_->deleteTapped(); });

    // The alert binding is shown by its own modifier, which observes the model separately from the
    // page.
    auto* alert = new AlertModifier(model_->alert.binding(), this);
    alert->observe(*model_);
    observe(*model_);
    // Fills every widget from the model's current state right away.
    refreshNow();
}

// Clearing alive_ first makes any pending alert or share callback return without touching this
// page. A question that is still open is then dismissed.
BackupPageView::~BackupPageView() {
    *alive_ = false;
    if (auto question = question_.lock()) question->dismiss(false);
}

BackupListView* BackupPageView::shownList() const {
    return model_->showiCloudStore() ? cloudList_ : localList_;
}

// Empty while no HUD exists.
std::string BackupPageView::overlayText() const {
    return hud_ ? hud_->labelText() : std::string();
}

// Pulls everything from the model on each call: the picker rows and index, the create state, the
// help text, the shown list, the action row and the overlay. It then opens whatever question or
// share panel the model asks for.
void BackupPageView::refresh() {
    BackupPageModel& m = *model_;
    picker_->setItemText(0, QString::fromStdString(m.cloudOptionLabel()));
    // The third picker row exists only while a synced folder is offered. The checks on counts 2
    // and 3 keep it from being added or removed twice.
    if (m.isSyncedFolderOffered() && picker_->count() == 2)
        picker_->addItem(QString::fromUtf8(BackupPageModel::kChooseAnotherFolder));
    else if (!m.isSyncedFolderOffered() && picker_->count() == 3)
        picker_->removeItem(2);
    // Setting the index here undoes a pick that changed nothing. For example, picking the folder
    // row and cancelling the dialog returns the picker to the current store.
    picker_->setCurrentIndex(m.showiCloudStore() ? 0 : 1);
    create_->setEnabled(m.isCreateEnabled());
    // help_ is declared as QTextEdit but is only ever the InlineSymbolText made in the
    // constructor, so the static cast holds.
    static_cast<InlineSymbolText*>(help_)->setContent(m.helpText());
    lists_->setCurrentWidget(shownList());
    shownList()->reload();

    // The action row is visible only while a backup is selected.
    actions_->setVisible(m.selectedFile().has_value());
    description_->setText(QString::fromStdString(m.selectedDescription()));

    // The HUD is created once while the overlay is up, and later refreshes only change its label.
    // When the overlay goes, the HUD is hidden and the pointer is dropped, so the next overlay
    // makes a new one.
    if (m.isOverlayShown()) {
        // The geometry is set here as well as in resizeEvent, and raise keeps the overlay above
        // every sibling.
        overlay_->setGeometry(rect());
        overlay_->show();
        overlay_->raise();
        if (!hud_) {
            hud_ = HUD::showHUDAddedTo(overlay_, false);
            hud_->setMode(HUD::Mode::Indeterminate);
        }
        hud_->setLabelText(m.overlayText());
    } else {
        if (hud_) hud_->hideAnimated(false);
        hud_ = nullptr;
        overlay_->hide();
    }

    // question_ is weak, so it locks only while the alert still exists, which allows one question
    // at a time. When both flags are set, delete is asked first.
    if (m.showDeleteConfirmation() && !question_.lock()) {
        showQuestion(
            BackupPageModel::kDeleteTitle, m.deleteMessage(), BackupPageModel::kDeleteButton,
            AlertAction::Style::Destructive, [this] { model_->deleteSelectedBackup(); },
            [this] { model_->cancelDelete(); });
    } else if (m.showRestoreConfirmation() && !question_.lock()) {
        showQuestion(
            BackupPageModel::kRestoreTitle, m.restoreMessage(), BackupPageModel::kRestoreButton,
            AlertAction::Style::Default, [this] { model_->confirmRestore(); },
            [this] { model_->cancelRestore(); });
    }
    // sharing_ stays true from presenting until the completion runs, so refreshes while isShare
    // holds don't open a second panel.
    if (m.isShare() && !sharing_) showShare();
}

void BackupPageView::resizeEvent(QResizeEvent* event) {
    DeclarativeView::resizeEvent(event);
    overlay_->setGeometry(rect());
}

void BackupPageView::showQuestion(const std::string& title, const std::string& message,
                                  const std::string& action, AlertAction::Style style,
                                  std::function<void()> confirm, std::function<void()> cancel) {
    // With no screen to present from, nothing is shown. A later refresh tries again for as long as
    // the model still asks.
    ViewController* from = frontmostScreen();
    if (!from) return;
    auto alert = AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
    // Each action holds only a weak copy of alive_, so an answer that arrives after the page is
    // gone calls neither confirm nor cancel.
    std::weak_ptr<bool> alive = alive_;
    alert->addAction(AlertAction::actionWithTitle(action, style, [alive, confirm](AlertAction&) {
        if (alive.lock()) confirm();
    }));
    alert->addAction(AlertAction::actionWithTitle(BackupPageModel::kCancelButton, AlertAction::Style::Cancel,
                                                  [alive, cancel](AlertAction&) {
                                                      if (alive.lock()) cancel();
                                                  }));
    // Kept weakly: the alert's owner is the presentation, and refresh's guard lifts once the alert
    // is released.
    question_ = alert;
    from->present(alert, true);
}

void BackupPageView::chooseSyncedFolder() {
    // folderDialog_ is a QPointer, so it becomes null when the dialog deletes itself on close.
    // This allows one dialog at a time while still letting a later pick open a new one.
    if (folderDialog_) return;
    // It opens on the folder chosen before, else on the home folder.
    const auto current = SyncedFolder::chosen();
    auto* dialog = new QFileDialog(window(), QString::fromUtf8(BackupPageModel::kChooseSyncedFolder),
                                   current ? QString::fromStdString(current->string()) : QDir::homePath());
    dialog->setObjectName("syncedFolderDialog");
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    folderDialog_ = dialog;
    // Answered through signals: the page, the audio and the main queue keep running.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& folder) {
        // Only a selected folder reaches the model; cancelling sends nothing.
        model_->chooseSyncedFolder(std::filesystem::path(folder.toStdString()));
    });
    dialog->open();
}

void BackupPageView::showShare() {
    const auto file = model_->selectedFile();
    ViewController* from = frontmostScreen();
    // Without a selected file or a screen to present from, it reports the share as finished at
    // once rather than leaving it pending.
    if (!file || !from) {
        model_->shareFinished();
        return;
    }
    // The completion resets sharing_ and tells the model. The alive check keeps a late completion
    // away from a destroyed page. The panel is anchored on the share button.
    sharing_ = true;
    std::weak_ptr<bool> alive = alive_;
    ShareController::present(
        {ShareItem::fileItem(file->url)}, from, std::nullopt, share_, std::nullopt, nullptr, false,
        [this, alive](const std::optional<std::string>&, bool, const std::optional<Error>&) {
            if (!alive.lock()) return;
            sharing_ = false;
            model_->shareFinished();
        });
}

// ------------------------------------------------------------------ factory

std::shared_ptr<ViewController> BackupPageInterface::makeBackupPageViewWithDismiss(
    std::function<void()> dismiss) {
    // Starts from the model's default port and replaces only dismiss and openHelp. Help opens the
    // web page for kHelpPageKey through the coordinator.
    BackupPageModel::Port port = BackupPageModel::defaultPort();
    port.dismiss = dismiss;
    port.openHelp = [] {
        Coordinator::shared().openWebPageWithUrlString(HelpPages::urlString(BackupPageModel::kHelpPageKey));
    };
    auto model = std::make_shared<BackupPageModel>(std::move(port), std::make_shared<LocalBackupFileStore>(),
                                                   std::make_shared<iCloudBackupFileStore>());
    return makeBackupPage(std::move(model), std::move(dismiss));
}

std::shared_ptr<ViewController> BackupPageInterface::makeBackupPage(std::shared_ptr<BackupPageModel> model,
                                                                    std::function<void()> dismiss) {
    // The hosting controller takes the page and also keeps the model. The help button holds the
    // model only weakly, so a tap after the model is gone does nothing.
    auto* page = new BackupPageView(model);
    auto content = std::make_shared<BackupPageHostingController>(page, model);
    content->setTitle(BackupPageModel::kTitle);
    auto help = BarButtonItem::withImage("questionmark.circle", BarButtonItem::Style::Plain,
                                         [weak = std::weak_ptr<BackupPageModel>(model)] {
                                             if (auto m = weak.lock()) m->helpTapped();
                                         });
    // The title is set on both the content and the wrapping controller that is returned.
    auto shown = NavigationModifier{std::move(dismiss), help, BackupPageModel::kTitle}.body(content);
    shown->setTitle(BackupPageModel::kTitle);
    return shown;
}

void BackupPageInterface::registerPage() {
    ZEFExporter::setDeviceIdentifierProvider([] { return DeviceChecker::deviceIdentifierString(); });
    HtmlPdfConverter::installPracticeLogRenderer();
    // Each request builds a fresh page and model that use the request's dismiss.
    ScreenRegistry::registerPage(TickoraPage::Backups, [](const ScreenRequest& request) {
        return BackupPageInterface().makeBackupPageViewWithDismiss(request.dismiss);
    });
}

}  // namespace tickora
