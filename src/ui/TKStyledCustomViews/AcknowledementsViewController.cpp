/*
 * Builds the acknowledgements screen once its view exists. A title button is centred at the top, a
 * line of thanks sits under it, and a read-only text view holds the library notices below both.
 * The constructor only sets the title; all widgets are made and anchored in viewDidLoad.
 */
#include "ui/TKStyledCustomViews/AcknowledementsViewController.h"

#include "platform/ui/LayoutAnchors.h"

namespace tickora {
namespace {

// The notices are plain text shown as they stand, one library per line, so a new library needs
// only a new line here.
constexpr const char* kNotices =
    "Tickora is built on the work of many people. Thank you.\n\n"
    "Qt 6 — the interface toolkit (LGPL 3).\n"
    "SQLite — the object store (public domain).\n"
    "PortAudio — sound output (MIT licence).\n"
    "libsndfile and libsamplerate — reading and converting sound files (LGPL 2.1 and BSD).\n"
    "eSpeak NG — spoken counts (GPL 3).\n"
    "libplist — settings and archives (LGPL 2.1).\n"
    "ICU — dates, names and collation (Unicode licence).\n"
    "libcurl — web requests (curl licence).\n"
    "minizip — library files (zlib licence).\n"
    "nlohmann/json — JSON (MIT licence).\n"
    "libqrencode — QR codes (LGPL 2.1).\n"
    "Font Awesome 4.7 — icon glyphs (SIL OFL 1.1).\n"
    "Liberation and DejaVu fonts (SIL OFL 1.1 and free licence).\n";

}  // namespace

AcknowledementsViewController::AcknowledementsViewController() {
    setTitle("Acknowledgements");
}

void AcknowledementsViewController::viewDidLoad() {
    QWidget* root = view();
    // Each widget is given the root view as its parent, which owns it; the members only keep
    // pointers to them.
    amzingButton = new StyledButton(root);
    amzingButton->setTitle("Tickora");
    amazingLabel = new StyledLabel(root);
    amazingLabel->setText(std::string("With thanks to the free software it stands on"));
    textView = new QPlainTextEdit(root);
    // Read-only, so the notices can still be selected and copied but not edited.
    textView->setReadOnly(true);
    textView->setPlainText(kNotices);

    // The 60-point top margin is what leaves room for the button and label anchored above the text
    // view.
    LayoutAnchors::pinEdges(textView, root, QMargins(5, 60, 5, 5));
    LayoutAnchors::pin(amzingButton, Anchor::CenterX, root);
    LayoutAnchors::pin(amzingButton, Anchor::Top, root, Anchor::Top, 5);
    LayoutAnchors::pin(amazingLabel, Anchor::CenterX, root);
    // The label is anchored 5 points below the button's bottom edge, so it moves with the button.
    LayoutAnchors::pin(amazingLabel, Anchor::Top, amzingButton, Anchor::Bottom, 5);
}

}  // namespace tickora
