#include "service/solver.h"

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <tuple>
#include <cstdint>
#include <ctime>
#include <random>
#include <vector>

#include "protocol/schedule_rules.h"
#include "protocol/schedule_validator.h"

namespace {

using Граф = lemon::SmartDigraph;

// CPU time the calling thread has used.
std::chrono::nanoseconds ЦП_потока() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

long Цена_места(const тип_Задача_расчета& з, int e, int w);
long Цена_смены(const тип_Задача_расчета& з, int e, int s);

struct Место {
    int w, s;
};

// When a stage must end: a moment of the wall clock and a total of the
// composing thread's own CPU time, whichever comes first. The CPU budget
// keeps a refusal as cheap on a busy machine as on an idle one; the wall
// moment keeps the answer inside the exchange's deadline.
struct Срок {
    std::chrono::steady_clock::time_point стена = std::chrono::steady_clock::time_point::max();
    std::chrono::nanoseconds цп = std::chrono::nanoseconds::max();
    bool прошел() const { return std::chrono::steady_clock::now() >= стена || ЦП_потока() >= цп; }
    Срок не_позже(std::chrono::steady_clock::time_point t) const { return {std::min(стена, t), цп}; }
};

// The improvement's random numbers: a small fast generator (xorshift*),
// as its steps are many and cheap.
class Случай_поиска {
public:
    using result_type = std::uint32_t;
    explicit Случай_поиска(unsigned зерно) : x_(0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(зерно) + 1) * 0xBF58476D1CE4E5B9ull) {}
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return UINT32_MAX; }
    result_type operator()() {
        x_ ^= x_ >> 12, x_ ^= x_ << 25, x_ ^= x_ >> 27;
        return static_cast<result_type>((x_ * 0x2545F4914F6CDD1Dull) >> 32);
    }

private:
    std::uint64_t x_;
};

class Составитель {
public:
    explicit Составитель(const тип_Задача_расчета& з)
        : з_(з), п_(Правила_расписания(з)), N(з.р.N), W(з.р.W), S(з.р.S), D(з.р.D) {
        места_.resize(D + 1);
        for (int k = 1; k <= D; ++k)
            for (int w = 1; w <= W; ++w)
                for (int s = 1; s <= S; ++s)
                    if (з.Параллелепипед_потребности(w, k, s) == 1) места_[k].push_back({w, s});
        // How tight each day is: seats over the employees available that day.
        напряженность_.assign(D + 2, 0.0);
        std::vector<long> дней_доступно(N + 1, 0);
        long всего_доступно = 0, всего_мест = 0;
        for (int k = 1; k <= D; ++k) {
            int доступно = 0;
            for (int e = 1; e <= N; ++e)
                if (Доступен(з, e, k)) ++доступно, ++дней_доступно[e];
            всего_доступно += доступно;
            всего_мест += static_cast<long>(места_[k].size());
            напряженность_[k] = static_cast<double>(места_[k].size()) / std::max(доступно, 1);
        }
        // Each employee's fair share of the month's seats, by available days.
        доля_.assign(N + 1, 0.0);
        for (int e = 1; e <= N; ++e)
            доля_[e] = всего_доступно ? static_cast<double>(всего_мест) * дней_доступно[e] / всего_доступно : 0.0;
        long long сумма = 0;
        for (int e = 1; e <= N; ++e) сумма += з.Вектор_накопления_сотрудников(e);
        среднее_накопление_ = static_cast<double>(сумма) / N;
        // Weekend days before each day.
        выходных_до_.assign(D + 1, 0);
        for (int k = 2; k <= D; ++k) выходных_до_[k] = выходных_до_[k - 1] + (з.Вектор_календарных_выходных(k - 1) != 0);
        защита_.assign(static_cast<std::size_t>(N + 1) * (D + 1), 0);
        доступные_.assign(D + 1, {});
        дней_доступно_.assign(N + 1, 0);
        for (int k = 1; k <= D; ++k)
            for (int e = 1; e <= N; ++e)
                if (Доступен(з, e, k)) доступные_[k].push_back(e), ++дней_доступно_[e];
        гист_.assign(4, std::vector<int>(D + 2, 0));
        пределы_ = Пределы_доли(з);
        // The improvement's look-ups, read once.
        группы_.assign(N + 1, 0);
        for (int e = 1; e <= N; ++e) группы_[e] = (з.Вектор_с_сокращенным(e) == 1 ? 2 : 0) + (з.Вектор_с_пониженным(e) == 1 ? 1 : 0);
        доступ_.assign(static_cast<std::size_t>(N + 1) * (D + 1), 0);
        for (int e = 1; e <= N; ++e)
            for (int k = 1; k <= D; ++k) доступ_[static_cast<std::size_t>(e) * (D + 1) + k] = Доступен(з, e, k);
        цены_мест_.assign(static_cast<std::size_t>(N + 1) * (W + 1), 0);
        годен_.assign(static_cast<std::size_t>(N + 1) * (W + 1) * (S + 1), 0);
        цены_смен_.assign(static_cast<std::size_t>(N + 1) * (S + 1), 0);
        for (int e = 1; e <= N; ++e) {
            for (int s = 1; s <= S; ++s) цены_смен_[static_cast<std::size_t>(e) * (S + 1) + s] = Цена_смены(з, e, s);
            for (int w = 1; w <= W; ++w) {
                цены_мест_[static_cast<std::size_t>(e) * (W + 1) + w] = Цена_места(з, e, w);
                for (int s = 1; s <= S; ++s)
                    годен_[(static_cast<std::size_t>(e) * (W + 1) + w) * (S + 1) + s] = Может_занять_место(з, e, w, s);
            }
        }
    }

    // Refuses before composing when some day cannot be filled even by every
    // employee whose own rules leave it open: 0, or the refusal code.
    i32 доказать_невозможность() {
        открыт_.assign(static_cast<std::size_t>(N + 1) * (D + 1), 0);
        for (int e = 1; e <= N; ++e) {
            // Histories reachable before day k, with the counts held to what the rules compare.
            auto сжать = [&](тип_История_сотрудника и, int k) {
                и.работы_подряд = std::min(и.работы_подряд, п_.предел_подряд == INT_MAX ? 0 : п_.предел_подряд);
                и.работы_подряд_22 = std::min(и.работы_подряд_22, 2);
                и.отдых_до = std::max(и.отдых_до, k - 1);
                return и;
            };
            auto ключ = [](const тип_История_сотрудника& и) {
                return std::tuple(и.работы_подряд, и.работы_подряд_22, и.выходных_подряд, и.отдых_до);
            };
            std::vector<тип_История_сотрудника> состояния{сжать(Начальная_история(з_, п_, e), 1)};
            for (int k = 1; k <= D; ++k) {
                bool первые = false, последняя = false;
                for (const Место& м : места_[k])
                    if (Может_занять_место(з_, e, м.w, м.s)) (м.s == S ? последняя : первые) = true;
                std::vector<тип_История_сотрудника> дальше;
                auto добавить = [&](тип_История_сотрудника и, int s) {
                    Следующий_день(п_, и, k, s);
                    и = сжать(и, k + 1);
                    for (const auto& б : дальше)
                        if (ключ(б) == ключ(и)) return;
                    дальше.push_back(и);
                };
                for (const auto& и : состояния) {
                    добавить(и, 0);
                    if (!Может_работать_в_день(з_, п_, и, e, k)) continue;
                    if (первые || последняя) открыт(e, k) = 1;
                    if (первые) добавить(и, 1);
                    if (последняя && S > 1) добавить(и, S);
                    if (последняя && S == 1 && !первые) добавить(и, 1);
                }
                состояния.swap(дальше);
            }
        }
        for (int k = 1; k <= D; ++k) {
            if (места_[k].empty()) continue;
            std::vector<int> кандидаты;
            for (int e = 1; e <= N; ++e)
                if (открыт(e, k)) кандидаты.push_back(e);
            if (кандидаты.size() < места_[k].size()) return 1500;
            if (!подобрать(k, кандидаты, true, nullptr, false, false)) {
                if (!подобрать(k, кандидаты, false, nullptr, false, false)) return 1700;
                return 1800;
            }
        }
        return 0;
    }

