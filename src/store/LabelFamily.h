// The operations that preset labels (Tag) and playlist labels (TagForPlaylists)
// share: the two entities have the same shape, and each class's own operations
// are these with its differences (log lines, which names count as user labels).
//
// Names always match through bound equality: a label name holding "*" or "?"
// is plain text. A user label's stored name is the trimmed (and, when the user
// asks for it, capitalised) form of what was typed; a system tag's name is
// stored exactly as given.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/DevLog.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "store/SystemTags.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

template <class T>
struct LabelFamily {
    using Ptr = std::shared_ptr<T>;
    using List = std::vector<Ptr>;

    static std::optional<List> tagsWithPredicate(const Predicate& predicate, ManagedObjectContext& context) {
        auto tags = T::allInstancesWithPredicate(predicate, context);
        if (!tags || tags->empty()) return std::nullopt;
        return tags;
    }

    static Ptr firstTag(const Predicate& predicate, ManagedObjectContext& context) {
        auto tags = tagsWithPredicate(predicate, context);
        return tags ? tags->front() : nullptr;
    }

    // The stored form of a user label's name; nothing for a missing, empty or blank name.
    static std::optional<std::string> userName(const std::optional<std::string>& name) {
        if (!name) return std::nullopt;
        auto tidy = PrettyName::trimmedAndCapitalizedName(*name);
        if (!tidy || tidy->empty()) return std::nullopt;
        return tidy;
    }

    // A user label named exactly so. System tags are left out, so that a user label
    // typed with a system tag's name never turns on that tag's hidden flag.
    static Ptr userTagNamed(const std::string& storedName, ManagedObjectContext& context) {
        return firstTag(
            Predicate::equals("tagName", storedName) && Predicate::notEquals("firstLetter", kSystemTagMarker),
            context);
    }

    static void setName(const std::optional<std::string>& name, T& tag) {
        const auto stored = userName(name);
        if (!stored) return;
        tag.setTagName(*stored);
        const auto letter = PrettyName::getCapitalFirstLetter(*stored);
        tag.setFirstLetter(letter.value_or(std::string()));
    }

    static Ptr getOrCreateUserTag(const std::optional<std::string>& name, ManagedObjectContext& context) {
        const auto stored = userName(name);
        if (!stored) return nullptr;
        if (Ptr found = userTagNamed(*stored, context)) return found;
        Ptr tag = T::newInstanceInManagedObjectContext(context);
        setName(*stored, *tag);
        return tag;
    }

    // Any label, system tags included, whose name equals the given one ignoring case.
    static Ptr userTagIgnoringCase(const std::optional<std::string>& name, ManagedObjectContext& context) {
        if (!name || name->empty()) return nullptr;
        return firstTag(Predicate::equals("tagName", *name, Predicate::CaseInsensitive), context);
    }

    static Ptr systemTag(const std::optional<std::string>& name, ManagedObjectContext& context, bool create) {
        if (!name || name->empty()) return nullptr;
        if (Ptr found = firstTag(
                Predicate::equals("tagName", *name) && Predicate::equals("firstLetter", kSystemTagMarker),
                context))
            return found;
        if (!create) return nullptr;
        Ptr tag = T::newInstanceInManagedObjectContext(context);
        tag->setTagName(*name);
        tag->setFirstLetter(kSystemTagMarker);
        return tag;
    }
};

}  // namespace tickora
