/*
 * Tests a task against a fixed sequence of necessary conditions and returns the refusal code of
 * the first one that fails, or 0 when all pass. Проверка_задачи runs the checks in their numbered
 * order. When several fail, the answer is the code of the earliest check, not the lowest code:
 * sizes give 50 before refusals give 235, and 235 comes before 80. The helpers in the anonymous
 * namespace compute the largest daily need with the last shift's workers resting, one day's total
 * need, whether shift refusals break their limits, whether a vacation lies in one piece, and
 * whether employees and workplaces form one connected team. Indices run from 1 to N, W, S and D
 * throughout.
 */
#include "task_checks.h"

#include <algorithm>
#include <vector>

#include "protocol/schedule_rules.h"

namespace {

bool ноль_или_один(i32 v) { return v == 0 || v == 1; }

// The largest daily need when the last shift's workers of the previous one
// or two days rest (in one-shift mode a table by workplaces).
int Максимальная_потребность(const тип_Задача_расчета& з) {
    // In two-through-two mode the result comes from the table, indexed by W alone. The table has
    // entries for W = 0..12 only.
    const auto [N, W, S, D] = з.р;
    int результат = 0;
    if (з.Режим_два_через_два) {
        static const int по_местам[] = {0, 2, 3, 5, 7, 8, 10, 12, 13, 15, 17, 18, 20};
        результат = по_местам[W];
    } else {
        // A[k] is day k's whole need over all workplaces and shifts, and B[k] is the need of its
        // last shift S alone.
        std::vector<int> A(D + 1, 0), B(D + 1, 0);
        for (int k = 1; k <= D; ++k)
            for (int w = 1; w <= W; ++w) {
                for (int s = 1; s <= S; ++s) A[k] += з.Параллелепипед_потребности(w, k, s);
                B[k] += з.Параллелепипед_потребности(w, k, S);
            }
        const int K = з.Количество_обязательных_выходных;
        // With K mandatory days off, those who worked the last shift of day k−1 (K ≥ 1) and of day
        // k−2 (K = 2) cannot work on day k, so their need is added to day k's. Example: K = 2,
        // A[3] = 5, B[2] = 2 and B[1] = 1 give 8 for day 3. Days 1 and 2 add only the in-month
        // days before them.
        for (int k = 1; k <= D; ++k) {
            int v = A[k];
            if (K >= 1 && k >= 2) v += B[k - 1];
            if (K == 2 && k >= 3) v += B[k - 2];
            результат = std::max(результат, v);
        }
    }
    // The result is never below 2, even when every day needs fewer.
    return std::max(результат, 2);
}

// Sums all W×S need cells of day k. Once check 3 has held them to 0 or 1, this is the number of
// seats that day.
int Нужно_в_день(const тип_Задача_расчета& з, int k) {
    int n = 0;
    for (int w = 1; w <= з.р.W; ++w)
        for (int s = 1; s <= з.р.S; ++s) n += з.Параллелепипед_потребности(w, k, s);
    return n;
}

// True when refusals break a rule: any employee who refuses every shift (a 0 cell is a refusal),
// or too many refusals under one of the two limits below.
bool Отказы_неверны(const тип_Задача_расчета& з) {
    const auto [N, W, S, D] = з.р;
    auto отказ = [&](int e, int s) { return з.Матрица_отказов_от_смен(e, s) == 0; };
    for (int e = 1; e <= N; ++e) {
        int отказано = 0;
        for (int s = 1; s <= S; ++s) отказано += отказ(e, s);
        if (отказано == S) return true;
    }
    const int K = з.Количество_обязательных_выходных;
    // With the relaxed rule, each earlier shift may be refused by at most q = N / S employees, and
    // the last shift by at most q − K (never below 0). Example: N = 10, S = 3 and K = 1 give q =
    // 3, so shifts 1 and 2 allow 3 refusals each and shift 3 allows 2.
    if (з.Изменить_ограничения_отказов_от_смен) {
        const int q = N / S, r = std::max(q - K, 0);
        for (int s = 1; s <= S; ++s) {
            int n = 0;
            for (int e = 1; e <= N; ++e) n += отказ(e, s);
            if (n > (s < S ? q : r)) return true;
        }
        return false;
    }
    // Otherwise the allowed share of refusals grows with the staff's margin x, which is N over the
    // largest daily need. Below 1.05 both shares are 0, so any single refusal fails. Example: N =
    // 12 against a need of 10 gives x = 1.2, which allows 11 % of all N·S cells and 5 % of the
    // first S−1 shifts' cells.
    const double x = static_cast<double>(N) / Максимальная_потребность(з);
    const double a = x >= 1.2 ? 0.11 : x >= 1.15 ? 0.09 : x >= 1.1 ? 0.07 : x >= 1.05 ? 0.05 : 0.0;
    const double b = x >= 1.2 ? 0.05 : x >= 1.15 ? 0.045 : x >= 1.1 ? 0.04 : x >= 1.05 ? 0.035 : 0.0;
    int все = 0, кроме_последней = 0;
    for (int e = 1; e <= N; ++e)
        for (int s = 1; s <= S; ++s) {
            все += отказ(e, s);
            if (s < S) кроме_последней += отказ(e, s);
        }
    if (static_cast<double>(все) / (N * S) > a) return true;
    // The second share is tested only with more than one shift, so N·(S−1) is never zero here.
    if (S > 1 && static_cast<double>(кроме_последней) / (N * (S - 1)) > b) return true;
    return false;
}

// True when an employee's days off availability fail to form one stretch. An employee with no day
// of availability 0 passes at once.
bool Отпуск_не_одним_интервалом(const тип_Задача_расчета& з, int e) {
    const int D = з.р.D;
    bool есть_отпуск = false;
    for (int k = 1; k <= D; ++k) есть_отпуск = есть_отпуск || з.Матрица_доступности(e, k) == 0;
    if (!есть_отпуск) return false;
    int смен = 0, первое = -1, прежнее = 0;
    // Days marked with the weekday-refusal code are skipped, so they neither split nor join a
    // stretch. When the first day counted is the last day D, one day cannot show a split and the
    // result is false.
    for (int k = 1; k <= D; ++k) {
        const i16 v = з.Матрица_доступности(e, k);
        if (static_cast<u16>(v) == коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ) continue;
        if (первое < 0) {
            if (k == D) return false;
            первое = v;
        } else if (v != прежнее) {
            ++смен;
        }
        прежнее = v;
    }
    // A row that starts on 0 may change value once (vacation, then work), and any other row twice
    // (work, vacation, work). Every change of value counts, not only changes to or from 0.
    // Example: 1,0,0,1 has 2 changes and passes, while 0,1,0 has 2 changes from a 0 start and
    // fails.
    return смен > (первое == 0 ? 1 : 2);
}

// A search over the graph of employees and the workplaces they are competent for, starting from
// employee 1 with a stack. Each workplace is expanded once and adds every competent employee not
// yet seen. The result is true when any workplace or employee is never reached; slot 0 is skipped
// by begin() + 1.
bool Граф_несвязен(const тип_Задача_расчета& з) {
    const auto [N, W, S, D] = з.р;
    std::vector<char> место(W + 1, 0), сотрудник(N + 1, 0);
    std::vector<int> очередь{1};
    сотрудник[1] = 1;
    while (!очередь.empty()) {
        const int e = очередь.back();
        очередь.pop_back();
        for (int w = 1; w <= W; ++w) {
            if (место[w] || з.Матрица_компетентности(w, e) == коды::НЕ_КОМПЕТЕНТЕН) continue;
            место[w] = 1;
            for (int f = 1; f <= N; ++f)
                if (!сотрудник[f] && з.Матрица_компетентности(w, f) != коды::НЕ_КОМПЕТЕНТЕН) {
                    сотрудник[f] = 1;
                    очередь.push_back(f);
                }
        }
    }
    return std::count(место.begin() + 1, место.end(), 0) > 0 ||
           std::count(сотрудник.begin() + 1, сотрудник.end(), 0) > 0;
}

}  // namespace

