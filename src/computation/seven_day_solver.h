#pragma once
// The classic weekly rotation: every employee works five days of the week and
// has two consecutive days off. Pattern p (1..7) has its days off on weekdays
// p and p + 1 (pattern 7: Sunday and Monday). Given the need of each weekday
// the solver finds how many employees take each pattern so that every day is
// covered by the smallest staff. The integer programme is solved exactly by
// the dual all-integer cutting-plane method (lexicographic) on a tableau of
// 32-bit integers; no real number is ever stored in the tableau.
//
// Tableau layout (1-based): column 1 the constants, columns 2..8 the seven
// non-basic variables; row 1 the objective, rows 2..8 the variables x1..x7,
// row 8 + d the constraint of weekday d (Monday = 1), row 16 the work row of
// the cuts.
#include <cstdint>

#include "protocol/record_types.h"

inline constexpr int СТРОК_ТАБЛИЦЫ_ОТСЕЧЕНИЙ = 16;   // m
inline constexpr int СТОЛБЦОВ_ТАБЛИЦЫ_ОТСЕЧЕНИЙ = 8; // n
inline constexpr int ДНЕЙ_НЕДЕЛИ = 7;

using тип_Таблица_отсечений = Матрица<i32, 1, СТРОК_ТАБЛИЦЫ_ОТСЕЧЕНИЙ, 1, СТОЛБЦОВ_ТАБЛИЦЫ_ОТСЕЧЕНИЙ>;
// The candidate columns of one step.
using тип_Список_столбцов = Вектор<int, 1, 48>;
// Weekdays 1..7 or patterns 1..7.
using тип_Недельный_вектор = Вектор<i32, 1, ДНЕЙ_НЕДЕЛИ>;

inline constexpr i32 Граница_ограничивающей_строки = 500;   // M
inline constexpr double Допуск_отсечения = 0.00001;
inline constexpr double Допуск_множителя = 0.0000000001;
inline constexpr u8 Код_решение_не_найдено = 65;
// The method ends on its own after a handful of cuts for every real need;
// this bound only keeps a degenerate tableau from cycling for ever.
inline constexpr int Предел_количества_отсечений = 10000;
inline constexpr int Наибольшая_потребность_в_сотрудниках = 50;

inline constexpr const char* Текст_решение_не_найдено = "Решение не найдено !!!";

// Weekday d is a day off of patterns d - 1 and d (pattern 0 is pattern 7).
bool Выходной_день_шаблона(int шаблон, int день);

// The initial tableau of the weekly rotation for need[1..7]; row 16 is zero.
void Начальная_таблица_задачи(const тип_Недельный_вектор& потребность, тип_Таблица_отсечений& T);

// The columns j = 2..n with T[r][j] < 0 in increasing order; returns their count.
int Отрицательные_столбцы_строки(const тип_Таблица_отсечений& T, int r, int n, тип_Список_столбцов& список);

// The lexicographically smallest of the first `количество` candidate columns,
// comparing rows 1..rows; on a full tie the first candidate of the list.
int Лексикографический_минимум_столбцов(const тип_Таблица_отсечений& T, int rows,
                                        const тип_Список_столбцов& список, int количество);

// The largest integer mu such that column b minus mu times column a stays
// lexicographically non-negative over rows 1..rows (0 when a cannot bound b).
i32 Наибольший_множитель_столбца(const тип_Таблица_отсечений& T, int a, int b, int rows);

// The divisor of the cut made from row r with pivot column s.
double Вычисление_лямбда(const тип_Таблица_отсечений& T, int r, int s, const тип_Список_столбцов& список,
                         int количество, int rows);

// The largest integer not above q, except that a q lying less than tol below
// an integer gives that integer.
i32 Целая_часть_с_допуском(double q, double tol);

// Pivot on (r, s): every other column first, then column s.
void Целочисленное_преобразование_таблицы(тип_Таблица_отсечений& T, int m, int n, int r, int s);

// The bounding row: when the objective row has a negative entry, a row of
// bound M is pivoted in. (With the weekly tableau it does nothing.)
void Начальное_отсечение(тип_Таблица_отсечений& T, int m, int n, i32 M);

// Runs the method on T in place. Код_решения: 0 at an optimum, 65 when the
// chosen row has no negative entry or the cut bound was reached.
void Поиск_максимума(тип_Таблица_отсечений& T, int m, int n, i32 M, u8& Код_решения,
                     int предел_отсечений = Предел_количества_отсечений);

// Solves the weekly rotation for need[1..7]. Outputs: the total staff, the
// employees on each pattern x[1..7] and the employees at work on each weekday
// plan[1..7]. When there is no solution it shows "Решение не найдено !!!" and
// still derives the outputs from the tableau as it stands. Returns the code.
u8 Начальный_вывод_задачи(const тип_Недельный_вектор& потребность, i32& итого, тип_Недельный_вектор& x,
                          тип_Недельный_вектор& план, int предел_отсечений = Предел_количества_отсечений);
