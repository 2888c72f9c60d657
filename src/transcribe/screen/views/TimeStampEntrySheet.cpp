/*
 * Builds the time-stamp entry sheet: a bold instruction label, a bordered plain-text editor that
 * takes the extra height, and a blue "Done" button. done passes the editor's text to the model's
 * addMarkersFromTimestampText and then calls the dismiss action. makeSheet wraps the view in a
 * transcribe sheet and wires that sheet's dismiss action back into the view.
 */
#include "transcribe/screen/views/TimeStampEntrySheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "transcribe/screen/views/TranscribeSheet.h"

namespace tickora {

TimeStampEntrySheet::TimeStampEntrySheet(std::shared_ptr<TranscribeModel> songModel, QWidget* parent)
    : QWidget(parent), songModel_(std::move(songModel)) {
    setObjectName("TimeStampEntrySheet");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);

    auto* instructions = new QLabel(kInstructions, this);
    instructions->setObjectName("TimeStampEntryInstructions");
    QFont headline = instructions->font();
    headline.setBold(true);
    instructions->setFont(headline);
    instructions->setContentsMargins(0, 16, 0, 0);
    column->addWidget(instructions);

    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName("TimeStampEntryEditor");
    editor_->setMinimumHeight(kMinimumEditorHeight);
    editor_->setStyleSheet(QString("QPlainTextEdit { border: 1px solid %1; border-radius: 0px; }")
                               .arg(Color::systemGray().name()));
    auto* editorFrame = new QVBoxLayout;
    editorFrame->setContentsMargins(16, 16, 16, 16);
    editorFrame->addWidget(editor_);
    column->addLayout(editorFrame, 1);

    done_ = new QPushButton("Done", this);
    done_->setObjectName("TimeStampEntryDone");
    done_->setStyleSheet(QString("QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
                                 "padding: 12px 16px; }")
                             .arg(Color::systemBlue().name()));
    // The click goes through done(), so the button and a direct call behave the same way.
    QObject::connect(done_, &QPushButton::clicked, this, [this] { done(); });
    column->addWidget(done_, 0, Qt::AlignLeft);
}

void TimeStampEntrySheet::done() {
    // The model reads the lines on the main queue and reports a text without any.
    songModel_->addMarkersFromTimestampText(editor_->toPlainText().toStdString());
    // If no dismiss action was set, the text is still handed to the model, but the sheet stays
    // open.
    if (dismiss_) dismiss_();
}

std::shared_ptr<TranscribeSheetController> TimeStampEntrySheet::makeSheet(std::shared_ptr<TranscribeModel> songModel,
                                                                          std::function<void()> onDismissed) {
    // The view is created without a parent and is handed to makeTranscribeSheet with an empty
    // title.
    auto* view = new TimeStampEntrySheet(std::move(songModel));
    auto sheet = makeTranscribeSheet(view, "", std::move(onDismissed));
    // The dismiss action exists only once the sheet does, so it is wired after creation.
    view->setDismiss(sheet->dismissAction());
    return sheet;
}

}  // namespace tickora
