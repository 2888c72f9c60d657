/*
 * Keeps scheduled notification requests in `pending_`, keyed by id, and rewrites them to `file_`
 * as a binary property-list array after every change. `load()` reads that file back, and `load()`
 * must run before anything is due. `arm()` keeps a single cancellable main-queue wait aimed at the
 * soonest fire date. `fireDueRequests()` moves due requests out, saves, re-arms and only then
 * hands them to the poster. `didPost` records the server's id in `delivered_`, which click and
 * close reports are matched against. The shared `alive_` flag, captured weakly, keeps late
 * callbacks off a destroyed center.
 */
#include "messaging/notifications/DesktopNotificationCenter.h"

#include <algorithm>

#include "messaging/notifications/NotificationDelegate.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/PropertyList.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

// Writes every field that decode reads, with the category as an integer; `datetime` and `repeats`
// are not written, and decode rebuilds the date fields from `fireDate`.
Value encode(const TK_Notification& n) {
    return Dictionary{{"id", Value(n.id)},
                      {"title", Value(n.title)},
                      {"body", Value(n.body)},
                      {"fireDate", Value(n.fireDate)},
                      {"hasSound", Value(n.hasSound)},
                      {"soundName", Value(n.soundName)},
                      {"userInfo", Value(n.userInfo)},
                      {"category", Value(static_cast<std::int64_t>(n.category))}};
}

// A request read back from the file; anything of the wrong kind refuses it.
std::optional<TK_Notification> decode(const Value& value) {
    // Anything other than a dictionary is refused outright.
    const auto* d = value.asDictionary();
    if (!d) return std::nullopt;
    // Gives null for a missing key, so each required field below is checked for presence before
    // its type.
    auto field = [d](const char* key) -> const Value* {
        const auto it = d->find(key);
        return it == d->end() ? nullptr : &it->second;
    };
    const Value *id = field("id"), *title = field("title"), *body = field("body"), *date = field("fireDate"),
                *userInfo = field("userInfo"), *category = field("category");
    // The id, title, body, fire date, user information and category are required and must have the
    // right kind; `soundName` and `hasSound` are optional. An empty id is refused, as `addRequest`
    // does.
    if (!id || !id->isString() || id->toString().empty() || !title || !title->isString() || !body ||
        !body->isString() || !date || !date->isDate() || !userInfo || !userInfo->isDictionary() ||
        !category || !category->isInteger())
        return std::nullopt;
    const std::int64_t c = category->toInt();
    // Only integers from 0 up to the value of `BackupReminder` are accepted.
    if (c < 0 || c > static_cast<std::int64_t>(TK_Notification::Category::BackupReminder))
        return std::nullopt;
    TK_Notification n;
    n.id = id->toString();
    n.title = title->toString();
    n.body = body->toString();
    n.fireDate = *date->toDate();
    // Recomputed from the fire date, since the file holds no calendar fields.
    n.datetime.fields = CalendarMath::fields(n.fireDate);
    if (const Value* sound = field("soundName"); sound && sound->isString()) n.soundName = sound->toString();
    // Read after `soundName`, so a stored sound flag without a name reads as no sound; without the
    // key `hasSound` keeps its default.
    if (const Value* hasSound = field("hasSound")) n.hasSound = hasSound->toBool() && !n.soundName.empty();
    n.userInfo = *userInfo->asDictionary();
    n.category = static_cast<TK_Notification::Category>(c);
    return n;
}

}  // namespace

std::filesystem::path DesktopNotificationCenter::defaultFile() {
    return Paths::applicationSupport() / kFileName;
}

DesktopNotificationCenter::DesktopNotificationCenter(std::shared_ptr<NotificationPoster> poster,
                                                     std::filesystem::path file)
    : poster_(std::move(poster)), file_(std::move(file)) {
    // Without a poster no click or close callbacks are wired.
    if (!poster_) return;
    // The callbacks hold only a weak copy: once the center is gone and `alive_` released, `lock()`
    // fails and `this` is not touched.
    const std::weak_ptr<bool> alive = alive_;
    poster_->actionInvoked = [this, alive](std::uint32_t serverId, const std::string& actionKey) {
        if (alive.lock()) actionInvoked(serverId, actionKey);
    };
    poster_->notificationClosed = [this, alive](std::uint32_t serverId) {
        if (alive.lock()) closed(serverId);
    };
}

DesktopNotificationCenter::~DesktopNotificationCenter() {
    // The wait is cancelled and the poster's callbacks cleared, because the shared poster can
    // outlive this center.
    wait_.cancel();
    if (poster_) {
        poster_->actionInvoked = nullptr;
        poster_->notificationClosed = nullptr;
    }
}

void DesktopNotificationCenter::load() {
    // Loading replaces whatever was pending before; it does not merge.
    pending_.clear();
    Data bytes;
    // A failed or empty read leaves nothing pending, but `arm()` still runs and cancels any
    // earlier wait.
    if (AtomicFile::read(file_, kMaxFileBytes, bytes) == AtomicFile::ReadFailure::None && !bytes.empty()) {
        const auto parsed = PropertyList::parse(bytes);
        const auto* list = parsed ? parsed->asArray() : nullptr;
        // A list longer than `kMaxRequests` is dropped whole. Otherwise each entry is decoded on
        // its own: bad ones are skipped, and for a repeated id the later entry wins.
        if (!list || list->size() > kMaxRequests) {
            devlog("The waiting notifications could not be read; none are kept");
        } else {
            for (const Value& entry : *list)
                if (auto request = decode(entry)) pending_[request->id] = std::move(*request);
        }
    }
    arm();
}

SystemNotificationCenter::Authorization DesktopNotificationCenter::authorizationStatus() {
    return poster_ && poster_->isAvailable() ? Authorization::authorized : Authorization::unavailable;
}

