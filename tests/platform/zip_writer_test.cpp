// The backup's zip writer: each archive it writes is read back by libzip with
// its consistency checks (and by another reader where the machine has one),
// and every entry comes back as it was given: bytes, name, UTF-8 mark, mode
// bits and modification time. The restore's reading of an entry's time is
// tried on archives libzip writes, with fields the writer never puts.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <climits>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

#include "platform/file_io.h"
#include "platform/zip_archive.h"
#include "support/home_folders.h"

namespace {

// A moment of local time, as libzip reads a DOS date and time.
std::int64_t local_time(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // With tm_isdst at -1, mktime decides whether daylight saving applies. A DOS date read as
    // local time therefore maps to the right moment in any season.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// What the DOS time of an entry holds: the time to the 2-second step, or one
// of the bounds of the DOS date.
enum class dos_time { step, first, last };

// Describes one entry to write and what reading it back must give. The mode carries the file-type
// bits as well as the permissions and is compared with the upper 16 bits of the external
// attributes. The dos field picks the DOS time that expected_dos computes.
struct file_case {
    std::string name;
    unsigned mode;
    std::int64_t mtime;
    std::string bytes;
    zip_int32_t method = ZIP_CM_STORE;
    dos_time dos = dos_time::step;
    bool field = true;  // the extended-timestamp field holds the time
    // A trailing '/' makes write_archive call add_folder and makes the attribute check expect bit
    // 0x10. An empty name is never a folder.
    bool folder() const { return !name.empty() && name.back() == '/'; }
};

struct archive_case {
    const char* what;
    std::vector<file_case> files;
    // A nonzero piece makes the test write the archive a second time with the default piece and
    // compare the two files byte for byte.
    std::size_t piece = 0;  // 0: the writer's default
};

constexpr unsigned FILE_MODE = S_IFREG | 0640;
constexpr unsigned FOLDER_MODE = S_IFDIR | 0750;
// The value is odd, so an extended field brings it back exactly, while the DOS time keeps only the
// even second before it.
constexpr std::int64_t SEPTEMBER_2020 = 1600000001;

std::string random_bytes(std::size_t size) {
    // Seed 7 makes both writes of a case, and every run, see the same incompressible bytes.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

std::string text_bytes(std::size_t size) {
    std::string bytes;
    // The counter depends on the length so far, so the text repeats closely enough to deflate
    // well. The resize then cuts the last line to exactly the requested size.
    while (bytes.size() < size)
        bytes += "Иванов И. И.;смена 2;рабочее место 14;" + std::to_string(bytes.size() % 97) + "\n";
    bytes.resize(size);
    return bytes;
}

// Gives what libzip's stat.mtime must report: one of the DOS date's bounds for times clamped to
// them, otherwise the local time rounded down to an even second. For example, a local time of :59
// seconds gives :58. Only step cases reach localtime_r, so INT64_MIN and INT64_MAX never pass
// through it.
std::int64_t expected_dos(const file_case& f) {
    switch (f.dos) {
        case dos_time::first: return local_time(1980, 1, 1, 0, 0, 0);
        case dos_time::last: return local_time(2107, 12, 31, 23, 59, 58);
        case dos_time::step: break;
    }
    const std::time_t t = static_cast<std::time_t>(f.mtime);
    std::tm tm{};
    localtime_r(&t, &tm);
    return local_time(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec / 2 * 2);
}

std::vector<archive_case> archive_cases() {
    // Entries without the extended field are exactly those whose times lie outside signed 32 bits,
    // such as -2208988800, INT32_MAX + 1 and 2222596801. The 1973 time fits the field but falls
    // below 1980, so only its DOS time is clamped.
    std::vector<archive_case> cases = {
        {"an empty file", {{"empty.dat", FILE_MODE, SEPTEMBER_2020, ""}}},
        {"incompressible bytes, stored", {{"random.bin", S_IFREG | 0600, SEPTEMBER_2020, random_bytes(5000)}}},
        {"compressible bytes, deflated",
         {{"text.csv", S_IFREG | 0644, SEPTEMBER_2020, text_bytes(100000), ZIP_CM_DEFLATE}}},
        {"a folder", {{"Korvan_Lab/", FOLDER_MODE, SEPTEMBER_2020, ""}}},
        {"a Cyrillic name", {{"Группа/Январь.dat", FILE_MODE, SEPTEMBER_2020, "данные"}}},
        {"a 250-byte name", {{std::string(246, 'n') + ".dat", FILE_MODE, SEPTEMBER_2020, "x"}}},
        {"a time before 1980", {{"1973.dat", FILE_MODE, 100000001, "1973", ZIP_CM_STORE, dos_time::first}}},
        {"times before 1901",
         {{"1900.dat", FILE_MODE, -2208988800, "1900", ZIP_CM_STORE, dos_time::first, false},
          {"first.dat", FILE_MODE, INT64_MIN, "", ZIP_CM_STORE, dos_time::first, false}}},
        {"the last time of the extended field and the next",
         {{"2038.dat", FILE_MODE, INT32_MAX, "2038"},
          {"2038+1.dat", FILE_MODE, std::int64_t{INT32_MAX} + 1, "2038", ZIP_CM_STORE, dos_time::step, false}}},
        // June 2040, an odd second: the DOS time holds it to the second before.
        {"a time in 2040", {{"2040.dat", FILE_MODE, 2222596801, "2040", ZIP_CM_STORE, dos_time::step, false}}},
        {"times after 2107",
         {{"2110.dat", FILE_MODE, 4418064000, "2110", ZIP_CM_STORE, dos_time::last, false},
          {"2110/", FOLDER_MODE, 4418064000, "", ZIP_CM_STORE, dos_time::last, false},
          {"last.dat", FILE_MODE, INT64_MAX, "", ZIP_CM_STORE, dos_time::last, false}}},
        {"pieces of 7 bytes",
         {{"text.csv", FILE_MODE, SEPTEMBER_2020, text_bytes(50000), ZIP_CM_DEFLATE},
          {"random.bin", FILE_MODE, SEPTEMBER_2020, random_bytes(3000)},
          {"empty.dat", FILE_MODE, SEPTEMBER_2020, ""}},
         7},
    };
    // 70,000 is more entries than the 16-bit count of a classic end-of-central-directory record
    // holds. Times step by 2 seconds, so each one is exact in DOS time.
    archive_case many{"70,000 entries", {}};
    for (int i = 0; i < 70000; ++i)
        many.files.push_back({"many/" + std::to_string(i), FILE_MODE, SEPTEMBER_2020 + 2 * i, std::to_string(i % 10)});
    cases.push_back(std::move(many));
    return cases;
}

// Writes the archive's files into `path`: 0, or the writer's error.
int write_archive(const std::string& path, const archive_case& c, std::size_t piece) {
    // O_EXCL fails on an existing path, so every archive needs a fresh name. errno is returned as
    // the error.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int error = 0;
    {
        // The writer lives in its own block, so it is destroyed before the descriptor is closed.
        // After the first error no further entries are added and finish is skipped.
        platform::zip_writer writer(fd, 6, piece);
        for (const file_case& f : c.files)
            if (!error)
                error = f.folder() ? writer.add_folder(f.name, f.mode, f.mtime)
                                   : writer.add_file(f.name, f.mode, f.mtime, f.bytes.data(), f.bytes.size());
        if (!error) error = writer.finish();
    }
    // A failing close is reported only when nothing failed before it, so the first error is the
    // one returned.
    if (::close(fd) != 0 && !error) error = errno;
    return error;
}

std::string file_bytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Returns an empty string when the file cannot be opened or read_to_end reports a negative
    // size.
    if (fd < 0) return {};
    platform::file_buffer buffer;
    bool more = false;
    const std::int64_t size = platform::read_to_end(fd, buffer, 1 << 20, 1 << 30, more);
    ::close(fd);
    return size < 0 ? std::string() : std::string(buffer.data(), static_cast<std::size_t>(size));
}

::testing::AssertionResult entry_as_given(zip_t* archive, zip_uint64_t i, const file_case& f) {
    // Checks run in a fixed order: raw name, strict name, attributes, method, size, bytes, DOS
    // time, the extended field in each header, then zip_entry_mtime. The first mismatch is
    // returned, prefixed with the entry's index and name.
    auto fault = [&] { return ::testing::AssertionFailure() << "entry " << i << " (" << f.name << "): "; };
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, i, 0, &stat) != 0) return fault() << platform::zip_error_text(archive);
    const char* raw = zip_get_name(archive, i, ZIP_FL_ENC_RAW);
    if (!raw || raw != f.name) return fault() << "stored name " << (raw ? raw : "none");
    // Read strictly, a name not marked UTF-8 is code page 437.
    const char* strict = zip_get_name(archive, i, ZIP_FL_ENC_STRICT);
    if (!strict || strict != f.name) return fault() << "not marked UTF-8: " << (strict ? strict : "none");
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // The upper 16 bits of the external attributes hold the Unix mode. The 0x10 bit must be set
    // exactly for folders.
    if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) != 0 || system != ZIP_OPSYS_UNIX ||
        attributes >> 16 != f.mode || ((attributes & 0x10) != 0) != f.folder())
        return fault() << "attributes " << std::oct << attributes << " of system " << std::dec << int{system};
    if (stat.comp_method != f.method) return fault() << "method " << stat.comp_method;
    if (stat.size != f.bytes.size()) return fault() << "size " << stat.size;
    std::string bytes(f.bytes.size(), '\0');
    zip_file_t* file = zip_fopen_index(archive, i, 0);
    if (!file) return fault() << platform::zip_error_text(archive);
    const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
    char more = 0;
    // A second read of one byte must return 0, which proves the entry holds nothing past the
    // expected size.
    const zip_int64_t after = read >= 0 ? zip_fread(file, &more, 1) : -1;
    // The error text is taken from the file handle before zip_fclose releases it.
    const std::string error = platform::zip_error_text(file);
    zip_fclose(file);
    if (read != static_cast<zip_int64_t>(bytes.size()) || after != 0) return fault() << "read: " << error;
    if (bytes != f.bytes) return fault() << "other bytes";
    // The DOS time is checked even when the extended field exists, so both stored times must be
    // right.
    if (!(stat.valid & ZIP_STAT_MTIME) || stat.mtime != expected_dos(f))
        return fault() << "DOS time " << stat.mtime << ", not " << expected_dos(f);
    // The extended-timestamp field, in both headers exactly when it holds the time.
    for (const zip_flags_t where : {ZIP_FL_LOCAL, ZIP_FL_CENTRAL}) {
        zip_uint16_t length = 0;
        const zip_uint8_t* field = zip_file_extra_field_get_by_id(archive, i, 0x5455, 0, &length, where);
        if ((field != nullptr) != f.field)
            return fault() << (field ? "a" : "no") << " timestamp field in the "
                           << (where == ZIP_FL_LOCAL ? "local" : "central") << " header";
        // The field must be 5 bytes: a flags byte of 1, then the time as a little-endian 32-bit
        // number read as signed, so times before 1970 compare correctly. The last byte is widened
        // to unsigned before the shift by 24, so that shift never lands in int's sign bit.
        if (field && (length != 5 || field[0] != 1 ||
                      static_cast<std::int32_t>(field[1] | field[2] << 8 | field[3] << 16 |
                                                std::uint32_t{field[4]} << 24) != f.mtime))
            return fault() << "another timestamp field";
    }
    // Without the field, zip_entry_mtime must fall back to the DOS time. For example, the 1900
    // entry reads back as 1980-01-01 00:00 local time.
    const std::int64_t expected = f.field ? f.mtime : expected_dos(f);
    const auto mtime = platform::zip_entry_mtime(archive, i);
    if (mtime != expected)
        return fault() << "time " << (mtime ? std::to_string(*mtime) : "none") << ", not " << expected;
    return ::testing::AssertionSuccess();
}

