#pragma once
// The wire units of an exchange with the computation service: message 1 and
// reply 1 (the enciphered vector), message 2 (the month's task) and reply 2
// (the schedule) for service codes 111 and 112. The program and the service
// both use this code, so the two sides agree byte for byte.
//
// Integers travel big-endian; a text line is sent with CR LF and received up
// to LF; a boolean is the line "-1" or "0".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/byte_stream.h"
#include "protocol/open_vector.h"
#include "protocol/record_types.h"

// A 1-based table of run-time size (the task's data have the month's sizes,
// not the record's capacities). Every index is checked.
template <typename T>
class Таблица {
public:
    Таблица() = default;
    explicit Таблица(int n1, int n2 = 1, int n3 = 1) { задать(n1, n2, n3); }
    void задать(int n1, int n2 = 1, int n3 = 1) {
        н1_ = n1, н2_ = n2, н3_ = n3;
        данные_.assign(static_cast<std::size_t>(n1) * n2 * n3, T{});
    }
    T& operator()(int i, int j = 1, int k = 1) { return данные_[место(i, j, k)]; }
    const T& operator()(int i, int j = 1, int k = 1) const { return данные_[место(i, j, k)]; }
    std::vector<T>& все() { return данные_; }
    const std::vector<T>& все() const { return данные_; }
    friend bool operator==(const Таблица&, const Таблица&) = default;

private:
    std::size_t место(int i, int j, int k) const {
        if (i < 1 || i > н1_) throw platform::IndexOutOfRange(i, 1, н1_);
        if (j < 1 || j > н2_) throw platform::IndexOutOfRange(j, 1, н2_);
        if (k < 1 || k > н3_) throw platform::IndexOutOfRange(k, 1, н3_);
        return (static_cast<std::size_t>(i - 1) * н2_ + (j - 1)) * н3_ + (k - 1);
    }
    int н1_ = 0, н2_ = 0, н3_ = 0;
    std::vector<T> данные_;
};

// Sizes of one task: employees, workplaces, shifts, planning days.
struct тип_Размеры_задачи {
    int N = 0, W = 0, S = 0, D = 0;
    // Inside the limits of the month record.
    bool допустимы() const {
        return N >= 1 && N <= МАКС_СОТРУДНИКОВ && W >= 1 && W <= МАКС_РАБОЧИХ_МЕСТ && S >= 1 &&
               S <= МАКС_СМЕН && D >= 1 && D <= МАКС_ДНЕЙ;
    }
};

// Message 2 for service codes 111 and 112: the month's task on planning days
// (e employee, w workplace, s shift, k planning day).
struct тип_Задача_расчета {
    тип_Размеры_задачи р;
    i32 Количество_обязательных_выходных = 0;
    i32 Политика_замены_рабочих_мест = 0;
    bool Режим_два_через_два = false;
    bool Сократить_дни_непрерывной_работы = false;
    bool Не_более_трех_дней_подряд = false;
    bool Изменить_ограничения_отказов_от_смен = false;
    bool Сократить_минимальное_количество_сотрудников = false;
    bool Отменить_проверку_на_связность_графа = false;
    bool Пропустить_анализ_штата_и_рабочих_мест = false;
    i32 Максимум_дней_непрерывной_работы = 0;
    i32 Счетчик_дней_расписания = 0;
    Таблица<i16> Вектор_с_пониженным;                        // [e]
    Таблица<i16> Вектор_с_рабочими_днями_подряд;             // [e]
    Таблица<i16> Вектор_с_выходными_днями_подряд;            // [e]
    Таблица<i16> Вектор_последних_подряд_отработанных_дней;  // [e]
    Таблица<i32> Матрица_компетентности;                     // [w][e]
    Таблица<i32> Матрица_отработанных_смен;                  // [e][s]
    Таблица<i32> Вектор_накопления_сотрудников;              // [e]
    Таблица<i16> Вектор_календарных_выходных;                // [k]
    bool Без_двух_через_два_и_обязательных_выходных = false;
    Таблица<i32> Матрица_главных_рабочих_мест;               // [w][e]
    Таблица<i16> Матрица_доступности;                        // [e][k]
    Таблица<i16> Вектор_желающих;                            // [e]
    Таблица<i16> Вектор_с_ручной_расстановкой;               // [e]
    Таблица<i16> Вектор_два_подряд_из_облака;                // [e]
    Таблица<i16> Вектор_с_сокращенным;                       // [e]
    Таблица<i16> Вектор_желательной_смены;                   // [e]
    Таблица<i16> Отработавшие_последнюю_смену_в_последний_день;      // [e]
    Таблица<i16> Отработавшие_последнюю_смену_в_предпоследний_день;  // [e]
    Таблица<i32> Матрица_приоритетов;                        // [w][e]
    Таблица<i16> Параллелепипед_потребности;                 // [w][k][s]
    Таблица<i16> Матрица_отказов_от_смен;                    // [e][s]

