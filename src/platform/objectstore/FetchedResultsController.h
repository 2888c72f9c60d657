// A sorted, sectioned list of the objects a fetch request matches, kept in step
// with its context: after each merge or processed edit it works out what moved
// and tells its delegate row by row (insert, delete, move, update with index
// paths), between a will-change and a did-change call. Its index paths are the
// tables' own; the sections are counted in std::size_t inside and converted here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "platform/ui/IndexPath.h"

namespace tickora {

class FetchedResultsController {
  public:
    enum class ChangeType { Insert, Delete, Move, Update };

    struct SectionInfo {
        std::string name;
        std::string indexTitle;  // the name's first character, upper-cased
        std::vector<std::shared_ptr<ManagedObject>> objects;
        std::size_t numberOfObjects() const { return objects.size(); }
    };

    class Delegate {
      public:
        virtual ~Delegate() = default;
        virtual void controllerWillChangeContent(FetchedResultsController&) {}
        virtual void didChangeSection(FetchedResultsController&, const SectionInfo&, std::size_t /*index*/,
                                      ChangeType) {}
        // Insert: newIndexPath only; Delete and Update: indexPath only; Move: both.
        virtual void didChangeObject(FetchedResultsController&, const std::shared_ptr<ManagedObject>&,
                                     std::optional<IndexPath> /*indexPath*/, ChangeType,
                                     std::optional<IndexPath> /*newIndexPath*/) {}
        virtual void controllerDidChangeContent(FetchedResultsController&) {}
    };

    // The request needs sort descriptors whose first key groups the sections.
    FetchedResultsController(FetchRequest request, std::shared_ptr<ManagedObjectContext> context,
                             std::string sectionNameKeyPath = {});
    ~FetchedResultsController();
    FetchedResultsController(const FetchedResultsController&) = delete;
    FetchedResultsController& operator=(const FetchedResultsController&) = delete;

    Status performFetch();
    // Asks performFetch to fail when a section name comes back after another
    // one, as the platform's controller does: the sort does not group the
    // sections then (a stored grouping key out of step with the sort key).
    // Off by default, where such a name simply starts another section.
    void setRequiresOrderedSections(bool required) { requiresOrderedSections_ = required; }

    void setDelegate(Delegate* delegate) { delegate_ = delegate; }
    Delegate* delegate() const { return delegate_; }
    const FetchRequest& fetchRequest() const { return request_; }
    FetchRequest& fetchRequest() { return request_; }
    const std::shared_ptr<ManagedObjectContext>& managedObjectContext() const { return context_; }
    const std::string& sectionNameKeyPath() const { return sectionNameKeyPath_; }

    const std::vector<std::shared_ptr<ManagedObject>>& fetchedObjects() const { return objects_; }
    const std::vector<SectionInfo>& sections() const { return sections_; }
    std::vector<std::string> sectionIndexTitles() const;
    std::shared_ptr<ManagedObject> objectAtIndexPath(const IndexPath& path) const;
    std::optional<IndexPath> indexPathForObject(const ManagedObject& object) const;

  private:
    void contextChanged(const ObjectsDidChange& changes);
    std::vector<SectionInfo> makeSections(const std::vector<std::shared_ptr<ManagedObject>>& objects) const;
    std::string sectionName(const ManagedObject& object) const;

    FetchRequest request_;
    std::shared_ptr<ManagedObjectContext> context_;
    std::string sectionNameKeyPath_;
    Delegate* delegate_ = nullptr;
    std::uint64_t observer_ = 0;
    bool fetched_ = false;
    bool requiresOrderedSections_ = false;
    std::vector<std::shared_ptr<ManagedObject>> objects_;
    std::vector<SectionInfo> sections_;
};

}  // namespace tickora
