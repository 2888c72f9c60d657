/*
 * Builds the label list screen. A factory registered with the screen registry makes the view on
 * the shared store's view context. rows() reads every tag into title, stored name and system flag,
 * and both rowTitles() and loadView() go through it. loadView() builds the styled list and fills
 * it once. list() stays null until loadView() has run.
 */
#include "playlists/views/TagListView.h"

#include <QVBoxLayout>

#include <cctype>

#include "app/navigation/ScreenRegistry.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "store/CoreDataManager.h"
#include "store/Tag.h"

namespace tickora {
namespace {

// Marks a system tag's key; titleForName strips it only when the tag is also flagged as a system
// tag.
constexpr const char* kSystemKeyPrefix = "kTag_";

// White rows a list's height apart on the black page, the names large enough to
// read, emoji and the icon font's label glyphs drawn; system tags in grey.
constexpr int kRowFontPixels = 17;
const QColor kSystemRowColor(0x8E, 0x8E, 0x93);
constexpr const char* kStyle =
    "#tagListView, QListWidget { background: black; color: white; border: none; }"
    "QListWidget::item { padding: 10px 16px; border-bottom: 1px solid #38383A; }"
    "QListWidget::item:selected { background: #2C2C2E; color: white; }";

}  // namespace

TagListView::TagListView(std::shared_ptr<ManagedObjectContext> context, std::function<void()> dismiss)
    : context_(std::move(context)), dismiss_(std::move(dismiss)) {
    setTitle("Labels");
}

void TagListView::registerScreen() {
    // The factory uses only the request's dismiss callback and always binds the store's view
    // context; each call makes a new view.
    ScreenRegistry::registerScreen(screens::kTagList, [](const ScreenRequest& request) {
        return std::static_pointer_cast<ViewController>(
            std::make_shared<TagListView>(CoreDataManager::sharedManager().viewContext(), request.dismiss));
    });
}

std::string TagListView::titleForName(const std::string& name, bool isSystemTag) {
    // An empty name becomes kUnnamedTag whether or not the tag is a system tag.
    if (name.empty()) return kUnnamedTag;
    const std::string prefix = kSystemKeyPrefix;
    // The name is returned unchanged when the tag isn't a system tag, when it is no longer than
    // the prefix (exactly "kTag_"), or when it doesn't start with the prefix.
    if (!isSystemTag || name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return name;
    std::string words;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        // A space goes in before a capital only if it isn't the first character after the prefix
        // and follows a non-capital, so runs of capitals stay joined: "kTag_GoalIsSet" gives "Goal
        // Is Set", "kTag_BPMTag" gives "BPMTag".
        const bool startsWord = std::isupper(static_cast<unsigned char>(c)) && i > prefix.size() &&
                                !std::isupper(static_cast<unsigned char>(name[i - 1]));
        if (startsWord) words += ' ';
        // Underscores become spaces, so "kTag_goal_set" gives "goal set".
        words += c == '_' ? ' ' : c;
    }
    return words;
}

std::vector<TagListView::Row> TagListView::rows(ManagedObjectContext& context) {
    std::vector<Row> rows;
    // The true predicate fetches every tag; a null result gives an empty list.
    const auto tags = Tag::getTagsWithPredicate(Predicate::truePredicate(), context);
    if (!tags) return rows;
    for (const auto& tag : *tags) {
        const bool system = tag->isSystemTag();
        // The raw name is kept beside the display title so loadView can put the stored key in the
        // tooltip.
        rows.push_back({titleForName(tag->tagName(), system), tag->tagName(), system});
    }
    return rows;
}

std::vector<std::string> TagListView::rowTitles(ManagedObjectContext& context) {
    std::vector<std::string> titles;
    for (const auto& row : rows(context)) titles.push_back(row.title);
    return titles;
}

void TagListView::loadView() {
    auto* root = new QWidget;
    root->setObjectName("tagListView");
    root->setStyleSheet(kStyle);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(root);
    list_->setObjectName("tagList");
    QFont font = list_->font();
    font.setPixelSize(kRowFontPixels);
    // The widget's own family comes first and FontAwesome after it, for glyphs the first family
    // lacks.
    font.setFamilies({font.family(), "FontAwesome"});
    list_->setFont(font);
    // Without a context the list is left empty.
    if (context_) {
        for (const auto& row : rows(*context_)) {
            auto* item = new QListWidgetItem(QString::fromStdString(row.title), list_);
            // Ordinary rows keep the stylesheet's white; only system rows get the grey and a
            // tooltip with their stored key.
            if (!row.isSystemTag) continue;
            item->setForeground(kSystemRowColor);
            item->setToolTip(QString::fromStdString("System tag " + row.name));
        }
    }
    column->addWidget(list_);
    setView(root);
}

}  // namespace tickora
