#pragma once
// The program's side of one exchange with the computation service for
// service code 113 (the five-two month). The task runs on a pool thread on
// the month's task (built on the main thread); it writes its status lines
// through the callback of the parameters and hands back reply 2, which the
// main thread writes into the record after a complete success. A refusal or
// a broken exchange leaves the record as it was.
#include <optional>

#include "computation/exchange_client.h"
#include "five_two/five_two_record.h"
#include "protocol/five_two_codec.h"

// Message 2's task: the shown month, the record's settings and its
// availability of N employees on D days.
тип_Задача_52 Задача_из_графика_52(const тип_Данные_графика_пять_два& г, u16 год, u16 месяц);

struct тип_Итог_обмена_52 {
    Исход_обмена исход = Исход_обмена::Сбой;
    i32 Код_возврата = 0;
    std::optional<тип_Результат_52> результат;  // on success
};

// Runs one exchange (service code 113; element 4 of the vector is N,
// elements 5 and 6 are 0). Uses хост, порт, предел, строка, занято, отмена
// and соединение of the parameters. Callable from any thread.
тип_Итог_обмена_52 Обмен_с_облаком_графика_52(const тип_Задача_52& задача, const тип_Параметры_обмена& п);

// Writes a successful reply into the record (cells of employees 1..N, days
// 1..D and slots 1..W) and marks the month computed.
void Запись_результата_графика_52(тип_Данные_графика_пять_два& г, const тип_Результат_52& р, int N, int D, int W);
