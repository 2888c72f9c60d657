// Where the transcribe area gets the transcribe screen from. The screen is
// built above this folder's entry point, so it installs its maker here; until
// one is installed the area shows a plain stand-in: the song's title, or the
// text of why the song could not be opened.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tickora {

class TranscribeModel;

class TranscribeScreenFactory {
  public:
    // A widget filling `parent` that shows the song model, or, without one, the error text.
    using Maker = std::function<QWidget*(QWidget* parent, const std::shared_ptr<TranscribeModel>& songModel,
                                         const std::optional<std::string>& errorText)>;

    static void setMaker(Maker maker);
    static QWidget* make(QWidget* parent, const std::shared_ptr<TranscribeModel>& songModel,
                         const std::optional<std::string>& errorText);
};

}  // namespace tickora
