#include "playlists/views/TagListView.h"

#include <QVBoxLayout>

#include "app/navigation/ScreenRegistry.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "store/CoreDataManager.h"
#include "store/Tag.h"

namespace tickora {

TagListView::TagListView(std::shared_ptr<ManagedObjectContext> context, std::function<void()> dismiss)
    : context_(std::move(context)), dismiss_(std::move(dismiss)) {
    setTitle("Labels");
}

void TagListView::registerScreen() {
    ScreenRegistry::registerScreen(screens::kTagList, [](const ScreenRequest& request) {
        return std::static_pointer_cast<ViewController>(
            std::make_shared<TagListView>(CoreDataManager::sharedManager().viewContext(), request.dismiss));
    });
}

std::vector<std::string> TagListView::rowTitles(ManagedObjectContext& context) {
    std::vector<std::string> titles;
    const auto tags = Tag::getTagsWithPredicate(Predicate::truePredicate(), context);
    if (!tags) return titles;
    for (const auto& tag : *tags) titles.push_back(tag->tagName().empty() ? kUnnamedTag : tag->tagName());
    return titles;
}

void TagListView::loadView() {
    auto* root = new QWidget;
    root->setObjectName("tagListView");
    root->setStyleSheet("#tagListView, QListWidget { background: black; color: white; }");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(root);
    list_->setObjectName("tagList");
    if (context_)
        for (const auto& title : rowTitles(*context_)) list_->addItem(QString::fromStdString(title));
    column->addWidget(list_);
    setView(root);
}

}  // namespace tickora
