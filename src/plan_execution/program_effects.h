#pragma once
// The file effects of plan execution as the program performs them: on the
// open month, its file and journal in the current group's folder.
#include "plan_execution/release_replacement.h"
#include "plan_execution/time_sheet.h"

тип_Действия_плана Действия_плана_программы();
// Reads another month of the current group into a side buffer (the open month
// is never replaced); false when it has no file or its file is damaged. A
// damaged file is reported (once per reader) and the buffer kept.
тип_Чтение_месяца Чтение_месяца_программы();
