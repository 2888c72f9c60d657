/*
 * Builds a fixed, two-section explanatory table in the constructor. viewDidLoad adds a Cancel
 * button on the left and a Done button on the right. Before each appearance the page shows the
 * navigation bar again. Both buttons report a cancel to a weakly held delegate; didFinish is never
 * sent from here.
 */
#include "playlists/views/TempoAutomationTableViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"

namespace tickora {

TempoAutomationTableViewController::TempoAutomationTableViewController() {
    // addSection returns the section's index, which each addRow call needs to place its row.
    const int change = addSection("Auto Tempo Change",
                                  "Set these in Playlist Settings, from the playlist controls row.");
    addRow(change, "Each loop", "the tempo moves by an amount");
    addRow(change, "Amount", "1 to 50 bpm or %");
    addRow(change, "Direction", "increase or decrease");
    const int bounds = addSection("Boundaries",
                                  "When the tempo reaches a boundary the chosen action is performed: stop, "
                                  "reset to the starting tempo, reverse direction, hold the boundary tempo, "
                                  "or reverse and then stop.");
    addRow(bounds, "Min / Max", "tempo or percentage");
    addRow(bounds, "Action", "at either boundary");
}

void TempoAutomationTableViewController::viewDidLoad() {
    StaticTableViewController::viewDidLoad();
    // The identifiers are the names UI tests use to find and tap these buttons.
    auto cancel = BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Cancel, [this] { cancelTouched(); });
    cancel->setIdentifier("cancelButton");
    navigationItem().setLeftBarButtonItem(cancel);
    auto done = BarButtonItem::withTitle("Done", BarButtonItem::Style::Done, [this] { doneTouched(); });
    done->setIdentifier("doneButton");
    navigationItem().setRightBarButtonItem(done);
}

void TempoAutomationTableViewController::viewWillAppear(bool animated) {
    StaticTableViewController::viewWillAppear(animated);
    // The bar is unhidden each time so the two buttons show even if an earlier screen hid it;
    // outside a navigation controller nothing happens.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

// The page changes nothing, so finishing is cancelling.
void TempoAutomationTableViewController::doneTouched() {
    // If the delegate has already been released, the tap does nothing.
    if (auto delegate = delegate_.lock()) delegate->tempoAutomationTableViewControllerDelegateDidCancel();
}

void TempoAutomationTableViewController::cancelTouched() {
    if (auto delegate = delegate_.lock()) delegate->tempoAutomationTableViewControllerDelegateDidCancel();
}

}  // namespace tickora
