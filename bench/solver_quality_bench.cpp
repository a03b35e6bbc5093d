// The composer's objective Ц (stated in service/solver.h) against an exact
// integer model of the same rules (availability, competence, refused shifts,
// the rest days after a last shift with the carry-in, working days in a row,
// two-through-two, days off in pairs) and the same Ц, solved with a time
// limit by CBC where the build has it (coinor-libcbc-dev; KORVAN_EXACT=glpk
// keeps GLPK) and by GLPK otherwise, on tasks with a schedule by
// construction: 10–60 employees, among them shapes with one and with two
// rest days after the last shift, one of 60 employees, 6 workplaces and 4
// shifts, and tight three-shift months of 30–40 employees and 4–6
// workplaces. The service runs as it answers a client (its own budget and
// time cap).
// Per task: ratio = Ц of the service / Ц of the exact model (the best found;
// gap is the solver's relative gap at its end, 0 when proved optimal) and speed =
// the exact model's time / the service's time. Both answers are checked by
// the schedule validator. C_composed and spread_before/after show what the
// improvement after composing does (spread = most − fewest shifts worked by
// one employee; spread_exact that of the exact answer); *_seats, *_shifts,
// *_shares and *_spread are the parts of Ц of both answers. After the runs a
// table of every task is printed with the worst ratio and the geometric mean;
// its bound is the lower bound on Ц the exact model has proved by its end
// (Ц of the service over it bounds the ratio where no optimum was proved).
// KORVAN_EXACT_LIMIT_MS sets the exact model's time limit (20 s by default);
// KORVAN_SERVICE_CAP_MS the service's time cap (its own by default).
#include <benchmark/benchmark.h>
#include <glpk.h>
#ifdef KORVAN_HAVE_CBC
#include <coin/Cbc_C_Interface.h>
#include <coin/CoinFinite.hpp>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <climits>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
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
    double граница = 0;  // the best lower bound on Ц the search has proved
    тип_Результат_расчета результат;
};

void Следить(glp_tree* дерево, void* info) {
    auto* итог = static_cast<Итог_точной*>(info);
    if (glp_ios_reason(дерево) == GLP_IBINGO || glp_ios_reason(дерево) == GLP_ISELECT)
        итог->разрыв = glp_ios_mip_gap(дерево);
    if (const int узел = glp_ios_best_node(дерево)) итог->граница = std::max(итог->граница, glp_ios_node_bound(дерево, узел));
}

// The schedule of the model's columns x[e][k][w][s] at their values.
template <typename Значение>
void Записать_ответ(const тип_Задача_расчета& з, const std::map<std::tuple<int, int, int, int>, int>& x, Значение значение,
                    Итог_точной& итог) {
    тип_Результат_расчета& р = итог.результат;
    р.разместить(з.р);
    р.Успех = true;
    р.Счетчик_дней_расписания = з.Счетчик_дней_расписания + з.р.D;
    for (const auto& [ключ, j] : x) {
        if (значение(j) < 0.5) continue;
        const auto [e, k, w, s] = ключ;
        р.Матрица_номеров_смен(e, k) = static_cast<i16>(s);
        р.Матрица_рабочих_мест(e, k) = static_cast<i16>(w);
        р.Расстановка_по_рабочим_местам(w, k, s) = static_cast<i16>(e);
    }
}

// KORVAN_EXACT=glpk solves the model by GLPK where CBC is built in.
bool Точная_GLPK() {
    const char* v = std::getenv("KORVAN_EXACT");
    return v && std::string_view(v) == "glpk";
}