    // Sizes every table after р (all cells zero).
    void разместить();
};

// Reply 2 for service codes 111 and 112 (planning days k).
struct тип_Результат_расчета {
    bool Успех = false;
    i32 Счетчик_дней_расписания = 0;
    i32 Код_возврата = 0;
    Таблица<i16> Матрица_номеров_смен;    // [e][k]
    Таблица<i16> Матрица_рабочих_мест;    // [e][k]
    Таблица<i16> Свободен_для_замены;     // [e][k]
    Таблица<i16> Расстановка_по_рабочим_местам;  // [w][k][s]
    Таблица<i16> Вектор_желательной_смены;                           // [e]
    Таблица<i16> Отработавшие_последнюю_смену_в_последний_день;      // [e]
    Таблица<i16> Отработавшие_последнюю_смену_в_предпоследний_день;  // [e]
    Таблица<i16> Вектор_два_подряд_из_облака;                        // [e]
    Таблица<i32> Матрица_компетентности;      // [w][e]
    Таблица<i32> Матрица_отработанных_смен;   // [e][s]
    Таблица<i32> Вектор_накопления_сотрудников;  // [e]
    Таблица<i32> Матрица_приоритетов;         // [w][e]

    void разместить(const тип_Размеры_задачи& р);
};

// Builds the bytes of one unit; the caller writes them as one block.
class Писатель_обмена {
public:
    void int32(i32 v);
    void int16(i16 v);
    void строка(const std::string& текст);  // adds CR LF
    void логическое(bool v);
    const std::string& байты() const { return байты_; }

private:
    std::string байты_;
};

// Reads the units from a stream; a malformed unit throws Сбой_обмена.
class Читатель_обмена {
public:
    explicit Читатель_обмена(Поток_обмена& п) : п_(п) {}
    i32 int32();
    i16 int16();
    // A line up to LF (a CR before it dropped), at most `предел` bytes.
    std::string строка(std::size_t предел = 256);
    bool логическое();

private:
    Поток_обмена& п_;
};

// "0" false, any other integer true, also True/False; nullopt otherwise.
std::optional<bool> Строка_в_логическое(const std::string& строка);

// Message 1: the enciphered vector and the build mark (629 bytes).
std::string Сообщение_1(const тип_Открытый_вектор& шифрованный);
// Reads message 1 (the build mark is read and not interpreted).
тип_Открытый_вектор Прочитать_сообщение_1(Поток_обмена& п);
// Reply 1: the enciphered reply vector.
std::string Ответ_1(const тип_Открытый_вектор& шифрованный);
тип_Открытый_вектор Прочитать_ответ_1(Поток_обмена& п);

std::string Сообщение_2(const тип_Задача_расчета& з);
// W and S come from message 1; N and D are read first and must be within
// the record's limits, else Неверные_данные is thrown before any table is read.
тип_Задача_расчета Прочитать_сообщение_2(Поток_обмена& п, int W, int S);

// Reply 2 by service code: for 111 the day counter comes only on success,
// for 112 always.
std::string Ответ_2(i32 вид, const тип_Результат_расчета& р, const тип_Размеры_задачи& размеры);
тип_Результат_расчета Прочитать_ответ_2(Поток_обмена& п, i32 вид, const тип_Размеры_задачи& размеры);
