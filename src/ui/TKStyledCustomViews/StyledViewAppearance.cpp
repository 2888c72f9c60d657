#include "ui/TKStyledCustomViews/StyledViewAppearance.h"

#include <string>

#include "platform/ui/Theme.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {
namespace {

// Every button of the application: "main", "buttonSelected" when selected or
// pressed, "buttonDisabled" when disabled. A class's own colours replace these in
// its block (Qt gives a rule for a base class no precedence over a subclass's, so
// each class's block carries the whole set).
void buttonRules(const std::string& className, const char* normal = "main",
                 const char* selected = "buttonSelected") {
    Theme::setColor(className, "titleColor", normal);
    Theme::setColor(className, "selectedTitleColor", selected);
    Theme::setColor(className, "highlightedTitleColor", "buttonSelected");
    Theme::setColor(className, "disabledTitleColor", "buttonDisabled");
}

}  // namespace

void StyledViewAppearance::install() {
    registerAssetCatalogue();
    // The platform's fixed colours, which some looks name.
    Theme::registerColorAssets({{"black", "#000000", ""}, {"white", "#FFFFFF", ""}});

    Theme::setColor("tickora::NavBarExtendView", "backgroundColor", "navBarMainBackground");
    Theme::setColor("tickora::TabBarExtendView", "backgroundColor", "black");
    Theme::setColor("tickora::GoalListCellBGView", "backgroundColor", "goalListCell");
    Theme::setColor("tickora::PickerBGView", "backgroundColor", "mainViewBackground");
    Theme::setColor("tickora::SecondaryLabel", "textColor", "labelSecondary");
    Theme::setColor("tickora::ButtonLabel", "textColor", "main");
    Theme::setColorWhenContainedIn("tickora::ButtonLabel", "tickora::TableViewCell", "textColor", "main");

    Theme::setColor("tickora::LibrarySegmentedControl", "backgroundColor", "navBarMainBackground");
    Theme::setColor("tickora::LibrarySegmentedControl", "selectedSegmentTintColor", "mainViewBackground");
    Theme::setColor("tickora::LibrarySegmentedControl", "textColor", "librarySegmentTitle");
    Theme::setColor("tickora::LibrarySegmentedControl", "selectedTextColor", "librarySegmentSelectedTitle");

    buttonRules("tickora::ButtonWithBody", "black");
    Theme::setColor("tickora::ButtonWithBody", "backgroundColor", "main");
    buttonRules("tickora::ButtonShowsBGWhenSelected", "main", "black");
    buttonRules("tickora::NoteEditButton", "white", "white");
    buttonRules("tickora::WhiteTextButton", "white");
    buttonRules("tickora::DestructiveButton", "overridden");
    buttonRules("tickora::PracticeLogButton", "practiceLogColor", "goalSpecific");
}

}  // namespace tickora