// Another reader's test of the archive: the first of these the machine has.
::testing::AssertionResult other_reader_passes(const std::string& path) {
    const std::vector<std::pair<QString, QStringList>> readers = {
        {"unzip", {"-tqq", QString::fromStdString(path)}},
        {"python3", {"-m", "zipfile", "-t", QString::fromStdString(path)}},
    };
    // Only the first reader found on the machine runs. With neither present, the check passes.
    for (const auto& [program, arguments] : readers) {
        const QString found = QStandardPaths::findExecutable(program);
        if (found.isEmpty()) continue;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(found, arguments);
        // Each reader gets up to two minutes. On failure only the last 2000 bytes of its merged
        // output are kept.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return ::testing::AssertionFailure()
                   << program.toStdString() << ": " << process.readAll().right(2000).toStdString();
        break;
    }
    return ::testing::AssertionSuccess();
}

TEST(ZipWriter, EveryEntryComesBackAsGiven) {
    Временная_папка folder;
    ASSERT_TRUE(folder.isValid());
    int number = 0;
    for (const archive_case& c : archive_cases()) {
        SCOPED_TRACE(c.what);
        // The counter gives each case its own file, which write_archive's O_EXCL open requires.
        const std::string path = (folder.path() + "/" + QString("archive%1.zip").arg(++number)).toStdString();
        ASSERT_EQ(write_archive(path, c, c.piece ? c.piece : platform::zip_writer::DEFAULT_PIECE), 0);
        if (c.piece) {
            // The pieces join to the bytes written in one.
            const std::string whole = path + ".whole.zip";
            ASSERT_EQ(write_archive(whole, c, platform::zip_writer::DEFAULT_PIECE), 0);
            EXPECT_TRUE(file_bytes(path) == file_bytes(whole));
        }
        int error = 0;
        // ZIP_CHECKCONS makes libzip run its stricter consistency checks when opening the archive.
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        ASSERT_NE(archive, nullptr) << platform::zip_open_error_text(error);
        EXPECT_EQ(zip_get_num_entries(archive, 0), static_cast<zip_int64_t>(c.files.size()));
        for (std::size_t i = 0; i < c.files.size(); ++i)
            if (const auto result = entry_as_given(archive, i, c.files[i]); !result) {
                ADD_FAILURE() << result.message();
                // Stopping at the first failing entry keeps the 70,000-entry case from repeating
                // one fault thousands of times.
                break;
            }
        // zip_discard closes the archive without writing anything back.
        zip_discard(archive);
        EXPECT_TRUE(other_reader_passes(path));
    }
}

