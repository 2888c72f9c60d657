// The media module's parts, each in its file, gathered by its one exported
// function (MediaWidgetsEntry.cpp). Module-internal.
#pragma once

#include "platform/mediawidgets/MediaWidgets.h"

namespace tickora {

PdfPagesView* makePdfPagesView(QWidget* parent);
int pdfPageCount(const char* file);
bool hasCamera();
QDialog* openPhotoCapture(QWidget* over, std::function<void(const QImage&)> taken, MediaWidgetsLog log);
QDialog* openVideoRecording(QWidget* over, const std::string& recordingFile,
                            std::function<void(const std::string&)> recorded, std::function<void()> cancelled,
                            MediaWidgetsLog log);

}  // namespace tickora
