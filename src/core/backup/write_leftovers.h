#pragma once
// What a cut-off archive leaves beside the archive, and its clearing before
// the next archive is written.
#include <QString>
#include <optional>
#include <string>

// The archive's file is written under "<archive>.tmp-XXXXXX" (six letters or
// digits), a name no other file has, beside the archive.
inline constexpr const char* ПРИСТАВКА_ВРЕМЕННОГО_АРХИВА = ".tmp-";
inline constexpr int ЗНАКОВ_ИМЕНИ_ВРЕМЕННОГО = 6;

// Clears what a cut-off archive may have left beside the archive `архив`
// before a new one is written, as a save clears its temporary name: at
// "<archive>.tmp-XXXXXX" (the name a cut-off archive was written under) and
// at "<archive>.tmp" (the one name it had before) a file or a link is removed
// (the link itself, never what it leads to), a folder or anything else (a
// FIFO, a device) is kept aside under a dated name and told in `замечание`;
// "<archive>.tmp.XXXXXX" (the zip library's name for it before that) is
// removed when it is a regular file that is empty or begins as a zip file,
// and left as it is otherwise. The reason when "<archive>.tmp" stays taken.
std::optional<std::string> Убрать_остатки_архивирования(const QString& архив, std::string& замечание);
