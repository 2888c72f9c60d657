// The goal's JSON text, its only stored form: eleven "Goal_" keys inside a
// preset's or playlist's extra properties, or in user defaults for the goal for
// everything. Texts come from library files and synced stores as well, so
// reading never fails: what is missing, of the wrong kind, too large or not a
// finite number keeps the value of a new goal.
//
// Dates are local wall-clock time with a literal "Z" (not UTC) in ASCII digits;
// stored goals rely on that form. Floats are written in their shortest form, so
// 0.1 hours is written 0.1 and reads back as the same float.
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/DevLog.h"
#include "platform/net/JsonEncoder.h"
#include "practice/goals/model/Goal.h"
#include "ui/helpers/DateFormatter.h"

namespace tickora {

namespace {

using Json = nlohmann::json;

const DateFormatter& goalDateFormatter() {
    return DateFormatter::dateFormatterISOWithMS();
}

std::optional<double> finiteNumber(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

// Any JSON number, truncated toward zero, when it fits.
std::optional<std::int64_t> integerOf(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    const auto number = finiteNumber(value);
    if (!number || std::fabs(*number) >= 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(*number));
}

std::optional<bool> boolOf(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (const auto number = finiteNumber(value)) return *number != 0.0;
    return std::nullopt;
}

std::optional<float> floatOf(const Json& value) {
    const auto number = finiteNumber(value);
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*number);
}

std::optional<Date> dateOf(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return goalDateFormatter().dateFromString(value.get<std::string>());
}

std::optional<std::vector<std::int64_t>> activeDaysOf(const Json& value) {
    if (!value.is_array() || value.size() > Goal::kMaxActiveDays) return std::nullopt;
    std::vector<std::int64_t> days;
    for (const Json& element : value) {
        const auto day = integerOf(element);
        if (!day) return std::nullopt;
        days.push_back(*day);
    }
    return days;
}

// Value → JSON; fails on what JSON cannot hold (a number that is not finite).
bool toJson(const Value& value, Json& out) {
    switch (value.type()) {
        case Value::Type::Null: out = nullptr; return true;
        case Value::Type::Bool: out = value.toBool(); return true;
        case Value::Type::Integer: out = value.toInt(); return true;
        case Value::Type::Real:
            if (!std::isfinite(value.toDouble())) return false;
            out = value.toDouble();
            return true;
        case Value::Type::String: out = value.toString(); return true;
        case Value::Type::Array: {
            out = Json::array();
            for (const Value& element : *value.asArray()) {
                Json item;
                if (!toJson(element, item)) return false;
                out.push_back(std::move(item));
            }
            return true;
        }
        case Value::Type::Dictionary: {
            out = Json::object();
            for (const auto& [key, element] : *value.asDictionary()) {
                Json item;
                if (!toJson(element, item)) return false;
                out[key] = std::move(item);
            }
            return true;
        }
        default: return false;  // data and dates have no JSON form
    }
}

}  // namespace

Dictionary Goal::goalAsDict() {
    Array days;
    for (const std::int64_t day : activeDays) days.emplace_back(day);
    // A float that is not finite stays so, and makes the text unwritable.
    const double hours = std::isfinite(hoursForTarget) ? JsonEncoder::shortestDouble(hoursForTarget)
                                                       : static_cast<double>(hoursForTarget);
    return {
        {kGoal_startDate, goalDateFormatter().stringFromDate(startDate())},
        {kGoal_deadlineDate, goalDateFormatter().stringFromDate(deadlineDate)},
        {kGoal_minsPerOpenGoalPeriod, minsPerOpenGoalPeriod},
        {kGoal_openGoalPeriod, openGoalPeriod},
        {kGoal_hoursForTarget, hours},
        {kGoal_bpmGoal, bpmGoal},
        {kGoal_bpmStart, bpmStart},
        {kGoal_usingTargetDate, usingTargetDate},
        {kGoal_usingStartDate, usingStartDate},
        {kGoal_activeDays, std::move(days)},
        {kGoal_sortIndex, sortIndex},
    };
}

std::optional<std::string> Goal::goalAsJSONString() {
    return JSONStringFromDict(goalAsDict());
}

std::optional<std::string> Goal::JSONStringFromDict(const Dictionary& dictionary) {
    Json object;
    if (!toJson(Value(dictionary), object)) {
        devlog("Cannot serialize dictionary");
        return std::nullopt;
    }
    try {
        return object.dump(2);
    } catch (const Json::exception&) {
        devlog("Cannot serialize dictionary to JSON");
        return std::nullopt;
    }
}

GoalPtr Goal::initWithJSONString(const std::string& text) {
    Json object = Json::object();
    if (text.size() > kMaxJSONBytes) {
        devlog("pulled something that wasn't an encoded dictionary");
    } else {
        Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            devlog("pulled something that wasn't an encoded dictionary");
        else
            object = std::move(parsed);
    }

    auto goal = make();
    const auto field = [&object](const char* key) -> const Json* {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    };
    if (const Json* v = field(kGoal_startDate))
        if (const auto date = dateOf(*v)) goal->startDate_ = *date;
    if (const Json* v = field(kGoal_deadlineDate))
        if (const auto date = dateOf(*v)) goal->deadlineDate = *date;
    if (const Json* v = field(kGoal_minsPerOpenGoalPeriod))
        goal->minsPerOpenGoalPeriod = integerOf(*v).value_or(goal->minsPerOpenGoalPeriod);
    if (const Json* v = field(kGoal_openGoalPeriod))
        goal->openGoalPeriod = integerOf(*v).value_or(goal->openGoalPeriod);
    if (const Json* v = field(kGoal_hoursForTarget))
        goal->hoursForTarget = floatOf(*v).value_or(goal->hoursForTarget);
    if (const Json* v = field(kGoal_bpmGoal)) goal->bpmGoal = integerOf(*v).value_or(goal->bpmGoal);
    if (const Json* v = field(kGoal_bpmStart)) goal->bpmStart = integerOf(*v).value_or(goal->bpmStart);
    if (const Json* v = field(kGoal_usingTargetDate))
        goal->usingTargetDate = boolOf(*v).value_or(goal->usingTargetDate);
    if (const Json* v = field(kGoal_usingStartDate))
        goal->usingStartDate = boolOf(*v).value_or(goal->usingStartDate);
    if (const Json* v = field(kGoal_activeDays))
        goal->activeDays = activeDaysOf(*v).value_or(goal->activeDays);
    if (const Json* v = field(kGoal_sortIndex)) goal->sortIndex = integerOf(*v).value_or(goal->sortIndex);
    goal->calculateActivityForNextMonth();
    return goal;
}

}  // namespace tickora
