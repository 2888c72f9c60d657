/*
 * Builds the sheet for editing a link: title and URL fields bound both ways to
 * EditWebsiteViewModel, and a trash button that asks for confirmation before deleting. The hosting
 * controller wraps the view and tells the model when the sheet itself has gone. makeViewController
 * assembles the model, content, navigation and Done button into a form sheet. The view reaches its
 * presenter only through the presenter callback, so its alerts appear over whichever controller
 * that callback returns.
 */
#include "exchange/attachments/views/EditWebsiteView.h"

#include <QVBoxLayout>

#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "ui/controls/AlertModifier.h"

namespace tickora {

namespace {

// Adds one line edit with a clear button as a row of the section, named so it can be found by its
// object name.
QLineEdit* fieldIn(FormSection* section, const char* name, const char* placeholder) {
    auto* field = new QLineEdit(section);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setClearButtonEnabled(true);
    field->setMinimumHeight(34);
    section->addRowWidget(field);
    return field;
}

}  // namespace

EditWebsiteView::EditWebsiteView(EditWebsiteViewModel& viewModel, Presenter presenter, QWidget* parent)
    : DeclarativeView(parent), viewModel_(viewModel), presenter_(std::move(presenter)) {
    setObjectName("EditWebsiteView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    // The trash button sits on the form's own background, below it.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Color::systemGroupedBackground());
    setPalette(palette);
    auto* form = new Form(this);
    // Two short sections always fit the sheet; the form's bars would only be empty frames.
    form->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* titleSection = form->addSection();
    titleSection->setHeader("Button Title");
    titleField_ = fieldIn(titleSection, "buttonTitleField", "Button Title");
    auto* urlSection = form->addSection();
    urlSection->setHeader("URL");
    urlSection->setFooter("Paste in the URL of the website you want to link to");
    urlField_ = fieldIn(urlSection, "urlField", "URL");
    layout->addWidget(form, 1);

    trash_ = new QPushButton(this);
    trash_->setObjectName("trashButton");
    trash_->setFlat(true);
    trash_->setIcon(Image::systemName("trash", QColor(255, 59, 48)));
    trash_->setIconSize(QSize(26, 26));
    trash_->setFixedSize(44, 44);
    trash_->setToolTip("Delete");
    layout->addWidget(trash_, 0, Qt::AlignHCenter);

    // Typing writes through to the model at once (two-way binding).
    QObject::connect(titleField_, &QLineEdit::textEdited, this,
                     [this](const QString& text) { viewModel_.buttonTitle = text.toStdString(); });
    QObject::connect(urlField_, &QLineEdit::textEdited, this,
                     [this](const QString& text) { viewModel_.websiteUrl = text.toStdString(); });
    QObject::connect(trash_, &QPushButton::clicked, this, [this] { showDeleteConfirmation(); });

    // AlertModifier shows the model's alert binding through the same presenter. Both it and the
    // view observe the model, and refreshNow fills the fields at once.
    alerts_ = new AlertModifier(viewModel_.alert.binding(), this, presenter_);
    alerts_->observe(viewModel_);
    observe(viewModel_);
    refreshNow();
}

void EditWebsiteView::refresh() {
    const QString title = QString::fromStdString(viewModel_.buttonTitle.get());
    const QString url = QString::fromStdString(viewModel_.websiteUrl.get());
    // Only changed text is written back, because setText would move the cursor, and each edit
    // returns here through the model. textEdited does not fire on setText, so this does not loop.
    if (titleField_->text() != title) titleField_->setText(title);
    if (urlField_->text() != url) urlField_->setText(url);
}

void EditWebsiteView::showDeleteConfirmation() {
    // The flag is set now and cleared by whichever action closes the alert. self is a QPointer, so
    // a view destroyed while the alert is up is not touched.
    showingDeleteConfirmationDialog_ = true;
    auto alert = AlertController::alertControllerWithTitle("Delete", kDeleteMessage, AlertController::Style::Alert);
    QPointer<EditWebsiteView> self(this);
    alert->addAction(AlertAction::actionWithTitle("Delete", AlertAction::Style::Destructive, [self](AlertAction&) {
        if (!self) return;
        self->showingDeleteConfirmationDialog_ = false;
        self->viewModel_.deleteLink();
    }));
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel, [self](AlertAction&) {
        if (self) self->showingDeleteConfirmationDialog_ = false;
    }));
    // When there is no presenter, nothing is shown, yet the flag stays set.
    if (ViewController* presenter = presenter_ ? presenter_() : nullptr) presenter->present(alert, true);
}

// The view gets a callback that returns this controller, so its alerts present over the sheet. The
// model is held here as a shared_ptr, while the view keeps only a reference into it.
EditWebsiteHostingController::EditWebsiteHostingController(std::shared_ptr<EditWebsiteViewModel> model)
    : HostingController(new EditWebsiteView(*model, [this]() -> ViewController* { return this; })),
      model_(std::move(model)) {}

void EditWebsiteHostingController::viewDidDisappear(bool animated) {
    HostingController::viewDidDisappear(animated);
    // Only when the sheet itself went, not when an alert covered it.
    if (!presentedViewController()) model_->viewDidDisappear();
}

std::shared_ptr<ViewController> EditWebsiteViewInterface::makeViewController(
    const std::optional<std::string>& buttonTitle, const std::optional<std::string>& websiteUrl,
    EditWebsiteViewModel::OnDone onDone, std::function<void()> dismiss) {
    auto model = std::make_shared<EditWebsiteViewModel>(buttonTitle, websiteUrl, std::move(onDone), nullptr);
    auto content = std::make_shared<EditWebsiteHostingController>(model);
    content->setTitle(EditWebsiteView::kTitle);
    auto navigation = std::make_shared<NavigationController>(content);
    // The sheet is held weakly, so the closure stored in the model keeps no strong reference to
    // it. Once the sheet is gone, the default dismiss does nothing.
    std::weak_ptr<ViewController> shown = navigation;
    // A dismiss supplied by the caller replaces the default, which closes the navigation sheet
    // animated.
    model->dismiss = dismiss ? std::move(dismiss) : std::function<void()>([shown] {
        if (auto sheet = shown.lock()) sheet->dismiss(true);
    });
    auto done = BarButtonItem::withTitle("Done", BarButtonItem::Style::Done,
                                         [weak = std::weak_ptr<EditWebsiteViewModel>(model)] {
                                             if (auto m = weak.lock()) m->saveLink();
                                         });
    done->setIdentifier("doneButton");
    content->navigationItem().setRightBarButtonItem(done);
    navigation->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    navigation->setPreferredContentSize(QSize(480, 420));
    return navigation;
}

}  // namespace tickora
