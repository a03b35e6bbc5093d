/*
 * Solves the weekly rotation with an all-integer cutting-plane method. Начальный_вывод_задачи
 * builds the tableau from the needs and keeps a copy of it. Поиск_максимума then repeats one step:
 * take the first row with a negative constant, pick the pivot column by lexicographic minimum,
 * write a cut into the last row with the divisor from Вычисление_лямбда, and pivot on it. Every
 * narrowing into i32 goes through the two helpers below, which throw std::overflow_error rather
 * than wrap.
 */
#include "computation/seven_day_solver.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/dialogs.h"
#include "platform/exception_reporter.h"

namespace {

// A real value truncated toward zero into the tableau's integer type.
i32 Усечь_в_целое(double v) {
    // The negated range test also rejects NaN, because every comparison with NaN is false.
    double t = std::trunc(v);
    if (!(t >= static_cast<double>(std::numeric_limits<i32>::min()) &&
          t <= static_cast<double>(std::numeric_limits<i32>::max())))
        throw std::overflow_error("Переполнение целочисленной таблицы");
    return static_cast<i32>(t);
}

i32 В_целое(std::int64_t v) {
    if (v < std::numeric_limits<i32>::min() || v > std::numeric_limits<i32>::max())
        throw std::overflow_error("Переполнение целочисленной таблицы");
    return static_cast<i32>(v);
}

}  // namespace

// Pattern 7 gives 7 % 7 + 1 = 1, so its days off are Sunday and Monday; pattern 3 gives 3 and 4.
bool Выходной_день_шаблона(int шаблон, int день) {
    int первый = шаблон;
    int второй = шаблон % ДНЕЙ_НЕДЕЛИ + 1;
    return день == первый || день == второй;
}

void Начальная_таблица_задачи(const тип_Недельный_вектор& потребность, тип_Таблица_отсечений& T) {
    for (auto& строка : T) строка.fill(0);
    for (int j = 2; j <= СТОЛБЦОВ_ТАБЛИЦЫ_ОТСЕЧЕНИЙ; ++j) T[1][j] = 1;
    // Row 1 + p holds -1 in the column of pattern p; row 1 starts at 1 in every pattern column,
    // and row 16 stays zero from the fill above.
    for (int p = 1; p <= ДНЕЙ_НЕДЕЛИ; ++p) T[1 + p][p + 1] = -1;
    for (int d = 1; d <= ДНЕЙ_НЕДЕЛИ; ++d) {
        T[8 + d][1] = -потребность[d];
        // Monday (d = 1) is a day off of patterns 7 and 1, so its row has 0 in columns 8 and 2 and
        // -1 in columns 3..7.
        for (int p = 1; p <= ДНЕЙ_НЕДЕЛИ; ++p) T[8 + d][p + 1] = Выходной_день_шаблона(p, d) ? 0 : -1;
    }
}

int Отрицательные_столбцы_строки(const тип_Таблица_отсечений& T, int r, int n, тип_Список_столбцов& список) {
    int количество = 0;
    for (int j = 2; j <= n; ++j)
        if (T[r][j] < 0) список[++количество] = j;
    return количество;
}

// Each row keeps only the candidates equal to that row's smallest value. For example, columns 3
// and 5 tied at 1 in row 1 and holding 0 and -1 in row 2 leave column 5.
int Лексикографический_минимум_столбцов(const тип_Таблица_отсечений& T, int rows,
                                        const тип_Список_столбцов& список, int количество) {
    // The remaining candidates are kept at the front of a private copy, in
    // the list's order.
    тип_Список_столбцов остались = список;
    int осталось = количество;
    for (int i = 1; i <= rows && осталось > 1; ++i) {
        i32 наименьшее = T[i][остались[1]];
        for (int k = 2; k <= осталось; ++k)
            if (T[i][остались[k]] < наименьшее) наименьшее = T[i][остались[k]];
        int сохранено = 0;
        for (int k = 1; k <= осталось; ++k)
            if (T[i][остались[k]] == наименьшее) остались[++сохранено] = остались[k];
        осталось = сохранено;
    }
    return остались[1];
}

