#pragma once
// The home folders of a test run.
#include <string>

// Points HOME and XDG_DATA_HOME at folders inside `root` (used by the mains).
void korvan_isolate_home(const std::string& root);
