// The installed transcribe screen, or the plain stand-in.
#include "transcribe/sources/views/TranscribeScreenFactory.h"

#include <QLabel>

#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

namespace {

// A function-local static, so setMaker works whatever the order of static initialisation.
TranscribeScreenFactory::Maker& installedMaker() {
    static TranscribeScreenFactory::Maker maker;
    return maker;
}

}  // namespace

void TranscribeScreenFactory::setMaker(Maker maker) { installedMaker() = std::move(maker); }

QWidget* TranscribeScreenFactory::make(QWidget* parent, const std::shared_ptr<TranscribeModel>& songModel,
                                       const std::optional<std::string>& errorText) {
    if (installedMaker()) return installedMaker()(parent, songModel, errorText);
    std::string text = errorText.value_or("");
    // A song model wins over the error text. The label shows its current song's title, or nothing
    // when it has none.
    if (songModel) text = songModel->currentSong().title.value_or("");
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setObjectName("transcribeStandIn");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace tickora
