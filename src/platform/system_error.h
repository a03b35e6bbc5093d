#pragma once
// The reason of a failed system call as the planner reads it: Russian for the
// usual failures of a disk, the system's own text for the rest.
#include <string>
#include <sys/types.h>

// "недостаточно места на диске", "нет доступа", "это папка, а не файл", … for
// errno `номер`; "ошибка системы N: <the system's text>" for one a planner is
// not expected to meet.
std::string Причина_системной_ошибки(int номер);

// The name the system knows the user `uid` by; empty where it knows none.
std::string Имя_пользователя(uid_t uid);
// Whose a folder of another user's is, after "принадлежит": "другому
// пользователю («root»)", "другому пользователю" where the system knows no
// name for `uid`.
std::string Другому_пользователю(uid_t uid);
