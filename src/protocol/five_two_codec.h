#pragma once
// Message 2 and reply 2 of service code 113: the five-two month's task and
// its schedule. The program and the service both use this code.
//
// Message 2: year and month (UInt16), a reserved word, the week kind, the
// schedule kind, the slots of the working day W and the lunch kind (Int32),
// then the availability of N employees on D days (Int16, employee outermost).
// Reply 2: a boolean line, the return code, and on success the kinds of day
// [e][d], the four queue tables [p][d] in turn per cell, and per employee,
// slot and day the occupancy mark and the working mark.
#include <string>

#include "protocol/byte_stream.h"
#include "protocol/exchange_codec.h"

// Availability and day-kind cells.
namespace коды_52 {
inline constexpr u16 ДОСТУПЕН = 1;
inline constexpr u16 ВЫХОДНОЙ = 0;
inline constexpr u16 ОТПУСК = 65535;
}  // namespace коды_52

inline constexpr int МАКС_СОТРУДНИКОВ_52 = 50;
inline constexpr int МИН_СОТРУДНИКОВ_52 = 5;
inline constexpr int МАКС_ПОЛУЧАСОВ_52 = 32;

// The head of message 2: what comes before the availability.
struct тип_Заголовок_задачи_52 {
    u16 Год = 0;
    u16 Месяц = 0;
    i32 Резерв = 0;
    i32 Выбор_типа_недели = 0;
    i32 Выбор_типа_составляемого_графика = 0;
    i32 Время_работы_в_получасах = 0;  // W
    i32 Время_обеденного_перерыва = 0;  // lunch kind = lunch slots L
    friend bool operator==(const тип_Заголовок_задачи_52&, const тип_Заголовок_задачи_52&) = default;
};

struct тип_Задача_52 {
    int N = 0;  // from element 4 of the request vector
    тип_Заголовок_задачи_52 з;
    Таблица<u16> Доступность;  // [e][d], N x D

    // Days of the task's month (0 when the month is not 1..12).
    int D() const;
};

struct тип_Результат_52 {
    bool Успех = false;
    i32 Код_возврата = 0;
    Таблица<u16> Виды_дней;        // [e][d]
    Таблица<u16> Очередь_прихода;  // [p][d]
    Таблица<u16> Очередь_ухода;    // [p][d]
    Таблица<u16> Получас_прихода;  // [p][d]
    Таблица<u16> Получас_ухода;    // [p][d]
    Таблица<u8> Профиль;           // [e][s][d] occupancy marks
    Таблица<u8> Рабочие;           // [e][s][d] working marks

    void разместить(int N, int D, int W);
};

std::string Сообщение_2_пять_два(const тип_Задача_52& задача);
// The head alone (the service answers a wrong year or month before the rest).
тип_Заголовок_задачи_52 Прочитать_заголовок_сообщения_2_пять_два(Поток_обмена& п);
// The availability of N employees on D days.
Таблица<u16> Прочитать_доступность_пять_два(Поток_обмена& п, int N, int D);

std::string Ответ_2_пять_два(const тип_Результат_52& р, int N, int D, int W);
тип_Результат_52 Прочитать_ответ_2_пять_два(Поток_обмена& п, int N, int D, int W);
