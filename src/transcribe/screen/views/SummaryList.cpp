/*
 * Builds the summary as a widget tree from a TranscribeModel. refresh throws away the previous
 * content widget and rebuilds everything: a bold title line, then, for each entry of
 * SummaryListModel::sectionsAndBars, a header followed by one row per marker that
 * SummaryListModel::showsRow accepts. With no sections, only a centred message is shown. Pointers
 * to the title, the message, the headers and the rows are kept for inspection, and each rebuild
 * resets them.
 */
#include "transcribe/screen/views/SummaryList.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "transcribe/screen/MarkerRowTexts.h"
#include "transcribe/screen/SummaryListModel.h"
#include "transcribe/screen/TranscribeModel.h"
#include "transcribe/screen/views/MarkerRowViews.h"
#include "transcribe/screen/views/SectionViews.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

SummaryList::SummaryList(std::shared_ptr<TranscribeModel> model, QWidget* parent)
    : DeclarativeView(parent), model_(std::move(model)) {
    setObjectName("summaryList");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The model is observed only when there is one. refresh runs at once, so the list is complete
    // right after construction.
    if (model_) observe(*model_);
    refresh();
}

std::map<std::int64_t, std::vector<Marker>> SummaryList::sectionsAndBars() const {
    // A null model yields an empty map, which refresh shows as the empty message.
    return model_ ? SummaryListModel::sectionsAndBars(*model_) : std::map<std::int64_t, std::vector<Marker>>{};
}

// A header is three views in one line, with the section details taking the extra width, above a
// plain horizontal divider.
QWidget* SummaryList::makeSectionHeader(const std::optional<Marker>& headerMarker, QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName("summarySectionHeader");
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 8, 0, 0);
    auto* line = new QHBoxLayout;
    line->addWidget(new SectionTitleView(headerMarker, std::nullopt, false, header));
    line->addWidget(new SectionTitleAndBarCountView(displaySettings_, headerMarker, header));
    line->addWidget(new SectionDetailsView(headerMarker ? headerMarker->sectionText : std::nullopt, header), 1);
    line->addStretch(0);
    column->addLayout(line);
    auto* divider = new QFrame(header);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    column->addWidget(divider);
    return header;
}

void SummaryList::refresh() {
    // Deleting the content widget also deletes every child it holds, so all kept pointers are
    // cleared with it. On the first call, content_ is null and the delete does nothing.
    delete content_;
    title_ = nullptr;
    empty_ = nullptr;
    headers_.clear();
    rows_.clear();
    content_ = new QWidget(this);
    // layout() is the margin-free column made in the constructor.
    layout()->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    const auto sections = sectionsAndBars();
    if (sections.empty()) {
        column->setContentsMargins(16, 16, 16, 16);
        column->addStretch(1);
        empty_ = new QLabel(SummaryListModel::kNothingToSee, content_);
        empty_->setObjectName("summaryEmpty");
        empty_->setAlignment(Qt::AlignCenter);
        empty_->setWordWrap(true);
        column->addWidget(empty_);
        column->addStretch(1);
        return;
    }
    content_->setMinimumWidth(int(SummaryListModel::kMinimumWidth));
    auto* titleLine = new QHBoxLayout;
    titleLine->addStretch(1);
    const auto& song = model_->currentSong();
    title_ = new QLabel(QString::fromStdString(SummaryListModel::title(song.title) +
                                               SummaryListModel::tempoText(model_->calculatedTempo.get())),
                        content_);
    title_->setObjectName("summaryTitle");
    QFont heading = title_->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    title_->setFont(heading);
    titleLine->addWidget(title_);
    titleLine->addStretch(1);
    column->addLayout(titleLine);
    // std::map iterates keys in ascending order, so sections appear in ascending number order.
    for (const auto& [number, markers] : sections) {
        QWidget* header = makeSectionHeader(sectionHeaderMarker(markers), content_);
        column->addWidget(header);
        headers_.push_back(header);
        for (const auto& marker : markers) {
            // Markers the model does not list are skipped, but their section's header is still
            // shown.
            if (!SummaryListModel::showsRow(marker)) continue;
            QWidget* row = makeMarkerRowView(model_, marker, displaySettings_, content_);
            column->addWidget(row);
            rows_.push_back(row);
        }
    }
    column->addStretch(1);
}

}  // namespace tickora
