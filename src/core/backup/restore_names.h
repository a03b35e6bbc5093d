#pragma once
// The restore's names beside the data folder: the copy being extracted; the
// complete copy (only ever made by renaming the first once it is checked and
// on the disk); the old data, moved there as the copy takes the data
// folder's place. The restore makes them, its clearing and the start's
// finishing of a cut-off restore read them.
inline constexpr const char* ЧАСТЬ = ".restore-part";
inline constexpr const char* НОВАЯ = ".restore-new";
inline constexpr const char* СТАРАЯ = ".restore-old";
