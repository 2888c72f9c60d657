// A sorted, sectioned list of the objects a fetch request matches, kept in step
// with its context: after each merge or processed edit it works out what moved
// and tells its delegate row by row (insert, delete, move, update with index
// paths), between a will-change and a did-change call. Its index paths are the
// tables' own; the sections are counted in std::size_t inside and converted here.
//
// A fetch reads only the matching IDs with their section names (and, when
// unsaved objects are in play, their sort keys), in one query: a library of
// ten thousand presets is listed without reading ten thousand rows. An object
// is read when it is first asked for, together with the rest of its batch of
// neighbours (one query for a screenful of rows), and kept by the list from
// then on, as the platform's batched fetch does.
#pragma once

#include <cstdint>
#include <iterator>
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
    class ResultList;

  public:
    enum class ChangeType { Insert, Delete, Move, Update };
    // Objects read together when one of them is first asked for.
    static constexpr std::size_t kFetchBatchSize = 32;

    // A run of the fetched objects (a section's, or all of them), read from
    // the store only as they are asked for. A run stays valid, with what was
    // fetched then, after the list changes.
    class Objects {
      public:
        class const_iterator {
          public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = std::shared_ptr<ManagedObject>;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = std::shared_ptr<ManagedObject>;
            const_iterator() = default;
            const_iterator(const Objects* run, std::size_t index) : run_(run), index_(index) {}
            std::shared_ptr<ManagedObject> operator*() const { return (*run_)[index_]; }
            const_iterator& operator++() {
                ++index_;
                return *this;
            }
            const_iterator operator++(int) {
                const_iterator before = *this;
                ++index_;
                return before;
            }
            bool operator==(const const_iterator& o) const { return index_ == o.index_; }

          private:
            const Objects* run_ = nullptr;
            std::size_t index_ = 0;
        };

        Objects() = default;
        std::size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        // The object at `i` (null past the end, or when its context has gone).
        std::shared_ptr<ManagedObject> operator[](std::size_t i) const;
        // Its ID, without reading it.
        ObjectID objectIDAt(std::size_t i) const;
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, count_}; }
        // Every object of the run, read in batches: for a caller that keeps them.
        std::vector<std::shared_ptr<ManagedObject>> all() const;
        operator std::vector<std::shared_ptr<ManagedObject>>() const { return all(); }

      private:
        friend class FetchedResultsController;
        Objects(std::shared_ptr<ResultList> list, std::size_t offset, std::size_t count)
            : list_(std::move(list)), offset_(offset), count_(count) {}
        std::shared_ptr<ResultList> list_;
        std::size_t offset_ = 0, count_ = 0;
    };

    struct SectionInfo {
        std::string name;
        std::string indexTitle;  // the name's first character, upper-cased
        Objects objects;
        std::size_t numberOfObjects() const { return objects.size(); }
    };

    class Delegate {
      public:
        virtual ~Delegate() = default;
        virtual void controllerWillChangeContent(FetchedResultsController&) = 0;
        virtual void didChangeSection(FetchedResultsController&, const SectionInfo&, std::size_t index,
                                      ChangeType) = 0;
        // Insert: newIndexPath only; Delete and Update: indexPath only; Move: both.
        // The object is read only when the delegate touches it.
        virtual void didChangeObject(FetchedResultsController&, const std::shared_ptr<ManagedObject>&,
                                     std::optional<IndexPath> indexPath, ChangeType,
                                     std::optional<IndexPath> newIndexPath) = 0;
        virtual void controllerDidChangeContent(FetchedResultsController&) = 0;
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

    Objects fetchedObjects() const;
    std::size_t numberOfFetchedObjects() const;
    const std::vector<SectionInfo>& sections() const { return sections_; }
    std::vector<std::string> sectionIndexTitles() const;
    std::shared_ptr<ManagedObject> objectAtIndexPath(const IndexPath& path) const;
    std::optional<IndexPath> indexPathForObject(const ManagedObject& object) const;

  private:
    struct Fetched {
        std::shared_ptr<ResultList> list;
        std::vector<SectionInfo> sections;
    };
    Result<Fetched> fetch() const;
    void contextChanged(const ObjectsDidChange& changes);
    bool concernsList(const ObjectsDidChange& changes) const;

    FetchRequest request_;
    std::shared_ptr<ManagedObjectContext> context_;
    std::string sectionNameKeyPath_;
    Delegate* delegate_ = nullptr;
    std::uint64_t observer_ = 0;
    bool fetched_ = false;
    bool requiresOrderedSections_ = false;
    std::shared_ptr<ResultList> list_;
    std::vector<SectionInfo> sections_;
};

}  // namespace tickora
