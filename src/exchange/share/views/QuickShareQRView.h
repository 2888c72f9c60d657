// The quick-share QR screen over QuickShareQRViewModel, top to bottom: the
// link generator (generator mode), the heading, the message, the short-link
// block, the code block (the picture, "Save to Photos", its share icon and
// "Copy Link") and the space below. Each share icon shares only its own item
// through a SharingViewController behind it. QuickShareQRInterface wraps it
// for the coordinator, on black, with the shared navigation chrome.
#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "exchange/share/QuickShareQRViewModel.h"
#include "platform/ui/HostingController.h"

namespace tickora {

class AlertModifier;
class SharingViewController;

// The code's picture, drawn without smoothing and scaled to fit; a tap toggles
// full screen (the same picture as large as the window allows).
class TapForFullScreenView : public QWidget {
  public:
    static constexpr int kSide = 200;
    explicit TapForFullScreenView(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    bool isFullscreen() const { return isFullscreen_; }
    void setFullscreen(bool fullscreen) { isFullscreen_ = fullscreen; }
    // Runs on each tap, after the flag has changed.
    std::function<void()> onTap;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage image_;
    bool isFullscreen_ = false;
};

class QuickShareQRView : public DeclarativeView {
  public:
    using Presenter = std::function<ViewController*()>;
    QuickShareQRView(QuickShareQRViewModel& model, Presenter presenter, QWidget* parent = nullptr);

    QuickShareQRViewModel& model() { return model_; }
    void setCodeImage(const QImage& image);
    const QImage& codeImage() const { return codeImage_; }

    QWidget* generatorSection() const { return generator_; }
    QLineEdit* urlField() const { return urlField_; }
    QPushButton* generatorButton() const { return generatorButton_; }
    QLabel* heading() const { return heading_; }
    QLabel* message() const { return message_; }
    QWidget* shortLinkBlock() const { return shortLinkBlock_; }
    QWidget* codeBlock() const { return codeBlock_; }
    TapForFullScreenView* codeView() const { return codeView_; }
    QPushButton* shortLinkShareButton() const { return shortLinkShare_; }
    QPushButton* codeShareButton() const { return codeShare_; }

  protected:
    void refresh() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QuickShareQRViewModel& model_;
    Presenter presenter_;
    QImage codeImage_;
    QPointer<QWidget> generator_;
    QPointer<QLineEdit> urlField_;
    QPointer<QLabel> footer_;
    QPointer<QPushButton> generatorButton_;
    QPointer<QLabel> heading_;
    QPointer<QLabel> message_;
    QPointer<QWidget> shortLinkBlock_;
    QPointer<QPushButton> shortLinkShare_;
    QPointer<QWidget> codeBlock_;
    QPointer<TapForFullScreenView> codeView_;
    QPointer<QPushButton> codeShare_;
    AlertModifier* alerts_ = nullptr;
};

// The hosting screen: owns the model, makes and saves the pictures, and
// presents the share panel for the item the model names.
class QuickShareQRHostingController : public HostingController, public QuickShareQRPort {
  public:
    explicit QuickShareQRHostingController(std::shared_ptr<QuickShareQRViewModel> model);

    QuickShareQRViewModel& model() { return *model_; }
    QuickShareQRView* qrView() const { return view_; }
    const std::shared_ptr<SharingViewController>& sharing() const { return sharing_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // QuickShareQRPort
    bool generateCode(const std::string& link, const std::string& caption) override;
    Result<std::string> saveCodeImage() override;
    void endEditingEverywhere() override;

  private:
    std::shared_ptr<ViewController> makeSharePanel();
    void showFullScreen();

    std::shared_ptr<QuickShareQRViewModel> model_;
    QuickShareQRView* view_;
    std::shared_ptr<SharingViewController> sharing_;
    bool returningFromFullScreen_ = false;
};

class QuickShareQRInterface {
  public:
    // A screen over a new QuickShareQRView, on black; `dismiss` becomes its close button.
    static std::shared_ptr<ViewController> makeQuickShareQRView(std::function<void()> dismiss,
                                                                const std::string& stringToEncode,
                                                                const std::string& shortURL, bool allowGenerate,
                                                                const std::string& messageText,
                                                                const std::string& title);
};

}  // namespace tickora
