/*
 * Tests the platform layer: bounds-checked arrays indexed from a lower bound and laid out
 * row-major without padding, Windows-1251 encoding of UTF-8 text, fixed-capacity strings with a
 * length byte, and calendar arithmetic with day numbers counted from 1899-12-30. It also checks
 * that the exception reporter echoes a reported error to standard error.
 */
#include <gtest/gtest.h>

#include "platform/array.h"
#include "platform/cp1251.h"
#include "platform/date.h"
#include "platform/short_string.h"
#include "platform/exception_reporter.h"

#include <regex>
#include <stdexcept>

using namespace platform;

TEST(Array, OneBasedAndChecked) {
    Array<int, 1, 3> a{};
    a[1] = 10;
    a[3] = 30;
    // Storage offset is index minus the lower bound, so index 1 is items[0].
    EXPECT_EQ(a.items[0], 10);
    EXPECT_EQ(a.items[2], 30);
    EXPECT_THROW(a[0], IndexOutOfRange);
    EXPECT_THROW(a[4], IndexOutOfRange);
}

TEST(Array, RowMajorLayout) {
    Array2<short, 1, 3, 1, 4> m{};
    m[2][3] = 7;
    const short* flat = &m.items[0].items[0];
    // Row 2, column 3 of a 1-based 3x4 array is flat offset (2-1)*4 + (3-1) = 6.
    EXPECT_EQ(flat[(2 - 1) * 4 + (3 - 1)], 7);
    EXPECT_THROW(m[2][5], IndexOutOfRange);
    static_assert(sizeof(m) == 3 * 4 * sizeof(short));
}

TEST(Cp1251, RoundTripsRussianAndRefusesForeign) {
    const std::string text = "Ёжик ёлка Первая группа сотрудников №5 «кавычки»";
    auto enc = cp1251::encode(text);
    ASSERT_TRUE(enc);
    // Each encoded character takes one byte, so length() predicts the encoded size.
    EXPECT_EQ(enc->size(), cp1251::length(text));
    EXPECT_EQ(cp1251::decode(*enc), text);
    EXPECT_EQ(static_cast<unsigned char>((*enc)[0]), 0xA8);  // Ё
    EXPECT_FALSE(cp1251::encode("日本"));
    // A lone lead byte of a two-byte UTF-8 sequence is not valid text and is refused.
    EXPECT_FALSE(cp1251::encode("\xD0"));  // cut UTF-8
    // Every byte but 0x98 decodes and encodes back to itself.
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;
        std::string one(1, static_cast<char>(b));
        auto back = cp1251::encode(cp1251::decode(one));
        ASSERT_TRUE(back) << b;
        EXPECT_EQ(*back, one) << b;
    }
}

TEST(ShortString, CutsToCapacityAndKeepsOldOnRefusal) {
    ShortString<5> s{};
    EXPECT_TRUE(s.set("Привет мир"));
    // Text longer than the capacity is cut to 5 characters and still counts as set.
    EXPECT_EQ(s.length, 5);
    EXPECT_EQ(s.str(), "Приве");
    // Text with a character outside Windows-1251 returns false and leaves the old value.
    EXPECT_FALSE(s.set("漢字"));
    EXPECT_EQ(s.str(), "Приве");
    s.length = 200;  // damaged length byte
    // str() reads no more than the capacity even if the length byte is larger.
    EXPECT_EQ(s.str(), "Приве");
    // One length byte followed by 40 character bytes.
    static_assert(sizeof(ShortString<40>) == 41);
}

TEST(Date, CalendarArithmetic) {
    EXPECT_EQ(days_in_month(2024, 2), 29);
    EXPECT_EQ(days_in_month(1900, 2), 28);
    EXPECT_EQ(days_in_month(2000, 2), 29);
    EXPECT_EQ(weekday(2025, 12, 15), 1);  // Monday
    EXPECT_EQ(weekday(2026, 1, 4), 7);    // Sunday
    EXPECT_EQ(to_day_number({1899, 12, 30}), 0.0);
    // Day 0 is 1899-12-30, so 1899-12-31 is day 1 and 1900-01-01 day 2.
    EXPECT_EQ(to_day_number({1900, 1, 1}), 2.0);
    EXPECT_EQ(to_day_number({2024, 3, 1}), 45352.0);
    EXPECT_EQ(from_day_number(45352.0), (Date{2024, 3, 1}));
    // Adding months clamps to the target month's last day: Dec 31 + 2 months gives Feb 28 in 2026.
    EXPECT_EQ(add_months({2025, 12, 31}, 2), (Date{2026, 2, 28}));
    EXPECT_EQ(add_months({2024, 1, 31}, 1), (Date{2024, 2, 29}));
}

// The reporter's text also reaches the standard error with the time and the
// procedure, so a failure leaves a trace beyond its box.
TEST(ExceptionReporter, WritesTheTextWithProcedureAndTimeToStandardError) {
    // With this handler, Защищенно reports the error and then throws Сообщенное_исключение, which
    // the test can catch.
    Установить_бросающий_обработчик_исключений();
    testing::internal::CaptureStderr();
    std::string показано;
    try {
        Защищенно("Процедура_для_проверки", []() -> int { throw std::runtime_error("сбой диска"); });
    } catch (const Сообщенное_исключение& e) {
        показано = e.what();
    }
    const std::string поток = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(показано.empty());
    EXPECT_NE(поток.find(показано), std::string::npos) << поток;
    EXPECT_NE(поток.find("Процедура_для_проверки: "), std::string::npos) << поток;
    // The stream starts with a "YYYY-MM-DD HH:MM:SS " time stamp.
    EXPECT_TRUE(std::regex_search(поток, std::regex("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ")))
        << поток;
}