i32 Наибольший_множитель_столбца(const тип_Таблица_отсечений& T, int a, int b, int rows) {
    for (int i = 1; i <= rows; ++i) {
        const std::int64_t ai = T[i][a];
        const std::int64_t bi = T[i][b];
        // A zero in a before b's first nonzero entry means no multiple of a can cancel b there,
        // hence 0.
        if (ai == 0) {
            if (bi != 0) return 0;
            continue;  // the last row ends the loop with 0 below
        }
        const i32 mu = Целая_часть_с_допуском(static_cast<double>(bi) / static_cast<double>(ai), Допуск_множителя);
        if (mu == 1) return 1;
        // An inexact quotient has already been floored, so b - mu·a is positive in this row.
        if (mu * ai != bi) return mu;
        // The quotient was exact: the following rows decide between mu and mu - 1.
        for (int k = i + 1; k <= rows; ++k) {
            const std::int64_t av = T[k][a];
            const std::int64_t bv = T[k][b];
            if (av == 0) {
                if (bv < 0) return mu - 1;
                if (bv > 0) return mu;
                continue;
            }
            if (av > 0 && bv <= 0) return mu - 1;
            if (av < 0 && bv >= 0) return mu;
            // Example: ai = 2 and bi = 6 give mu = 3 exactly; a next row with av = 1 and bv = 2
            // gives dd = 1, so b - 3a is -1 there and 2 is returned.
            const std::int64_t dd = av * mu - bv;
            if (dd < 0) return mu;
            if (dd > 0) return mu - 1;
        }
        return mu;
    }
    // Reached only when both columns are zero in every row checked.
    return 0;
}

// The pivot column counts with multiplier 1. Each other candidate contributes -T[r][j] divided by
// its multiplier, and candidates with multiplier 0 are skipped. The result is the largest
// contribution, starting from 0.0.
double Вычисление_лямбда(const тип_Таблица_отсечений& T, int r, int s, const тип_Список_столбцов& список,
                         int количество, int rows) {
    double лямбда = 0.0;
    for (int k = 1; k <= количество; ++k) {
        const int j = список[k];
        double значение;
        if (j == s) {
            значение = -static_cast<double>(T[r][s]);
        } else {
            const i32 mu = Наибольший_множитель_столбца(T, s, j, rows);
            if (mu == 0) continue;
            значение = -static_cast<double>(T[r][j]) / static_cast<double>(mu);
        }
        if (значение > лямбда) лямбда = значение;
    }
    return лямбда;
}

// With tol = 1e-10: q = 2.4 gives 2; q = -1.5 truncates to -1, d = 0.5, so the result is -2; q =
// 2.99999999999 has d + 1 = 1e-11 ≤ tol and gives 3.
i32 Целая_часть_с_допуском(double q, double tol) {
    i32 k = Усечь_в_целое(q);
    const double d = static_cast<double>(k) - q;
    if (d < 0) {
        if (d + 1 <= tol) k = В_целое(std::int64_t{k} + 1);
    } else if (d > 0) {
        if (!(d < tol)) k = В_целое(std::int64_t{k} - 1);
    }
    return k;
}

void Целочисленное_преобразование_таблицы(тип_Таблица_отсечений& T, int m, int n, int r, int s) {
    const i32 ведущий = T[r][s];
    if (ведущий == 0) throw std::domain_error("Деление на ноль");
    // Row r is the last one changed in each column, so every row above it
    // still sees the pivot row as it was.
    for (int j = 1; j <= n; ++j) {
        if (j == s) continue;
        for (int i = 1; i <= m; ++i)
            T[i][j] = Усечь_в_целое(static_cast<double>(T[i][j]) -
                                    static_cast<double>(T[r][j]) * static_cast<double>(T[i][s]) /
                                        static_cast<double>(T[r][s]));
    }
    // The quotient is taken in 64 bits so its negation cannot wrap before В_целое checks the
    // range.
    for (int i = 1; i <= m; ++i) T[i][s] = В_целое(-(std::int64_t{T[i][s]} / ведущий));
}

