#pragma once
// Composes a month's schedule for a task of service codes 111 and 112.
//
// Day by day, each planning day's seats (workplace, shift with need 1) are
// filled by a minimum-cost assignment over the employees who may work that
// day by the rules of schedule_rules.h. The cost carries the preferences
// (main workplaces, desired shift, competence and priority values, an even
// spread of shifts, last shifts and weekends, reduced time) and a look-ahead
// for the days a choice blocks (rest after a last shift, the cap on working
// days in a row). When a day cannot be filled, a window of days before it is
// repaired: taken back, the employees the failing day lacked kept free in it,
// and composed again together with the failing day; the window widens while
// the day keeps failing. When that has not succeeded within a short part of
// the budget, the composer looks for a proof that no schedule exists: a day
// that cannot be filled even by every employee whose own rules
// (availability, carry-in, rest, working days in a row, two-through-two,
// pairs of days off) leave that day open to him; with one the task is
// refused at once. Without one, the month is composed leaving empty the
// seats a day cannot fill, and a search fills them while the budget lasts:
// an empty seat is taken by the employee who needs to give up the fewest of
// his own days nearby to keep his row within the rules, and short stretches
// of two employees' rows are traded to find other ways; a stalled search
// starts again from a new pass. Only a spent budget or a proof gives 1500,
// 1700 or 1800.
//
// Once composed, the rest of the budget (up to a cap) goes to an annealing
// search that keeps every rule: the seats of each day's shift re-seated by
// competence (an exact assignment), and single working days, seats of a day,
// stretches of rows and whole working stretches with the rest after them
// traded between two employees. The last part of that time polishes the
// best schedule: each day re-seated exactly with the other days fixed (a
// least-cost flow over the seats every employee's rest, working days in a
// row and pairs of days off leave open to him that day), and for each two
// employees the best set of days to exchange between their rows (found
// exactly over the month), until nothing is bettered. It answers with the
// best schedule it has seen, never one of higher Ц than the composed one.
// It lowers the objective, the one figure by which two schedules of a task
// compare:
//
//   Ц = Σ over the seats taken:  Матрица_компетентности(w, e) + Матрица_приоритетов(w, e),
//                                each held to 0..100 (lower is better, as the task gives them)
//                              + with Политика_замены_рабочих_мест = 2, 20 for a seat off the
//                                employee's main workplace (10 on one of the second mark)
//     + 10 × the shifts worked off the employee's Вектор_желательной_смены (with S > 1)
//     + 30 × Σ over the employees: the shifts worked below ⌊доля⌋ or above ⌈доля⌉, where the
//           доля of e = the month's seats × his days / Σ over the employees of their days, and
//           his days = the planning days he is available (Матрица_доступности) on which some
//           seat of the day is open to him (competent, not refusing the shift)
//     + 5 × Σ over the groups of employees of the same weekly hours (by Вектор_с_сокращенным
//           and Вектор_с_пониженным): the most shifts worked by one of the group − the fewest
//
// The доля is each one's part of the month's norm (the norm counts the days
// he is available, at the group's weekly hours), so a schedule of low Ц has
// worked hours close to the norm for everyone; 30 a shift is more than a
// seat's competence and priority differ by in a usual task, so the search
// does not buy small savings of competence with uneven hours. Beside Ц the
// search weighs the sum of squares of the shifts each employee works (a
// twentieth of a unit of Ц each), so that of schedules of the same Ц it
// keeps the one whose shifts are spread more evenly.
#include <chrono>
#include <optional>
#include <vector>

#include "protocol/exchange_codec.h"

struct тип_Итог_составления {
    i32 код = 0;                    // 0, or the refusal code naming why no schedule exists
    тип_Результат_расчета результат;  // the reply when код = 0
    // Wall time spent composing (with the proof and the repairs) and improving.
    std::chrono::nanoseconds время_составления{0}, время_улучшения{0};
};

struct тип_Параметры_составления {
    // The whole time the composer may take, counted both on the wall clock
    // and in the CPU time of its thread: a month without a schedule is
    // refused once it is spent (or at once with a proof).
    std::chrono::milliseconds бюджет{2500};
    // When given, the answer is due by then whatever is left of the budget
    // (the exchange's own deadline, the time waited for a slot counted).
    std::optional<std::chrono::steady_clock::time_point> срок;
    // The improvement ends this long after composing started (or at once
    // when composing took longer), so the largest month still answers fast;
    // it may end before when its longest pass finds nothing better (solver.cpp).
    std::chrono::milliseconds предел_с_улучшением{900};
    bool улучшать = true;
    // The improvement's random seed: for the same task and seed the answer is
    // the same unless the time cap was reached.
    unsigned зерно = 29;
    // When above 0, the improvement also keeps each employee's shifts within
    // this many of his share of his group's shifts by available days (or
    // where composing put them), beside Ц's own доля. 0: Ц alone decides.
    int полоса_смен = 0;
};

тип_Итог_составления Составить_расписание(const тип_Задача_расчета& з, const тип_Параметры_составления& п);
тип_Итог_составления Составить_расписание(const тип_Задача_расчета& з,
                                          std::chrono::milliseconds бюджет = std::chrono::milliseconds(2500));

// Ц of a schedule of the task (see above) and its parts.
struct тип_Оценка_расписания {
    long long места = 0;      // competence, priorities, main workplaces
    long long смены = 0;      // 10 × shifts off the desired shift
    long long доли = 0;       // 30 × shifts outside ⌊доля⌋..⌈доля⌉
    long long разброс = 0;    // 5 × (most − fewest) by group
    long long квадраты = 0;   // Σ shifts worked², the tie-break
    long long Ц() const { return места + смены + доли + разброс; }
};
тип_Оценка_расписания Оценить_расписание(const тип_Задача_расчета& з, const тип_Результат_расчета& р);

// Each employee's ⌊доля⌋ and ⌈доля⌉ of the month's shifts (see Ц), [e] for e = 1..N.
struct тип_Пределы_доли {
    int нижний = 0, верхний = 0;
};
std::vector<тип_Пределы_доли> Пределы_доли(const тип_Задача_расчета& з);
// Ц's price of a shift worked outside them.
inline constexpr long long ЦЕНА_СМЕНЫ_ВНЕ_ДОЛИ = 30;
