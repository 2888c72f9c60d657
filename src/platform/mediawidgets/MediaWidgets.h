// The one seam between the program and the Qt libraries that show a PDF's
// pages (Qt Pdf) and work a camera (Qt Multimedia). They and what they bring
// (the PDF renderer, the sound server's client, OpenGL helpers) live in a
// module of ours that alone links them, loaded the first time a PDF is shown
// or a camera is asked for (MediaWidgetsModule), so that a start maps none of
// them. The module shares no code and no static state with the program, only
// Qt's libraries: both sides meet through these interfaces and one C function.
#pragma once

#include <functional>
#include <string>

class QDialog;
class QImage;
class QWidget;

namespace tickora {

// A PDF's pages, one under another, in a scrolled view. Main thread only. The
// object is its widget: it goes with its Qt parent.
class PdfPagesView {
  public:
    enum class Fit { toWidth, inView };

    virtual QWidget* widget() = 0;
    // Shows the file; false, showing nothing, when it does not read as a PDF.
    virtual bool load(const std::string& file) = 0;
    virtual void close() = 0;
    virtual int pageCount() const = 0;
    virtual void setFit(Fit fit) = 0;
    virtual Fit fit() const = 0;
    // The scrolled area the pages are drawn in.
    virtual QWidget* pagesArea() const = 0;

  protected:
    ~PdfPagesView() = default;
};

// Writes a line to the program's developer log.
using MediaWidgetsLog = std::function<void(const std::string&)>;

// What the module offers. Main thread only; dialogs are window-modal over
// `over`, delete themselves when closed, and call back while open.
struct MediaWidgetCalls {
    // A view with no document yet, in `parent`.
    PdfPagesView* (*makePdfPagesView)(QWidget* parent);
    // The pages of a PDF file; 0 when it does not read as one.
    int (*pdfPageCount)(const char* file);
    // Whether a camera is there to take a photo or a video.
    bool (*hasCamera)();
    // "Take Photo": the camera's picture with "Use Photo" and "Cancel";
    // `taken` gets the photo.
    QDialog* (*openPhotoCapture)(QWidget* over, std::function<void(const QImage&)> taken,
                                 MediaWidgetsLog log);
    // "Record Video" into `recordingFile`: "Record" (then "Stop") and "Cancel";
    // `recorded` gets the file written when recording stops, `cancelled` is
    // called on "Cancel" or when the dialog is closed otherwise.
    QDialog* (*openVideoRecording)(QWidget* over, const std::string& recordingFile,
                                   std::function<void(const std::string&)> recorded,
                                   std::function<void()> cancelled, MediaWidgetsLog log);
};

// The module's one exported function.
using GetMediaWidgetCalls = const MediaWidgetCalls* (*)();
inline constexpr const char* kGetMediaWidgetCallsSymbol = "tickora_media_widget_calls";

}  // namespace tickora
