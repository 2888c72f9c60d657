// The root of the transcribe area that the transcribe entry point puts into the
// main screen: the transcribe screen while its host model holds a song model,
// otherwise the host's error text centred in the area (or nothing), so that a
// song whose data cannot be read still explains itself; a song whose file is
// missing also offers "Locate File…".
//
//   QWidget* area = makeParentTranscribeView(transcribeParentView, hostModel);
//   QWidget* area = makeTranscribeArea(transcribeParentView, songModel, errorText);
//
// The view keeps the host model alive as long as it lives and follows every
// change of it: a song model set later replaces the text with the screen.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>

#include <memory>

#include "platform/ui/HostingController.h"
#include "transcribe/screen/ParentTranscribeModel.h"

namespace tickora {

class Preferences;
class TranscribeView;

class ParentTranscribeView : public DeclarativeView {
    Q_OBJECT
  public:
    ParentTranscribeView(Preferences& preferences, std::shared_ptr<ParentTranscribeModel> vm,
                         QWidget* parent = nullptr);

    const std::shared_ptr<ParentTranscribeModel>& vm() const { return vm_; }
    // The screen while a song model is set; null otherwise.
    TranscribeView* transcribeView() const;
    QLabel* errorLabel() const { return error_; }
    // "Locate File…", shown while the song's file is missing.
    QPushButton* locateButton() const { return locate_; }

  protected:
    void refresh() override;

  private:
    Preferences& preferences_;
    std::shared_ptr<ParentTranscribeModel> vm_;
    QStackedLayout* stack_;
    QWidget* errorPage_;
    QLabel* error_;
    QPushButton* locate_;
    QPointer<TranscribeView> screen_;
    std::shared_ptr<TranscribeModel> shownModel_;
};

// The one entry of the transcribe area: a host view over `vm`, laid into `parent`
// (filling it) when one is given, with the shared preferences.
ParentTranscribeView* makeParentTranscribeView(QWidget* parent, std::shared_ptr<ParentTranscribeModel> vm);
// The same for a song model or the text of why there is none, with a new host
// model: the shape of the transcribe area's screen maker.
QWidget* makeTranscribeArea(QWidget* parent, const std::shared_ptr<TranscribeModel>& songModel,
                            const std::optional<std::string>& errorText);

}  // namespace tickora
