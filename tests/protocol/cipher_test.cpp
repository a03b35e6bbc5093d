// The request vector, its date text and its cipher.
#include <climits>
#include <random>

#include "protocol/cipher_key.h"
#include "protocol/open_vector.h"
#include "platform/exception_reporter.h"
#include "support/test_env.h"

namespace {

class Шифр : public KorvanTest {};

// Fills every element with raw mt19937 output cast to i32, so sums can overflow. The caller's
// fixed seed makes every run see the same vectors.
тип_Открытый_вектор Вектор_с(std::mt19937& rnd) {
    тип_Открытый_вектор в;
    for (i32& v : в) v = static_cast<i32>(rnd());
    return в;
}

TEST_F(Шифр, ИзвестныеЗначения) {
    // Pinned amounts: a change of the key table or the constants breaks every
    // peer that holds the old ones.
    тип_Вектор_ключа ключ;
    Инициализация_вектора_ключа(ключ);
    EXPECT_EQ(Элемент_шифра(ключ, 2, 123456789), 1115194583);
    EXPECT_EQ(Элемент_шифра(ключ, 154, 123456789), -1417781474);
    EXPECT_EQ(Элемент_шифра(ключ, 3, 999999999), -586428916);
    // A negative start number from a hostile peer divides towards zero.
    EXPECT_EQ(Элемент_шифра(ключ, 2, -999999999), 1115194509);

    тип_Открытый_вектор нули{};
    нули[1] = 123456789;
    // Element 1 holds the start number and comes back unchanged. Elements 2 and 154 of an
    // otherwise zero vector come back as the cipher elements pinned above.
    const auto ш = Шифрование_расшифровывание_вектора(Вид_работы_шифра::Шифруем, 123456789, нули);
    EXPECT_EQ(ш[1], 123456789);
    EXPECT_EQ(ш[2], 1115194583);
    EXPECT_EQ(ш[154], -1417781474);
}

TEST_F(Шифр, РасшифровкаОтменяетШифрованиеСПереполнением) {
    std::mt19937 rnd(42);
    // The starts cover the range's bounds, zero, a negative and both i32 limits, so deciphering
    // must undo enciphering for any start a peer could send.
    for (i32 старт : {шифр::СТАРТ_МИНИМУМ, шифр::СТАРТ_МАКСИМУМ, 555555555, 0, -1, INT_MIN, INT_MAX}) {
        тип_Открытый_вектор в = Вектор_с(rnd);
        в[2] = INT_MAX;  // wraps around on enciphering
        в[3] = INT_MIN;
        const auto ш = Шифрование_расшифровывание_вектора(Вид_работы_шифра::Шифруем, старт, в);
        EXPECT_EQ(ш[1], в[1]);
        EXPECT_NE(ш[2], в[2]);
        const auto р = Шифрование_расшифровывание_вектора(Вид_работы_шифра::Расшифровываем, старт, ш);
        // ASSERT stops at the first element that differs, so a failing start reports one element
        // and not up to 154.
        for (int i = 1; i <= 154; ++i) ASSERT_EQ(р[i], в[i]) << "start " << старт << " element " << i;
    }
}

TEST_F(Шифр, ЧислоСтартаДевятизначное) {
    for (int i = 0; i < 20; ++i) {
        const i32 n = Новое_число_старта();
        EXPECT_GE(n, 100000000);
        EXPECT_LE(n, 999999999);
    }
}

TEST_F(Шифр, ТекстДатыИОткрытыйВектор) {
    // The date text is padded with blanks to 15 characters. It lands one character per element
    // from 140 to 154: '0' at 140, '.' at 142, the year's last digit at 149, and blanks (32) from
    // 150 on.
    const std::string дата = Текст_даты_запроса(platform::Date{2026, 3, 7}, '.');
    EXPECT_EQ(дата, "07.03.2026     ");
    тип_Зарезервированный_блок_вектора резерв{};
    резерв[7] = 70;
    резерв[139] = 1390;
    // The reserved block's entries keep their own indices, 7 and 139, in the open vector.
    const auto в = Формирование_открытого_вектора(111111111, 59, 111, 1, 4, 3, резерв, дата);
    EXPECT_EQ(в[1], 111111111);
    EXPECT_EQ(в[2], 59);
    EXPECT_EQ(в[3], 111);
    EXPECT_EQ(в[6], 3);
    EXPECT_EQ(в[7], 70);
    EXPECT_EQ(в[139], 1390);
    EXPECT_EQ(в[140], '0');
    EXPECT_EQ(в[142], '.');
    EXPECT_EQ(в[149], '6');
    for (int i = 150; i <= 154; ++i) EXPECT_EQ(в[i], 32);
}

TEST_F(Шифр, КороткийТекстДатыОшибкаИндекса) {
    тип_Зарезервированный_блок_вектора резерв{};
    // A date text of 10 characters falls short of the 15 elements it must fill and raises
    // Сообщенное_исключение.
    EXPECT_THROW(Формирование_открытого_вектора(1, 59, 111, 1, 1, 1, резерв, "07.03.2026"), Сообщенное_исключение);
}

}  // namespace