    // Composes the month day by day, repairing a window of days before a day
    // that cannot be filled; false when the time ran out, with the failing
    // day in день_сбоя_.
    bool составить(const Срок& срок) {
        смены_.assign(static_cast<std::size_t>(N + 1) * (D + 1), 0);
        места_сотрудников_.assign(смены_.size(), 0);
        история_.assign(N + 1, {});
        for (int e = 1; e <= N; ++e) история_[e] = Начальная_история(з_, п_, e);
        снимки_.assign(D + 2, {});
        снимки_[1] = история_;
        отработано_.assign(N + 1, 0);
        по_сменам_.assign(static_cast<std::size_t>(N + 1) * (S + 1), 0);
        выходных_отработано_.assign(N + 1, 0);
        std::vector<int> сбоев(D + 1, 0);
        std::mt19937 случай(17u);
        bool шум = false;
        for (int k = 1; k <= D;) {
            if (расставить_день(k, случай, шум)) {
                принять_день(k, +1);
                снимки_[k + 1] = история_;
                ++k;
                continue;
            }
            день_сбоя_ = k;
            const int n = ++сбоев[k];
            const int окно = std::min(k - 1, 1 << std::min(1 + n / 2, 5));
            if (окно == 0 || срок.прошел()) return false;
            защитить_перед_сбоем(k, окно, 300 + 50 * std::min(n, 40));
            for (int j = k - окно; j < k; ++j) принять_день(j, -1);
            k -= окно;
            история_ = снимки_[k];
            шум = true;
        }
        return true;
    }

    // Keeps the employees that day f lacked free on the window of days before it.
    void защитить_перед_сбоем(int f, int окно, int сила) {
        for (int e = 1; e <= N; ++e) {
            if (!Доступен(з_, e, f) || Может_работать_в_день(з_, п_, история_[e], e, f)) continue;
            bool годится = false;
            for (const Место& м : места_[f]) годится = годится || Может_занять_место(з_, e, м.w, м.s);
            if (!годится) continue;
            for (int j = f - окно; j < f; ++j) защита(e, j) = std::min(защита(e, j) + сила, 20000);
        }
    }

    // The refusal code for the failing day when the time ran out.
    i32 код_сбоя() {
        const int k = день_сбоя_;
        std::vector<int> кандидаты = кандидаты_дня(k);
        if (кандидаты.size() < места_[k].size()) return 1500;
        // Without competence, can the shifts be staffed at all?
        if (!подобрать(k, кандидаты, false, nullptr, false, false)) return 1700;
        return 1800;
    }

    // ---- Improvement after composing.

    // Simulated annealing over exchanges of two employees' rows on a stretch
    // of days, each kept only when both rows keep the rules. A step trades
    // one to three days (a working day handed to one who is off, two seats of
    // a day swapped), a longer stretch (up to twice the rest after a last
    // shift and a few days more), or one employee's whole working stretch
    // together with the rest days after it: a run of last shifts and the rest
    // it forces move to the other employee at once, so the search can trade a
    // desired-shift mismatch across the rest days, which no short exchange
    // reaches without breaking the rest rule on the way. The energy is
    // 100 × Ц + ВЕС_КВАДРАТОВ × Σ shifts worked² (see solver.h); the
    // temperature falls from a few units of Ц to a small part of one.
    //
    // The search runs in passes of ШАГОВ_ПРОХОДА × N × D steps, each
    // starting from the best schedule seen and cooling from the top again;
    // a pass that finds nothing better than the best one before it is
    // followed by one twice as long, cooling slower. The search ends at its
    // time cap, or before it only when a pass of ДЛИННЕЙШИЙ_ПРОХОД times the
    // first length ends without a better schedule. ДОЛЯ_ОТЖИГА of the time
    // left goes to the passes, the rest to the polish (пересаживать_дни).
    // A pass cools by its own steps while it is projected to end before the
    // cap; once it is not, it cools by the time left to the cap and runs to
    // the cap. So where the cap is not reached every pass has cooled by its
    // steps alone and the answer depends only on the task and the seed.
    // The answer is the best schedule seen, by Ц and then by Σ shifts worked².
    static constexpr double ВЕС_КВАДРАТОВ = 5;
    static constexpr long ШАГОВ_ПРОХОДА = 1000;
    static constexpr long ДЛИННЕЙШИЙ_ПРОХОД = 16;  // times ШАГОВ_ПРОХОДА
    static constexpr int ДОЛЯ_ОТЖИГА = 95;  // per cent of the time

    struct Счет {
        long long ц = 0, кв = 0;  // Ц and Σ shifts worked²
        bool лучше(const Счет& о) const { return ц < о.ц || (ц == о.ц && кв < о.кв); }
    };

    void улучшить(const Срок& срок_всего, int полоса, unsigned зерно) {
        // The annealing leaves the last part of the time to the polish.
        const auto сейчас = std::chrono::steady_clock::now();
        const Срок срок = срок_всего.стена == std::chrono::steady_clock::time_point::max()
                              ? срок_всего
                              : срок_всего.не_позже(сейчас + (срок_всего.стена - сейчас) * ДОЛЯ_ОТЖИГА / 100);
        пересчитать();
        перестроить_гист();
        // With a band, each employee's shifts stay within it of his share of
        // his group's shifts by available days (or where composing put them).
        std::vector<double> смен_группы(4, 0), дней_группы(4, 0);
        for (int e = 1; e <= N; ++e) {
            смен_группы[static_cast<std::size_t>(группа(e))] += отработано_[e];
            дней_группы[static_cast<std::size_t>(группа(e))] += дней_доступно_[e];
        }
        нижняя_.assign(N + 1, 0), верхняя_.assign(N + 1, D);
        for (int e = 1; e <= N; ++e) {
            const auto g = static_cast<std::size_t>(группа(e));
            const double доля = дней_группы[g] > 0 ? смен_группы[g] * дней_доступно_[e] / дней_группы[g] : 0;
            if (полоса <= 0) continue;
            нижняя_[e] = std::min(отработано_[e], static_cast<int>(std::floor(доля)) - полоса);
            верхняя_[e] = std::max(отработано_[e], static_cast<int>(std::ceil(доля)) + полоса);
        }
        for (int k = 1; k <= D; ++k)
            for (int s = 1; s <= S; ++s) пересадить(k, s);
        текущий_ = счет_состояния();
        лучший_ = текущий_;
        сохранить_лучший();
        Случай_поиска случай(зерно);
        const double T0 = 300, T1 = 3;
        const int отдых = п_.выходных_после_последней;
        long длина = ШАГОВ_ПРОХОДА * static_cast<long>(N) * D;
        const long длиннейший = длина * ДЛИННЕЙШИЙ_ПРОХОД;
        for (int проход = 0; !срок.прошел(); ++проход) {
            вернуться_к_лучшему();
            const Счет до_прохода = лучший_;
            const auto старт = std::chrono::steady_clock::now();
            const double до_предела = std::chrono::duration<double>(срок.стена - старт).count();
            bool по_времени = false, прерван = false;
            double T = T0;
            for (long i = 0; по_времени || i < длина; ++i) {
                if ((i & 255) == 0) {
                    if (срок.прошел()) {
                        прерван = true;
                        break;
                    }
                    const double прошло = std::chrono::duration<double>(std::chrono::steady_clock::now() - старт).count();
                    if (!по_времени && i >= 4096 && прошло / static_cast<double>(i) * static_cast<double>(длина) > до_предела)
                        по_времени = true;
                    const double доля = по_времени ? прошло / до_предела : static_cast<double>(i) / static_cast<double>(длина);
                    T = T0 * std::pow(T1 / T0, std::min(доля, 1.0));
                }
                const int j = 1 + static_cast<int>(случай() % static_cast<unsigned>(D));
                const auto& доступные = доступные_[j];
                if (доступные.size() < 2) continue;
                int e = доступные[случай() % доступные.size()], f = доступные[случай() % доступные.size()];
                if (e == f) continue;
                const unsigned вид = случай() % 8;
                int от = j, до = j;
                if (вид < 4) {
                    до = j + static_cast<int>(случай() % 3);
                } else if (вид < 6) {
                    до = j + 3 + static_cast<int>(случай() % static_cast<unsigned>(2 * отдых + 4));
                } else {
                    // e's working stretch through day j and the rest after it.
                    if (смена(e, j) == 0) std::swap(e, f);
                    if (смена(e, j) == 0) continue;
                    while (от > 1 && смена(e, от - 1)) --от;
                    while (до < D && смена(e, до + 1)) ++до;
                    до += отдых;
                }
                обменять_с_оценкой(e, f, от, std::min(D, до), T, случай);
            }
            // Only the longest pass bettering nothing ends the search early;
            // a pass that cooled by the time has run to the cap.
            if (прерван || по_времени) break;
            if (!лучший_.лучше(до_прохода)) {
                if (длина >= длиннейший) break;
                длина *= 2;
            }
        }
        // The polish, from the best schedule with its shifts' seats re-seated.
        вернуться_к_лучшему();
        for (int k = 1; k <= D; ++k)
            for (int s = 1; s <= S; ++s) пересадить(k, s);
        текущий_ = лучший_ = счет_состояния();
        пересаживать_дни(срок_всего);
        вернуться_к_лучшему();
    }

