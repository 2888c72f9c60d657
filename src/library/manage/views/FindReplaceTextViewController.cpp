/*
 * Builds the find-and-replace screen's widgets in code and passes the four field texts to
 * FindReplaceModel. loadView lays out the button bar, the explanation, a form of four fields, and
 * the original and example labels. viewDidLoad then creates the model from the items the opener
 * set, so those items must be in place before the view loads. Each edit in a field sends all four
 * texts to the model and shows its new example. Done applies the new names and Cancel does not,
 * and both then tell the delegate.
 */
#include "library/manage/views/FindReplaceTextViewController.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tickora {

QLineEdit* FindReplaceTextViewController::addField(QWidget* root, QFormLayout* form, const char* label,
                                                   const char* objectName) {
    auto* field = new QLineEdit(root);
    field->setObjectName(objectName);
    field->setClearButtonEnabled(true);
    field->setMinimumHeight(32);
    // Any field's edit runs textFieldsChanged, which reads all four fields, not only the one
    // edited.
    QObject::connect(field, &QLineEdit::textChanged, [this] { textFieldsChanged(); });
    // The label stands as tall as its field, so the two read as one row.
    auto* caption = new QLabel(label, root);
    caption->setMinimumHeight(field->minimumHeight());
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(caption, field);
    return field;
}

void FindReplaceTextViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("findReplaceView");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(12);

    auto* bar = new QHBoxLayout();
    cancel_ = new QPushButton("Cancel", root);
    cancel_->setObjectName("cancelButton");
    cancel_->setFlat(true);
    QObject::connect(cancel_, &QPushButton::clicked, [this] { cancelTouched(); });
    done_ = new QPushButton("Done", root);
    done_->setObjectName("doneButton");
    done_->setDefault(true);
    QObject::connect(done_, &QPushButton::clicked, [this] { doneTouched(); });
    auto* heading = new QLabel("Find and Replace", root);
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    bar->addWidget(cancel_);
    bar->addWidget(heading, 1);
    bar->addWidget(done_);
    column->addLayout(bar);

    explanation_ = new QLabel(root);
    explanation_->setObjectName("explanationLabel");
    explanation_->setWordWrap(true);
    column->addWidget(explanation_);

    auto* form = new QFormLayout();
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setSpacing(10);
    find_ = addField(root, form, "Find", "findTextField");
    replace_ = addField(root, form, "Replace with", "replaceTextField");
    prefix_ = addField(root, form, "Prefix", "prefixTextField");
    suffix_ = addField(root, form, "Suffix", "suffixTextField");
    column->addLayout(form);

    original_ = new QLabel(root);
    original_->setObjectName("originalLabel");
    original_->setTextFormat(Qt::PlainText);
    original_->setWordWrap(true);
    example_ = new QLabel(root);
    example_->setObjectName("exampleLabel");
    example_->setTextFormat(Qt::PlainText);
    example_->setWordWrap(true);
    column->addWidget(original_);
    column->addWidget(example_);
    column->addStretch(1);
    setView(root);
}

void FindReplaceTextViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The model exists only from here on; until then textFieldsChanged and doneTouched skip it.
    model_ = std::make_unique<FindReplaceModel>(presetsToModify, setlistsToModify);
    explanation_->setText(QString::fromStdString(model_->explanationText()));
    // The original label stays empty when the model gives no text for it.
    if (auto original = model_->originalLabelText()) original_->setText(QString::fromStdString(*original));
}

void FindReplaceTextViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Focus goes to Find once the screen is on view, so typing can start at once.
    find_->setFocus();
}

FindReplaceFields FindReplaceTextViewController::fields() const {
    // Each field is wrapped as a present optional, empty text included, so the model always gets
    // all four values from this screen.
    const auto text = [](const QLineEdit* field) { return std::optional<std::string>(field->text().toStdString()); };
    return {text(find_), text(replace_), text(prefix_), text(suffix_)};
}

void FindReplaceTextViewController::textFieldsChanged() {
    if (!model_) return;
    model_->textFieldsChanged(fields());
    // The example label keeps its previous text when the model returns none.
    if (auto example = model_->exampleText()) example_->setText(QString::fromStdString(*example));
}

void FindReplaceTextViewController::doneTouched() {
    // Renames before the delegate hears of it, so the save the delegate makes sees the new names.
    if (model_) model_->applyNewNames(fields());
    if (delegate) delegate->findReplaceTextViewControllerDidFinish();
}

void FindReplaceTextViewController::cancelTouched() {
    // Only tells the delegate; the model is never asked to apply anything, so no name changes.
    if (delegate) delegate->findReplaceTextViewControllerDidFinish();
}

}  // namespace tickora
