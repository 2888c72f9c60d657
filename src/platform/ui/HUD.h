// A heads-up display over a view: a spinner, a progress bar or text alone, with a
// label and a detail line, hidden by code or after a delay on the main queue.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include <string>

namespace tickora {

class HUD : public QWidget {
    Q_OBJECT
  public:
    enum class Mode { Indeterminate, Determinate, Text };

    // Shows a HUD centred over `view` (owned by it).
    static HUD* showHUDAddedTo(QWidget* view, bool animated = true);
    // The topmost HUD over `view`, if any.
    static HUD* HUDForView(QWidget* view);

    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    void setLabelText(const std::string& text);
    std::string labelText() const { return label_->text().toStdString(); }
    void setDetailsLabelText(const std::string& text);
    void setProgress(double fraction);  // 0 to 1, Determinate mode
    double progress() const { return progress_; }

    // Hides (and deletes) the HUD now, or `delay` seconds later on the main queue.
    void hideAnimated(bool animated, double delay = 0);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit HUD(QWidget* view);
    void relayout();

    Mode mode_ = Mode::Indeterminate;
    double progress_ = 0;
    QLabel* spinner_;
    QProgressBar* bar_;
    QLabel* label_;
    QLabel* details_;
};

}  // namespace tickora
