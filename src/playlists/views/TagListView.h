// The label list: every preset label the store holds, in the store's order,
// each by its name or "Unnamed Tag", on a black background. Reached through
// the screen registry as the label list (the admin menu opens it).
#pragma once

#include <QListWidget>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace tickora {

class ManagedObjectContext;

class TagListView : public ViewController {
  public:
    static constexpr const char* kUnnamedTag = "Unnamed Tag";

    struct Row {
        std::string title;
        std::string name;  // as stored
        bool isSystemTag = false;
    };

    TagListView(std::shared_ptr<ManagedObjectContext> context, std::function<void()> dismiss);
    static void registerScreen();
    // All labels with no predicate and no sort order.
    static std::vector<Row> rows(ManagedObjectContext& context);
    // The rows' texts.
    static std::vector<std::string> rowTitles(ManagedObjectContext& context);
    // A label's name as a row shows it: a system tag's key ("kTag_GoalIsSet")
    // in words ("Goal Is Set"), any other name as it is, "Unnamed Tag" for none.
    static std::string titleForName(const std::string& name, bool isSystemTag);

    void loadView() override;
    QListWidget* list() const { return list_; }

  private:
    std::shared_ptr<ManagedObjectContext> context_;
    std::function<void()> dismiss_;
    QPointer<QListWidget> list_;
};

}  // namespace tickora
