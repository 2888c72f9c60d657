// The diagnostics and repair page: device facts, the long-sounds switch, the
// store repairs, the merge of duplicate archive presets while there are any,
// the report buttons and the debug console, with a busy overlay while a repair
// runs. DiagnosticsModel holds the rules; this widget draws it and asks before
// the log is cleared.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

#include <memory>

#include "platform/ui/AlertController.h"
#include "platform/ui/Form.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Switch.h"
#include "settings/diagnostics/DiagnosticsModel.h"

namespace tickora {

class AlertModifier;

class DiagnosticsView : public DeclarativeView {
    Q_OBJECT
  public:
    explicit DiagnosticsView(std::string deviceInfo, QWidget* parent = nullptr);
    ~DiagnosticsView() override;

    DiagnosticsModel& model() { return *model_; }
    Form* form() const { return form_; }
    FormSection* archiveSection() const { return archive_; }
    QPlainTextEdit* console() const { return console_; }
    QWidget* busyOverlay() const { return overlay_; }
    Switch* longSoundsSwitch() const { return longSounds_; }
    AlertModifier* alertModifier() const { return alerts_; }
    std::shared_ptr<AlertController> confirmation() const { return confirmation_.lock(); }

  protected:
    void refresh() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showConfirmation();

    std::unique_ptr<DiagnosticsModel> model_;
    Form* form_;
    FormSection* archive_;
    QPlainTextEdit* console_;
    QWidget* overlay_;
    QLabel* overlayText_;
    Switch* longSounds_;
    AlertModifier* alerts_;
    std::weak_ptr<AlertController> confirmation_;
    std::shared_ptr<bool> pageAlive_ = std::make_shared<bool>(true);
};

class DiagnosticsViewInterface {
  public:
    // With a dismiss block the page is in its own navigation stack with a close
    // button that calls it; without one it is the bare page, as the settings root pushes it.
    static std::shared_ptr<ViewController> makeDiagnosticsViewWithDismiss(std::function<void()> dismiss);
};

}  // namespace tickora
