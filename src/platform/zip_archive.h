#pragma once
// Zip archives: what the program adds to the zip library (libzip) that reads
// them (its errors told in Russian, the names and times of an archive's
// entries as the program takes them), and the program's own writer of the
// data folder's backup.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>
#include <string>
#include <zip.h>

#include "platform/file_io.h"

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

// The modification time of entry `index` as a restore takes it: the Unix time
// of its extended-timestamp field (0x5455, central or local) when it has one,
// else its DOS time (local time, to the 2-second step); nullopt when the entry
// has neither. A field holding its largest time (2038-01-19 03:14:07 UTC),
// which is how some tools write a later time, gives way to a later DOS time.
std::optional<std::int64_t> zip_entry_mtime(zip_t* archive, zip_uint64_t index);

}  // namespace platform

namespace platform {

// Writes a zip archive into an open file as its entries come, one at a time:
// each file is given whole from memory, compressed into memory (deflate, or
// stored when that does not make it smaller) and written after its local
// header, which carries the sizes, so nothing is read again when the archive
// is finished. Entries are Unix ones (the file type and permission bits in the
// external attributes), with the modification time as the DOS date and time
// (local time, held between 1980-01-01 00:00:00 and 2107-12-31 23:59:58) and,
// where a signed 32-bit Unix time holds it, in the extended-timestamp field
// (0x5455), as Info-ZIP's zip writes them. A name that is valid UTF-8 and not
// plain ASCII is marked UTF-8. Sizes and offsets from 4 GB - 1 up, and 65,535
// entries and more, get the zip64 fields. The compressor and its output
// buffer are kept from one entry to the next.
class zip_writer {
public:
    // zlib's calls take at most 4 GB - 1 each: a file goes to the compressor,
    // and its output comes back, this many bytes at a time.
    static constexpr std::size_t DEFAULT_PIECE = std::size_t{1} << 20;

    // fd: a new, empty file opened for writing (kept open; the caller closes
    // it). level: deflate's. piece: the bytes of one call of the compressor
    // and of the CRC (at least 1, at most 4 GB - 1).
    zip_writer(int fd, int level, std::size_t piece = DEFAULT_PIECE);
    ~zip_writer();
    zip_writer(const zip_writer&) = delete;
    zip_writer& operator=(const zip_writer&) = delete;

    // 0 or the system's error number (ENOMEM when the compressor fails, EFBIG
    // for a name longer than 65,535 bytes).
    int add_folder(const std::string& name, unsigned mode, std::int64_t mtime);
    int add_file(const std::string& name, unsigned mode, std::int64_t mtime, const void* data, std::size_t size);
    // The central directory and its end; 0 or the system's error number.
    int finish();

private:
    int add(const std::string& name, unsigned mode, std::int64_t mtime, const void* data, std::size_t size,
            bool folder);
    // Deflates the file into out_; `packed` gets the compressed size, or
    // nullopt when that is not smaller than the file (then it is stored).
    int deflate_file(const unsigned char* data, std::size_t size, std::optional<std::size_t>& packed);
    int write_all(const void* data, std::size_t size);
    int fd_;
    int level_;
    std::size_t piece_;
    void* stream_ = nullptr;  // z_stream
    file_buffer out_;
    std::vector<unsigned char> header_;
    std::vector<unsigned char> central_;
    std::uint64_t offset_ = 0;
    std::uint64_t entries_ = 0;
};

}  // namespace platform
