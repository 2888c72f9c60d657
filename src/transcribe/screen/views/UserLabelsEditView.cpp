// The section labels page. The list is rebuilt from the shared label model
// after every change (also after a drag, which is turned into a move of the
// model's labels), so rows never hold a stale copy for long.
#include "transcribe/screen/views/UserLabelsEditView.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "tuner/TunerImages.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

// Takes the colour's float components in the 0 to 1 range that fromRgbF expects.
QColor qColor(const UIColor& c) {
    return QColor::fromRgbF(c.red, c.green, c.blue, c.alpha);
}

void paintSwatch(QPushButton* button, const QColor& color) {
    // A 22 px circle, matching the 22 by 22 icon size of the colour button.
    button->setIcon(QIcon(QPixmap::fromImage(circleImage(color, 22))));
}

}  // namespace

LabelView::LabelView(SectionLabel label, std::function<void(const SectionLabel&)> onLabelSelect,
                     std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent),
      label_(std::move(label)),
      onLabelSelect_(std::move(onLabelSelect)),
      dismiss_(std::move(dismiss)) {
    // The row's object name is the label's text, so a row can be found by its label.
    setObjectName(QString::fromStdString(label_.text));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->addWidget(new QLabel(QString::fromStdString(label_.text), this));
    row->addStretch();
    auto* swatch = new QLabel(this);
    swatch->setObjectName("swatch");
    swatch->setPixmap(
        QPixmap::fromImage(circleImage(qColor(UIColor::fromHexString(label_.colorHex)), kSwatchSize)));
    row->addWidget(swatch);
}

void LabelView::mouseReleaseEvent(QMouseEvent* event) {
    // Other buttons get the default handling. A left release first reports the label, then runs
    // dismiss if one was given.
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    if (onLabelSelect_) onLabelSelect_(label_);
    if (dismiss_) dismiss_();
}

EditLabelView::EditLabelView(SectionLabel label, std::function<void(const SectionLabel&)> writeBack,
                             bool showColorPicker, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), writeBack_(std::move(writeBack)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 16, 4);
    field_ = new QLineEdit(QString::fromStdString(label_.text), this);
    field_->setPlaceholderText(UserLabelsEditModel::kTextPlaceholder);
    row->addWidget(field_, 1);
    color_ = new QPushButton(this);
    color_->setObjectName("colorPicker");
    color_->setFlat(true);
    color_->setIconSize({22, 22});
    paintSwatch(color_, qColor(UIColor::fromHexString(label_.colorHex)));
    // The colour button is always built but shown only when the model asks for the picker.
    color_->setVisible(showColorPicker);
    row->addWidget(color_);
    // Only Return writes the new name; leaving the field another way keeps the old one.
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        // Writes a copy with the new text; label_ stays as it was, and the list rebuild that
        // follows makes a fresh row.
        SectionLabel written = label_;
        written.text = field_->text().toStdString();
        if (writeBack_) writeBack_(written);
    });
    connect(color_, &QPushButton::clicked, this, [this] {
        // The dialog deletes itself when closed, and every colour change while it is open is
        // written back at once, not only on OK.
        auto* dialog = new QColorDialog(qColor(UIColor::fromHexString(label_.colorHex)), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setOption(QColorDialog::ShowAlphaChannel, false);
        connect(dialog, &QColorDialog::currentColorChanged, this, [this](const QColor& c) { pickColor(c); });
        dialog->open();
    });
}

void EditLabelView::pickColor(const QColor& color) {
    SectionLabel written = label_;
    // Alpha is fixed at 1.0, matching the dialog's hidden alpha channel.
    written.colorHex = UIColor{color.redF(), color.greenF(), color.blueF(), 1.0}.hexString();
    if (writeBack_) writeBack_(written);
}