    // Ц and Σ shifts worked² of the current rows (the same figures as Оценить_расписание).
    Счет счет_состояния() const {
        Счет с;
        std::vector<std::pair<int, int>> пределы(4, {INT_MAX, -1});
        for (int e = 1; e <= N; ++e) {
            int n = 0;
            for (int k = 1; k <= D; ++k)
                if (смена(e, k)) ++n, с.ц += цена_дня(e, k);
            auto& [мин, макс] = пределы[static_cast<std::size_t>(группа(e))];
            мин = std::min(мин, n), макс = std::max(макс, n);
            с.кв += static_cast<long long>(n) * n;
            с.ц += вне_доли(e, n);
        }
        for (auto [мин, макс] : пределы)
            if (макс >= 0) с.ц += 5LL * (макс - мин);
        return с;
    }

    void сохранить_лучший() {
        лучшие_смены_ = смены_;
        лучшие_места_ = места_сотрудников_;
        текущий_лучший_ = false;
    }
    // Back to the best schedule seen unless the current one is it.
    void вернуться_к_лучшему() {
        if (!текущий_лучший_) {
            смены_ = лучшие_смены_;
            места_сотрудников_ = лучшие_места_;
            пересчитать();
            перестроить_гист();
        }
        текущий_ = лучший_;
        текущий_лучший_ = true;
    }
    void перестроить_гист() {
        for (auto& г : гист_) std::fill(г.begin(), г.end(), 0);
        края_.assign(4, {-1, -1});
        for (int e = 1; e <= N; ++e) {
            гист_[группа(e)][static_cast<std::size_t>(отработано_[e])]++;
            auto& [мин, макс] = края_[static_cast<std::size_t>(группа(e))];
            мин = мин < 0 ? отработано_[e] : std::min(мин, отработано_[e]);
            макс = std::max(макс, отработано_[e]);
        }
    }

    тип_Результат_расчета результат() const {
        тип_Результат_расчета р;
        р.разместить(з_.р);
        р.Успех = true;
        р.Код_возврата = 0;
        р.Счетчик_дней_расписания =
            static_cast<i32>(static_cast<u32>(з_.Счетчик_дней_расписания) + static_cast<u32>(D));
        for (int e = 1; e <= N; ++e) {
            std::vector<long long> по_сменам(S + 1, 0);
            long long всего = 0;
            for (int k = 1; k <= D; ++k) {
                const int s = смена(e, k);
                р.Матрица_номеров_смен(e, k) = static_cast<i16>(s);
                р.Матрица_рабочих_мест(e, k) = static_cast<i16>(место(e, k));
                р.Свободен_для_замены(e, k) = (s == 0 && Доступен(з_, e, k)) ? 1 : 0;
                if (s > 0) {
                    р.Расстановка_по_рабочим_местам(место(e, k), k, s) = static_cast<i16>(e);
                    ++по_сменам[s];
                    ++всего;
                }
            }
            const int желательная = з_.Вектор_желательной_смены(e);
            р.Вектор_желательной_смены(e) = static_cast<i16>(желательная >= 1 && желательная <= S ? желательная : 1);
            р.Отработавшие_последнюю_смену_в_последний_день(e) = смена(e, D) == S ? 1 : 0;
            р.Отработавшие_последнюю_смену_в_предпоследний_день(e) = (D >= 2 && смена(e, D - 1) == S) ? 1 : 0;
            р.Вектор_два_подряд_из_облака(e) = (D >= 2 && смена(e, D) == 0 && смена(e, D - 1) > 0) ? 1 : 0;
            for (int s = 1; s <= S; ++s)
                р.Матрица_отработанных_смен(e, s) = Сложить_счетчик(з_.Матрица_отработанных_смен(e, s), по_сменам[s]);
            р.Вектор_накопления_сотрудников(e) = Сложить_счетчик(з_.Вектор_накопления_сотрудников(e), всего);
        }
        р.Матрица_компетентности = з_.Матрица_компетентности;
        р.Матрица_приоритетов = з_.Матрица_приоритетов;
        return р;
    }

private:
    int& смена(int e, int k) { return смены_[static_cast<std::size_t>(e) * (D + 1) + k]; }
    int смена(int e, int k) const { return смены_[static_cast<std::size_t>(e) * (D + 1) + k]; }
    int& место(int e, int k) { return места_сотрудников_[static_cast<std::size_t>(e) * (D + 1) + k]; }
    int место(int e, int k) const { return места_сотрудников_[static_cast<std::size_t>(e) * (D + 1) + k]; }
    int& защита(int e, int k) { return защита_[static_cast<std::size_t>(e) * (D + 1) + k]; }
    char& открыт(int e, int k) { return открыт_[static_cast<std::size_t>(e) * (D + 1) + k]; }

    // Counts day k's assignments in (+1) or out (-1) of the running figures;
    // taking a day out also empties it.
    void принять_день(int k, int знак) {
        const bool выходной = з_.Вектор_календарных_выходных(k) != 0;
        for (int e = 1; e <= N; ++e) {
            const int s = смена(e, k);
            if (знак > 0) Следующий_день(п_, история_[e], k, s);
            if (s == 0) continue;
            отработано_[e] += знак;
            по_сменам_[static_cast<std::size_t>(e) * (S + 1) + s] += знак;
            if (выходной) выходных_отработано_[e] += знак;
            if (знак < 0) смена(e, k) = 0, место(e, k) = 0;
        }
    }

    int группа(int e) const { return группы_[static_cast<std::size_t>(e)]; }

    long цена_места(int e, int w) const { return цены_мест_[static_cast<std::size_t>(e) * (W + 1) + w]; }
    long цена_смены(int e, int s) const { return цены_смен_[static_cast<std::size_t>(e) * (S + 1) + s]; }
    bool доступен(int e, int k) const { return доступ_[static_cast<std::size_t>(e) * (D + 1) + k]; }
    bool годен(int e, int w, int s) const { return годен_[(static_cast<std::size_t>(e) * (W + 1) + w) * (S + 1) + s]; }

    // The whole row of e keeps the day-to-day rules.
    bool строка_допустима(int e) const {
        тип_История_сотрудника и = Начальная_история(з_, п_, e);
        for (int k = 1; k <= D; ++k) {
            const int s = смена(e, k);
            if (s > 0 && !Может_работать_в_день(з_, п_, и, e, k)) return false;
            Следующий_день(п_, и, k, s);
        }
        return true;
    }

    // The spread part of Ц, from each group's fewest and most shifts, kept
    // up to date by сдвинуть_счет.
    long long разброс_групп() const {
        long long р = 0;
        for (const auto& [мин, макс] : края_)
            if (мин >= 0) р += 5LL * (макс - мин);
        return р;
    }
    // Ц's part for e working n shifts: outside his share.
    long вне_доли(int e, int n) const {
        const auto& п = пределы_[static_cast<std::size_t>(e)];
        return static_cast<long>(ЦЕНА_СМЕНЫ_ВНЕ_ДОЛИ) * std::max({0, п.нижний - n, n - п.верхний});
    }
    void сдвинуть_счет(int e, int на) {
        const int g = группа(e);
        auto& г = гист_[static_cast<std::size_t>(g)];
        auto& [мин, макс] = края_[static_cast<std::size_t>(g)];
        const int a = отработано_[e], b = a + на;
        г[static_cast<std::size_t>(a)]--;
        г[static_cast<std::size_t>(b)]++;
        отработано_[e] = b;
        мин = std::min(мин, b), макс = std::max(макс, b);
        while (г[static_cast<std::size_t>(мин)] == 0) ++мин;
        while (г[static_cast<std::size_t>(макс)] == 0) --макс;
    }

    long цена_дня(int e, int k) const {
        const int s = смена(e, k);
        return s ? цена_места(e, место(e, k)) + цена_смены(e, s) : 0;
    }