#ifdef KORVAN_HAVE_CBC
// The same model solved by CBC (much stronger on the larger months): the
// columns' values, with найдено, доказано and граница set.
std::vector<double> Решить_CBC(glp_prob* lp, const std::vector<int>& ia, const std::vector<int>& ja,
                               const std::vector<double>& ar, int предел_мс, Итог_точной& итог) {
    const int строк = glp_get_num_rows(lp), столбцов = glp_get_num_cols(lp);
    std::vector<std::vector<std::pair<int, double>>> по_столбцам(static_cast<std::size_t>(столбцов));
    for (std::size_t i = 1; i < ia.size(); ++i) по_столбцам[static_cast<std::size_t>(ja[i] - 1)].push_back({ia[i] - 1, ar[i]});
    std::vector<CoinBigIndex> начала{0};
    std::vector<int> индексы;
    std::vector<double> значения, низ_с, верх_с, цены, низ_r, верх_r;
    for (int j = 0; j < столбцов; ++j) {
        for (auto [r, a] : по_столбцам[static_cast<std::size_t>(j)]) индексы.push_back(r), значения.push_back(a);
        начала.push_back(static_cast<CoinBigIndex>(индексы.size()));
        низ_с.push_back(glp_get_col_lb(lp, j + 1));
        верх_с.push_back(glp_get_col_ub(lp, j + 1));
        цены.push_back(glp_get_obj_coef(lp, j + 1));
    }
    for (int r = 1; r <= строк; ++r) {
        const int вид = glp_get_row_type(lp, r);
        низ_r.push_back(вид == GLP_UP || вид == GLP_FR ? -COIN_DBL_MAX : glp_get_row_lb(lp, r));
        верх_r.push_back(вид == GLP_LO || вид == GLP_FR ? COIN_DBL_MAX : glp_get_row_ub(lp, r));
    }
    Cbc_Model* м = Cbc_newModel();
    Cbc_loadProblem(м, столбцов, строк, начала.data(), индексы.data(), значения.data(), низ_с.data(), верх_с.data(),
                    цены.data(), низ_r.data(), верх_r.data());
    for (int j = 0; j < столбцов; ++j)
        if (glp_get_col_kind(lp, j + 1) != GLP_CV) Cbc_setInteger(м, j);
    Cbc_setLogLevel(м, 0);
    Cbc_setMaximumSeconds(м, предел_мс / 1000.0);
    Cbc_solve(м);
    std::vector<double> ответ;
    итог.доказано = Cbc_isProvenOptimal(м) != 0;
    итог.граница = Cbc_getBestPossibleObjValue(м);
    if (const double* решение = Cbc_bestSolution(м)) {
        итог.найдено = true;
        ответ.assign(решение, решение + столбцов);
        if (итог.доказано) итог.граница = Cbc_getObjValue(м);
    }
    итог.разрыв = итог.доказано ? 0 : 1;
    Cbc_deleteModel(м);
    return ответ;
}
#endif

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
    // Only groups with members have the columns: an empty group's m_g would
    // run up to D and shift the objective off Ц by a constant.
    auto группа = [&](int e) { return (з.Вектор_с_сокращенным(e) == 1 ? 2 : 0) + (з.Вектор_с_пониженным(e) == 1 ? 1 : 0); };
    std::vector<int> макс(4, 0), мин(4, 0);
    for (int e = 1; e <= N; ++e)
        if (const int g = группа(e); макс[g] == 0) макс[g] = столбец(5, false, D), мин[g] = столбец(-5, false, D);
    // Ц's share part: v_e ≥ ⌊доля⌋ − n_e, v_e ≥ n_e − ⌈доля⌉, v_e ≥ 0.
    const std::vector<тип_Пределы_доли> пределы = Пределы_доли(з);
    for (int e = 1; e <= N; ++e) {
        const int v = столбец(static_cast<double>(ЦЕНА_СМЕНЫ_ВНЕ_ДОЛИ), false, D);
        строка(плюс(сумма(e, 1, D, день), {{v, 1}}), GLP_LO, пределы[e].нижний, 0);
        строка(плюс(сумма(e, 1, D, день, -1), {{v, 1}}), GLP_LO, -пределы[e].верхний, 0);
    }
    for (int e = 1; e <= N; ++e) {
        const int g = группа(e);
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
    Итог_точной итог;
#ifdef KORVAN_HAVE_CBC
    if (!Точная_GLPK()) {
        const std::vector<double> значения = Решить_CBC(lp, ia, ja, ar, предел_мс, итог);
        if (итог.найдено) Записать_ответ(з, x, [&](int j) { return значения[static_cast<std::size_t>(j - 1)]; }, итог);
        glp_delete_prob(lp);
        return итог;
    }
#endif
    glp_iocp парам;
    glp_init_iocp(&парам);
    парам.presolve = GLP_ON;
    парам.msg_lev = GLP_MSG_OFF;
    парам.tm_lim = предел_мс;
    парам.cb_func = Следить;
    парам.cb_info = &итог;
    // Large models rarely meet a first schedule by branching alone, and
    // their bound needs the cuts.
    if (glp_get_num_cols(lp) > 20000) {
        парам.fp_heur = GLP_ON;
        парам.gmi_cuts = парам.mir_cuts = парам.clq_cuts = GLP_ON;
    }
    const int код = glp_intopt(lp, &парам);
    const int статус = glp_mip_status(lp);
    итог.найдено = (код == 0 || код == GLP_ETMLIM) && (статус == GLP_OPT || статус == GLP_FEAS);
    итог.доказано = статус == GLP_OPT;
    if (итог.доказано) итог.разрыв = 0;
    if (итог.доказано) итог.граница = glp_mip_obj_val(lp);
    if (итог.найдено) Записать_ответ(з, x, [&](int j) { return glp_mip_col_val(lp, j); }, итог);
    glp_delete_prob(lp);
    return итог;
}