UserLabelsEditPage::UserLabelsEditPage(UserLabelsEditModel& model, QWidget* parent)
    : DeclarativeView(parent), model_(model) {
    setObjectName("UserLabelsEditView");
    auto* column = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    // Rows are reordered by internal drag, and the resulting rowsMoved signal is routed to the
    // model below.
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setDefaultDropAction(Qt::MoveAction);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter lets Delete and Backspace on the list remove the current row.
    list_->installEventFilter(this);
    column->addWidget(list_, 1);

    addRow_ = new QWidget(this);
    auto* addLayout = new QHBoxLayout(addRow_);
    addLayout->setContentsMargins(16, 4, 16, 4);
    addNewButton_ = new QPushButton(UserLabelsEditModel::kAddNewLabel, addRow_);
    addNewButton_->setFlat(true);
    addNewButton_->setStyleSheet(QString("color: %1; text-align: left;").arg(ControlColors::main().name()));
    newField_ = new QLineEdit(addRow_);
    newField_->setPlaceholderText(UserLabelsEditModel::kNewLabelPlaceholder);
    newField_->setStyleSheet("color: #007AFF;");
    addButton_ = new QPushButton(UserLabelsEditModel::kAdd, addRow_);
    addLayout->addWidget(addNewButton_, 1);
    addLayout->addWidget(newField_, 1);
    addLayout->addWidget(addButton_);
    column->addWidget(addRow_);

    auto* footer = new QLabel(UserLabelsEditModel::kFooter, this);
    footer->setObjectName("footer");
    setLabelTextColor(footer, ControlColors::labelSecondary());
    column->addWidget(footer);

    connect(addNewButton_, &QPushButton::clicked, this, [this] { model_.startAdding(); });
    connect(newField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.newText = text.toStdString(); });
    connect(addButton_, &QPushButton::clicked, this, [this] {
        // The text is copied again before adding, because textEdited fires only for user edits and
        // not for text set by refresh.
        model_.newText = newField_->text().toStdString();
        model_.addNewLabel();
        newField_->clearFocus();  // the keyboard goes away
    });
    connect(list_->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int end, const QModelIndex&, int destination) {
                // Moves reported while refresh clears and refills the list are not user moves and
                // are ignored.
                if (rebuilding_) return;
                std::set<std::size_t> offsets;
                // Rows start through end inclusive are moved before destination. For example,
                // dragging row 2 to the top gives start 2, end 2 and destination 0, so
                // moveLabels({2}, 0) is called.
                for (int i = start; i <= end; ++i) offsets.insert(static_cast<std::size_t>(i));
                // Rebuilt on the next turn: the list is still inside its drop.
                model_.moveLabels(offsets, static_cast<std::size_t>(destination));
            });
    connect(list_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = list_->row(list_->itemAt(at));
        // Clicking empty space has no item, so row is -1 and no menu opens.
        if (row < 0) return;
        QMenu menu(this);
        QAction* remove = menu.addAction("Delete");
        if (menu.exec(list_->viewport()->mapToGlobal(at)) == remove) deleteRow(row);
    });
    observe(model_);
    observe(model_.labelsModel());
    refreshNow();
}

void UserLabelsEditPage::deleteRow(int row) {
    // A negative row (no current row) removes nothing.
    if (row >= 0) model_.removeLabels({static_cast<std::size_t>(row)});
}

bool UserLabelsEditPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        // Only outside editing mode, and the key is consumed so the list does not handle it as
        // well.
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && !model_.isEditing.get()) {
            deleteRow(list_->currentRow());
            return true;
        }
    }
    return DeclarativeView::eventFilter(watched, event);
}

void UserLabelsEditPage::refresh() {
    // Held for the whole rebuild so the rowsMoved handler ignores it.
    rebuilding_ = true;
    // The current row is restored afterwards if it still exists in the rebuilt list.
    const int current = list_->currentRow();
    list_->clear();
    const bool editing = model_.isEditing.get();
    for (const auto& label : model_.labelsModel().labels.get()) {
        auto* item = new QListWidgetItem(list_);
        QWidget* row = nullptr;
        if (editing) {
            row = new EditLabelView(
                label, [this](const SectionLabel& written) { model_.writeBack(written); },
                model_.showColorPicker.get(), list_);
        } else {
            row = new LabelView(
                label, [this](const SectionLabel& chosen) { model_.selectLabel(chosen); }, {}, list_);
        }
        // Each row is at least 44 px tall.
        item->setSizeHint(row->sizeHint().expandedTo({0, 44}));
        list_->setItemWidget(item, row);
    }
    if (current >= 0 && current < list_->count()) list_->setCurrentRow(current);
    addRow_->setVisible(editing);
    const bool adding = model_.isAdding.get();
    addNewButton_->setVisible(!adding);
    newField_->setVisible(adding);
    addButton_->setVisible(adding);
    // The text is set only when it differs, so typing is not reset at every refresh.
    if (newField_->text().toStdString() != model_.newText.get()) {
        newField_->setText(QString::fromStdString(model_.newText.get()));
    }
    // Focus is requested only when the page is visible and the add field is shown.
    if (adding && editing && isVisible()) newField_->setFocus();
    rebuilding_ = false;
}

UserLabelsEditView::UserLabelsEditView(UserLabelsModel& labels, std::string currentSectionName,
                                       UserLabelsEditModel::OnLabelSelect onLabelSelect, bool isArranging) {
    setTitle(UserLabelsEditModel::kTitle);
    model_ = std::make_unique<UserLabelsEditModel>(labels, std::move(currentSectionName),
                                                   std::move(onLabelSelect), isArranging, [this] {
                                                       if (auto* nav = navigationController()) {
                                                           nav->popViewControllerAnimated(true);
                                                       }
                                                   });
    navigationItem().setRightBarButtonItem(BarButtonItem::withTitle(
        UserLabelsEditModel::kEdit, BarButtonItem::Style::Plain, [this] { model_->toggleEditing(); }));
    // The subscriptions are kept in observations_, and either flag changing retitles the Edit
    // button.
    observations_.push_back(model_->isEditing.sink([this](const bool&) { updateEditButton(); }));
    observations_.push_back(model_->showColorPicker.sink([this](const bool&) { updateEditButton(); }));
}

void UserLabelsEditView::updateEditButton() {
    if (auto item = navigationItem().rightBarButtonItem()) item->setTitle(model_->editButtonTitle());
}

void UserLabelsEditView::loadView() {
    // The page is built only when the view is first loaded, over the model made in the
    // constructor.
    page_ = new UserLabelsEditPage(*model_);
    setView(page_);
}

void UserLabelsEditView::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The model is told of appearance and disappearance after the base handling.
    model_->appeared();
}

void UserLabelsEditView::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    model_->disappeared();
}

}  // namespace tickora
