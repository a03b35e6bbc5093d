/*
 * Builds seeded five-two tasks. Случайные_параметры_52 draws a whole parameter set from one seed.
 * Сделать_задачу_52 turns any set into a тип_Задача_52: it copies the settings, fills the
 * availability grid from День_открыт_52, then lays random vacation runs over it. Each function
 * seeds its own std::mt19937, so one seed gives one task.
 */
#pragma once
// Seeded five-two tasks for the service and exchange tests.
#include <random>

#include "platform/date.h"
#include "protocol/five_two_rules.h"

struct Параметры_задачи_52 {
    int N = 17, год = 2027, месяц = 1;
    int вид_недели = 0, вид = 3, обед = 2, W = 30;
    int отпусков = 0;  // employees with a vacation of up to ten days
    unsigned seed = 1;
};

inline тип_Задача_52 Сделать_задачу_52(const Параметры_задачи_52& п) {
    тип_Задача_52 з;
    з.N = п.N;
    з.з.Год = static_cast<u16>(п.год);
    з.з.Месяц = static_cast<u16>(п.месяц);
    з.з.Выбор_типа_недели = п.вид_недели;
    з.з.Выбор_типа_составляемого_графика = п.вид;
    з.з.Время_обеденного_перерыва = п.обед;
    з.з.Время_работы_в_получасах = п.W;
    const int D = з.D();
    з.Доступность.задать(п.N, D);
    for (int e = 1; e <= п.N; ++e)
        for (int d = 1; d <= D; ++d)
            з.Доступность(e, d) = День_открыт_52(п.год, п.месяц, d, п.вид_недели) ? коды_52::ДОСТУПЕН : коды_52::ВЫХОДНОЙ;
    std::mt19937 случай(п.seed);
    for (int i = 0; i < п.отпусков; ++i) {
        // Employee 1..N and start day 1..D. The same employee may be drawn twice, and overlapping
        // runs just mark ОТПУСК again.
        const int e = 1 + static_cast<int>(случай() % static_cast<unsigned>(п.N));
        const int начало = 1 + static_cast<int>(случай() % static_cast<unsigned>(D));
        const int длина = 1 + static_cast<int>(случай() % 10);
        // A run is cut at day D: with D = 28, start 28 and length 10 mark only day 28.
        for (int d = начало; d <= std::min(D, начало + длина - 1); ++d) з.Доступность(e, d) = коды_52::ОТПУСК;
    }
    return з;
}

// A seeded variety: N 5..50, months of 2025..2030, both week kinds, every lunch
// kind and working-day length, vacations.
inline Параметры_задачи_52 Случайные_параметры_52(unsigned seed, int вид) {
    std::mt19937 с(seed);
    Параметры_задачи_52 п;
    п.seed = seed;
    п.вид = вид;
    п.N = 5 + static_cast<int>(с() % 46);
    п.год = 2025 + static_cast<int>(с() % 6);
    п.месяц = 1 + static_cast<int>(с() % 12);
    п.вид_недели = static_cast<int>(с() % 2);
    п.обед = static_cast<int>(с() % 5);
    const int m = Минимум_получасов_52(п.обед);
    // The remainder 0..32-m puts W between m and 32 inclusive; with m = 20, W is 20..32.
    п.W = m + static_cast<int>(с() % static_cast<unsigned>(33 - m));
    // Between 0 and N/3 vacations: N = 17 gives 0..5.
    п.отпусков = static_cast<int>(с() % static_cast<unsigned>(п.N / 3 + 1));
    return п;
}
