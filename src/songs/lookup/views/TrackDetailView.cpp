/*
 * Shows the details page for one song from the lookup, driven by a TrackDetailModel. The page
 * holds an editable preset name, the duration, and then either a status line or the BPM, time
 * signature and key rows. Below those are two buttons that open the song elsewhere and an add
 * button. refresh picks which of the status line and the rows is visible from the model's status
 * part, and enables each open button only when its link exists. showEvent tells the model that the
 * page and its status line are on screen.
 */
#include "songs/lookup/views/TrackDetailView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/assets/Assets.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "songs/lookup/views/AddTrackButton.h"

namespace tickora {
namespace {

QLabel* plain(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

void openOutside(const std::optional<std::string>& link) {
    auto* app = Application::sharedApplication();
    if (link && app) app->openURL(*link);
}

}  // namespace

// The object name includes the label, for example trackDetailRowBPM, so each row can be found by
// name.
TrackDetailRow::TrackDetailRow(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
    setObjectName("trackDetailRow" + label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* name = plain(this);
    name->setText(label + ":");
    QFont medium = name->font();
    medium.setWeight(QFont::Medium);
    name->setFont(medium);
    row->addWidget(name);
    value_ = plain(this);
    value_->setObjectName("value");
    value_->setText(value);
    row->addWidget(value_);
    row->addStretch(1);
}

TrackDetailView::TrackDetailView(std::shared_ptr<TrackDetailModel> model, QWidget* parent)
    : DeclarativeView(parent), model_(std::move(model)) {
    setObjectName("TrackDetailView");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget();
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(20);

    name_ = new QLineEdit(page);
    name_->setObjectName("presetNameField");
    name_->setPlaceholderText(TrackDetailModel::kNamePlaceholder);
    name_->setText(QString::fromStdString(model_->editableName()));
    // textEdited is not emitted by setText, so the model changes only on user edits.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { model_->editableName = text.toStdString(); });
    column->addWidget(name_);
    column->addWidget(divider(page));

    auto* details = new QVBoxLayout();
    details->setSpacing(10);
    duration_ = plain(page);
    duration_->setObjectName("durationLine");
    QFont bold = duration_->font();
    bold.setBold(true);
    duration_->setFont(bold);
    details->addWidget(duration_);
    status_ = plain(page);
    status_->setObjectName("statusLine");
    details->addWidget(status_);
    rows_ = new QWidget(page);
    auto* rows = new QVBoxLayout(rows_);
    rows->setContentsMargins(0, 5, 0, 0);
    rows->setSpacing(5);
    // These rows start empty and are filled in by refresh once the status part is details.
    bpm_ = new TrackDetailRow("BPM", {}, rows_);
    signature_ = new TrackDetailRow("Time Signature", {}, rows_);
    key_ = new TrackDetailRow("Key", {}, rows_);
    rows->addWidget(bpm_);
    rows->addWidget(signature_);
    rows->addWidget(key_);
    details->addWidget(rows_);
    column->addLayout(details);
    column->addWidget(divider(page));

    auto* open = new QHBoxLayout();
    open->setSpacing(20);
    QFont semibold = font();
    semibold.setWeight(QFont::DemiBold);
    spotify_ = new QPushButton(TrackDetailModel::kOpenInSpotify, page);
    spotify_->setObjectName("openInSpotify");
    spotify_->setFont(semibold);
    spotify_->setFlat(true);
    // The platform's own logo has no place here: a neutral music note stands in.
    appleMusic_ = new QPushButton(assets::symbolIcon("music.note"), TrackDetailModel::kOpenInAppleMusic, page);
    appleMusic_->setObjectName("openInAppleMusic");
    appleMusic_->setFont(semibold);
    appleMusic_->setFlat(true);
    open->addStretch(1);
    open->addWidget(spotify_);
    open->addStretch(1);
    open->addWidget(appleMusic_);
    open->addStretch(1);
    column->addLayout(open);
    // openOutside does nothing when the link is missing, and refresh keeps such a button disabled.
    connect(spotify_, &QPushButton::clicked, this, [this] { openOutside(model_->spotifyLink()); });
    connect(appleMusic_, &QPushButton::clicked, this, [this] { openOutside(model_->appleMusicUrl()); });

    column->addStretch(1);
    // The add button works on the lookup model that the detail model wraps, and refresh gives it
    // the current track each time.
    add_ = new AddTrackButton(model_->currentTrack(), *model_->model, [this] { model_->add(); }, page);
    column->addWidget(add_);

    scroll->setWidget(page);
    outer->addWidget(scroll);
    observe(*model_);
    refreshNow();
}

// The page title is the song name, and the detail model is built from the track together with the
// shared lookup model.
std::shared_ptr<HostingController> TrackDetailView::makeViewController(const TrackInfo& track,
                                                                       std::shared_ptr<SongLookupModel> model) {
    auto* view = new TrackDetailView(TrackDetailModel::make(track, std::move(model)));
    auto page = std::make_shared<HostingController>(view);
    page->setTitle(track.name);
    return page;
}

// retrievingLineAppeared is also called from refresh while the page is visible, so the model hears
// of the line whether the page is shown before or after retrieval starts.
void TrackDetailView::showEvent(QShowEvent* event) {
    DeclarativeView::showEvent(event);
    model_->pageAppeared();
    // The status line is on screen with the page.
    model_->retrievingLineAppeared();
}

// The status line and the detail rows are never shown together: the details part shows the rows,
// and every other part shows the line.
void TrackDetailView::refresh() {
    const TrackInfo& song = model_->currentTrack();
    duration_->setText(QString::fromStdString(model_->durationLine()));
    using Part = TrackDetailModel::StatusPart;
    const Part part = model_->statusPart();
    status_->setVisible(part != Part::details);
    rows_->setVisible(part == Part::details);
    switch (part) {
        case Part::error:
            // The error part assumes that errorMessage() holds a value.
            status_->setText(QString::fromStdString(*model_->errorMessage()));
            setTextColor(status_, Color::systemRed());
            break;
        case Part::retrievingDetails:
            status_->setText(TrackDetailModel::kRetrievingDetails);
            setTextColor(status_, Color::systemGray());
            if (isVisible()) model_->retrievingLineAppeared();
            break;
        case Part::detailsNotAvailable:
            status_->setText(TrackDetailModel::kDetailsNotAvailable);
            setTextColor(status_, Color::systemRed());
            break;
        case Part::details:
            bpm_->valueLabel()->setText(QString::fromStdString(song.tempoText()));
            signature_->valueLabel()->setText(QString::fromStdString(model_->timeSignatureText()));
            key_->valueLabel()->setText(QString::fromStdString(song.keyText()));
            break;
    }
    spotify_->setEnabled(model_->spotifyLink().has_value());
    appleMusic_->setEnabled(model_->appleMusicUrl().has_value());
    add_->setItem(song);
}

}  // namespace tickora
