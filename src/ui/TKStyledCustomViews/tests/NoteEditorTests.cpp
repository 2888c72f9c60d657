// The note editor: what it reports when it goes, the choice of note for playlist
// items, the focus for an empty note and the keyboard button.
#include <QApplication>
#include <QLayout>

#include "StyledFixture.h"
#include "platform/ui/Window.h"
#include "preferences/views/OptionPicker.h"
#include "ui/TKStyledCustomViews/TextEditView.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

namespace tickora {
namespace {

using NoteEditorTest = StyledFixture;
using Type = PlaylistItemNoteType;

// Each case gives the preset note, an optional item note, the expected starting text and type, an
// edit, and what `saveIfChanged` should report, or `std::nullopt` for no report.
TEST_F(NoteEditorTest, ReportsOnlyWhatChanged) {
    struct Case {
        const char* name;
        std::string original;
        std::optional<std::string> overridden;
        Type startType;
        std::string startText;
        std::function<void(TextEditViewModel&)> edit;
        std::optional<std::pair<std::string, Type>> reported;
    } cases[] = {
        {"closed without typing", "Count in two bars", std::nullopt, Type::allCopies, "Count in two bars",
         [](TextEditViewModel&) {}, std::nullopt},
        {"typed and deleted back", "abc", std::nullopt, Type::allCopies, "abc",
         [](TextEditViewModel& m) {
             // Typing and then deleting back returns to the starting text, so nothing is reported:
             // the check compares against the start, not against whether edits happened.
             m.text = "abcd";
             m.text = "abc";
         },
         std::nullopt},
        {"typed", "abc", std::nullopt, Type::allCopies, "abc", [](TextEditViewModel& m) { m.text = "abc!"; },
         std::pair{std::string("abc!"), Type::allCopies}},
        {"item note switched to all copies", "preset note", std::string("abc"), Type::thisItem, "abc",
         [](TextEditViewModel& m) { m.updateType = Type::allCopies; },
         std::pair{std::string("abc"), Type::allCopies}},
        {"empty item note", "preset note", std::string(""), Type::allCopies, "preset note",
         [](TextEditViewModel&) {}, std::nullopt},
        {"this item without an item note", "preset note", std::nullopt, Type::allCopies, "preset note",
         [](TextEditViewModel& m) { m.updateType = Type::thisItem; },
         std::pair{std::string("preset note"), Type::thisItem}},
    };
    // A non-empty item note starts as `thisItem` with its own text; an empty one is treated like
    // none, starting as `allCopies` with the preset note.
    for (const Case& c : cases) {
        std::optional<std::pair<std::string, Type>> reported;
        // The callback runs only from `saveIfChanged`, and only when the text or the type differs
        // from the start.
        TextEditViewModel model(c.original, c.overridden, "Type a note",
                                [&](const std::string& text, Type type) {
                                    reported = std::pair{text, type};
                                });
        EXPECT_EQ(model.text(), c.startText) << c.name;
        EXPECT_EQ(model.updateType(), c.startType) << c.name;
        c.edit(model);
        model.saveIfChanged();
        EXPECT_EQ(reported, c.reported) << c.name;
    }
}

// The screen reports as it leaves the window, passing the type as an integer in which `allCopies`
// is 0.
TEST_F(NoteEditorTest, EditorScreenReportsWhenItDisappears) {
    std::optional<std::pair<std::string, std::int64_t>> reported;
    auto editor = TextEditViewInterface::makeViewControllerWithText(
        "preset note", std::string("abc"), "Type a note", [&](const std::string& text, std::int64_t type) {
            reported = std::pair{text, type};
        });
    Window window;
    window.resize(420, 360);
    window.setRootViewController(editor);
    window.makeKeyAndVisible();
    auto* view = static_cast<TextEditView*>(editor->rootView());
    // Only an item note shows the type choice, and it opens on tag 1 for this item.
    ASSERT_NE(view->typePicker(), nullptr) << "an item note shows the choice";
    EXPECT_EQ(view->textArea()->toPlainText(), "abc");
    EXPECT_EQ(view->typePicker()->chosenTag(), 1);
    EXPECT_FALSE(view->isTextEditorFocused()) << "a note with text opens without the keyboard";
    EXPECT_EQ(UIView::alpha(view->keyboardButton()), 0) << "no keyboard, no button";
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("text-note-editor.png")));

    // Switching to all copies before the screen goes makes the report carry type 0 with the
    // unchanged text.
    view->viewModel().updateType = Type::allCopies;
    // Replacing the window's root removes the editor, which triggers the report.
    window.setRootViewController(std::make_shared<ViewController>());
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(*reported, (std::pair{std::string("abc"), std::int64_t(0)}));
}

TEST_F(NoteEditorTest, EmptyNoteTakesTheFocusAndTheKeyboardButtonPutsItAway) {
    auto editor = TextEditViewInterface::makeViewControllerWithText("", std::nullopt, "Type a note", {});
    Window window;
    window.resize(420, 360);
    window.setRootViewController(editor);
    window.makeKeyAndVisible();
    // The window must be active for the text area to take the focus.
    QApplication::setActiveWindow(&window);
    auto* view = static_cast<TextEditView*>(editor->rootView());
    EXPECT_EQ(view->typePicker(), nullptr) << "no item note, no choice";
    // The focus is given on a later turn of the main queue, so the queue runs before the check.
    queue->runPending();
    EXPECT_TRUE(view->isTextEditorFocused());

    view->setKeyboardVisible(true);  // a tablet's on-screen keyboard came up
    // With the keyboard showing, the button appears and the bottom margin equals the keyboard
    // height.
    view->setKeyboardHeight(260);
    EXPECT_EQ(UIView::alpha(view->keyboardButton()), 1);
    EXPECT_EQ(view->layout()->contentsMargins().bottom(), 260) << "the text stays above the keyboard";
    // The button sits above the 260-point keyboard, inside what remains of the view.
    EXPECT_LE(view->keyboardButton()->geometry().bottom(), view->height() - 260);
    // Tapping the button takes the focus from the text area.
    view->keyboardButton()->click();
    EXPECT_FALSE(view->isTextEditorFocused());
}

}  // namespace
}  // namespace tickora
