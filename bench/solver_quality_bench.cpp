// The composer's objective Ц (stated in service/solver.h) against an exact
// integer model of the same rules and the same Ц, solved by GLPK with a time
// limit, on small tasks with a schedule by construction (10–40 employees).
// Per task: ratio = Ц of the service / Ц of the exact model (the best found;
// gap is GLPK's relative gap at its end, 0 when proved optimal) and speed =
// the exact model's time / the service's time. Both answers are checked by
// the schedule validator. C_composed and spread_before/after show what the
// improvement after composing does (spread = most − fewest shifts worked by
// one employee; spread_exact that of the exact answer); *_band4 the same
// with the shifts also held within 4 of each one's share
// (тип_Параметры_составления::полоса_смен).
// KORVAN_EXACT_LIMIT_MS sets the exact
// model's time limit (20 s by default).
#include <benchmark/benchmark.h>
#include <glpk.h>

#include <algorithm>
#include <climits>
#include <chrono>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "../tests/service/planted_tasks.h"
#include "protocol/schedule_validator.h"
#include "service/solver.h"
#include "service/task_checks.h"

namespace {

using Часы = std::chrono::steady_clock;

struct Итог_точной {
    bool найдено = false;
    bool доказано = false;
    double разрыв = 1.0;
    тип_Результат_расчета результат;
};

void Следить(glp_tree* дерево, void* info) {
    auto* разрыв = static_cast<double*>(info);
    if (glp_ios_reason(дерево) == GLP_IBINGO || glp_ios_reason(дерево) == GLP_ISELECT)
        *разрыв = glp_ios_mip_gap(дерево);
}

// The month as an integer model: x[e][k][w][s] for every seat e may take;
// y[e][k] = the day is worked; the rules as linear rows; Ц as the objective.
Итог_точной Точное_решение(const тип_Задача_расчета& з, int предел_мс) {
    const auto [N, W, S, D] = з.р;
    const тип_Правила_расписания п = Правила_расписания(з);
    glp_prob* lp = glp_create_prob();
    glp_set_obj_dir(lp, GLP_MIN);
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    auto строка = [&](const std::vector<std::pair<int, double>>& члены, int вид, double низ, double верх) {
        const int r = glp_add_rows(lp, 1);
        glp_set_row_bnds(lp, r, вид, низ, верх);
        for (auto [j, a] : члены) ia.push_back(r), ja.push_back(j), ar.push_back(a);
    };
    auto столбец = [&](double цена, bool целый, double верх) {
        const int j = glp_add_cols(lp, 1);
        glp_set_col_kind(lp, j, целый ? GLP_BV : GLP_CV);
        if (!целый) glp_set_col_bnds(lp, j, GLP_DB, 0, верх);
        glp_set_obj_coef(lp, j, цена);
        return j;
    };
    std::map<std::tuple<int, int, int, int>, int> x;
    std::vector<std::vector<std::vector<std::pair<int, double>>>> день(N + 1, std::vector<std::vector<std::pair<int, double>>>(D + 1));
    std::vector<std::vector<std::vector<std::pair<int, double>>>> последняя = день;
    std::map<std::tuple<int, int, int>, std::vector<std::pair<int, double>>> место;
    for (int e = 1; e <= N; ++e)
        for (int k = 1; k <= D; ++k) {
            if (!Доступен(з, e, k)) continue;
            for (int w = 1; w <= W; ++w)
                for (int s = 1; s <= S; ++s) {
                    if (з.Параллелепипед_потребности(w, k, s) != 1 || !Может_занять_место(з, e, w, s)) continue;
                    long цена = std::clamp<i32>(з.Матрица_компетентности(w, e), 0, 100) +
                                std::clamp<i32>(з.Матрица_приоритетов(w, e), 0, 100);
                    if (з.Политика_замены_рабочих_мест == 2) {
                        const i32 г = з.Матрица_главных_рабочих_мест(w, e);
                        цена += г == коды::ГЛАВНОЕ_МЕСТО ? 0 : г == коды::ВТОРАЯ_ОТМЕТКА ? 10 : 20;
                    }
                    if (S > 1 && s != з.Вектор_желательной_смены(e)) цена += 10;
                    const int j = столбец(static_cast<double>(цена), true, 1);
                    x[{e, k, w, s}] = j;
                    день[e][k].push_back({j, 1});
                    if (s == S) последняя[e][k].push_back({j, 1});
                    место[{w, k, s}].push_back({j, 1});
                }
        }
    for (int w = 1; w <= W; ++w)
        for (int k = 1; k <= D; ++k)
            for (int s = 1; s <= S; ++s)
                if (з.Параллелепипед_потребности(w, k, s) == 1) строка(место[{w, k, s}], GLP_FX, 1, 1);
    auto сумма = [&](int e, int a, int b, const std::vector<std::vector<std::vector<std::pair<int, double>>>>& т,
                     double множитель = 1) {
        std::vector<std::pair<int, double>> r;
        for (int k = std::max(a, 1); k <= std::min(b, D); ++k)
            for (auto [j, c] : т[e][k]) r.push_back({j, c * множитель});
        return r;
    };
    auto плюс = [](std::vector<std::pair<int, double>> a, const std::vector<std::pair<int, double>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Ц's spread part: M_g ≥ n_e ≥ m_g.
    std::vector<int> макс(4), мин(4);
    for (int g = 0; g < 4; ++g) макс[g] = столбец(5, false, D), мин[g] = столбец(-5, false, D);
    // Ц's share part: v_e ≥ ⌊доля⌋ − n_e, v_e ≥ n_e − ⌈доля⌉, v_e ≥ 0.
    const std::vector<тип_Пределы_доли> пределы = Пределы_доли(з);
    for (int e = 1; e <= N; ++e) {
        const int v = столбец(static_cast<double>(ЦЕНА_СМЕНЫ_ВНЕ_ДОЛИ), false, D);
        строка(плюс(сумма(e, 1, D, день), {{v, 1}}), GLP_LO, пределы[e].нижний, 0);
        строка(плюс(сумма(e, 1, D, день, -1), {{v, 1}}), GLP_LO, -пределы[e].верхний, 0);
    }
    for (int e = 1; e <= N; ++e) {
        const int g = (з.Вектор_с_сокращенным(e) == 1 ? 2 : 0) + (з.Вектор_с_пониженным(e) == 1 ? 1 : 0);
        строка(плюс(сумма(e, 1, D, день, -1), {{макс[g], 1}}), GLP_LO, 0, 0);
        строка(плюс(сумма(e, 1, D, день), {{мин[g], -1}}), GLP_LO, 0, 0);
        const тип_История_сотрудника и = Начальная_история(з, п, e);
        for (int k = 1; k <= D; ++k) {
            if (день[e][k].empty()) continue;
            строка(день[e][k], GLP_UP, 0, 1);
            if (k <= и.отдых_до) строка(день[e][k], GLP_FX, 0, 0);
            // Rest after a last shift.
            if (!последняя[e][k].empty())
                for (int j = k + 1; j <= std::min(D, k + п.выходных_после_последней); ++j)
                    if (!день[e][j].empty()) строка(плюс(последняя[e][k], день[e][j]), GLP_UP, 0, 1);
        }
        // Working days in a row, carry-in counted.
        auto предел_подряд = [&](int предел, int было) {
            if (предел >= D + 100) return;
            const int первые = std::max(предел - было + 1, 1);
            строка(сумма(e, 1, первые, день), GLP_UP, 0, первые - 1);
            for (int k = 1; k + предел <= D; ++k) строка(сумма(e, k, k + предел, день), GLP_UP, 0, предел);
        };
        предел_подряд(п.предел_подряд == INT_MAX ? D + 100 : п.предел_подряд, и.работы_подряд);
        if (п.два_через_два) предел_подряд(2, и.работы_подряд_22);
        // Days off in pairs: worked k-1, off k => off k+1, i.e. y[k+1] - y[k] + y[k-1] <= 1.
        if (п.два_через_два || з.Вектор_желающих(e) == 1) {
            if (и.выходных_подряд == 1) строка(сумма(e, 1, 1, день), GLP_UP, 0, 0);
            if (и.выходных_подряд == 0) строка(плюс(сумма(e, 2, 2, день), сумма(e, 1, 1, день, -1)), GLP_UP, 0, 0);
            for (int k = 2; k < D; ++k)
                строка(плюс(плюс(сумма(e, k + 1, k + 1, день), сумма(e, k, k, день, -1)), сумма(e, k - 1, k - 1, день)),
                       GLP_UP, 0, 1);
        }
    }
    glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    glp_iocp парам;
    glp_init_iocp(&парам);
    парам.presolve = GLP_ON;
    парам.msg_lev = GLP_MSG_OFF;
    парам.tm_lim = предел_мс;
    Итог_точной итог;
    парам.cb_func = Следить;
    парам.cb_info = &итог.разрыв;
    const int код = glp_intopt(lp, &парам);
    const int статус = glp_mip_status(lp);
    итог.найдено = (код == 0 || код == GLP_ETMLIM) && (статус == GLP_OPT || статус == GLP_FEAS);
    итог.доказано = статус == GLP_OPT;
    if (итог.доказано) итог.разрыв = 0;
    if (итог.найдено) {
        тип_Результат_расчета& р = итог.результат;
        р.разместить(з.р);
        р.Успех = true;
        р.Счетчик_дней_расписания = з.Счетчик_дней_расписания + D;
        for (const auto& [ключ, j] : x) {
            if (glp_mip_col_val(lp, j) < 0.5) continue;
            const auto [e, k, w, s] = ключ;
            р.Матрица_номеров_смен(e, k) = static_cast<i16>(s);
            р.Матрица_рабочих_мест(e, k) = static_cast<i16>(w);
            р.Расстановка_по_рабочим_местам(w, k, s) = static_cast<i16>(e);
        }
    }
    glp_delete_prob(lp);
    return итог;
}

// The tasks: planted, 10–40 employees, 2 workplaces, 2 shifts.
struct Задача_сравнения {
    Вид_посадки вид;
    int N;
};
const Задача_сравнения ЗАДАЧИ[] = {
    {Вид_посадки::Впритык, 10},           {Вид_посадки::Выходные_парами, 12},
    {Вид_посадки::Предел_подряд, 15},     {Вид_посадки::Редкая_компетентность, 20},
    {Вид_посадки::Впритык, 24},           {Вид_посадки::Два_через_два, 24},
    {Вид_посадки::Выходные_парами, 30},   {Вид_посадки::Предел_подряд, 35},
    {Вид_посадки::Редкая_компетентность, 40},
};

тип_Задача_расчета Задача(int i) {
    for (unsigned seed = 1;; ++seed) {
        const Посаженная_задача п = Посадить_задачу(ЗАДАЧИ[i].вид, seed, ЗАДАЧИ[i].N, 2, 2);
        if (Проверка_задачи(п.задача) == 0) return п.задача;
    }
}

// Fills the computed vectors of an exact answer the way the service does.
void Дополнить(const тип_Задача_расчета& з, тип_Результат_расчета& р) {
    const auto [N, W, S, D] = з.р;
    for (int e = 1; e <= N; ++e) {
        std::vector<long long> по_сменам(S + 1, 0);
        long long всего = 0;
        for (int k = 1; k <= D; ++k) {
            const int s = р.Матрица_номеров_смен(e, k);
            р.Свободен_для_замены(e, k) = s == 0 && Доступен(з, e, k);
            if (s) ++по_сменам[s], ++всего;
        }
        р.Вектор_желательной_смены(e) = з.Вектор_желательной_смены(e);
        р.Отработавшие_последнюю_смену_в_последний_день(e) = р.Матрица_номеров_смен(e, D) == S;
        р.Отработавшие_последнюю_смену_в_предпоследний_день(e) = р.Матрица_номеров_смен(e, D - 1) == S;
        р.Вектор_два_подряд_из_облака(e) = р.Матрица_номеров_смен(e, D) == 0 && р.Матрица_номеров_смен(e, D - 1) > 0;
        for (int s = 1; s <= S; ++s) р.Матрица_отработанных_смен(e, s) = Сложить_счетчик(з.Матрица_отработанных_смен(e, s), по_сменам[s]);
        р.Вектор_накопления_сотрудников(e) = Сложить_счетчик(з.Вектор_накопления_сотрудников(e), всего);
    }
    р.Матрица_компетентности = з.Матрица_компетентности;
    р.Матрица_приоритетов = з.Матрица_приоритетов;
}

int Разброс_смен(const тип_Задача_расчета& з, const тип_Результат_расчета& р) {
    int мин = INT_MAX, макс = 0;
    for (int e = 1; e <= з.р.N; ++e) {
        int n = 0;
        for (int k = 1; k <= з.р.D; ++k) n += р.Матрица_номеров_смен(e, k) > 0;
        мин = std::min(мин, n), макс = std::max(макс, n);
    }
    return макс - мин;
}

int Предел_точной_мс() {
    const char* v = std::getenv("KORVAN_EXACT_LIMIT_MS");
    return v ? std::atoi(v) : 20000;
}

void BM_Против_точной(benchmark::State& state) {
    const тип_Задача_расчета з = Задача(static_cast<int>(state.range(0)));
    тип_Итог_составления итог;
    double мс_службы = 0;
    for (auto _ : state) {
        const auto t0 = Часы::now();
        итог = Составить_расписание(з);
        мс_службы = std::chrono::duration<double, std::milli>(Часы::now() - t0).count();
        state.SetIterationTime(мс_службы / 1000);
    }
    state.counters["N"] = з.р.N;
    state.counters["code"] = итог.код;
    if (итог.код != 0) return;
    state.counters["valid"] = Проверка_расписания(з, итог.результат).empty();
    const long long ц = Оценить_расписание(з, итог.результат).Ц();
    state.counters["C_service"] = static_cast<double>(ц);
    // The same without the improvement after composing, and the spread of
    // the shifts worked per employee (most − fewest) before and after it.
    тип_Параметры_составления без_улучшения;
    без_улучшения.улучшать = false;
    const тип_Итог_составления сырой = Составить_расписание(з, без_улучшения);
    if (сырой.код == 0) {
        state.counters["C_composed"] = static_cast<double>(Оценить_расписание(з, сырой.результат).Ц());
        state.counters["spread_before"] = Разброс_смен(з, сырой.результат);
    }
    state.counters["spread_after"] = Разброс_смен(з, итог.результат);
    // With a band of 4 shifts around each one's share.
    тип_Параметры_составления с_полосой;
    с_полосой.полоса_смен = 4;
    const тип_Итог_составления в_полосе = Составить_расписание(з, с_полосой);
    const long long ц_полосы = в_полосе.код == 0 ? Оценить_расписание(з, в_полосе.результат).Ц() : 0;
    if (в_полосе.код == 0) state.counters["spread_band4"] = Разброс_смен(з, в_полосе.результат);
    const auto t0 = Часы::now();
    Итог_точной точная = Точное_решение(з, Предел_точной_мс());
    const double мс_точной = std::chrono::duration<double, std::milli>(Часы::now() - t0).count();
    state.counters["ms_service"] = мс_службы;
    state.counters["ms_exact"] = мс_точной;
    state.counters["speed"] = мс_точной / std::max(мс_службы, 1e-3);
    state.counters["exact_found"] = точная.найдено;
    if (!точная.найдено) return;
    Дополнить(з, точная.результат);
    state.counters["exact_valid"] = Проверка_расписания(з, точная.результат).empty();
    const long long цт = Оценить_расписание(з, точная.результат).Ц();
    state.counters["C_exact"] = static_cast<double>(цт);
    state.counters["spread_exact"] = Разброс_смен(з, точная.результат);
    state.counters["exact_gap"] = точная.разрыв;
    state.counters["ratio"] = static_cast<double>(ц) / static_cast<double>(std::max(цт, 1LL));
    if (ц_полосы) state.counters["ratio_band4"] = static_cast<double>(ц_полосы) / static_cast<double>(std::max(цт, 1LL));
}
BENCHMARK(BM_Против_точной)->DenseRange(0, std::size(ЗАДАЧИ) - 1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
