#include "platform/zip_archive.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <unistd.h>
#include <zlib.h>

#include "platform/cp1251.h"
#include "platform/file_io.h"
#include "platform/system_error.h"

namespace platform {

std::string zip_error_text(int code) {
    switch (code) {
        case ZIP_ER_OK: return "нет ошибки";
        case ZIP_ER_MULTIDISK: return "многотомные архивы не поддерживаются";
        case ZIP_ER_RENAME: return "не удалось переименовать временный файл архива";
        case ZIP_ER_CLOSE: return "не удалось закрыть архив";
        case ZIP_ER_SEEK: return "не удается перейти к нужному месту архива";
        case ZIP_ER_READ: return "не удается прочитать архив";
        case ZIP_ER_WRITE: return "не удается записать архив";
        case ZIP_ER_CRC: return "ошибка контрольной суммы (CRC)";
        case ZIP_ER_ZIPCLOSED: return "архив уже закрыт";
        case ZIP_ER_NOENT: return "файл не найден";
        case ZIP_ER_EXISTS: return "файл уже существует";
        case ZIP_ER_OPEN: return "не удается открыть архив";
        case ZIP_ER_TMPOPEN: return "не удается создать временный файл архива";
        case ZIP_ER_ZLIB: return "сжатые данные архива повреждены";
        case ZIP_ER_MEMORY: return "недостаточно памяти";
        case ZIP_ER_CHANGED: return "запись архива изменена";
        case ZIP_ER_COMPNOTSUPP: return "способ сжатия архива не поддерживается";
        case ZIP_ER_EOF: return "архив неожиданно закончился";
        case ZIP_ER_INVAL: return "неверный параметр работы с архивом";
        case ZIP_ER_NOZIP: return "файл не является zip-архивом";
        case ZIP_ER_INTERNAL: return "внутренняя ошибка работы с архивом";
        case ZIP_ER_INCONS: return "архив поврежден (его оглавление не согласовано)";
        case ZIP_ER_REMOVE: return "не удается удалить файл";
        case ZIP_ER_DELETED: return "запись архива удалена";
        case ZIP_ER_ENCRNOTSUPP: return "способ шифрования архива не поддерживается";
        case ZIP_ER_RDONLY: return "архив открыт только для чтения";
        case ZIP_ER_NOPASSWD: return "архив зашифрован паролем";
        case ZIP_ER_WRONGPASSWD: return "неверный пароль архива";
        case ZIP_ER_OPNOTSUPP: return "действие с архивом не поддерживается";
        case ZIP_ER_INUSE: return "архив занят";
        case ZIP_ER_TELL: return "не удается определить место в архиве";
#ifdef ZIP_ER_COMPRESSED_DATA
        case ZIP_ER_COMPRESSED_DATA: return "сжатые данные архива повреждены";
#endif
#ifdef ZIP_ER_CANCELLED
        case ZIP_ER_CANCELLED: return "работа с архивом прервана";
#endif
        default: return "ошибка архива (код " + std::to_string(code) + ")";
    }
}

namespace {
std::string error_text(zip_error_t* error) {
    const int code = zip_error_code_zip(error);
    const int system = zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    if (system == ENOSPC || system == EDQUOT) return Причина_системной_ошибки(system);
    if (system != 0) return zip_error_text(code) + ": " + Причина_системной_ошибки(system);
    return zip_error_text(code);
}
}  // namespace

std::string zip_error_text(zip_t* archive) { return error_text(zip_get_error(archive)); }

std::string zip_error_text(zip_file_t* file) { return error_text(zip_file_get_error(file)); }

std::string zip_open_error_text(int code) {
    zip_error_t error;
    // Takes errno as the system's error for the codes of a failed system call.
    zip_error_init_with_code(&error, code);
    std::string text = error_text(&error);
    zip_error_fini(&error);
    return text;
}

namespace {
// Invalid sequences (overlong forms and surrogates too) come back as U+FFFD,
// so only valid UTF-8 gives its own bytes back.
bool valid_utf8(const std::string& bytes) {
    const QByteArray raw = QByteArray::fromStdString(bytes);
    return QString::fromUtf8(raw).toUtf8() == raw;
}

// Code page 866's upper half: letters А..Я а..п at 0x80..0xAF and р..я at
// 0xE0..0xEF, then Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ and a no-break space. Its
// pseudographics (0xB0..0xDF) and the signs that code page 1251 lacks stand in
// no name of the program's data: a name holding them is in another code page.
std::optional<std::string> russian_cp866(const std::string& bytes) {
    static const char16_t tail[16] = {u'Ё', u'ё', u'Є', u'є', u'Ї', u'ї', u'Ў', u'ў',
                                      u'°', 0,    u'·', 0,    u'№', u'¤', 0,    u'\u00A0'};
    QString name;
    for (const unsigned char c : bytes) {
        char16_t u = 0;
        if (c < 0x80)
            u = c;
        else if (c <= 0xAF)
            u = static_cast<char16_t>(0x0410 + (c - 0x80));
        else if (c >= 0xE0 && c <= 0xEF)
            u = static_cast<char16_t>(0x0440 + (c - 0xE0));
        else if (c >= 0xF0)
            u = tail[c - 0xF0];
        if (u == 0) return std::nullopt;
        name += QChar(u);
    }
    return name.toStdString();
}

// KOI8-R's letters: ю а б ц … ъ at 0xC0..0xDF, the same in upper case at
// 0xE0..0xFF, ё at 0xA3 and Ё at 0xB3. The rest of its upper half is box
// drawing, which stands in no name.
std::optional<std::string> russian_koi8r(const std::string& bytes) {
    static const char16_t letters[] = u"юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";
    QString name;
    for (const unsigned char c : bytes) {
        char16_t u = 0;
        if (c < 0x80)
            u = c;
        else if (c >= 0xC0)
            u = letters[c - 0xC0];
        else if (c == 0xA3)
            u = u'ё';
        else if (c == 0xB3)
            u = u'Ё';
        if (u == 0) return std::nullopt;
        name += QChar(u);
    }
    return name.toStdString();
}

// Code page 1251 gives every byte a meaning but 0x98.
std::optional<std::string> russian_cp1251(const std::string& bytes) {
    if (bytes.find('\x98') != std::string::npos) return std::nullopt;
    return cp1251::decode(bytes);
}

// The name when the entry tells its encoding; `stored` gets the name's bytes.
std::optional<std::string> told_name(zip_t* archive, zip_uint64_t index, std::string& stored, bool& known) {
    known = false;
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw) return std::nullopt;
    known = true;
    stored = raw;
    // Marked UTF-8, taken from a matching Unicode path field, or ASCII: the
    // strict reading gives the stored bytes back; any other name it would
    // read as code page 437.
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    if (strict && stored == strict) return stored;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
        known = false;
        return std::nullopt;
    }
    if (system == ZIP_OPSYS_UNIX && valid_utf8(stored)) return stored;
    return std::nullopt;
}
}  // namespace