    // Trades the rows of e and f on days j..до when the annealing takes the
    // change and both rows keep the rules; true when made.
    bool обменять_с_оценкой(int e, int f, int j, int до, double T, Случай_поиска& случай) {
        long Δ = 0;
        int сдвиг = 0;  // shifts e gains
        bool меняется = false;
        for (int d = j; d <= до; ++d) {
            const int se = смена(e, d), sf = смена(f, d);
            if (se == 0 && sf == 0) continue;
            if (se && (!доступен(f, d) || !годен(f, место(e, d), se))) return false;
            if (sf && (!доступен(e, d) || !годен(e, место(f, d), sf))) return false;
            меняется = true;
            Δ -= цена_дня(e, d) + цена_дня(f, d);
            if (se) Δ += цена_места(f, место(e, d)) + цена_смены(f, se);
            if (sf) Δ += цена_места(e, место(f, d)) + цена_смены(e, sf);
            сдвиг += (sf != 0) - (se != 0);
        }
        if (!меняется) return false;
        long long Δкв = 0;
        if (отработано_[e] + сдвиг < нижняя_[e] || отработано_[e] + сдвиг > верхняя_[e] ||
            отработано_[f] - сдвиг < нижняя_[f] || отработано_[f] - сдвиг > верхняя_[f])
            return false;
        if (сдвиг != 0) {
            const long long до_разброса = разброс_групп();
            const long long ne = отработано_[e], nf = отработано_[f];
            Δ += вне_доли(e, отработано_[e] + сдвиг) - вне_доли(e, отработано_[e]) +
                 вне_доли(f, отработано_[f] - сдвиг) - вне_доли(f, отработано_[f]);
            Δкв = (ne + сдвиг) * (ne + сдвиг) - ne * ne + (nf - сдвиг) * (nf - сдвиг) - nf * nf;
            сдвинуть_счет(e, сдвиг);
            сдвинуть_счет(f, -сдвиг);
            Δ += static_cast<long>(разброс_групп() - до_разброса);
        }
        const double энергия = 100.0 * static_cast<double>(Δ) + ВЕС_КВАДРАТОВ * static_cast<double>(Δкв);
        auto вернуть_счет = [&] {
            if (сдвиг != 0) сдвинуть_счет(e, -сдвиг), сдвинуть_счет(f, сдвиг);
        };
        if (энергия > 0 && std::uniform_real_distribution<double>(0, 1)(случай) >= std::exp(-энергия / T)) {
            вернуть_счет();
            return false;
        }
        const Счет новый{текущий_.ц + Δ, текущий_.кв + Δкв};
        // Leaving the best schedule seen: it is kept first.
        if (текущий_лучший_ && лучший_.лучше(новый)) сохранить_лучший();
        auto обменять_дни = [&] {
            for (int d = j; d <= до; ++d) {
                std::swap(смена(e, d), смена(f, d));
                std::swap(место(e, d), место(f, d));
            }
        };
        обменять_дни();
        if (строка_допустима(e) && строка_допустима(f)) {
            текущий_ = новый;
            if (текущий_.лучше(лучший_)) лучший_ = текущий_, текущий_лучший_ = true;
            return true;
        }
        обменять_дни();
        вернуть_счет();
        return false;
    }

    // Whether e's row keeps the rules with day k's shift set to s, the other
    // days as they stand (and within the rules): the history before day k is
    // given; the walk stops where it meets the row's own history again.
    bool день_допустим(int e, int k, int s, const тип_История_сотрудника& до_дня) const {
        тип_История_сотрудника и = до_дня, было = до_дня;
        for (int d = k; d <= D; ++d) {
            const int t = d == k ? s : смена(e, d);
            if (t > 0 && !Может_работать_в_день(з_, п_, и, e, d)) return false;
            Следующий_день(п_, и, d, t);
            Следующий_день(п_, было, d, смена(e, d));
            if (d > k && и.работы_подряд == было.работы_подряд && и.работы_подряд_22 == было.работы_подряд_22 &&
                и.выходных_подряд == было.выходных_подряд && std::max(и.отдых_до, d) == std::max(было.отдых_до, d))
                return true;
        }
        return true;
    }

    // Re-seats day k exactly with the other days fixed: each employee
    // available that day stays off or takes a seat whose shift (a last one
    // or another) keeps his row within the rules; one whose row needs the
    // day worked takes a seat. The seats go by a least-cost flow over what
    // of Ц one day decides: the seats' cost, the desired shift and the
    // shifts outside the share (exact, as only this day changes his count),
    // and below them Σ shifts worked². The spread by group is no day's own:
    // the new seating is taken when the whole score is better. True when taken.
    bool пересадить_день(int k) {
        const auto& места = места_[k];
        if (места.empty()) return false;
        constexpr long long ВЕС_Ц = 1 << 17;  // above any day's change of Σ shifts worked²
        Граф г;
        const Граф::Node исток = г.addNode(), сток = г.addNode();
        // Maps grown with the graph give its new arcs 0: each arc's figures are set.
        Граф::ArcMap<int> низ(г), верх(г);
        Граф::ArcMap<long long> цена(г);
        auto дуга = [&](Граф::Node из, Граф::Node в, long long ц) {
            const Граф::Arc a = г.addArc(из, в);
            низ[a] = 0, верх[a] = 1, цена[a] = ц;
            return a;
        };
        std::vector<Граф::Node> узлы_мест;
        for (std::size_t i = 0; i < места.size(); ++i) {
            узлы_мест.push_back(г.addNode());
            дуга(узлы_мест.back(), сток, 0);
        }
        struct Дуга {
            Граф::Arc a;
            int e, w, s;
        };
        std::vector<Дуга> дуги;
        long long было = 0;  // the flow's cost of the day as it stands
        const auto& доступные = доступные_[k];
        for (int e : доступные) {
            тип_История_сотрудника и = Начальная_история(з_, п_, e);
            for (int d = 1; d < k; ++d) Следующий_день(п_, и, d, смена(e, d));
            const int сейчас = смена(e, k);
            const int n0 = отработано_[e] - (сейчас ? 1 : 0);
            const bool может_отдыхать = n0 >= нижняя_[e] && (сейчас == 0 || день_допустим(e, k, 0, и));
            if (n0 + 1 > верхняя_[e] || !Может_работать_в_день(з_, п_, и, e, k)) {
                if (!может_отдыхать) return false;  // only a row already off the rules gets here
                continue;
            }
            bool последняя = false, другая = false;
            for (const int s : {1, S}) {
                // The rules tell a last shift from the others only.
                const bool тот_же_вид = сейчас && ((сейчас == S) == (s == S));
                (s == S ? последняя : другая) = тот_же_вид || день_допустим(e, k, s, и);
            }
            if (!последняя && !другая && может_отдыхать) continue;
            const long long сверх = ВЕС_Ц * (вне_доли(e, n0 + 1) - вне_доли(e, n0)) + 2LL * n0 + 1;
            const Граф::Node у = г.addNode();
            const Граф::Arc a = дуга(исток, у, 0);
            if (!может_отдыхать) низ[a] = 1;
            for (std::size_t i = 0; i < места.size(); ++i) {
                const Место& м = места[i];
                if (!(м.s == S ? последняя : другая) || !годен(e, м.w, м.s)) continue;
                дуги.push_back({дуга(у, узлы_мест[i], ВЕС_Ц * (цена_места(e, м.w) + цена_смены(e, м.s)) + сверх), e, м.w, м.s});
            }
            if (сейчас) было += ВЕС_Ц * (цена_места(e, место(e, k)) + цена_смены(e, сейчас)) + сверх;
        }
        Граф::NodeMap<int> запас(г, 0);
        запас[исток] = static_cast<int>(места.size());
        запас[сток] = -static_cast<int>(места.size());
        lemon::NetworkSimplex<Граф, int, long long> решатель(г);
        решатель.lowerMap(низ).upperMap(верх).costMap(цена).supplyMap(запас);
        const auto рез = решатель.run();
        if (рез != decltype(решатель)::OPTIMAL || решатель.totalCost() >= было) return false;
        // The new seating, its change of the score, and taken or put back.
        struct Было {
            int e, s, w;
        };
        std::vector<Было> прежние;
        const long long до_разброса = разброс_групп();
        long long Δц = 0, Δкв = 0;
        auto снять_день = [&](int e) {
            прежние.push_back({e, смена(e, k), место(e, k)});
            const long long n = отработано_[e];
            Δц -= цена_дня(e, k) + вне_доли(e, отработано_[e]);
            Δкв -= n * n;
            if (смена(e, k)) сдвинуть_счет(e, -1);
            смена(e, k) = 0, место(e, k) = 0;
        };
        auto посчитать = [&](int e) {
            const long long n = отработано_[e];
            Δц += цена_дня(e, k) + вне_доли(e, отработано_[e]);
            Δкв += n * n;
        };
        for (int e : доступные)
            if (смена(e, k)) снять_день(e);
        std::vector<int> вышли;
        for (const Дуга& д : дуги)
            if (решатель.flow(д.a) > 0) {
                if (std::none_of(прежние.begin(), прежние.end(), [&](const Было& б) { return б.e == д.e; }))
                    снять_день(д.e);
                смена(д.e, k) = д.s, место(д.e, k) = д.w;
                сдвинуть_счет(д.e, +1);
            }
        for (const Было& б : прежние) посчитать(б.e);
        Δц += разброс_групп() - до_разброса;
        const Счет новый{текущий_.ц + Δц, текущий_.кв + Δкв};
        if (!новый.лучше(текущий_)) {
            for (const Было& б : прежние) {
                if (смена(б.e, k)) сдвинуть_счет(б.e, -1);
                смена(б.e, k) = б.s, место(б.e, k) = б.w;
                if (б.s) сдвинуть_счет(б.e, +1);
            }
            return false;
        }
        // Better than the current rows, the change leaves no best schedule behind.
        текущий_ = новый;
        if (текущий_.лучше(лучший_)) лучший_ = текущий_, текущий_лучший_ = true;
        return true;
    }

