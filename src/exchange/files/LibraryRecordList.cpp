/*
 * Queues records in parts, each holding either decoded values or references into a shared archive
 * that are decoded only when taken. take walks the parts in order from current_ and advances each
 * part's next cursor. A finished part is replaced by an empty one, so its values and its hold on
 * the archive are released at once. append moves another list's unfinished parts to the end.
 */
#include "exchange/files/LibraryRecordList.h"

#include <algorithm>

namespace tickora {

LibraryRecordList::LibraryRecordList(Array records) {
    size_ = records.size();
    // An empty list adds no part, so every part starts with at least one record.
    if (size_ > 0) parts_.push_back(Part{std::move(records), nullptr, {}, 0});
}

LibraryRecordList::LibraryRecordList(std::shared_ptr<KeyedArchiveReader> archive,
                                     std::vector<KeyedArchiveReader::Ref> records) {
    size_ = records.size();
    if (size_ > 0) parts_.push_back(Part{{}, std::move(archive), std::move(records), 0});
}

void LibraryRecordList::append(LibraryRecordList other) {
    for (std::size_t i = other.current_; i < other.parts_.size(); ++i)
        parts_.push_back(std::move(other.parts_[i]));
    size_ += other.size_;
}

// Example: with parts of 3 and 2 records, take(4) gives all 3 of the first, drops that part and
// gives 1 of the second. take(1) then gives the last record, and the check after the loop drops
// the second part too.
Result<Array> LibraryRecordList::take(std::size_t count) {
    Array batch;
    batch.reserve(std::min(count, size_));
    while (batch.size() < count && current_ < parts_.size()) {
        Part& part = parts_[current_];
        if (part.next == part.size()) {
            part = Part{};  // its records and its hold on the archive go now
            ++current_;
            continue;
        }
        if (part.archive) {
            auto record = part.archive->decode(part.references[part.next]);
            // On a decode error the batch built so far is dropped and the failing record stays
            // next; the records already batched have been counted off size_.
            if (!record) return record.error();
            batch.push_back(std::move(record).value());
        } else {
            batch.push_back(std::move(part.values[part.next]));
        }
        ++part.next;
        --size_;
    }
    // This releases a part emptied by the last record of a full batch now, rather than on the next
    // call.
    if (current_ < parts_.size() && parts_[current_].next == parts_[current_].size()) {
        parts_[current_] = Part{};
        ++current_;
    }
    return batch;
}

}  // namespace tickora
