/*
 * Builds the transcribe area's host view as a stacked layout holding an error page, made once in
 * the constructor, and a transcribe screen, made whenever the host model's song model changes.
 * refresh runs first from the constructor and then, through observe, for each change of the host
 * model. It swaps the screen when the model pointer differs from shownModel_, and shows the error
 * page only while no screen exists. The factory functions create the view and lay it into a
 * parent, giving the parent a margin-free vertical layout when it has none.
 */
#include "transcribe/screen/views/ParentTranscribeView.h"

#include <QLayout>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "preferences/Preferences.h"
#include "transcribe/screen/views/TranscribeView.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

// Out of line: the pointer's conversion needs the screen's whole class.
TranscribeView* ParentTranscribeView::transcribeView() const {
    return screen_;
}

ParentTranscribeView::ParentTranscribeView(Preferences& preferences, std::shared_ptr<ParentTranscribeModel> vm,
                                           QWidget* parent)
    : DeclarativeView(parent), preferences_(preferences), vm_(std::move(vm)) {
    setObjectName("ParentTranscribeView");
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);

    errorPage_ = new QWidget(this);
    auto* column = new QVBoxLayout(errorPage_);
    column->addStretch(1);
    error_ = new QLabel(errorPage_);
    error_->setObjectName("ParentTranscribeErrorText");
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    QFont title2 = error_->font();
    // The label's own point size is scaled by 22/17, so a 17-point font becomes 22 points.
    title2.setPointSizeF(title2.pointSizeF() * 22.0 / 17.0);
    error_->setFont(title2);
    setLabelTextColor(error_, Color::secondaryLabel());
    column->addWidget(error_, 0, Qt::AlignHCenter);
    locate_ = new QPushButton(QString::fromUtf8(ParentTranscribeModel::kLocateFileTitle), errorPage_);
    locate_->setObjectName("ParentTranscribeLocateButton");
    locate_->setVisible(false);
    // The button only forwards the click to the host model; any change that follows reaches this
    // view through the observed model.
    connect(locate_, &QPushButton::clicked, this, [this] { vm_->locateMissingFile(); });
    column->addWidget(locate_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    stack_->addWidget(errorPage_);

    // Observing before the first refreshNow lets the first state and every later change go through
    // the same refresh.
    observe(*vm_);
    refreshNow();
}

void ParentTranscribeView::refresh() {
    const std::shared_ptr<TranscribeModel> model = vm_->songModel();
    // Compared by pointer: the same model object keeps its screen and that screen's state, while a
    // different one, or null, discards it.
    if (model != shownModel_) {
        // A new song model is a new screen: its state starts afresh.
        if (screen_) {
            stack_->removeWidget(screen_);
            // screen_ is a QPointer, so after the delete it reads null; with a null model it stays
            // null, and refresh falls through to the error page.
            delete screen_;
        }
        shownModel_ = model;
        if (model) {
            screen_ = new TranscribeView(preferences_, model, vm_, this);
            stack_->addWidget(screen_);
        }
    }
    // While a screen exists, the error text and the button are left as they were.
    if (screen_) {
        stack_->setCurrentWidget(screen_);
        return;
    }
    const auto& message = vm_->errorMessage();
    // Without a message the text is cleared and the label hidden, so the page shows at most the
    // Locate File button.
    error_->setText(message ? QString::fromStdString(*message) : QString());
    error_->setVisible(message.has_value());
    locate_->setVisible(vm_->missingFileName().has_value());
    stack_->setCurrentWidget(errorPage_);
}

ParentTranscribeView* makeParentTranscribeView(QWidget* parent, std::shared_ptr<ParentTranscribeModel> vm) {
    auto* view = new ParentTranscribeView(Preferences::shared(), std::move(vm), parent);
    if (parent) {
        QLayout* layout = parent->layout();
        if (!layout) {
            layout = new QVBoxLayout(parent);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(view);
    }
    return view;
}

QWidget* makeTranscribeArea(QWidget* parent, const std::shared_ptr<TranscribeModel>& songModel,
                            const std::optional<std::string>& errorText) {
    return makeParentTranscribeView(parent, std::make_shared<ParentTranscribeModel>(songModel, errorText));
}

}  // namespace tickora
