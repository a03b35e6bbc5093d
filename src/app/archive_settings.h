#pragma once
// The archive's settings the program runs with: the mounted volumes, the file
// system's own answers, and the five-two module's files, which the archive
// carries and the restore checks.
#include "core/backup/settings.h"

Настройки_архива Настройки_архива_программы();