void Начальное_отсечение(тип_Таблица_отсечений& T, int m, int n, i32 M) {
    bool есть_отрицательный = false;
    for (int j = 2; j <= n; ++j)
        if (T[1][j] < 0) есть_отрицательный = true;
    if (!есть_отрицательный) return;
    тип_Список_столбцов список{};
    int количество = 0;
    for (int j = 2; j <= n; ++j) список[++количество] = j;
    const int s = Лексикографический_минимум_столбцов(T, m, список, количество);
    T[m][1] = M;
    for (int j = 2; j <= n; ++j) T[m][j] = 1;
    Целочисленное_преобразование_таблицы(T, m, n, m, s);
}

void Поиск_максимума(тип_Таблица_отсечений& T, int m, int n, i32 M, u8& Код_решения, int предел_отсечений) {
    Защищенно("Модуль: Поиск_максимума", [&] {
        Код_решения = 0;
        Начальное_отсечение(T, m, n, M);
        тип_Список_столбцов список{};
        for (int отсечений = 0;; ++отсечений) {
            int r = 0;
            // Row m is left out: it holds the cut of the previous step.
            for (int i = 2; i <= m - 1 && r == 0; ++i)
                if (T[i][1] < 0) r = i;
            if (r == 0) return;  // optimal
            const int количество = Отрицательные_столбцы_строки(T, r, n, список);
            // A row with a negative constant and no negative coefficient cannot be raised to zero,
            // so it is reported like the cut bound.
            if (количество == 0 || отсечений >= предел_отсечений) {
                Код_решения = Код_решение_не_найдено;
                return;
            }
            int s;
            double лямбда;
            // A single candidate takes λ = -T[r][s], which makes the cut's pivot entry
            // floor(T[r][s] / λ) = -1.
            if (количество == 1) {
                s = список[1];
                лямбда = -static_cast<double>(T[r][s]);
            } else {
                s = Лексикографический_минимум_столбцов(T, m, список, количество);
                лямбда = Вычисление_лямбда(T, r, s, список, количество, m - 1);
            }
            // The cut covers column 1 too: each entry is the tolerant floor of row r divided by λ.
            for (int j = 1; j <= n; ++j)
                T[m][j] = Целая_часть_с_допуском(static_cast<double>(T[r][j]) / лямбда, Допуск_отсечения);
            Целочисленное_преобразование_таблицы(T, m, n, m, s);
        }
    });
}

u8 Начальный_вывод_задачи(const тип_Недельный_вектор& потребность, i32& итого, тип_Недельный_вектор& x,
                          тип_Недельный_вектор& план, int предел_отсечений) {
    return Защищенно("Начальный_вывод_задачи", [&] {
        тип_Таблица_отсечений T;
        Начальная_таблица_задачи(потребность, T);
        // The plan is read from the original day coefficients, which the pivots overwrite in T.
        const тип_Таблица_отсечений начальная = T;
        u8 код = 0;
        Поиск_максимума(T, СТРОК_ТАБЛИЦЫ_ОТСЕЧЕНИЙ, СТОЛБЦОВ_ТАБЛИЦЫ_ОТСЕЧЕНИЙ, Граница_ограничивающей_строки, код,
                        предел_отсечений);
        // The outputs below are still read after a failure.
        if (код != 0) Показать_простое_сообщение(Текст_решение_не_найдено);
        // The objective row holds the total negated, so T[1][1] = -12 gives a staff of 12.
        итого = В_целое(-std::int64_t{T[1][1]});
        for (int p = 1; p <= ДНЕЙ_НЕДЕЛИ; ++p) x[p] = T[1 + p][1];
        for (int d = 1; d <= ДНЕЙ_НЕДЕЛИ; ++d) {
            std::int64_t на_работе = 0;
            for (int p = 1; p <= ДНЕЙ_НЕДЕЛИ; ++p)
                на_работе -= std::int64_t{начальная[8 + d][1 + p]} * T[1 + p][1];
            план[d] = В_целое(на_работе);
        }
        return код;
    });
}
