#pragma once
// The reason of a failed system call as the planner reads it: Russian for the
// usual failures of a disk, the system's own text for the rest.
#include <string>

// "недостаточно места на диске", "нет доступа", "это папка, а не файл", … for
// errno `номер`; "ошибка системы N: <the system's text>" for one a planner is
// not expected to meet.
std::string Причина_системной_ошибки(int номер);
