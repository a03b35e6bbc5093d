#pragma once
// Checks of a month record and of the catalog support record as read from a
// file: every count, index and coded field against its range and against the
// counts it depends on. A record that passes can be used by every tab without
// an index leaving its array or a sum overflowing.
#include <initializer_list>
#include <optional>
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"

// The first field found out of range and the value it holds.
struct Поврежденное_поле {
    std::string поле;
    std::string значение;
};

// Collects the first field out of its range; later checks do nothing once one
// failed. The indices given are named after the field ("поле[2][5]").
class Проверка_полей {
public:
    template <typename T>
    bool в_диапазоне(const char* поле, T значение, long long от, long long до, std::initializer_list<long> и = {}) {
        if (итог) return false;
        const long long v = static_cast<long long>(значение);
        if (v >= от && v <= до) return true;
        return отметить(поле, v, и);
    }
    void имя(const char* поле, const str40& значение, std::initializer_list<long> и = {});
    std::optional<Поврежденное_поле> итог;

private:
    bool отметить(const char* поле, long long значение, std::initializer_list<long> и);
};

// год and месяц, when given (not 0), are those of the month's file name: the
// day count must then be that month's.
std::optional<Поврежденное_поле> Проверить_запись_месяца(const тип_Данные_группы_на_месяц& м, int год = 0,
                                                          int месяц = 0);
std::optional<Поврежденное_поле> Проверить_запись_поддержки(const тип_Запись_поддержки_каталога& п);

// A group name that can be a folder of the data folder: 1..40 characters, no
// separator, no NUL, not "." or "..", no "..".
bool Годное_имя_папки_группы(const str40& имя);
