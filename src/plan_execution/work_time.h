#pragma once
// The logic of the tab "Учет рабочего времени": the texts of its seating grid
// and the checks and writing of the duration an employee actually worked.
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"

// Width of the day-and-shift grid for 1..4 shifts; 0 for any other count.
int Ширина_таблицы_дней_планирования_и_смен(int смен);
inline constexpr const char* ТЕКСТ_НЕ_ОПРЕДЕЛЕНО_СМЕН =
    "Модуль: Модуль_фрейма_вкладки_учет_рабочего_времени. Не определено количество смен.";

// The duration cell: nineteen blanks and "HH:MM".
std::string Текст_продолжительности(int часы, int минуты);

// Columns 1..3 of workplace w's row for day d and shift s; employee 0 when
// nobody sits there (the name and duration then empty).
struct тип_Строка_рассадки {
    std::string рабочее_место, сотрудник, продолжительность;
    int e = 0;
};
тип_Строка_рассадки Строка_рассадки(const тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п, int w,
                                   int d, int s);

// The outcome of the checks of "Изменить", in their order.
enum class Проверка_продолжительности {
    Принята,
    Пусты_часы,
    Пусты_минуты,
    Часы_больше_24,
    Минуты_больше_59,
    Больше_суток,
    Без_изменения,
};
struct тип_Итог_проверки {
    Проверка_продолжительности итог = Проверка_продолжительности::Принята;
    int часы = 0, минуты = 0;
    // The error of a refusal (empty for Принята and Без_изменения) and whether
    // the focus goes back to the minutes edit rather than the hours edit.
    std::string сообщение;
    bool в_минуты = false;
};
// Checks the typed texts against the remembered ones; the unchanged test
// compares numbers ("8" and "08" are the same duration).
тип_Итог_проверки Проверить_продолжительность(const std::string& часы, const std::string& минуты,
                                              const std::string& прежние_часы, const std::string& прежние_минуты);
inline constexpr const char* ТЕКСТ_БЕЗ_ИЗМЕНЕНИЯ = "Продолжительность смены у данного сотрудника осталась без изменения.";
inline constexpr const char* ТЕКСТ_ПОДТВЕРДИТЬ_ИЗМЕНЕНИЕ =
    "Продолжительность смены выбранного сотрудника будет изменена. Подтвердите выполнение операции или откажитесь от "
    "нее.";

// Writes the duration employee e worked on day d; the day then counts as an
// ordinary day of the time sheet (its changed-day mark is 0).
void Записать_продолжительность(тип_Данные_группы_на_месяц& м, int e, int d, int часы, int минуты);
