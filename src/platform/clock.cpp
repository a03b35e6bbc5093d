/*
 * Returns today's date from a replaceable source kept in a function-local static; while that
 * source is empty it reads the system clock in local time.
 */
#include "platform/clock.h"

#include <ctime>

namespace platform {
namespace {
std::function<Date()>& slot() {
    static std::function<Date()> f;
    return f;
}
}  // namespace

Date today() {
    if (slot()) return slot()();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

void set_today(std::function<Date()> source) { slot() = std::move(source); }

}  // namespace platform
