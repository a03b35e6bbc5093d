#pragma once
// Tasks that have a schedule by construction: the schedule is walked first,
// employee by employee and day by day, by the rules of schedule_rules.h from
// a carry-in of the previous month, and the task is read off it (the seats
// it fills are the need, the workplaces it uses the competence, its days off
// partly made unavailable). Seeded; the shapes are the hard ones.
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "protocol/exchange_codec.h"
#include "protocol/schedule_rules.h"

enum class Вид_посадки {
    Впритык,                  // staffing barely enough: most days off made unavailable
    Редкая_компетентность,    // each employee competent only where he sits and little more
    Предел_подряд,            // the cap on working days in a row reached again and again
    Два_через_два,            // two-through-two mode
    Выходные_парами,          // most employees want their days off in pairs
    Три_смены_с_отдыхом,      // three shifts, rest after every last shift, at most six days in a row,
                              // staffing tight, the desired shift cycling 1, 2, 3 by employee
};

struct Посаженная_задача {
    тип_Задача_расчета задача;
    std::vector<std::vector<int>> смены;  // [e][k], the planted schedule's shift (0 = off)
    std::vector<std::vector<int>> места;  // [e][k], its workplace
};

// K >= 0 sets the rest days after a last shift (0..2) instead of a random count.
inline Посаженная_задача Посадить_задачу(Вид_посадки вид, unsigned seed, int N = 0, int W = 0, int S = 0, int K = -1) {
    std::mt19937 rnd(seed * 2654435761u + static_cast<unsigned>(вид));
    auto случайно = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    auto доля = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rnd) < p; };
    const bool два_через_два = вид == Вид_посадки::Два_через_два;
    const bool три_смены = вид == Вид_посадки::Три_смены_с_отдыхом;
    if (три_смены && K < 0) K = 2;
    if (!W) W = три_смены ? 4 + случайно(3) : 1 + случайно(два_через_два ? 3 : 4);
    if (!S) S = три_смены ? 3 : 1 + случайно(3);
    // Staff for the seats: about what the rules let work every seat, a little
    // more in the looser shapes.
    if (!N && три_смены) N = 30 + случайно(11);
    if (!N) N = std::max(4, W * S * (вид == Вид_посадки::Впритык ? 13 : 15) / 10 + случайно(вид == Вид_посадки::Впритык ? 2 : 4));
    const int D = 28 + случайно(4);

    Посаженная_задача п;
    тип_Задача_расчета& з = п.задача;
    з.р = {N, W, S, D};
    з.разместить();
    з.Политика_замены_рабочих_мест = 1;
    з.Счетчик_дней_расписания = 1000 + случайно(100);
    з.Количество_обязательных_выходных = два_через_два ? 0 : случайно(3);
    if (K >= 0 && !два_через_два) з.Количество_обязательных_выходных = K;
    з.Режим_два_через_два = два_через_два;
    if (вид == Вид_посадки::Предел_подряд) {
        з.Сократить_дни_непрерывной_работы = true;
        з.Максимум_дней_непрерывной_работы = 3 + случайно(4);
        з.Не_более_трех_дней_подряд = доля(0.2);
    } else if (три_смены) {
        з.Сократить_дни_непрерывной_работы = true;
        з.Максимум_дней_непрерывной_работы = 6;
    } else if (доля(0.3)) {
        з.Сократить_дни_непрерывной_работы = true;
        з.Максимум_дней_непрерывной_работы = 5 + случайно(3);
    }
    for (int k = 1; k <= D; ++k) з.Вектор_календарных_выходных(k) = (k % 7 == 6 || k % 7 == 0);
    for (int e = 1; e <= N; ++e) {
        з.Вектор_желающих(e) = три_смены ? 0 : вид == Вид_посадки::Выходные_парами ? доля(0.8) : доля(0.1);
        for (int s = 1; s <= S; ++s) з.Матрица_отказов_от_смен(e, s) = 1;
    }
    const тип_Правила_расписания правила = Правила_расписания(з);
    // How eagerly an employee works a day he may: high keeps the staffing tight.
    const double охота = вид == Вид_посадки::Впритык ? 0.9 : три_смены ? 0.72 : 0.75;

    // The previous month's last week, walked by the same rules, gives the carry-in.
    std::vector<тип_История_сотрудника> история(N + 1);
    for (int e = 1; e <= N; ++e) {
        тип_История_сотрудника и;
        int последняя_в = -10;
        for (int d = -6; d <= 0; ++d) {
            // Day d of the previous month taken as a planning day of a month
            // with every day available; the rest counts from d + 7.
            const bool может = и.работы_подряд < правила.предел_подряд &&
                               !(((правила.два_через_два || з.Вектор_желающих(e) == 1) && и.выходных_подряд == 1)) &&
                               !(правила.два_через_два && и.работы_подряд_22 >= 2) && d + 7 > и.отдых_до;
            const int s = может && доля(охота) ? 1 + случайно(S) : 0;
            Следующий_день(правила, и, d + 7, s);
            if (s == S) последняя_в = d;
        }
        з.Вектор_последних_подряд_отработанных_дней(e) = static_cast<i16>(и.работы_подряд);
        з.Вектор_с_рабочими_днями_подряд(e) = static_cast<i16>(и.работы_подряд_22);
        з.Вектор_с_выходными_днями_подряд(e) = static_cast<i16>(и.работы_подряд > 0 ? 0 : и.выходных_подряд);
        з.Вектор_два_подряд_из_облака(e) = и.работы_подряд == 0 && и.выходных_подряд == 1;
        з.Отработавшие_последнюю_смену_в_последний_день(e) = последняя_в == 0;
        з.Отработавшие_последнюю_смену_в_предпоследний_день(e) = последняя_в == -1;
    }

    // The month itself, every day available while walking, day by day with
    // the employees in a new order each day; seats per day and shift are at
    // most W.
    п.смены.assign(N + 1, std::vector<int>(D + 1, 0));
    п.места = п.смены;
    std::vector<int> любимая(N + 1), порядок(N);
    std::iota(порядок.begin(), порядок.end(), 1);
    for (int e = 1; e <= N; ++e) {
        for (int k = 1; k <= D; ++k) з.Матрица_доступности(e, k) = коды::ДОСТУПЕН;
        любимая[e] = три_смены ? (e - 1) % S + 1 : 1 + случайно(S);
        з.Вектор_желательной_смены(e) = static_cast<i16>(любимая[e]);
        история[e] = Начальная_история(з, правила, e);
    }
    for (int k = 1; k <= D; ++k) {
        std::vector<int> занято(S + 1, 0);
        std::shuffle(порядок.begin(), порядок.end(), rnd);
        for (int e : порядок) {
            int s = 0;
            if (Может_работать_в_день(з, правила, история[e], e, k) && доля(охота)) {
                s = !три_смены && доля(0.6) ? любимая[e] : 1 + случайно(S);
                for (int t = 0; t < S && занято[s] >= W; ++t) s = s % S + 1;
                if (занято[s] >= W) s = 0;
            }
            if (s) ++занято[s];
            п.смены[e][k] = s;
            Следующий_день(правила, история[e], k, s);
        }
    }

    // Seats: the workers of each day and shift take workplaces in a random order.
    std::vector<std::vector<bool>> сидел(W + 1, std::vector<bool>(N + 1, false));
    for (int k = 1; k <= D; ++k)
        for (int s = 1; s <= S; ++s) {
            std::vector<int> места(W);
            std::iota(места.begin(), места.end(), 1);
            std::shuffle(места.begin(), места.end(), rnd);
            int i = 0;
            for (int e = 1; e <= N; ++e)
                if (п.смены[e][k] == s) {
                    const int w = места[static_cast<std::size_t>(i++)];
                    з.Параллелепипед_потребности(w, k, s) = 1;
                    сидел[w][e] = true;
                    п.места[e][k] = w;
                }
        }

    // Competence: where he sat, and elsewhere by the shape; with three
    // shifts it costs 1..3 and the priorities nothing.
    const double ещё = вид == Вид_посадки::Редкая_компетентность ? 0.1 : три_смены ? 0.6 : 0.7;
    for (int e = 1; e <= N; ++e) {
        const int всегда = 1 + случайно(W);  // one who never sat is competent somewhere all the same
        for (int w = 1; w <= W; ++w) {
            const bool компетентен = сидел[w][e] || доля(ещё) || w == всегда;
            з.Матрица_компетентности(w, e) = компетентен ? 1 + случайно(три_смены ? 3 : 9) : коды::НЕ_КОМПЕТЕНТЕН;
            з.Матрица_приоритетов(w, e) = три_смены ? 0 : случайно(5);
        }
    }

    // Availability: days off made unavailable (by weekday refusal or vacation
    // days); tight shapes lose more of their slack.
    const double убрать = вид == Вид_посадки::Впритык ? 0.85 : три_смены ? 0.25 : 0.4;
    for (int e = 1; e <= N; ++e)
        for (int k = 1; k <= D; ++k)
            if (п.смены[e][k] == 0 && доля(убрать))
                з.Матрица_доступности(e, k) = static_cast<i16>(доля(0.5) ? коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ : коды::ОТПУСК);

    // Refused shifts: some employees refuse a shift they never work.
    for (int e = 1; e <= N; ++e) {
        if (S < 2 || три_смены || !доля(0.2)) continue;
        const int s = 1 + случайно(S);
        bool работал = false;
        for (int k = 1; k <= D; ++k) работал = работал || п.смены[e][k] == s;
        if (!работал && s != з.Вектор_желательной_смены(e)) з.Матрица_отказов_от_смен(e, s) = 0;
    }
    return п;
}

