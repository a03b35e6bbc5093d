#pragma once
// The program's side of one exchange with the computation service for
// service codes 111 (solve form) and 112 (wizard). The task runs on a pool
// thread on a copy of the open month; it writes its status lines through a
// callback and hands back the composed month, which the main thread puts in
// place of the open one. A broken or refused exchange leaves the month as it
// was.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "protocol/byte_stream.h"
#include "protocol/exchange_codec.h"
#include "core/month_record.h"
#include "core/support_record.h"

inline constexpr std::uint16_t ПОРТ_СЛУЖБЫ_РАСЧЕТА = 59615;
inline constexpr std::chrono::milliseconds ПРЕДЕЛ_ОБМЕНА{15000};

// The service's host: KORVAN_SERVICE_HOST, else 127.0.0.1.
std::string Адрес_службы_расчета();
// The service's port: KORVAN_SERVICE_PORT when it holds a valid port, else 59615.
std::uint16_t Порт_службы_расчета();

struct тип_Параметры_обмена {
    i32 Вид_обслуживания = 111;  // 111 or 112
    i32 Количество_групп = 1;
    // Shift durations of the month's group (for the worked hours and minutes).
    тип_Времена_смен_группы Времена_смен{};
    std::string хост = Адрес_службы_расчета();
    std::uint16_t порт = Порт_службы_расчета();
    // The whole exchange, from connecting to the last byte of reply 2.
    std::chrono::milliseconds предел = ПРЕДЕЛ_ОБМЕНА;
    // One status line for the window's memo.
    std::function<void(const std::string&)> строка;
    // The window's busy flag Идет_связь_с_облаком: 1 while the task runs.
    std::atomic<u8>* занято = nullptr;
    // Set by the window to break off the exchange silently.
    const std::atomic<bool>* отмена = nullptr;
    // Makes the connection; by default TCP to хост:порт (tests give a pipe).
    std::function<std::unique_ptr<Поток_обмена>(Часы_обмена::time_point срок)> соединение;
};

enum class Исход_обмена {
    Успех,          // the schedule came back; новый_месяц holds the month with it
    Отказ,          // the service refused with Код_возврата
    Нет_связи,      // no connection could be made
    Время_истекло,  // the time limit passed before the last byte of reply 2
    Сбой,           // connection lost or a malformed reply after connecting
};

struct тип_Итог_обмена {
    Исход_обмена исход = Исход_обмена::Сбой;
    i32 Код_возврата = 0;
    // Code 112: the day counter reply 2 returns with a refusal.
    std::optional<i32> Счетчик_дней_расписания;
    // On success: reply 2 as received, and a copy of the month with the
    // write-back applied.
    std::optional<тип_Результат_расчета> результат;
    std::unique_ptr<тип_Данные_группы_на_месяц> новый_месяц;
};

// Message 2's task from a month: its sizes, its flags and its tables on the
// planning days (the days marked in Вектор_рабочих_дней).
тип_Задача_расчета Задача_из_месяца(const тип_Данные_группы_на_месяц& м);

// Runs one exchange. Callable from any thread; touches no global record.
тип_Итог_обмена Обмен_с_облаком_расчета(const тип_Данные_группы_на_месяц& м, const тип_Параметры_обмена& п);

// Counts the exchange tasks running in the background: a window's task holds
// one of these for its whole run, and the main window does not close while
// any is held.
class Задача_обмена_идет {
public:
    Задача_обмена_идет();
    ~Задача_обмена_идет();
    Задача_обмена_идет(const Задача_обмена_идет&) = delete;
    Задача_обмена_идет& operator=(const Задача_обмена_идет&) = delete;
};
int Задач_обмена_выполняется();

// Writes a successful reply 2 into the month (planning day k to its calendar
// day; other days get zero shifts, workplaces and seats), with the day
// counter, and marks it composed; worked hours and minutes come from the
// shift durations. The window then records the month in the index file,
// computes the carry vectors of a first data month and saves the month.
void Запись_результата_расчета(тип_Данные_группы_на_месяц& м, const тип_Результат_расчета& р,
                               const тип_Времена_смен_группы& времена);