// The tasks: planted, 10–60 employees. K is the rest days after a last
// shift (-1: as the generator draws it); the rest-rule shapes set it to 1
// and 2.
struct Задача_сравнения {
    Вид_посадки вид;
    int N, W = 2, S = 2, K = -1;
    unsigned зерно = 1;  // the first seed tried
};
const Задача_сравнения ЗАДАЧИ[] = {
    {Вид_посадки::Впритык, 10},           {Вид_посадки::Выходные_парами, 12},
    {Вид_посадки::Предел_подряд, 15},     {Вид_посадки::Редкая_компетентность, 20},
    {Вид_посадки::Впритык, 24},           {Вид_посадки::Два_через_два, 24},
    {Вид_посадки::Выходные_парами, 30},   {Вид_посадки::Предел_подряд, 35},
    {Вид_посадки::Редкая_компетентность, 40},
    // One day off after the last shift.
    {Вид_посадки::Выходные_парами, 20, 2, 2, 1}, {Вид_посадки::Предел_подряд, 26, 2, 2, 1},
    {Вид_посадки::Редкая_компетентность, 30, 2, 3, 1},
    // Two days off after the last shift.
    {Вид_посадки::Выходные_парами, 18, 2, 2, 2}, {Вид_посадки::Редкая_компетентность, 20, 2, 2, 2},
    {Вид_посадки::Предел_подряд, 24, 2, 2, 2},   {Вид_посадки::Выходные_парами, 24, 2, 2, 2},
    {Вид_посадки::Редкая_компетентность, 30, 2, 2, 2}, {Вид_посадки::Выходные_парами, 40, 2, 3, 2},
    {Вид_посадки::Выходные_парами, 30, 3, 3, 2}, {Вид_посадки::Редкая_компетентность, 36, 3, 3, 2},
    {Вид_посадки::Предел_подряд, 30, 3, 3, 2},   {Вид_посадки::Выходные_парами, 24, 2, 3, 2},
    // 60 employees, 6 workplaces, 4 shifts.
    {Вид_посадки::Выходные_парами, 60, 6, 4, 2}, {Вид_посадки::Предел_подряд, 60, 6, 4, 1},
    // Three shifts, tight, at most six working days in a row, two and one
    // rest days after the last shift, several seeds.
    {Вид_посадки::Три_смены_с_отдыхом, 36, 4, 3, 2, 1},  {Вид_посадки::Три_смены_с_отдыхом, 40, 6, 3, 2, 1},
    {Вид_посадки::Три_смены_с_отдыхом, 36, 4, 3, 2, 11}, {Вид_посадки::Три_смены_с_отдыхом, 40, 6, 3, 2, 11},
    {Вид_посадки::Три_смены_с_отдыхом, 30, 5, 3, 2, 21}, {Вид_посадки::Три_смены_с_отдыхом, 34, 5, 3, 2, 31},
    {Вид_посадки::Три_смены_с_отдыхом, 36, 4, 3, 1, 1},  {Вид_посадки::Три_смены_с_отдыхом, 40, 6, 3, 1, 11},
};