    // The best exchange of any set of days between the rows of e and f (each
    // takes the other's seat on a day exchanged), found exactly by walking
    // the month with both histories: the states of a day are the two
    // histories held to what the rules compare and the shifts e gains, each
    // with its least change of the seats' cost and desired shifts. At the
    // end the shares, the spread and Σ shifts worked² price each count; the
    // exchange is made when the whole score is better. True when made.
    bool обменять_лучшее(int e, int f) {
        struct Узел {
            тип_История_сотрудника he, hf;
            int сдвиг;
            long long цена;
            int откуда;
            bool обмен;
        };
        const int предел = п_.предел_подряд == INT_MAX ? 0 : п_.предел_подряд;
        auto сжать = [&](тип_История_сотрудника и, int d) {
            и.работы_подряд = std::min(и.работы_подряд, предел);
            и.работы_подряд_22 = п_.два_через_два ? std::min(и.работы_подряд_22, 2) : 0;
            и.отдых_до = std::max(и.отдых_до, d);
            return и;
        };
        auto ключ = [&](const Узел& у, int d) {
            auto ч = [&](const тип_История_сотрудника& и) {
                return static_cast<std::uint64_t>(и.работы_подряд) | static_cast<std::uint64_t>(и.работы_подряд_22) << 6 |
                       static_cast<std::uint64_t>(и.выходных_подряд) << 8 | static_cast<std::uint64_t>(и.отдых_до - d) << 10;
            };
            return ч(у.he) | ч(у.hf) << 16 | static_cast<std::uint64_t>(у.сдвиг + 64) << 32;
        };
        constexpr int СДВИГ = 4;  // at most this many shifts move between the two
        std::vector<std::vector<Узел>> слои(static_cast<std::size_t>(D + 1));
        слои[0].push_back({сжать(Начальная_история(з_, п_, e), 0), сжать(Начальная_история(з_, п_, f), 0), 0, 0, -1, false});
        std::vector<std::pair<std::uint64_t, int>> индекс;
        for (int d = 1; d <= D; ++d) {
            const int se = смена(e, d), sf = смена(f, d), we = место(e, d), wf = место(f, d);
            const bool можно_обменять =
                (se || sf) && (se == 0 || (доступен(f, d) && годен(f, we, se))) && (sf == 0 || (доступен(e, d) && годен(e, wf, sf)));
            const long long цена_обмена =
                можно_обменять ? (se ? цена_места(f, we) + цена_смены(f, se) : 0) + (sf ? цена_места(e, wf) + цена_смены(e, sf) : 0) -
                                     цена_дня(e, d) - цена_дня(f, d)
                               : 0;
            const int сдвиг_обмена = (sf != 0) - (se != 0);
            auto& слой = слои[static_cast<std::size_t>(d)];
            индекс.clear();
            const auto& прежний = слои[static_cast<std::size_t>(d - 1)];
            for (int i = 0; i < static_cast<int>(прежний.size()); ++i) {
                for (const bool обмен : {false, true}) {
                    if (обмен && !можно_обменять) continue;
                    const Узел& у = прежний[static_cast<std::size_t>(i)];
                    const int ne = обмен ? sf : se, nf = обмен ? se : sf;
                    if (ne && !Может_работать_в_день(з_, п_, у.he, e, d)) continue;
                    if (nf && !Может_работать_в_день(з_, п_, у.hf, f, d)) continue;
                    Узел н{у.he, у.hf, у.сдвиг + (обмен ? сдвиг_обмена : 0), у.цена + (обмен ? цена_обмена : 0), i, обмен};
                    if (std::abs(н.сдвиг) > СДВИГ) continue;
                    Следующий_день(п_, н.he, d, ne);
                    Следующий_день(п_, н.hf, d, nf);
                    н.he = сжать(н.he, d), н.hf = сжать(н.hf, d);
                    const std::uint64_t к = ключ(н, d);
                    auto it = std::find_if(индекс.begin(), индекс.end(), [&](const auto& п) { return п.first == к; });
                    if (it == индекс.end()) {
                        индекс.push_back({к, static_cast<int>(слой.size())});
                        слой.push_back(н);
                    } else if (н.цена < слой[static_cast<std::size_t>(it->second)].цена) {
                        слой[static_cast<std::size_t>(it->second)] = н;
                    }
                }
            }
        }
        // The counts each end gives, priced with the shares, spread and squares.
        const auto& последний = слои[static_cast<std::size_t>(D)];
        int лучший = -1;
        Счет лучший_счет = текущий_;
        const long long до_разброса = разброс_групп();
        const int ne0 = отработано_[e], nf0 = отработано_[f];
        for (int i = 0; i < static_cast<int>(последний.size()); ++i) {
            const Узел& у = последний[static_cast<std::size_t>(i)];
            const int ne = ne0 + у.сдвиг, nf = nf0 - у.сдвиг;
            if (у.цена >= 0 && у.сдвиг == 0) continue;
            if (ne < нижняя_[e] || ne > верхняя_[e] || nf < нижняя_[f] || nf > верхняя_[f]) continue;
            long long Δ = у.цена + вне_доли(e, ne) - вне_доли(e, ne0) + вне_доли(f, nf) - вне_доли(f, nf0);
            if (у.сдвиг) {
                сдвинуть_счет(e, у.сдвиг), сдвинуть_счет(f, -у.сдвиг);
                Δ += разброс_групп() - до_разброса;
                сдвинуть_счет(e, -у.сдвиг), сдвинуть_счет(f, у.сдвиг);
            }
            const Счет с{текущий_.ц + Δ, текущий_.кв + static_cast<long long>(ne) * ne - static_cast<long long>(ne0) * ne0 +
                                          static_cast<long long>(nf) * nf - static_cast<long long>(nf0) * nf0};
            if (с.лучше(лучший_счет)) лучший_счет = с, лучший = i;
        }
        if (лучший < 0) return false;
        const int сдвиг = последний[static_cast<std::size_t>(лучший)].сдвиг;
        for (int d = D, i = лучший; d >= 1; --d) {
            const Узел& у = слои[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)];
            if (у.обмен) {
                std::swap(смена(e, d), смена(f, d));
                std::swap(место(e, d), место(f, d));
            }
            i = у.откуда;
        }
        if (сдвиг) сдвинуть_счет(e, сдвиг), сдвинуть_счет(f, -сдвиг);
        текущий_ = лучший_счет;
        if (текущий_.лучше(лучший_)) лучший_ = текущий_, текущий_лучший_ = true;
        return true;
    }

    // The polish: re-seats day after day and exchanges each two rows at best
    // until a whole sweep finds nothing better or the time is out.
    void пересаживать_дни(const Срок& срок) {
        for (bool лучше = true; лучше;) {
            лучше = false;
            for (int k = 1; k <= D; ++k) {
                if (срок.прошел()) return;
                лучше = пересадить_день(k) || лучше;
            }
            for (int e = 1; e <= N; ++e)
                for (int f = e + 1; f <= N; ++f) {
                    if (срок.прошел()) return;
                    лучше = обменять_лучшее(e, f) || лучше;
                }
        }
    }

    // Seats the workers of day k's shift s by the least cost of the seats (exact).
    void пересадить(int k, int s) {
        std::vector<int> работники, места;
        for (int e : доступные_[k])
            if (смена(e, k) == s) работники.push_back(e);
        for (const Место& м : места_[k])
            if (м.s == s) места.push_back(м.w);
        if (работники.size() < 2) return;
        Граф г;
        const Граф::Node исток = г.addNode(), сток = г.addNode();
        Граф::ArcMap<int> верх(г);
        Граф::ArcMap<long> цена(г);
        std::vector<Граф::Node> узлы;
        for (std::size_t i = 0; i < места.size(); ++i) {
            узлы.push_back(г.addNode());
            const auto a = г.addArc(узлы.back(), сток);
            верх[a] = 1, цена[a] = 0;
        }
        struct Дуга {
            Граф::Arc a;
            int e, w;
        };
        std::vector<Дуга> дуги;
        for (int e : работники) {
            const auto у = г.addNode();
            const auto a = г.addArc(исток, у);
            верх[a] = 1, цена[a] = 0;
            for (std::size_t i = 0; i < места.size(); ++i) {
                if (!Может_занять_место(з_, e, места[i], s)) continue;
                const auto b = г.addArc(у, узлы[i]);
                верх[b] = 1, цена[b] = цена_места(e, места[i]);
                дуги.push_back({b, e, места[i]});
            }
        }
        const int n = static_cast<int>(работники.size());
        Граф::NodeMap<int> запас(г, 0);
        запас[исток] = n, запас[сток] = -n;
        lemon::NetworkSimplex<Граф, int, long> решатель(г);
        решатель.upperMap(верх).costMap(цена).supplyMap(запас);
        if (решатель.run() != decltype(решатель)::OPTIMAL) return;  // keeps the seats it has
        for (const Дуга& д : дуги)
            if (решатель.flow(д.a) > 0) место(д.e, k) = д.w;
    }

    std::vector<int> кандидаты_дня(int k) const {
        std::vector<int> к;
        for (int e = 1; e <= N; ++e)
            if (Может_работать_в_день(з_, п_, история_[e], e, k)) к.push_back(e);
        return к;
    }

    // The cost of seating employee e at (w, s) on day k: lower is better.
    long стоимость(int e, int w, int s, int k, std::mt19937& случай, bool шум) {
        double c = 1000.0;
        // Even spread of the month's shifts by each one's fair share.
        c += 400.0 * (отработано_[e] - доля_[e] * (k - 1) / D);
        c += std::clamp(з_.Вектор_накопления_сотрудников(e) - среднее_накопление_, -100.0, 100.0) * 2.0;
        if (S > 1) {
            // Last shifts (nights) spread evenly across employees.
            if (s == S && з_.Вектор_желательной_смены(e) != S) c += 150.0 * (по_сменам_[static_cast<std::size_t>(e) * (S + 1) + S] - доля_[e] / S * (k - 1) / D);
            long long перенесено = 0;
            for (int t = 1; t <= S; ++t) перенесено += з_.Матрица_отработанных_смен(e, t);
            c += std::clamp(з_.Матрица_отработанных_смен(e, s) - static_cast<double>(перенесено) / S, -50.0, 50.0);
            if (з_.Вектор_желательной_смены(e) == s) c -= 450.0;
        }
        // Weekend shifts spread by the same share.
        if (з_.Вектор_календарных_выходных(k) != 0)
            c += 150.0 * (выходных_отработано_[e] - доля_[e] / D * выходных_до_[k]);
        if (з_.Политика_замены_рабочих_мест == 2) {
            const i32 главное = з_.Матрица_главных_рабочих_мест(w, e);
            if (главное == коды::ГЛАВНОЕ_МЕСТО) c -= 300.0;
            else if (главное == коды::ВТОРАЯ_ОТМЕТКА) c -= 150.0;
        }
        c += std::clamp<i32>(з_.Матрица_компетентности(w, e), 0, 100);
        c += std::clamp<i32>(з_.Матрица_приоритетов(w, e), 0, 100);
        if (з_.Вектор_с_сокращенным(e) == 1) c += 400.0;
        if (з_.Вектор_с_пониженным(e) == 1) c += 200.0;
        // Look-ahead: what working this seat takes from the next days.
        const auto& и = история_[e];
        if (s == S && п_.выходных_после_последней > 0)
            for (int j = k + 1; j <= std::min(D, k + п_.выходных_после_последней); ++j) c += 400.0 * напряженность_[j];
        if (и.работы_подряд + 1 >= п_.предел_подряд && k < D) c += 300.0 * напряженность_[k + 1];
        c += защита(e, k);
        if (шум) c += static_cast<double>(случай() % 40);
        return static_cast<long>(std::max(c, 0.0));
    }

    // Fills day k from the candidates; with `по_компетентности` false the
    // competence is ignored (used to name the cause of a failure).
    // With `частично` the seats nobody can take stay empty (a most-filled
    // assignment) and the answer is true.
    bool подобрать(int k, const std::vector<int>& кандидаты, bool по_компетентности, std::mt19937* случай,
                   bool шум, bool записать = true, bool частично = false) {
        const auto& места = места_[k];
        const int n = static_cast<int>(места.size());
        struct Пара {
            int e, i;
            long цена;
        };
        std::vector<Пара> пары;
        for (int e : кандидаты)
            for (int i = 0; i < n; ++i) {
                const Место& м = места[static_cast<std::size_t>(i)];
                const bool можно = по_компетентности ? Может_занять_место(з_, e, м.w, м.s)
                                                     : з_.Матрица_отказов_от_смен(e, м.s) != 0;
                if (можно) пары.push_back({e, i, случай ? стоимость(e, м.w, м.s, k, *случай, шум) : 0});
            }
        // With many candidates each seat first looks only at its cheapest
        // few; when that leaves a seat empty, at all of them.
        const std::size_t на_место = static_cast<std::size_t>(n) + 12;
        if (случай && пары.size() > 3 * на_место * static_cast<std::size_t>(n)) {
            std::vector<std::vector<Пара>> по_местам(static_cast<std::size_t>(n));
            for (const Пара& п : пары) по_местам[static_cast<std::size_t>(п.i)].push_back(п);
            std::vector<Пара> лучшие;
            for (auto& v : по_местам) {
                if (v.size() > на_место) {
                    std::nth_element(v.begin(), v.begin() + static_cast<long>(на_место), v.end(),
                                     [](const Пара& a, const Пара& b) { return a.цена < b.цена; });
                    v.resize(на_место);
                }
                лучшие.insert(лучшие.end(), v.begin(), v.end());
            }
            if (решить_пары(k, n, лучшие, по_компетентности && записать, false)) return true;
        }
        return решить_пары(k, n, пары, по_компетентности && записать, частично);
    }

    // The least-cost assignment of the pairs (employee, seat) of day k; with
    // `частично` the seats left over stay empty.
    template <typename Пары>
    bool решить_пары(int k, int n, const Пары& пары, bool записать, bool частично) {
        const auto& места = места_[k];
        Граф г;
        const Граф::Node исток = г.addNode(), сток = г.addNode();
        Граф::ArcMap<int> верх(г);
        Граф::ArcMap<long> цена(г);
        if (частично) {
            const Граф::Arc a = г.addArc(исток, сток);
            верх[a] = n;
            цена[a] = 1L << 40;
        }
        std::vector<Граф::Node> узлы_мест;
        for (int i = 0; i < n; ++i) {
            узлы_мест.push_back(г.addNode());
            const Граф::Arc a = г.addArc(узлы_мест.back(), сток);
            верх[a] = 1;
            цена[a] = 0;
        }
        std::vector<Граф::Node> узлы(static_cast<std::size_t>(N + 1), lemon::INVALID);
        std::vector<Граф::Arc> дуги;
        for (const auto& п : пары) {
            auto& узел = узлы[static_cast<std::size_t>(п.e)];
            if (узел == lemon::INVALID) {
                узел = г.addNode();
                const Граф::Arc a = г.addArc(исток, узел);
                верх[a] = 1;
                цена[a] = 0;
            }
            const Граф::Arc b = г.addArc(узел, узлы_мест[static_cast<std::size_t>(п.i)]);
            верх[b] = 1;
            цена[b] = п.цена;
            дуги.push_back(b);
        }
        Граф::NodeMap<int> запас(г, 0);
        запас[исток] = n;
        запас[сток] = -n;
        lemon::NetworkSimplex<Граф, int, long> решатель(г);
        решатель.upperMap(верх).costMap(цена).supplyMap(запас);
        if (решатель.run() != decltype(решатель)::OPTIMAL) return false;
        if (записать)
            for (std::size_t x = 0; x < дуги.size(); ++x)
                if (решатель.flow(дуги[x]) > 0) {
                    const Место& м = места[static_cast<std::size_t>(пары[x].i)];
                    смена(пары[x].e, k) = м.s;
                    место(пары[x].e, k) = м.w;
                }
        return true;
    }

    bool расставить_день(int k, std::mt19937& случай, bool шум, bool частично = false) {
        if (места_[k].empty()) return true;
        return подобрать(k, кандидаты_дня(k), true, &случай, шум, true, частично);
    }

