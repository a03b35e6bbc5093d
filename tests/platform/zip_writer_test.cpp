// How the restore takes an entry's modification time, tried on archives that
// libzip writes with the extended-timestamp fields and DOS times given.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <climits>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <zip.h>

#include "platform/zip_archive.h"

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
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// An archive that libzip writes, with an extended-timestamp field of the time
// given (in the central header, the local one, or both) and the DOS time given.
struct mtime_case {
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
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("times.zip").toStdString();
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    ASSERT_NE(archive, nullptr) << platform::zip_open_error_text(error);
    for (const mtime_case& c : cases) {
        const zip_int64_t i = zip_file_add(archive, c.what, zip_source_buffer(archive, "", 0, 0), 0);
        ASSERT_GE(i, 0) << platform::zip_error_text(archive);
        const auto [year, month, day, hour, minute, second] = c.dos;
        const auto time = static_cast<zip_uint16_t>((hour << 11) | (minute << 5) | (second / 2));
        const auto date = static_cast<zip_uint16_t>(((year - 1980) << 9) | (month << 5) | day);
        ASSERT_EQ(zip_file_set_dostime(archive, i, time, date, 0), 0);
        if (c.field) {
            const auto t = static_cast<std::uint32_t>(*c.field);
            const zip_uint8_t field[5] = {1, static_cast<zip_uint8_t>(t), static_cast<zip_uint8_t>(t >> 8),
                                          static_cast<zip_uint8_t>(t >> 16), static_cast<zip_uint8_t>(t >> 24)};
            ASSERT_EQ(zip_file_extra_field_set(archive, i, 0x5455, ZIP_EXTRA_FIELD_NEW, field, 5, c.where), 0)
                << platform::zip_error_text(archive);
        }
    }
    ASSERT_EQ(zip_close(archive), 0) << platform::zip_error_text(archive);

    archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(archive, nullptr) << platform::zip_open_error_text(error);
    for (zip_uint64_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(platform::zip_entry_mtime(archive, i), std::optional<std::int64_t>(cases[i].expected))
            << cases[i].what;
    EXPECT_EQ(platform::zip_entry_mtime(archive, std::size(cases)), std::nullopt) << "an entry the archive lacks";
    zip_discard(archive);
}

}  // namespace