i32 Проверка_задачи(const тип_Задача_расчета& з) {
    const auto [N, W, S, D] = з.р;
    const int K = з.Количество_обязательных_выходных;
    const bool одна_смена = з.Режим_два_через_два;
    auto компетентен = [&](int w, int e) { return з.Матрица_компетентности(w, e) != коды::НЕ_КОМПЕТЕНТЕН; };

    // 1. Sizes, counters and 0/1 vectors.
    if (N < 2 || D < 4 || K < 0 || K > 2 || з.Политика_замены_рабочих_мест < 1 || з.Политика_замены_рабочих_мест > 2)
        return 50;
    // The cap on working days in a row is checked only when the rule to shorten them is on.
    if (з.Сократить_дни_непрерывной_работы &&
        (з.Максимум_дней_непрерывной_работы < 1 || з.Максимум_дней_непрерывной_работы > 31))
        return 50;
    for (int e = 1; e <= N; ++e) {
        if (!ноль_или_один(з.Вектор_с_ручной_расстановкой(e)) || !ноль_или_один(з.Вектор_с_сокращенным(e)))
            return 50;
        // The desired shift is checked only outside two-through-two mode, where it must lie within
        // 1..S.
        if (!одна_смена && (з.Вектор_желательной_смены(e) < 1 || з.Вектор_желательной_смены(e) > S)) return 50;
        if (!ноль_или_один(з.Отработавшие_последнюю_смену_в_последний_день(e)) ||
            !ноль_или_один(з.Отработавшие_последнюю_смену_в_предпоследний_день(e)))
            return 50;
    }
    // 2. The two 0/1 vectors of days off in pairs.
    for (int e = 1; e <= N; ++e)
        if (!ноль_или_один(з.Вектор_желающих(e)) || !ноль_или_один(з.Вектор_два_подряд_из_облака(e))) return 65;
    // 3. Need cells are 0 or 1.
    for (i16 v : з.Параллелепипед_потребности.все())
        if (!ноль_или_один(v)) return 70;
    // 4. Two-through-two: enough employees on the thinnest day.
    if (одна_смена) {
        // The fewest employees available on any day (Доступен from schedule_rules.h), compared
        // with the largest daily need, which in this mode comes from W alone.
        int наименьшее = N;
        for (int k = 1; k <= D; ++k) {
            int доступно = 0;
            for (int e = 1; e <= N; ++e) доступно += Доступен(з, e, k);
            наименьшее = std::min(наименьшее, доступно);
        }
        if (Максимальная_потребность(з) > наименьшее) return 75;
    }
    // 5. Main-workplace marks.
    if (з.Политика_замены_рабочих_мест == 2)
        for (i32 v : з.Матрица_главных_рабочих_мест.все())
            if (v != 0 && v != коды::ГЛАВНОЕ_МЕСТО && v != коды::ВТОРАЯ_ОТМЕТКА && v != коды::НЕ_КОМПЕТЕНТЕН)
                return 200;
    // 6. Every planning day needs someone.
    for (int k = 1; k <= D; ++k)
        if (Нужно_в_день(з, k) < 1) return 127;
    // 7. Every employee is competent somewhere.
    for (int e = 1; e <= N; ++e) {
        bool где_то = false;
        for (int w = 1; w <= W; ++w) где_то = где_то || компетентен(w, e);
        if (!где_то) return 130;
    }
    // 8. Hand-set days off: not too many employees.
    int с_ручной = 0;
    // Only hand-set employees without Вектор_с_пониженным are counted. The limit is half of one
    // day's W·S grid, divided as integers: W = 3 and S = 3 allow 4.
    for (int e = 1; e <= N; ++e) с_ручной += з.Вектор_с_ручной_расстановкой(e) == 1 && з.Вектор_с_пониженным(e) == 0;
    if (с_ручной > W * S / 2) return 135;
    // 9. ... and not too many days per employee.
    for (int e = 1; e <= N; ++e) {
        int ручных = 0;
        // The i16 availability is compared as u16 with the hand-set day-off code.
        for (int k = 1; k <= D; ++k) ручных += static_cast<u16>(з.Матрица_доступности(e, k)) == коды::РУЧНОЙ_ВЫХОДНОЙ;
        if (ручных > 27) return 137;
    }
    // 10. At most 34 % with reduced time.
    int сокращенных = 0;
    for (int e = 1; e <= N; ++e) сокращенных += з.Вектор_с_сокращенным(e) == 1;
    // The share is computed in floating point, and more than 34 % fails: with N = 10, 4 reduced
    // employees make 40 % and fail, while 3 make 30 % and pass.
    if (сокращенных * 100.0 / N > 34) return 230;
    // 11. Shift refusals.
    if (Отказы_неверны(з)) return 235;
    // 12. The need table is filled enough.
    int нужно = 0;
    for (i16 v : з.Параллелепипед_потребности.все()) нужно += v;
    // The share of set cells among all W·D·S cells must reach 15 %. Example: W = 2, D = 30 and S =
    // 2 make 120 cells, so 18 set cells pass.
    if (static_cast<double>(нужно) / (W * D * S) < 0.15) return 80;
    // 13. With refusals, enough employees per workplace and shift.
    bool есть_отказы = false;
    for (i16 v : з.Матрица_отказов_от_смен.все()) есть_отказы = есть_отказы || v == 0;
    if (есть_отказы) {
        // When any refusal exists, each workplace and shift needs at least 1, 2 or 4 competent
        // employees who do not refuse it, for K = 0, 1 and 2.
        const int минимум = K == 0 ? 1 : K == 1 ? 2 : 4;
        for (int w = 1; w <= W; ++w)
            for (int s = 1; s <= S; ++s) {
                int n = 0;
                for (int e = 1; e <= N; ++e) n += компетентен(w, e) && з.Матрица_отказов_от_смен(e, s) != 0;
                if (n < минимум) return 110;
            }
    }
    // 14. Reduced time: the vacation in one piece.
    for (int e = 1; e <= N; ++e)
        if (з.Вектор_с_сокращенным(e) == 1 && Отпуск_не_одним_интервалом(з, e)) return 220;
    // 15. Enough competent employees per workplace.
    int минимум = одна_смена ? W : S + K + 1;
    if (з.Сократить_минимальное_количество_сотрудников) --минимум;
    минимум = std::max(минимум, 2);
    for (int w = 1; w <= W; ++w) {
        int n = 0;
        for (int e = 1; e <= N; ++e) n += компетентен(w, e);
        if (n < минимум) return 100;
    }
    // 16. One connected team.
    if (!з.Отменить_проверку_на_связность_графа && Граф_несвязен(з)) return 140;
    // 17. No day needs more employees than there are.
    for (int k = 1; k <= D; ++k)
        if (Нужно_в_день(з, k) > N) return 60;
    // 18. Every shift of every day has enough available employees.
    for (int k = 1; k <= D; ++k)
        for (int s = 1; s <= S; ++s) {
            int мест = 0, людей = 0;
            for (int w = 1; w <= W; ++w) мест += з.Параллелепипед_потребности(w, k, s) == 1;
            // Counted are employees available on day k whose refusal cell for shift s is 1.
            for (int e = 1; e <= N; ++e) людей += Доступен(з, e, k) && з.Матрица_отказов_от_смен(e, s) == 1;
            if (мест > людей) return 115;
        }
    // 19. The staff covers the largest daily need.
    if (N < Максимальная_потребность(з)) return 105;
    // 20. Each day's need against the available minus the resting.
    auto последняя = [&](int k) {
        int n = 0;
        for (int w = 1; w <= W; ++w) n += з.Параллелепипед_потребности(w, k, S);
        return n;
    };
    for (int k = 1; k <= D; ++k) {
        int доступно = 0;
        for (int e = 1; e <= N; ++e) доступно += Доступен(з, e, k);
        // P and Q are those resting on day k after the last shift one and two days before. On day
        // 1 both come from the carry-in vectors, and on day 2 Q comes from the last-day carry-in.
        // From day 2 (P) and day 3 (Q) on, they are the in-month last-shift need, counted as fully
        // filled.
        int P = 0, Q = 0;
        for (int e = 1; e <= N; ++e) {
            if (K >= 1 && k == 1) P += з.Отработавшие_последнюю_смену_в_последний_день(e);
            if (K == 2 && k == 1) Q += з.Отработавшие_последнюю_смену_в_предпоследний_день(e);
            if (K == 2 && k == 2) Q += з.Отработавшие_последнюю_смену_в_последний_день(e);
        }
        if (K >= 1 && k >= 2) P = последняя(k - 1);
        if (K == 2 && k >= 3) Q = последняя(k - 2);
        // Q is subtracted only when K = 2. P stays 0 when K = 0 because nothing sets it.
        if (Нужно_в_день(з, k) > доступно - P - (K == 2 ? Q : 0)) return 90;
    }
    // 0: every check passed, and the task may be composed.
    return 0;
}