public:
    // ---- Repair of the seats left empty: a search that keeps every row
    // within the rules and trades seats between employees until none is empty.

    int& держатель(int w, int k, int s) { return держатели_[(static_cast<std::size_t>(w) * (D + 1) + k) * (S + 1) + s]; }
    int& запрет(int e, int k) { return запреты_[static_cast<std::size_t>(e) * (D + 1) + k]; }

    void посадить(int e, int k, int w, int s) {
        смена(e, k) = s, место(e, k) = w, держатель(w, k, s) = e;
    }
    void снять(int e, int k) {
        держатель(место(e, k), k, смена(e, k)) = 0;
        смена(e, k) = 0, место(e, k) = 0;
    }

    // A full pass leaving empty the seats a day cannot fill, then the repair.
    // A search that stops bettering its fewest empty seats for this many
    // steps starts again from a new pass.
    static constexpr long ШАГОВ_БЕЗ_ПОЛЬЗЫ = 20000;

    bool составить_с_пустыми(const Срок& срок) {
        for (unsigned попытка = 0;; ++попытка) {
            const int итог = попытка_с_пустыми(срок, 31u + 7919u * попытка);
            if (итог >= 0) return итог == 1;
        }
    }

    // 1 when every seat is filled, 0 when the time ran out, -1 when the search stalled.
    int попытка_с_пустыми(const Срок& срок, unsigned зерно) {
        смены_.assign(static_cast<std::size_t>(N + 1) * (D + 1), 0);
        места_сотрудников_.assign(смены_.size(), 0);
        for (int e = 1; e <= N; ++e) история_[e] = Начальная_история(з_, п_, e);
        отработано_.assign(N + 1, 0);
        по_сменам_.assign(static_cast<std::size_t>(N + 1) * (S + 1), 0);
        выходных_отработано_.assign(N + 1, 0);
        std::mt19937 случай(зерно);
        for (int k = 1; k <= D; ++k) {
            if (срок.прошел()) return 0;
            расставить_день(k, случай, true, true);
            принять_день(k, +1);
        }
        держатели_.assign(static_cast<std::size_t>(W + 1) * (D + 1) * (S + 1), 0);
        for (int e = 1; e <= N; ++e)
            for (int k = 1; k <= D; ++k)
                if (смена(e, k)) держатель(место(e, k), k, смена(e, k)) = e;
        запреты_.assign(static_cast<std::size_t>(N + 1) * (D + 1), 0);
        std::vector<std::array<int, 3>> пустые;
        auto собрать_пустые = [&] {
            пустые.clear();
            for (int k = 1; k <= D; ++k)
                for (const Место& м : места_[k])
                    if (держатель(м.w, k, м.s) == 0) пустые.push_back({k, м.w, м.s});
        };
        собрать_пустые();
        std::size_t меньше_всего = пустые.size();
        long лучший_шаг = 0;
        for (long шаг = 1; !пустые.empty(); ++шаг) {
            if ((шаг & 15) == 0 && срок.прошел()) return 0;
            if (шаг - лучший_шаг > ШАГОВ_БЕЗ_ПОЛЬЗЫ) return -1;
            const auto [k, w, s] = пустые[случай() % пустые.size()];
            заполнить(k, w, s, шаг, случай);
            // Moves that keep the filled seats and change who sits where,
            // so that the next step finds other rows to work with.
            for (int i = 0; i < 4; ++i) обменять_блок(случай);
            собрать_пустые();
            if (пустые.size() < меньше_всего) меньше_всего = пустые.size(), лучший_шаг = шаг;
        }
        пересчитать();
        return 1;
    }

    // One step on the empty seat (w, k, s): the candidate who takes it with
    // the fewest seats given up to keep his row within the rules.
    void заполнить(int k, int w, int s, long шаг, std::mt19937& случай) {
        struct Ход {
            int e = 0, было_w = 0, было_s = 0;  // e's seat that day when he moves over from it
            std::vector<int> отдать;           // days e gives up
            int цена = INT_MAX;
        };
        Ход лучший;
        int равных = 0;
        auto рассмотреть = [&](int e) {
            if (!Может_занять_место(з_, e, w, s) || запрет(e, k) > шаг) return;
            Ход х;
            х.e = e, х.было_s = смена(e, k), х.было_w = место(e, k);
            if (х.было_s) снять(e, k);
            посадить(e, k, w, s);
            х.цена = х.было_s ? 1 : 0;
            if (!строка_допустима(e)) {
                // Days of his own near k he may give up to stay within the rules.
                std::vector<int> дни;
                for (int j = std::max(1, k - 4); j <= std::min(D, k + 4); ++j)
                    if (j != k && смена(e, j) && запрет(e, j) <= шаг) дни.push_back(j);
                bool найдено = false;
                for (std::size_t a = 0; a < дни.size() && !найдено; ++a) {
                    const int ja = дни[a], sa = смена(e, ja), wa = место(e, ja);
                    снять(e, ja);
                    if (строка_допустима(e)) {
                        х.отдать = {ja};
                        найдено = true;
                    }
                    for (std::size_t b = a + 1; b < дни.size() && !найдено; ++b) {
                        const int jb = дни[b], sb = смена(e, jb), wb = место(e, jb);
                        снять(e, jb);
                        if (строка_допустима(e)) х.отдать = {ja, jb}, найдено = true;
                        посадить(e, jb, wb, sb);
                    }
                    посадить(e, ja, wa, sa);
                }
                х.цена = найдено ? х.цена + static_cast<int>(х.отдать.size()) : INT_MAX;
            }
            снять(e, k);
            if (х.было_s) посадить(e, k, х.было_w, х.было_s);
            if (х.цена < лучший.цена) лучший = х, равных = 1;
            else if (х.цена == лучший.цена && случай() % static_cast<unsigned>(++равных) == 0) лучший = х;
        };
        const auto& доступные = доступные_[k];
        const std::size_t предел = 60;
        if (доступные.size() <= предел) {
            for (int e : доступные) рассмотреть(e);
        } else {
            for (std::size_t i = 0; i < предел; ++i) рассмотреть(доступные[случай() % доступные.size()]);
        }
        if (лучший.цена == INT_MAX) return;
        // A step that empties more seats than it fills is taken now and then, to get out.
        if (лучший.цена >= 2 && случай() % 4 != 0) return;
        const int e = лучший.e;
        if (лучший.было_s) снять(e, k), запрет(e, k) = 0;
        for (int j : лучший.отдать) {
            снять(e, j);
            запрет(e, j) = static_cast<int>(шаг) + 5 + static_cast<int>(случай() % 10);
        }
        посадить(e, k, w, s);
    }

    // Exchanges the rows of two employees over a few days, every seat kept
    // filled, when both rows keep the rules.
    void обменять_блок(std::mt19937& случай) {
        const int e = 1 + static_cast<int>(случай() % static_cast<unsigned>(N));
        const int f = 1 + static_cast<int>(случай() % static_cast<unsigned>(N));
        if (e == f) return;
        const int длина = 1 + static_cast<int>(случай() % 6);
        const int j = 1 + static_cast<int>(случай() % static_cast<unsigned>(std::max(1, D - длина + 1)));
        const int до = std::min(D, j + длина - 1);
        auto может = [&](int кто, int d, int s, int w) {
            return s == 0 || (Доступен(з_, кто, d) && Может_занять_место(з_, кто, w, s));
        };
        bool меняется = false;
        for (int d = j; d <= до; ++d) {
            if (!может(f, d, смена(e, d), место(e, d)) || !может(e, d, смена(f, d), место(f, d))) return;
            меняется = меняется || смена(e, d) || смена(f, d);
        }
        if (!меняется) return;
        auto обменять_дни = [&] {
            for (int d = j; d <= до; ++d) {
                const int se = смена(e, d), we = место(e, d), sf = смена(f, d), wf = место(f, d);
                if (se) снять(e, d);
                if (sf) снять(f, d);
                if (se) посадить(f, d, we, se);
                if (sf) посадить(e, d, wf, sf);
            }
        };
        обменять_дни();
        if (!строка_допустима(e) || !строка_допустима(f)) обменять_дни();
    }

    void пересчитать() {
        отработано_.assign(N + 1, 0);
        по_сменам_.assign(static_cast<std::size_t>(N + 1) * (S + 1), 0);
        выходных_отработано_.assign(N + 1, 0);
        for (int e = 1; e <= N; ++e)
            for (int k = 1; k <= D; ++k)
                if (const int s = смена(e, k)) {
                    ++отработано_[e];
                    ++по_сменам_[static_cast<std::size_t>(e) * (S + 1) + s];
                    if (з_.Вектор_календарных_выходных(k) != 0) ++выходных_отработано_[e];
                }
    }