// The planted schedule as a reply, for checking the plant itself.
inline тип_Результат_расчета Посаженный_ответ(const Посаженная_задача& п) {
    const тип_Задача_расчета& з = п.задача;
    const auto [N, W, S, D] = з.р;
    (void)W;
    тип_Результат_расчета р;
    р.разместить(з.р);
    р.Успех = true;
    р.Счетчик_дней_расписания = з.Счетчик_дней_расписания + D;
    for (int e = 1; e <= N; ++e) {
        std::vector<long long> по_сменам(S + 1, 0);
        for (int k = 1; k <= D; ++k) {
            const int s = п.смены[e][k];
            const int w = п.места[e][k];
            р.Матрица_номеров_смен(e, k) = static_cast<i16>(s);
            р.Матрица_рабочих_мест(e, k) = static_cast<i16>(w);
            if (s) {
                р.Расстановка_по_рабочим_местам(w, k, s) = static_cast<i16>(e);
                ++по_сменам[s];
            }
            р.Свободен_для_замены(e, k) = s == 0 && Доступен(з, e, k);
        }
        р.Вектор_желательной_смены(e) = з.Вектор_желательной_смены(e);
        р.Отработавшие_последнюю_смену_в_последний_день(e) = п.смены[e][D] == S;
        р.Отработавшие_последнюю_смену_в_предпоследний_день(e) = п.смены[e][D - 1] == S;
        р.Вектор_два_подряд_из_облака(e) = п.смены[e][D] == 0 && п.смены[e][D - 1] > 0;
        long long всего = 0;
        for (int s = 1; s <= S; ++s) {
            р.Матрица_отработанных_смен(e, s) = static_cast<i32>(по_сменам[s]);
            всего += по_сменам[s];
        }
        р.Вектор_накопления_сотрудников(e) = static_cast<i32>(всего);
    }
    р.Матрица_компетентности = з.Матрица_компетентности;
    р.Матрица_приоритетов = з.Матрица_приоритетов;
    return р;
}