const char* zip_code_page_name(zip_code_page page) {
    switch (page) {
        case zip_code_page::cp866: return "866";
        case zip_code_page::cp1251: return "1251";
        case zip_code_page::koi8r: return "КОИ-8Р";
    }
    return "";
}

std::optional<std::string> zip_entry_name(zip_t* archive, zip_uint64_t index) {
    std::string stored;
    bool known = false;
    return told_name(archive, index, stored, known);
}

std::optional<std::string> zip_entry_name(zip_t* archive, zip_uint64_t index, zip_code_page page) {
    std::string stored;
    bool known = false;
    if (auto name = told_name(archive, index, stored, known)) return name;
    if (!known) return std::nullopt;
    switch (page) {
        case zip_code_page::cp866: return russian_cp866(stored);
        case zip_code_page::cp1251: return russian_cp1251(stored);
        case zip_code_page::koi8r: return russian_koi8r(stored);
    }
    return std::nullopt;
}

namespace {
constexpr std::uint16_t EXTENDED_TIMESTAMP = 0x5455;

std::int32_t get_int32(const zip_uint8_t* p) {
    return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24));
}
}  // namespace

std::optional<std::int64_t> zip_entry_mtime(zip_t* archive, zip_uint64_t index) {
    std::optional<std::int64_t> dos;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_MTIME)) dos = stat.mtime;
    for (const zip_flags_t where : {ZIP_FL_CENTRAL, ZIP_FL_LOCAL}) {
        zip_uint16_t length = 0;
        const zip_uint8_t* field =
            zip_file_extra_field_get_by_id(archive, index, EXTENDED_TIMESTAMP, 0, &length, where);
        if (!field || length < 5 || !(field[0] & 1)) continue;
        const std::int32_t unix_time = get_int32(field + 1);
        // The field's largest time is how some tools write a later one that
        // it cannot hold; their DOS time holds it then.
        if (unix_time == INT32_MAX && dos && *dos > unix_time) return dos;
        return unix_time;
    }
    return dos;
}

}  // namespace platform