private:
    const тип_Задача_расчета& з_;
    const тип_Правила_расписания п_;
    const int N, W, S, D;
    std::vector<std::vector<Место>> места_;
    std::vector<double> напряженность_, доля_;
    double среднее_накопление_ = 0;
    std::vector<int> выходных_до_;
    std::vector<int> защита_;
    std::vector<char> открыт_;
    std::vector<int> держатели_, запреты_;
    std::vector<int> дней_доступно_, нижняя_, верхняя_;  // [e]
    std::vector<тип_Пределы_доли> пределы_;              // [e]
    std::vector<std::vector<int>> доступные_;  // [k]: the employees available that day
    std::vector<std::vector<int>> гист_;       // [group][shifts worked]: employees
    std::vector<std::pair<int, int>> края_;    // [group]: the fewest and most shifts worked, -1 when empty
    std::vector<char> доступ_, годен_;          // [e][k]: available; [e][w][s]: Может_занять_место
    std::vector<int> цены_мест_, цены_смен_;    // [e][w]: Цена_места; [e][s]: Цена_смены
    std::vector<int> группы_;                   // [e]: the group of the same weekly hours (0..3)
    // The improvement's score of the current rows, the best seen and its rows;
    // текущий_лучший_: the current rows are a best schedule not yet copied.
    Счет текущий_, лучший_;
    std::vector<int> лучшие_смены_, лучшие_места_;
    bool текущий_лучший_ = false;
    // State of the current pass.
    std::vector<int> смены_, места_сотрудников_, отработано_, по_сменам_, выходных_отработано_;
    std::vector<тип_История_сотрудника> история_;
    std::vector<std::vector<тип_История_сотрудника>> снимки_;  // [k]: the histories before day k
    int день_сбоя_ = 0;
};

