// Makes the playlist PDF settings page reachable: registered by name for the
// settings root (which hands in the font-size choices), and installs
// PDFCreator as the practice log's report writer.
#pragma once

namespace tickora::pdfscreens {

// Run once at launch.
void install();

}  // namespace tickora::pdfscreens