// An archive that libzip writes, with an extended-timestamp field of the time
// given (in the central header, the local one, or both) and the DOS time given.
struct mtime_case {
    // where holds the libzip flags choosing the headers that get the field, and expected is what
    // zip_entry_mtime must return. The cases show the field wins, except that INT32_MAX gives way
    // to a later DOS time.
    const char* what;
    std::optional<std::int32_t> field;
    zip_flags_t where;
    int dos[6];  // year, month, day, hour, minute, second (even)
    std::int64_t expected;
};

TEST(ZipEntryMtime, TakesTheExtendedFieldElseTheDosTime) {
    const mtime_case cases[] = {
        {"the central field", 1600000001, ZIP_FL_CENTRAL, {2020, 1, 1, 0, 0, 0}, 1600000001},
        {"the local field", 1600000001, ZIP_FL_LOCAL, {2020, 1, 1, 0, 0, 0}, 1600000001},
        {"a field before 1970", -300000001, ZIP_FL_LOCAL | ZIP_FL_CENTRAL, {1980, 1, 1, 0, 0, 0}, -300000001},
        {"no field", std::nullopt, 0, {2040, 6, 15, 12, 30, 42}, local_time(2040, 6, 15, 12, 30, 42)},
        {"the field's largest time and a later DOS time", INT32_MAX, ZIP_FL_LOCAL | ZIP_FL_CENTRAL,
         {2040, 6, 15, 12, 30, 42}, local_time(2040, 6, 15, 12, 30, 42)},
        {"the field's largest time and an earlier DOS time", INT32_MAX, ZIP_FL_LOCAL | ZIP_FL_CENTRAL,
         {2030, 1, 1, 0, 0, 0}, INT32_MAX},
    };
    Временная_папка folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = (folder.path() + "/" + "times.zip").toStdString();
    int error = 0;
    // ZIP_EXCL fails if the file exists. libzip writes the archive only at zip_close.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    ASSERT_NE(archive, nullptr) << platform::zip_open_error_text(error);
    for (const mtime_case& c : cases) {
        // Each entry is named after its case and holds no bytes. A freep of 0 keeps libzip from
        // freeing the literal.
        const zip_int64_t i = zip_file_add(archive, c.what, zip_source_buffer(archive, "", 0, 0), 0);
        ASSERT_GE(i, 0) << platform::zip_error_text(archive);
        const auto [year, month, day, hour, minute, second] = c.dos;
        // DOS packing puts the hour at bit 11, the minute at bit 5 and half the seconds in the low
        // 5 bits. For example, 12:30:42 gives 24576 + 960 + 21 = 25557. The date packs the years
        // since 1980 at bit 9, so 2040-06-15 gives 30720 + 192 + 15 = 30927.
        const auto time = static_cast<zip_uint16_t>((hour << 11) | (minute << 5) | (second / 2));
        const auto date = static_cast<zip_uint16_t>(((year - 1980) << 9) | (month << 5) | day);
        ASSERT_EQ(zip_file_set_dostime(archive, i, time, date, 0), 0);
        if (c.field) {
            // Going through uint32 writes a negative time such as -300000001 as its
            // two's-complement bytes, low byte first.
            const auto t = static_cast<std::uint32_t>(*c.field);
            const zip_uint8_t field[5] = {1, static_cast<zip_uint8_t>(t), static_cast<zip_uint8_t>(t >> 8),
                                          static_cast<zip_uint8_t>(t >> 16), static_cast<zip_uint8_t>(t >> 24)};
            ASSERT_EQ(zip_file_extra_field_set(archive, i, 0x5455, ZIP_EXTRA_FIELD_NEW, field, 5, c.where), 0)
                << platform::zip_error_text(archive);
        }
    }
    // The archive is reopened read-only, so the times are read from what zip_close wrote and not
    // from libzip's memory.
    ASSERT_EQ(zip_close(archive), 0) << platform::zip_error_text(archive);

    archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(archive, nullptr) << platform::zip_open_error_text(error);
    for (zip_uint64_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(platform::zip_entry_mtime(archive, i), std::optional<std::int64_t>(cases[i].expected))
            << cases[i].what;
    // The index equal to the case count lies one past the last entry and must give nullopt.
    EXPECT_EQ(platform::zip_entry_mtime(archive, std::size(cases)), std::nullopt) << "an entry the archive lacks";
    zip_discard(archive);
}

}  // namespace