long Цена_места(const тип_Задача_расчета& з, int e, int w) {
    long c = std::clamp<i32>(з.Матрица_компетентности(w, e), 0, 100) + std::clamp<i32>(з.Матрица_приоритетов(w, e), 0, 100);
    if (з.Политика_замены_рабочих_мест == 2) {
        const i32 главное = з.Матрица_главных_рабочих_мест(w, e);
        c += главное == коды::ГЛАВНОЕ_МЕСТО ? 0 : главное == коды::ВТОРАЯ_ОТМЕТКА ? 10 : 20;
    }
    return c;
}

long Цена_смены(const тип_Задача_расчета& з, int e, int s) {
    return з.р.S > 1 && s != з.Вектор_желательной_смены(e) ? 10 : 0;
}

}  // namespace

std::vector<тип_Пределы_доли> Пределы_доли(const тип_Задача_расчета& з) {
    const auto [N, W, S, D] = з.р;
    std::vector<long long> дней(static_cast<std::size_t>(N + 1), 0);
    long long мест = 0, всего_дней = 0;
    std::vector<int> места_дня;
    for (int k = 1; k <= D; ++k) {
        места_дня.clear();
        for (int w = 1; w <= W; ++w)
            for (int s = 1; s <= S; ++s)
                if (з.Параллелепипед_потребности(w, k, s) == 1) места_дня.push_back(w * (S + 1) + s);
        мест += static_cast<long long>(места_дня.size());
        for (int e = 1; e <= N; ++e) {
            if (!Доступен(з, e, k)) continue;
            for (int м : места_дня)
                if (Может_занять_место(з, e, м / (S + 1), м % (S + 1))) {
                    ++дней[static_cast<std::size_t>(e)], ++всего_дней;
                    break;
                }
        }
    }
    std::vector<тип_Пределы_доли> п(static_cast<std::size_t>(N + 1));
    if (всего_дней == 0) return п;
    for (int e = 1; e <= N; ++e) {
        const long long доля = мест * дней[static_cast<std::size_t>(e)];
        п[static_cast<std::size_t>(e)] = {static_cast<int>(доля / всего_дней),
                                          static_cast<int>((доля + всего_дней - 1) / всего_дней)};
    }
    return п;
}

тип_Оценка_расписания Оценить_расписание(const тип_Задача_расчета& з, const тип_Результат_расчета& р) {
    тип_Оценка_расписания о;
    const std::vector<тип_Пределы_доли> доли = Пределы_доли(з);
    std::vector<std::pair<int, int>> пределы(4, {INT_MAX, -1});
    for (int e = 1; e <= з.р.N; ++e) {
        int n = 0;
        for (int k = 1; k <= з.р.D; ++k) {
            const int s = р.Матрица_номеров_смен(e, k);
            if (s <= 0) continue;
            ++n;
            о.места += Цена_места(з, e, р.Матрица_рабочих_мест(e, k));
            о.смены += Цена_смены(з, e, s);
        }
        auto& [мин, макс] = пределы[static_cast<std::size_t>((з.Вектор_с_сокращенным(e) == 1 ? 2 : 0) +
                                                           (з.Вектор_с_пониженным(e) == 1 ? 1 : 0))];
        мин = std::min(мин, n), макс = std::max(макс, n);
        о.квадраты += static_cast<long long>(n) * n;
        const auto& п = доли[static_cast<std::size_t>(e)];
        о.доли += ЦЕНА_СМЕНЫ_ВНЕ_ДОЛИ * std::max({0, п.нижний - n, n - п.верхний});
    }
    for (auto [мин, макс] : пределы)
        if (макс >= 0) о.разброс += 5LL * (макс - мин);
    return о;
}

тип_Итог_составления Составить_расписание(const тип_Задача_расчета& з, const тип_Параметры_составления& п) {
    const auto начало = std::chrono::steady_clock::now();
    Срок конец{начало + п.бюджет, ЦП_потока() + п.бюджет};
    if (п.срок) конец = конец.не_позже(*п.срок);
    Составитель с(з);
    тип_Итог_составления итог;
    // Composing with repairs of a window of days for a part of the budget;
    // when that fails, a proof that no schedule exists is sought, and
    // without one the seats left empty are repaired for the rest.
    const auto часть = std::min<std::chrono::nanoseconds>(п.бюджет / 8, std::chrono::milliseconds(150));
    const Срок первый_срок{std::min(конец.стена, начало + часть), std::min(конец.цп, ЦП_потока() + часть)};
    const auto составлено_к = [&] {
        итог.время_составления = std::chrono::steady_clock::now() - начало;
        return итог;
    };
    if (!с.составить(первый_срок)) {
        const i32 код = с.код_сбоя();
        // With the time already spent the failing day's code is the answer.
        if (конец.прошел()) {
            итог.код = код;
            return составлено_к();
        }
        итог.код = с.доказать_невозможность();
        if (итог.код != 0) return составлено_к();
        if (!с.составить_с_пустыми(конец)) {
            итог.код = код;
            return составлено_к();
        }
    }
    итог.результат = с.результат();
    составлено_к();
    if (!п.улучшать) return итог;
    // The improvement answers with the best schedule it has seen; should
    // that still be worse than the composed one, the composed one stands.
    const тип_Оценка_расписания составлено = Оценить_расписание(з, итог.результат);
    с.улучшить(конец.не_позже(начало + п.предел_с_улучшением), п.полоса_смен, п.зерно);
    тип_Результат_расчета улучшено = с.результат();
    const тип_Оценка_расписания после = Оценить_расписание(з, улучшено);
    if (после.Ц() < составлено.Ц() || (после.Ц() == составлено.Ц() && после.квадраты <= составлено.квадраты))
        итог.результат = std::move(улучшено);
    итог.время_улучшения = std::chrono::steady_clock::now() - начало - итог.время_составления;
    return итог;
}

тип_Итог_составления Составить_расписание(const тип_Задача_расчета& з, std::chrono::milliseconds бюджет) {
    тип_Параметры_составления п;
    п.бюджет = бюджет;
    return Составить_расписание(з, п);
}