namespace platform {

namespace {
void put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void put64(std::vector<unsigned char>& b, std::uint64_t v) {
    put32(b, static_cast<std::uint32_t>(v));
    put32(b, static_cast<std::uint32_t>(v >> 32));
}
constexpr std::uint32_t MAX32 = 0xFFFFFFFFu;

// The DOS date and time of a Unix time, in local time as zip tools keep it,
// to the 2-second step. The fields hold 1980-01-01 00:00:00 to
// 2107-12-31 23:59:58; a time outside them gets the nearer of the two.
void dos_time(std::int64_t mtime, unsigned& time, unsigned& date) {
    const std::time_t t = static_cast<std::time_t>(mtime);
    std::tm tm{};
    // Fails only for a year past what `int` holds, on either side.
    const bool known = localtime_r(&t, &tm) != nullptr;
    if (known ? tm.tm_year < 80 : mtime < 0) {
        time = 0;
        date = (1 << 5) | 1;
    } else if (!known || tm.tm_year > 207) {
        time = (23 << 11) | (59 << 5) | 29;
        date = (127 << 9) | (12 << 5) | 31;
    } else {
        time = static_cast<unsigned>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
        date = static_cast<unsigned>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    }
}

// The extended-timestamp field's signed 32-bit Unix time; nullopt for a time
// it cannot hold (after 2038-01-19 03:14:07 UTC, before 1901-12-13), which is
// left to the DOS time rather than written as another.
std::optional<std::uint32_t> extended_time(std::int64_t mtime) {
    if (mtime < INT32_MIN || mtime > INT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(mtime));
}

bool utf8_not_ascii(const std::string& name) {
    bool ascii = true;
    for (const unsigned char c : name) ascii = ascii && c < 0x80;
    return !ascii && valid_utf8(name);
}

// zlib counts the bytes of one call in 32 bits: the CRC-32 is taken `piece`
// bytes at a time.
std::uint32_t crc_of(const unsigned char* data, std::size_t size, std::size_t piece) {
    uLong crc = crc32(0, nullptr, 0);
    for (std::size_t done = 0; done < size;) {
        const std::size_t n = std::min(piece, size - done);
        crc = crc32(crc, data + done, static_cast<uInt>(n));
        done += n;
    }
    return static_cast<std::uint32_t>(crc);
}

// What an entry's local header and its central-directory header both tell.
struct entry_header {
    std::uint64_t offset = 0;       // of the local header
    std::uint64_t size = 0;         // the file's bytes
    std::uint64_t stored_size = 0;  // the bytes written: compressed, or the file's own
    std::uint32_t crc = 0;
    unsigned method = 0;  // 0 stored, 8 deflated
    unsigned flags = 0;
    unsigned time = 0, date = 0;
    std::optional<std::uint32_t> unix_time;  // the extended-timestamp field, when it holds the time
    std::uint32_t external = 0;              // the Unix mode above, the DOS folder bit below
};

// Appends the entry's local header (with its name, before its bytes) or its
// central-directory header. When either size is 4 GB - 1 or more, both sizes
// go in the zip64 extra field of both headers (as the local one must have
// them), and so does an offset of 4 GB - 1 or more in the central one; the
// 32-bit fields hold 0xFFFFFFFF then, and the header needs version 4.5.
void put_header(std::vector<unsigned char>& b, const std::string& name, const entry_header& e, bool central) {
    const bool large = e.size >= MAX32 || e.stored_size >= MAX32;
    const bool far = central && e.offset >= MAX32;
    const unsigned zip64_length = (large ? 16 : 0) + (far ? 8 : 0);
    const unsigned extra_length = (e.unix_time ? 9 : 0) + (zip64_length ? 4 + zip64_length : 0);
    put32(b, central ? 0x02014b50 : 0x04034b50);
    if (central) put16(b, (3u << 8) | 30);  // made by Unix
    put16(b, zip64_length ? 45 : 20);
    put16(b, e.flags);
    put16(b, e.method);
    put16(b, e.time);
    put16(b, e.date);
    put32(b, e.crc);
    put32(b, large ? MAX32 : static_cast<std::uint32_t>(e.stored_size));
    put32(b, large ? MAX32 : static_cast<std::uint32_t>(e.size));
    put16(b, static_cast<unsigned>(name.size()));
    put16(b, extra_length);
    if (central) {
        put16(b, 0);  // comment
        put16(b, 0);  // disk
        put16(b, 0);  // internal attributes
        put32(b, e.external);
        put32(b, far ? MAX32 : static_cast<std::uint32_t>(e.offset));
    }
    b.insert(b.end(), name.begin(), name.end());
    if (e.unix_time) {
        put16(b, EXTENDED_TIMESTAMP);
        put16(b, 5);
        b.push_back(1);  // the modification time follows
        put32(b, *e.unix_time);
    }
    if (zip64_length) {
        put16(b, 0x0001);
        put16(b, zip64_length);
        if (large) {
            put64(b, e.size);
            put64(b, e.stored_size);
        }
        if (far) put64(b, e.offset);
    }
}
}  // namespace

zip_writer::zip_writer(int fd, int level, std::size_t piece)
    : fd_(fd), level_(level), piece_(std::clamp<std::size_t>(piece, 1, UINT_MAX)) {}

zip_writer::~zip_writer() {
    if (stream_) {
        deflateEnd(static_cast<z_stream*>(stream_));
        delete static_cast<z_stream*>(stream_);
    }
}

int zip_writer::write_all(const void* data, std::size_t size) {
    if (const int error = platform::write_all(fd_, data, size)) return error;
    offset_ += size;
    return 0;
}

int zip_writer::add_folder(const std::string& name, unsigned mode, std::int64_t mtime) {
    return add(name, mode, mtime, nullptr, 0, true);
}

int zip_writer::add_file(const std::string& name, unsigned mode, std::int64_t mtime, const void* data,
                         std::size_t size) {
    return add(name, mode, mtime, data, size, false);
}

int zip_writer::deflate_file(const unsigned char* data, std::size_t size, std::optional<std::size_t>& packed) {
    packed.reset();
    if (!stream_) {
        auto* z = new z_stream{};
        if (deflateInit2(z, level_, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            delete z;
            return ENOMEM;
        }
        stream_ = z;
    }
    auto* z = static_cast<z_stream*>(stream_);
    if (deflateReset(z) != Z_OK) return ENOMEM;
    std::size_t fed = 0, produced = 0;
    for (;;) {
        if (z->avail_in == 0 && fed < size) {
            const std::size_t n = std::min(piece_, size - fed);
            z->next_in = const_cast<Bytef*>(data + fed);
            z->avail_in = static_cast<uInt>(n);
            fed += n;
        }
        // Output as long as the file: it goes in stored.
        if (produced == size) return 0;
        if (produced == out_.capacity())
            out_.more_room(std::min(size, std::max(2 * out_.capacity(), produced + piece_)), produced);
        const std::size_t room = std::min({piece_, out_.capacity() - produced, size - produced});
        z->next_out = reinterpret_cast<Bytef*>(out_.data() + produced);
        z->avail_out = static_cast<uInt>(room);
        const int result = deflate(z, fed == size ? Z_FINISH : Z_NO_FLUSH);
        produced += room - z->avail_out;
        if (result == Z_STREAM_END) {
            if (produced < size) packed = produced;
            return 0;
        }
        if (result != Z_OK) return ENOMEM;
    }
}

int zip_writer::add(const std::string& name, unsigned mode, std::int64_t mtime, const void* data, std::size_t size,
                    bool folder) {
    if (name.size() > 0xFFFF) return EFBIG;
    const auto* bytes = static_cast<const unsigned char*>(data);
    entry_header e;
    e.size = e.stored_size = size;
    e.crc = crc_of(bytes, size, piece_);
    if (!folder && size > 0) {
        std::optional<std::size_t> packed;
        if (const int error = deflate_file(bytes, size, packed)) return error;
        if (packed) {
            e.method = 8;
            e.stored_size = *packed;
            bytes = reinterpret_cast<const unsigned char*>(out_.data());
        }
    }
    dos_time(mtime, e.time, e.date);
    e.unix_time = extended_time(mtime);
    e.flags = utf8_not_ascii(name) ? (1u << 11) : 0;
    e.external = (static_cast<std::uint32_t>(mode) << 16) | (folder ? 0x10 : 0);
    e.offset = offset_;

    header_.clear();
    put_header(header_, name, e, false);
    if (const int error = write_all(header_.data(), header_.size())) return error;
    if (e.stored_size)
        if (const int error = write_all(bytes, e.stored_size)) return error;
    put_header(central_, name, e, true);
    ++entries_;
    return 0;
}

int zip_writer::finish() {
    const std::uint64_t start = offset_;
    const std::uint64_t size = central_.size();
    if (const int error = write_all(central_.data(), central_.size())) return error;
    header_.clear();
    const bool zip64 = start >= MAX32 || size >= MAX32 || entries_ >= 0xFFFF;
    if (zip64) {
        const std::uint64_t record = offset_;
        put32(header_, 0x06064b50);
        put64(header_, 44);
        put16(header_, 45);
        put16(header_, 45);
        put32(header_, 0);
        put32(header_, 0);
        put64(header_, entries_);
        put64(header_, entries_);
        put64(header_, size);
        put64(header_, start);
        put32(header_, 0x07064b50);
        put32(header_, 0);
        put64(header_, record);
        put32(header_, 1);
    }
    put32(header_, 0x06054b50);
    put16(header_, 0);
    put16(header_, 0);
    put16(header_, zip64 ? 0xFFFF : static_cast<unsigned>(entries_));
    put16(header_, zip64 ? 0xFFFF : static_cast<unsigned>(entries_));
    put32(header_, zip64 ? MAX32 : static_cast<std::uint32_t>(size));
    put32(header_, zip64 ? MAX32 : static_cast<std::uint32_t>(start));
    put16(header_, 0);
    return write_all(header_.data(), header_.size());
}

}  // namespace platform
