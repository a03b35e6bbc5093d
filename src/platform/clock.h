#pragma once
// Today's date of the program; tests set a fixed one.
#include <functional>

#include "platform/date.h"

namespace platform {

Date today();
// Replaces the clock; an empty function restores the system clock.
void set_today(std::function<Date()> source);

}  // namespace platform
