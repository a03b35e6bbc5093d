#pragma once
// The necessary conditions a month's task meets before it is composed, written
// once for the program's checks (the month record's fixed 1-based arrays) and
// the service's (the task's tables). The tables come in as accessors:
//   потребность(w, k, s)   need cell of workplace w, planning day k, shift s
//   доступность(e, k)      availability code (u16) of employee e on day k
//   компетентность(w, e)   competence cell (i32) of workplace w, employee e
//   отказы(e, s)           1 when employee e works shift s, 0 when he refuses it
//   вектор(e)              an employee vector's value (u16)
// Each condition returns true when it FAILS. The counts must already be within
// the record's limits (the callers guard them); outputs come back through the
// reference arguments.
#include <algorithm>
#include <vector>

#include "protocol/record_types.h"

namespace условия {

// Available that day: the code read as signed is positive.
inline bool Доступен(u16 код) { return static_cast<i16>(код) > 0; }

// Allowed ranges of the main counts (дней: the days the need covers).
bool Основные_переменные_вне_диапазона(int смен, int мест, int сотрудников, int дней, int выходных, int политика);

// Hand-set and reduced-time marks 0/1, the desired shift 1..смен (not in one-shift mode).
bool Векторы_сотрудников_вне_диапазона(bool один_режим, int смен, int сотрудников, const auto& ручная,
                                       const auto& сокращенные, const auto& желательная_смена) {
    for (int e = 1; e <= сотрудников; ++e) {
        if (static_cast<u16>(ручная(e)) > 1 || static_cast<u16>(сокращенные(e)) > 1) return true;
        if (!один_режим) {
            const int s = static_cast<i16>(желательная_смена(e));
            if (s < 1 || s > смен) return true;
        }
    }
    return false;
}

// Some value of the vector is neither 0 nor 1.
bool Не_из_нулей_и_единиц(int сотрудников, const auto& вектор) {
    for (int e = 1; e <= сотрудников; ++e)
        if (static_cast<u16>(вектор(e)) > 1) return true;
    return false;
}

// Some need cell is neither 0 nor 1.
bool Потребность_не_из_нулей_и_единиц(int мест, int дней, int смен, const auto& потребность) {
    for (int w = 1; w <= мест; ++w)
        for (int k = 1; k <= дней; ++k)
            for (int s = 1; s <= смен; ++s) {
                const int v = потребность(w, k, s);
                if (v != 0 && v != 1) return true;
            }
    return false;
}

int Потребность_дня(int мест, int смен, int k, const auto& потребность) {
    int сумма = 0;
    for (int w = 1; w <= мест; ++w)
        for (int s = 1; s <= смен; ++s) сумма += потребность(w, k, s);
    return сумма;
}

int Потребность_последней_смены(int мест, int смен, int k, const auto& потребность) {
    int сумма = 0;
    for (int w = 1; w <= мест; ++w) сумма += потребность(w, k, смен);
    return сумма;
}

// The "no bound" value of the maxima and minima below.
inline constexpr int НЕТ_ГРАНИЦЫ = 10000000;

// The largest daily need of two-through-two mode by the workplace count.
int Максимум_в_режиме_два_через_два(int мест);

// Least staff that covers a day's need when the workers of the last shift of
// the previous one or two days rest; at least 2.
int Максимальная_суточная_потребность(bool один_режим, int дней, int мест, int смен, int выходных,
                                      const auto& потребность) {
    int итог = 0;
    if (один_режим) {
        итог = Максимум_в_режиме_два_через_два(мест);
    } else if (выходных < 0 || выходных > 2) {
        итог = НЕТ_ГРАНИЦЫ;
    } else {
        // B of the two previous days: the workers of their last shift rest today.
        int b1 = 0, b2 = 0;
        for (int d = 1; d <= дней; ++d) {
            int a = 0, b = 0;
            for (int w = 1; w <= мест; ++w) {
                for (int s = 1; s <= смен; ++s) a += потребность(w, d, s);
                if (смен >= 1) b += потребность(w, d, смен);
            }
            int день = a;
            if (выходных >= 1 && d >= 2) день += b1;
            if (выходных == 2 && d >= 3) день += b2;
            итог = std::max(итог, день);
            b2 = b1;
            b1 = b;
        }
    }
    return std::max(итог, 2);
}

// Fewest employees available on any of the days 1..дней; НЕТ_ГРАНИЦЫ when there is no day.
int Минимум_доступных_сотрудников(int дней, int сотрудников, const auto& доступность) {
    int минимум = НЕТ_ГРАНИЦЫ;
    for (int k = 1; k <= дней; ++k) {
        int c = 0;
        for (int e = 1; e <= сотрудников; ++e) c += Доступен(static_cast<u16>(доступность(e, k)));
        минимум = std::min(минимум, c);
    }
    return минимум;
}

// The largest daily need exceeds the fewest available employees of a day.
bool Отпуска_не_оставляют_сотрудников(bool один_режим, int дней, int сотрудников, int мест, int смен, int выходных,
                                      const auto& доступность, const auto& потребность) {
    return Максимальная_суточная_потребность(один_режим, дней, мест, смен, выходных, потребность) >
           Минимум_доступных_сотрудников(дней, сотрудников, доступность);
}

// With policy 2 a main-workplace cell other than 0, -99999, -9999, 10000000.
bool Главные_рабочие_места_неверны(int политика, int мест, int сотрудников, const auto& главные) {
    if (политика != 2) return false;
    for (int w = 1; w <= мест; ++w)
        for (int e = 1; e <= сотрудников; ++e) {
            const i32 v = главные(w, e);
            if (v != 0 && v != коды::ГЛАВНОЕ_МЕСТО && v != коды::ВТОРАЯ_ОТМЕТКА && v != коды::НЕ_КОМПЕТЕНТЕН)
                return true;
        }
    return false;
}

bool День_без_потребности(int дней, int смен, int мест, const auto& потребность) {
    for (int k = 1; k <= дней; ++k)
        if (Потребность_дня(мест, смен, k, потребность) < 1) return true;
    return false;
}

bool Сотрудник_без_рабочего_места(int мест, int сотрудников, const auto& компетентность) {
    for (int e = 1; e <= сотрудников; ++e) {
        bool есть = false;
        for (int w = 1; w <= мест && !есть; ++w) есть = компетентность(w, e) != коды::НЕ_КОМПЕТЕНТЕН;
        if (!есть) return true;
    }
    return false;
}

// More employees with hand-set days off (substitutes not counted) than half the seats.
bool Много_сотрудников_с_ручной_расстановкой(int сотрудников, int смен, int мест, const auto& ручная,
                                             const auto& пониженные) {
    int n = 0;
    for (int e = 1; e <= сотрудников; ++e) n += ручная(e) == 1 && пониженные(e) == 0;
    return n > (мест * смен) / 2;
}

inline constexpr int МАКС_РУЧНЫХ_ВЫХОДНЫХ = 27;

bool Много_ручных_выходных(int сотрудников, int дней, const auto& доступность) {
    for (int e = 1; e <= сотрудников; ++e) {
        int n = 0;
        for (int k = 1; k <= дней; ++k) n += static_cast<u16>(доступность(e, k)) == коды::РУЧНОЙ_ВЫХОДНОЙ;
        if (n > МАКС_РУЧНЫХ_ВЫХОДНЫХ) return true;
    }
    return false;
}

inline constexpr double МАКС_ПРОЦЕНТ_СОКРАЩЕННЫХ = 34;

// Percentage of employees with reduced time; too many above МАКС_ПРОЦЕНТ_СОКРАЩЕННЫХ.
double Процент_сокращенных(int сотрудников, const auto& сокращенные) {
    int n = 0;
    for (int e = 1; e <= сотрудников; ++e) n += сокращенные(e) == 1;
    return n * 100.0 / сотрудников;
}

// Allowed shares of refused cells for x = employees / largest daily need: of
// all cells (a) and of the cells of shifts 1..n-1 (b); 0 below x = 1.05.
struct тип_Доли_отказов {
    double a = 0, b = 0;
};
тип_Доли_отказов Допустимые_доли_отказов(double x);

// Somebody refuses every shift, or the refusals exceed their allowed shares.
bool Отказы_от_смен_неверны(bool изменить_ограничения, bool один_режим, int сотрудников, int смен, int мест, int дней,
                            int выходных, const auto& отказы, const auto& потребность) {
    for (int e = 1; e <= сотрудников; ++e) {
        bool все = true;
        for (int s = 1; s <= смен && все; ++s) все = отказы(e, s) == 0;
        if (все) return true;
    }
    int отказавшихся[МАКС_СМЕН + 1] = {};
    for (int e = 1; e <= сотрудников; ++e)
        for (int s = 1; s <= смен; ++s) отказавшихся[s] += отказы(e, s) == 0;

    if (изменить_ограничения) {
        const int q = сотрудников / смен;
        const int r = std::max(q - выходных, 0);
        for (int s = 1; s < смен; ++s)
            if (отказавшихся[s] > q) return true;
        return отказавшихся[смен] > r;
    }
    const int m = Максимальная_суточная_потребность(один_режим, дней, мест, смен, выходных, потребность);
    const auto доли = Допустимые_доли_отказов(static_cast<double>(сотрудников) / m);
    int всего = 0, кроме_последней = 0;
    for (int s = 1; s <= смен; ++s) {
        всего += отказавшихся[s];
        if (s < смен) кроме_последней += отказавшихся[s];
    }
    if (static_cast<double>(всего) / (сотрудников * смен) > доли.a) return true;
    if (смен > 1 && static_cast<double>(кроме_последней) / (сотрудников * (смен - 1)) > доли.b) return true;
    return false;
}

inline constexpr double МИН_ЗАПОЛНЕННОСТЬ_ПОТРЕБНОСТИ = 0.15;

// Share of need cells set; too low below МИН_ЗАПОЛНЕННОСТЬ_ПОТРЕБНОСТИ.
double Заполненность_потребности(int мест, int дней, int смен, const auto& потребность) {
    long сумма = 0;
    for (int k = 1; k <= дней; ++k) сумма += Потребность_дня(мест, смен, k, потребность);
    return static_cast<double>(сумма) / (мест * дней * смен);
}

// Some employee refuses some shift.
bool Есть_отказы_от_смен(int сотрудников, int смен, const auto& отказы) {
    for (int e = 1; e <= сотрудников; ++e)
        for (int s = 1; s <= смен; ++s)
            if (отказы(e, s) == 0) return true;
    return false;
}

// The competent employees who work each workplace and shift, the least
// allowed, and the first workplace and shift below it.
struct тип_Итог_характеристик_рабочих_мест {
    int рабочее_место = 0;
    int смена = 0;
    int минимум = 0;
    Матрица<int, 1, МАКС_РАБОЧИХ_МЕСТ, 1, МАКС_СМЕН> количества{};
};

// With shift refusals, some workplace and shift has too few competent employees who work it.
bool Мало_сотрудников_на_место_и_смену(int мест, int сотрудников, int смен, int выходных, const auto& компетентность,
                                       const auto& отказы, тип_Итог_характеристик_рабочих_мест& итог) {
    итог = {};
    if (!Есть_отказы_от_смен(сотрудников, смен, отказы)) return false;
    for (int w = 1; w <= мест; ++w)
        for (int e = 1; e <= сотрудников; ++e) {
            if (компетентность(w, e) == коды::НЕ_КОМПЕТЕНТЕН) continue;
            for (int s = 1; s <= смен; ++s) итог.количества[w][s] += отказы(e, s) != 0;
        }
    static constexpr int минимумы[3] = {1, 2, 4};
    итог.минимум = минимумы[выходных];
    for (int w = 1; w <= мест; ++w)
        for (int s = 1; s <= смен; ++s)
            if (итог.количества[w][s] < итог.минимум) {
                итог.рабочее_место = w;
                итог.смена = s;
                return true;
            }
    return false;
}

// An employee with reduced time has his vacation in more than one piece
// (сотрудник: the first such; refused weekdays do not break a piece).
bool Отпуск_сокращенного_не_одним_интервалом(int сотрудников, int дней, const auto& сокращенные,
                                             const auto& доступность, int& сотрудник) {
    for (int e = 1; e <= сотрудников; ++e) {
        if (сокращенные(e) != 1) continue;
        bool есть_отпуск = false;
        for (int k = 1; k <= дней && !есть_отпуск; ++k) есть_отпуск = static_cast<u16>(доступность(e, k)) == коды::ОТПУСК;
        if (!есть_отпуск) continue;
        // Walk the planning days, refused weekdays skipped, counting the changes of value.
        bool начато = false;
        u16 первое = 0, прежнее = 0;
        int перемен = 0;
        for (int k = 1; k <= дней; ++k) {
            const u16 v = static_cast<u16>(доступность(e, k));
            if (v == коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ) continue;
            if (!начато) {
                начато = true;
                первое = прежнее = v;
            } else if (v != прежнее) {
                ++перемен;
                прежнее = v;
            }
        }
        if (перемен > (первое == коды::ОТПУСК ? 1 : 2)) {
            сотрудник = e;
            return true;
        }
    }
    return false;
}

// Least number of competent employees per workplace.
int Минимум_сотрудников_на_место(bool один_режим, bool сократить, int мест, int смен, int выходных);

// Some workplace has fewer competent employees than минимум.
bool Мало_сотрудников_на_рабочее_место(int мест, int сотрудников, int минимум, const auto& компетентность,
                                       int& рабочее_место, int& количество) {
    for (int w = 1; w <= мест; ++w) {
        int n = 0;
        for (int e = 1; e <= сотрудников; ++e) n += компетентность(w, e) != коды::НЕ_КОМПЕТЕНТЕН;
        if (n < минимум) {
            рабочее_место = w;
            количество = n;
            return true;
        }
    }
    return false;
}

// The competence table is not one connected task. Breadth-first walk from
// employee 1: отметки[e] (zeroed by the caller) is one above the level of the
// workplace e was reached through.
bool Граф_несвязен(int мест, int сотрудников, const auto& компетентность, auto& отметки) {
    int уровни[МАКС_РАБОЧИХ_МЕСТ + 1] = {};
    std::vector<int> очередь{1};
    очередь.reserve(static_cast<std::size_t>(сотрудников));
    отметки[1] = 1;
    for (std::size_t i = 0; i < очередь.size(); ++i) {
        const int e = очередь[i];
        for (int w = 1; w <= мест; ++w) {
            if (уровни[w] != 0 || компетентность(w, e) == коды::НЕ_КОМПЕТЕНТЕН) continue;
            уровни[w] = отметки[e];
            for (int другой = 1; другой <= сотрудников; ++другой)
                if (отметки[другой] == 0 && компетентность(w, другой) != коды::НЕ_КОМПЕТЕНТЕН) {
                    отметки[другой] = static_cast<u16>(уровни[w] + 1);
                    очередь.push_back(другой);
                }
        }
    }
    for (int w = 1; w <= мест; ++w)
        if (уровни[w] == 0) return true;
    return очередь.size() < static_cast<std::size_t>(сотрудников);
}

// Some day needs more employees than there are (максимум, день: the largest daily need).
bool Потребность_больше_сотрудников(int сотрудников, int дней, int смен, int мест, const auto& потребность,
                                    int& максимум, int& день) {
    максимум = день = 0;
    for (int k = 1; k <= дней; ++k) {
        const int n = Потребность_дня(мест, смен, k, потребность);
        if (n > максимум) максимум = n, день = k;
    }
    return максимум > сотрудников;
}

// Some day and shift needs more seats than there are available employees who work the shift.
bool Мало_сотрудников_в_смену(int смен, int мест, int сотрудников, int дней, const auto& доступность,
                              const auto& отказы, const auto& потребность, int& день, int& смена) {
    for (int k = 1; k <= дней; ++k) {
        int работающих[МАКС_СМЕН + 1] = {};
        for (int e = 1; e <= сотрудников; ++e) {
            if (!Доступен(static_cast<u16>(доступность(e, k)))) continue;
            for (int s = 1; s <= смен; ++s) работающих[s] += отказы(e, s) == 1;
        }
        for (int s = 1; s <= смен; ++s) {
            int нужно = 0;
            for (int w = 1; w <= мест; ++w) нужно += потребность(w, k, s) == 1;
            if (нужно > работающих[s]) {
                день = k;
                смена = s;
                return true;
            }
        }
    }
    return false;
}

// Some day's need exceeds its available employees less the rest of the last
// shift's workers of the previous one or two days (before day 1: the carry-in vectors).
bool Необходимое_условие_не_выполнено(int сотрудников, int дней, int смен, int мест, int выходных,
                                      const auto& доступность, const auto& потребность, const auto& последний_день,
                                      const auto& предпоследний_день, int& день, int& потребность_дня,
                                      int& доступно) {
    int отдыхали_вчера = 0, отдыхали_позавчера = 0;
    for (int e = 1; e <= сотрудников; ++e) {
        отдыхали_вчера += последний_день(e);
        отдыхали_позавчера += предпоследний_день(e);
    }
    for (int k = 1; k <= дней; ++k) {
        const int нужно = Потребность_дня(мест, смен, k, потребность);
        int есть = 0;
        for (int e = 1; e <= сотрудников; ++e) есть += Доступен(static_cast<u16>(доступность(e, k)));
        int p = 0, q = 0;
        if (выходных >= 1) p = k == 1 ? отдыхали_вчера : Потребность_последней_смены(мест, смен, k - 1, потребность);
        if (выходных == 2)
            q = k == 1   ? отдыхали_позавчера
                : k == 2 ? отдыхали_вчера
                         : Потребность_последней_смены(мест, смен, k - 2, потребность);
        есть -= p + q;
        if (нужно > есть) {
            день = k;
            потребность_дня = нужно;
            доступно = есть;
            return true;
        }
    }
    return false;
}

}  // namespace условия
