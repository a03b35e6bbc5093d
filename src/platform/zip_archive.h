#pragma once
// What the zip library (libzip) leaves to the program: its errors told in
// Russian, and the names of an archive's entries read as UTF-8.
#include <optional>
#include <string>
#include <zip.h>

namespace platform {

// The planner's text of a libzip error code (ZIP_ER_…): "ошибка контрольной
// суммы (CRC)", "файл не является zip-архивом", … Never the library's English.
std::string zip_error_text(int code);
// The last error of an open archive and of an entry being read, in the same
// words; when the system failed under it, its reason follows ("не удается
// записать архив: нет доступа"), and a disk out of space is told as that
// alone ("недостаточно места на диске"), whatever step of the library met it.
std::string zip_error_text(zip_t* archive);
std::string zip_error_text(zip_file_t* file);
// The same for the code a failed zip_open gave back, called right after it
// (the system's reason is what it left in errno).
std::string zip_open_error_text(int code);

// Why an archive's names cannot be read.
inline constexpr const char* ZIP_UNKNOWN_NAMES_TEXT = "имена файлов в архиве в неизвестной кодировке";

// The code pages that Russian systems' zip tools write names in when they do
// not mark them UTF-8: the DOS code page (866), the Windows code page (1251)
// and KOI8-R.
enum class zip_code_page { cp866, cp1251, koi8r };
// The code page's name for the planner ("866", "1251", "КОИ-8Р").
const char* zip_code_page_name(zip_code_page page);

// The name of entry `index` as UTF-8, when the archive tells its encoding:
// - a name marked UTF-8 (the flag of the entry);
// - a name with a Unicode path field (Info-ZIP's extra field 0x7075, version
//   1, whose CRC-32 matches the stored name): that field's UTF-8 name
//   (libzip puts it in place of the stored name when the CRC matches, and
//   ignores a field whose CRC does not);
// - a name of plain ASCII;
// - a name stored by a Unix system (the entry's "made by" system) that is
//   valid UTF-8: the file system's own bytes, which is how the desktop's zip
//   tool writes them without the flag.
// nullopt otherwise: the name is in some system's code page that the entry
// does not tell (the archive as a whole may show it: see below).
std::optional<std::string> zip_entry_name(zip_t* archive, zip_uint64_t index);
// The same, and a name whose encoding the entry does not tell read in the code
// page given; nullopt when its bytes are no name in that code page (866's
// pseudographics, KOI8-R's box drawing, 1251's one unused byte).
std::optional<std::string> zip_entry_name(zip_t* archive, zip_uint64_t index, zip_code_page page);

}  // namespace platform
