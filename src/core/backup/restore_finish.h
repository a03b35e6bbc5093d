#pragma once
// The start's finishing of a restore cut off by a crash, a kill or a power
// cut (backup/restore.h names what it leaves beside the data folder).
#include <string>

#include "core/backup/settings.h"

// Finishes a restore cut off between its renames: where no data folder
// stands, the complete restored copy ("<папка>.restore-new", a real folder)
// takes its place; old data ("<папка>.restore-old") never do, as they may be
// half removed: without a data folder they are kept aside under a dated name
// and told. Then clears the restore's names beside the data folder as a
// restore does (Освободить_имя_восстановления): a cut-off copy
// ("<папка>.restore-part") is never the only data, learning the mounts from
// настройки.источники_монтирования. Run at start-up by the one running
// instance; what was kept aside, what could not be removed, and what could
// not be kept aside either and stays where it was, for the next start to try
// again, in words for the planner (empty: nothing).
std::string Завершить_прерванное_восстановление(const std::string& папка, const Настройки_архива& настройки);