тип_Задача_расчета Задача(int i) {
    const Задача_сравнения& т = ЗАДАЧИ[i];
    for (unsigned seed = т.зерно; seed <= т.зерно + 1000; ++seed) {
        const Посаженная_задача п = Посадить_задачу(т.вид, seed, т.N, т.W, т.S, т.K);
        if (Проверка_задачи(п.задача) == 0) return п.задача;
    }
    std::fprintf(stderr, "task %d: no seed passes the necessary conditions\n", i);
    std::abort();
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

// The service's time cap: its own unless KORVAN_SERVICE_CAP_MS is set.
тип_Параметры_составления Параметры_службы() {
    тип_Параметры_составления п;
    if (const char* v = std::getenv("KORVAN_SERVICE_CAP_MS")) {
        п.предел_с_улучшением = std::chrono::milliseconds(std::atoi(v));
        п.бюджет = std::max(п.бюджет, п.предел_с_улучшением);
    }
    return п;
}

int Предел_точной_мс() {
    const char* v = std::getenv("KORVAN_EXACT_LIMIT_MS");
    return v ? std::atoi(v) : 20000;
}

// One line of the summary table per task.
struct Строка_итога {
    int задача = 0, N = 0, W = 0, S = 0, K = 0;
    long long ц_составлено = -1, ц_службы = -1, ц_точной = -1;
    bool доказано = false, верно = false, точная_верна = false;
    double разрыв = 1, граница = 0, мс_службы = 0, мс_точной = 0;
};
std::vector<Строка_итога> ИТОГИ;

// Ц's parts as counters: seats, desired shifts, shares, spread.
void Части_Ц(benchmark::State& state, const std::string& кто, const тип_Оценка_расписания& о) {
    state.counters[кто + "_seats"] = static_cast<double>(о.места);
    state.counters[кто + "_shifts"] = static_cast<double>(о.смены);
    state.counters[кто + "_shares"] = static_cast<double>(о.доли);
    state.counters[кто + "_spread"] = static_cast<double>(о.разброс);
}

void BM_Против_точной(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const тип_Задача_расчета з = Задача(i);
    Строка_итога строка_итога;
    строка_итога.задача = i;
    строка_итога.N = з.р.N, строка_итога.W = з.р.W, строка_итога.S = з.р.S;
    строка_итога.K = Правила_расписания(з).выходных_после_последней;
    тип_Итог_составления итог;
    double мс_службы = 0;
    for (auto _ : state) {
        const auto t0 = Часы::now();
        итог = Составить_расписание(з, Параметры_службы());
        мс_службы = std::chrono::duration<double, std::milli>(Часы::now() - t0).count();
        state.SetIterationTime(мс_службы / 1000);
    }
    state.counters["N"] = з.р.N;
    state.counters["K"] = строка_итога.K;
    state.counters["code"] = итог.код;
    if (итог.код != 0) {
        ИТОГИ.push_back(строка_итога);
        return;
    }
    строка_итога.верно = Проверка_расписания(з, итог.результат).empty();
    state.counters["valid"] = строка_итога.верно;
    const long long ц = Оценить_расписание(з, итог.результат).Ц();
    строка_итога.ц_службы = ц;
    строка_итога.мс_службы = мс_службы;
    state.counters["C_service"] = static_cast<double>(ц);
    Части_Ц(state, "service", Оценить_расписание(з, итог.результат));
    // The same without the improvement after composing, and the spread of
    // the shifts worked per employee (most − fewest) before and after it.
    тип_Параметры_составления без_улучшения;
    без_улучшения.улучшать = false;
    const тип_Итог_составления сырой = Составить_расписание(з, без_улучшения);
    if (сырой.код == 0) {
        строка_итога.ц_составлено = Оценить_расписание(з, сырой.результат).Ц();
        state.counters["C_composed"] = static_cast<double>(строка_итога.ц_составлено);
        state.counters["spread_before"] = Разброс_смен(з, сырой.результат);
    }
    state.counters["spread_after"] = Разброс_смен(з, итог.результат);
    const auto t0 = Часы::now();
    Итог_точной точная = Точное_решение(з, Предел_точной_мс());
    const double мс_точной = std::chrono::duration<double, std::milli>(Часы::now() - t0).count();
    строка_итога.мс_точной = мс_точной;
    state.counters["ms_service"] = мс_службы;
    state.counters["ms_exact"] = мс_точной;
    state.counters["speed"] = мс_точной / std::max(мс_службы, 1e-3);
    state.counters["exact_found"] = точная.найдено;
    строка_итога.граница = точная.граница;
    state.counters["exact_bound"] = точная.граница;
    if (!точная.найдено) {
        ИТОГИ.push_back(строка_итога);
        return;
    }
    Дополнить(з, точная.результат);
    строка_итога.точная_верна = Проверка_расписания(з, точная.результат).empty();
    state.counters["exact_valid"] = строка_итога.точная_верна;
    const long long цт = Оценить_расписание(з, точная.результат).Ц();
    строка_итога.ц_точной = цт;
    строка_итога.доказано = точная.доказано;
    строка_итога.разрыв = точная.разрыв;
    state.counters["C_exact"] = static_cast<double>(цт);
    Части_Ц(state, "exact", Оценить_расписание(з, точная.результат));
    state.counters["spread_exact"] = Разброс_смен(з, точная.результат);
    state.counters["exact_gap"] = точная.разрыв;
    state.counters["ratio"] = static_cast<double>(ц) / static_cast<double>(std::max(цт, 1LL));
    ИТОГИ.push_back(строка_итога);
}
BENCHMARK(BM_Против_точной)->DenseRange(0, std::size(ЗАДАЧИ) - 1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The table of the tasks run, the worst ratio and the geometric mean of the
// ratios (of the tasks where both have an answer).
void Напечатать_итоги() {
    if (ИТОГИ.empty()) return;
    std::printf("\n%-4s %3s %2s %2s %2s %10s %9s %9s %-8s %7s %9s %8s %9s %9s\n", "task", "N", "W", "S", "K",
                "C_composed", "C_service", "C_exact", "exact", "ratio", "bound", "to_bound", "ms_serv", "ms_exact");
    double сумма_логов = 0, худшее = 0;
    int сравнено = 0;
    for (const Строка_итога& с : ИТОГИ) {
        // GLPK's own gap is not kept when it ends without one; the gap here
        // is from its best schedule down to its bound.
        const double разрыв = с.ц_точной > 0 ? (static_cast<double>(с.ц_точной) - с.граница) / static_cast<double>(с.ц_точной) : 1;
        char точная[32];
        if (с.ц_точной < 0)
            std::snprintf(точная, sizeof точная, "none");
        else if (с.доказано)
            std::snprintf(точная, sizeof точная, "proved");
        else
            std::snprintf(точная, sizeof точная, "gap%.1f%%", 100 * разрыв);
        double отношение = 0, к_границе = 0;
        if (с.ц_службы >= 0 && с.граница > 0) к_границе = static_cast<double>(с.ц_службы) / std::ceil(с.граница - 1e-6);
        // The ratio counts where the exact model has proved its optimum or
        // come within 2% of it; elsewhere only the bound says anything.
        if (с.ц_службы >= 0 && с.ц_точной >= 0) {
            отношение = static_cast<double>(с.ц_службы) / static_cast<double>(std::max(с.ц_точной, 1LL));
            if (с.доказано || разрыв <= 0.02) {
                сумма_логов += std::log(отношение);
                худшее = std::max(худшее, отношение);
                ++сравнено;
            }
        }
        std::printf("%-4d %3d %2d %2d %2d %10lld %9lld %9lld %-8s %7.4f %9.1f %8.4f %9.1f %9.1f%s\n", с.задача, с.N, с.W,
                    с.S, с.K, с.ц_составлено, с.ц_службы, с.ц_точной, точная, отношение, с.граница, к_границе,
                    с.мс_службы, с.мс_точной, с.верно && (с.ц_точной < 0 || с.точная_верна) ? "" : "  INVALID");
    }
    if (сравнено)
        std::printf("tasks with the optimum proved or within 2%%: %d, worst ratio %.4f, geometric mean %.4f\n", сравнено,
                    худшее, std::exp(сумма_логов / сравнено));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Напечатать_итоги();
    return 0;
}