void DesktopNotificationCenter::addRequest(const TK_Notification& request) {
    // A request with an empty id is silently ignored.
    if (request.id.empty()) return;
    // At the limit only a request replacing an existing id is taken, so `pending_` never grows
    // past what `load` accepts.
    if (pending_.size() >= kMaxRequests && !pending_.count(request.id)) {
        devlog("Too many waiting notifications: %s left out", request.id.c_str());
        return;
    }
    pending_[request.id] = request;
    save();
    arm();
}

void DesktopNotificationCenter::removePendingRequests(const std::vector<std::string>& identifiers) {
    bool changed = false;
    // Saves and re-arms only if at least one id was actually waiting.
    for (const auto& id : identifiers) changed |= pending_.erase(id) > 0;
    if (!changed) return;
    save();
    arm();
}

void DesktopNotificationCenter::removeDeliveredNotifications(const std::vector<std::string>& identifiers) {
    // Shown notifications are closed on the server and forgotten; `delivered_` is not on file, so
    // nothing is saved.
    for (const auto& id : identifiers) {
        const auto shown = delivered_.find(id);
        if (shown == delivered_.end()) continue;
        if (poster_) poster_->close(shown->second.serverId);
        delivered_.erase(shown);
    }
}

void DesktopNotificationCenter::removeAllPendingRequests() {
    // Saves even when nothing was pending, which leaves an empty list on file.
    pending_.clear();
    save();
    arm();
}

std::vector<std::string> DesktopNotificationCenter::pendingRequestIdentifiers() const {
    std::vector<std::string> ids;
    // Identifiers come out in the map's sorted order, not the order they were added.
    for (const auto& [id, request] : pending_) ids.push_back(id);
    return ids;
}

std::vector<std::string> DesktopNotificationCenter::deliveredIdentifiers() const {
    std::vector<std::string> ids;
    for (const auto& [id, shown] : delivered_) ids.push_back(id);
    return ids;
}

void DesktopNotificationCenter::save() const {
    Array list;
    // The whole map is rewritten each time, with mode 0600. A failure is only logged, and the
    // in-memory requests are kept.
    for (const auto& [id, request] : pending_) list.push_back(encode(request));
    const auto bytes = PropertyList::serialize(Value(std::move(list)), PropertyListFormat::Binary);
    if (!bytes) {
        devlog("The waiting notifications could not be written");
        return;
    }
    if (const Status written = AtomicFile::write(file_, *bytes, 0600); !written)
        devlog("The waiting notifications could not be written: %s",
               written.error().localizedDescription.c_str());
}

void DesktopNotificationCenter::arm() {
    // One wait at a time. For example, a request three hours ahead gives a 60 s wait; that wait
    // finds nothing due and arms again. A past date gives a negative interval, clamped to 0.
    wait_.cancel();
    if (pending_.empty()) return;
    const Date now = CurrentDate::now();
    Date soonest = pending_.begin()->second.fireDate;
    for (const auto& [id, request] : pending_) soonest = std::min(soonest, request.fireDate);
    const double wait = std::clamp(soonest.timeIntervalSince(now), 0.0, kLongestWaitSeconds);
    const std::weak_ptr<bool> alive = alive_;
    wait_ = asyncAfterCancellable(DispatchQueue::main(), wait, [this, alive] {
        if (alive.lock()) fireDueRequests();
    });
}

void DesktopNotificationCenter::fireDueRequests() {
    const Date now = CurrentDate::now();
    std::vector<TK_Notification> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A request is due when its fire date is at or before now.
        if (!(now < it->second.fireDate)) {
            due.push_back(std::move(it->second));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Saved before posting, so a request taken out here is not read back and shown again at the
    // next start.
    if (!due.empty()) save();
    // Re-armed for the requests still waiting before the due ones are posted.
    arm();
    // Without a poster, due requests have already left `pending_` and the file, and nothing is
    // shown.
    if (!poster_) return;
    for (const auto& request : due) {
        const std::weak_ptr<bool> alive = alive_;
        // The request is copied into the callback, so `didPost` still has it when the server
        // answers later.
        poster_->notify(request, [this, alive, request](std::optional<std::uint32_t> serverId) {
            if (alive.lock()) didPost(request, serverId);
        });
    }
}

void DesktopNotificationCenter::didPost(const TK_Notification& request,
                                        std::optional<std::uint32_t> serverId) {
    // Without a server id the request is not recorded, so no click can later be matched to it.
    if (!serverId) {
        devlog("The notification server did not show %s", request.id.c_str());
        return;
    }
    // A second posting under the same id replaces the earlier server id.
    delivered_[request.id] = {*serverId, request.userInfo};
}

void DesktopNotificationCenter::actionInvoked(std::uint32_t serverId, const std::string& actionKey) {
    // Finds the entry by the server's id, which is not the map's key, so this is a linear search.
    const auto shown = std::find_if(delivered_.begin(), delivered_.end(), [serverId](const auto& entry) {
        return entry.second.serverId == serverId;
    });
    // Not one we posted: another program's notification, or a forged signal.
    if (shown == delivered_.end()) return;
    // Only a click on the notification's body counts; any other action key is ignored.
    if (actionKey != NotificationPoster::kDefaultAction) return;
    const Dictionary userInfo = shown->second.userInfo;
    NotificationDelegate::shared().didReceiveDefaultActionWithUserInfo(userInfo);
}

void DesktopNotificationCenter::closed(std::uint32_t serverId) {
    // Drops every entry carrying that server id; an unknown id changes nothing.
    std::erase_if(delivered_, [serverId](const auto& entry) { return entry.second.serverId == serverId; });
}

}  // namespace tickora
