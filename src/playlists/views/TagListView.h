// The label list: every preset label the store holds, in the store's order,
// each by its name or "Unnamed Tag", on a black background. Reached through
// the screen registry as the label list.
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

    TagListView(std::shared_ptr<ManagedObjectContext> context, std::function<void()> dismiss);
    static void registerScreen();
    // The rows' texts: all labels with no predicate and no sort order.
    static std::vector<std::string> rowTitles(ManagedObjectContext& context);

    void loadView() override;
    QListWidget* list() const { return list_; }

  private:
    std::shared_ptr<ManagedObjectContext> context_;
    std::function<void()> dismiss_;
    QPointer<QListWidget> list_;
};

}  // namespace tickora
