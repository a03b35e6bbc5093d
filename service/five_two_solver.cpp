/*
 * Composes a five-two month in three steps that составить runs in order. It finds the range of
 * daily worker counts whose runs and lunches cover every slot. It then picks each employee's
 * working days by a min-cost circulation whose daily demand is that range. Last, it lays out each
 * day's runs, lunches and arrival and departure order in the result. раскладка runs again in the
 * last step for each day's actual count, which the circulation keeps inside the range. A failure
 * in either of the first two steps gives code 1500 and an empty result.
 */
#include "service/five_two_solver.h"

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/date.h"
#include "protocol/five_two_rules.h"

namespace {

using Граф = lemon::SmartDigraph;

// A worker's run on one day: slots s1 through s2 inclusive, numbered from 1 to W.
struct Смена {
    int s1 = 0, s2 = 0, обед = 0;  // обед: first lunch slot (0 without lunch)
};

class Составитель_52 {
public:
    // Keeps a reference to the task, so the task must outlive the composer; T, the normative run
    // length, follows from the lunch length.
    explicit Составитель_52(const тип_Задача_52& задача)
        : з_(задача),
          N(задача.N),
          D(задача.D()),
          W(задача.з.Время_работы_в_получасах),
          L(задача.з.Время_обеденного_перерыва),
          T(Длина_нормативной_смены_52(задача.з.Время_обеденного_перерыва)),
          вид_(задача.з.Выбор_типа_составляемого_графика) {}

    тип_Итог_составления_52 составить() {
        тип_Итог_составления_52 итог;
        // The fewest and the most workers a day whose runs and lunches can be laid out.
        int меньше = 0, больше = 0;
        // Counts are tried upward and the scan stops at the first failure after a success, so only
        // the first unbroken run of feasible counts is used: if 1 fails, 2 to 4 succeed and 5
        // fails, меньше is 2 and больше is 4.
        for (int k = 1; k <= N; ++k) {
            if (раскладка(k)) {
                if (!меньше) меньше = k;
                больше = k;
            } else if (меньше) {
                break;
            }
        }
        // No count from 1 to N covers the day.
        if (!меньше) {
            итог.код = 1500;
            return итог;
        }
        std::vector<std::vector<int>> работают;
        if (!выбрать_дни(меньше, больше, работают)) {
            итог.код = 1500;
            return итог;
        }
        итог.результат = расставить(работают);
        return итог;
    }

private:
    int день_недели(int d) const { return platform::weekday(з_.з.Год, з_.з.Месяц, d); }
    bool открыт(int d) const { return День_открыт_52(з_.з.Год, з_.з.Месяц, d, з_.з.Выбор_типа_недели); }

    // The runs and lunches of k workers on one day, or nothing when they
    // cannot cover every slot.
    std::optional<std::vector<Смена>> раскладка(int k) const {
        std::vector<Смена> смены(static_cast<std::size_t>(k));
        // Kind 0 gives everyone the whole day, kind 1 admits exactly two workers, and other kinds
        // get runs of T slots.
        if (вид_ == 0) {
            for (auto& с : смены) с = {1, W, 0};
        } else if (вид_ == 1) {
            if (k != 2) return std::nullopt;
            // The early run 1..r and the late run W-r+1..W overlap on 2r-W slots, and r is at
            // least half of W+2+2L rounded up so each lunch can fall while the other is present:
            // with W 24 and L 2, r is at least 15, giving runs 1..15 and 10..24 that overlap on
            // 10..15.
            const int r = std::min(W - 1, std::max(T, (W + 2 + 2 * L + 1) / 2));
            смены[0] = {1, r, 0};
            смены[1] = {W - r + 1, W, 0};
        } else {
            for (int i = 0; i < k; ++i) {
                // Shifts are rounded to nearest: with W 24, T 18 and k 3 they are 0, 3 and 6,
                // giving 1..18, 4..21 and 7..24; a lone worker covers the day only if T reaches W.
                const int сдвиг = k == 1 ? 0 : (i * (W - T) + (k - 1) / 2) / (k - 1);
                смены[static_cast<std::size_t>(i)] = {1 + сдвиг, сдвиг + T, 0};
            }
        }
        // Index 0 is unused; slots run from 1 to W.
        std::vector<int> есть(static_cast<std::size_t>(W) + 1, 0);
        for (const auto& с : смены)
            for (int s = с.s1; s <= с.s2; ++s) ++есть[static_cast<std::size_t>(s)];
        for (int s = 1; s <= W; ++s)
            if (!есть[static_cast<std::size_t>(s)]) return std::nullopt;
        if (L == 0) return смены;
        for (auto& с : смены) {
            // Lunch near the middle of the run, where someone else stays.
            std::vector<int> начала;
            // The lunch block lies strictly inside the run, never on its first or last slot, so a
            // start of 0 cannot occur and can mark no lunch.
            for (int l = с.s1 + 1; l + L - 1 <= с.s2 - 1; ++l) начала.push_back(l);
            // For the run 1..18 with L 2 this is 18, so the best start is 9 and the block is
            // 9..10.
            const int середина2 = с.s1 + с.s2 - (L - 1);  // twice the best start
            // The stable sort keeps the earlier start first when two are equally far from the
            // middle.
            std::stable_sort(начала.begin(), начала.end(),
                             [&](int a, int b) { return std::abs(2 * a - середина2) < std::abs(2 * b - середина2); });
            for (int l : начала) {
                bool можно = true;
                // Every slot of the block needs a second worker, so the slot stays covered during
                // this lunch.
                for (int s = l; s < l + L; ++s) можно = можно && есть[static_cast<std::size_t>(s)] >= 2;
                if (!можно) continue;
                с.обед = l;
                // Lowering the counts makes later lunches see this worker as absent, so two
                // lunches never leave a slot empty.
                for (int s = l; s < l + L; ++s) --есть[static_cast<std::size_t>(s)];
                break;
            }
            // One worker without a lunch position makes the whole count infeasible.
            if (!с.обед) return std::nullopt;
        }
        return смены;
    }

    // The working days of every employee: a min-cost circulation through
    // employees, their calendar weeks and the days.
    bool выбрать_дни(int меньше, int больше, std::vector<std::vector<int>>& работают) const {
        constexpr long ВЫГОДА = 100000;  // per working day of kind 2, above every other cost
        Граф г;
        Граф::ArcMap<int> низ(г), верх(г);
        Граф::ArcMap<long> цена(г);
        auto дуга = [&](Граф::Node a, Граф::Node b, int н, int в, long ц) {
            const Граф::Arc x = г.addArc(a, b);
            низ[x] = н;
            верх[x] = в;
            цена[x] = ц;
            return x;
        };
        // Flow runs from source to employee, to calendar week, to day, to sink, and an arc from
        // sink to source closes the circulation; lower bounds carry the hard demands.
        const Граф::Node исток = г.addNode(), сток = г.addNode();
        std::vector<Граф::Node> дни(static_cast<std::size_t>(D) + 1);
        for (int d = 1; d <= D; ++d) дни[static_cast<std::size_t>(d)] = г.addNode();
        struct Выбор {
            Граф::Arc a;
            int e, d;
        };
        std::vector<Выбор> выборы;
        int всего = 0;
        for (int e = 1; e <= N; ++e) {
            const Граф::Node узел = г.addNode();
            const int норма = Нормативные_дни_52(з_, e);
            // Kinds 0 and 3 force exactly the norm, and kind 2 allows up to it with each day
            // earning ВЫГОДА. Otherwise D unit arcs costing 1..D make an employee's k-th day cost
            // k, so days go first to whoever has fewest.
            if (вид_ == 0 || вид_ == 3)
                дуга(исток, узел, норма, норма, 0);
            else if (вид_ == 2)
                дуга(исток, узел, 0, норма, -ВЫГОДА);
            else
                for (int j = 1; j <= D; ++j) дуга(исток, узел, 0, 1, j);  // an even share
            всего += норма;
            Граф::Node неделя = узел;
            for (int d = 1; d <= D; ++d) {
                // A new week node begins on day 1 and on each day whose weekday is 1, and takes at
                // most five days.
                if (d == 1 || день_недели(d) == 1) {
                    неделя = г.addNode();
                    дуга(узел, неделя, 0, 5, 0);
                }
                if (з_.Доступность(e, d) != коды_52::ДОСТУПЕН || !открыт(d)) continue;
                // Weekend days cost 1 except for kind 1, so weekdays fill first.
                const long выходной = вид_ != 1 && день_недели(d) >= 6 ? 1 : 0;
                выборы.push_back({дуга(неделя, дни[static_cast<std::size_t>(d)], 0, 1, выходной), e, d});
            }
        }
        for (int d = 1; d <= D; ++d) {
            if (!открыт(d)) continue;
            const Граф::Node день = дни[static_cast<std::size_t>(d)];
            // Each open day takes exactly меньше workers here plus up to больше-меньше more on the
            // rising-cost arcs; closed days get no arcs at all.
            дуга(день, сток, меньше, меньше, 0);
            // Workers beyond the fewest: each next one costs more, so they spread over the days.
            for (int j = 1; j <= больше - меньше; ++j) дуга(день, сток, 0, 1, 2L * j);
        }
        // Each choice arc carries at most one unit, so total flow cannot exceed N*D and this
        // capacity never binds.
        дуга(сток, исток, 0, std::max(всего, 2 * D) + N * D, 0);
        lemon::NetworkSimplex<Граф, int, long> решатель(г);
        решатель.lowerMap(низ).upperMap(верх).costMap(цена);
        // No feasible flow, such as norms that cannot fill every open day's minimum, ends in 1500.
        if (решатель.run() != decltype(решатель)::OPTIMAL) return false;
        работают.assign(static_cast<std::size_t>(D) + 1, {});
        for (const Выбор& в : выборы)
            if (решатель.flow(в.a) > 0) работают[static_cast<std::size_t>(в.d)].push_back(в.e);
        return true;
    }

    тип_Результат_52 расставить(const std::vector<std::vector<int>>& работают) const {
        тип_Результат_52 р;
        р.Успех = true;
        р.разместить(N, D, W);
        for (int e = 1; e <= N; ++e)
            for (int d = 1; d <= D; ++d)
                р.Виды_дней(e, d) = з_.Доступность(e, d) == коды_52::ОТПУСК ? коды_52::ОТПУСК : коды_52::ВЫХОДНОЙ;
        for (int d = 1; d <= D; ++d) {
            const auto& кто = работают[static_cast<std::size_t>(d)];
            const int k = static_cast<int>(кто.size());
            if (!k) continue;
            // The sink arcs keep each day's count between меньше and больше, so this layout
            // exists.
            const auto смены = раскладка(k);
            if (!смены) throw std::logic_error("раскладка дня не удалась");
            std::vector<std::pair<int, Смена>> день;
            for (int i = 0; i < k; ++i) {
                // Early and late turns rotate from day to day.
                const int e = кто[static_cast<std::size_t>((i + d) % k)];
                const Смена& с = (*смены)[static_cast<std::size_t>(i)];
                день.push_back({e, с});
                // 1 marks a working day, replacing the leave or day off set above.
                р.Виды_дней(e, d) = 1;
                for (int s = с.s1; s <= с.s2; ++s) {
                    р.Рабочие(e, s, d) = 1;
                    р.Профиль(e, s, d) = (с.обед && s >= с.обед && s < с.обед + L) ? 0 : 1;
                }
            }
            // Sorts the day's pairs by a run key, with ties broken by employee number.
            auto по = [&](auto ключ) {
                auto v = день;
                std::sort(v.begin(), v.end(), [&](const auto& a, const auto& b) {
                    return std::pair(ключ(a.second), a.first) < std::pair(ключ(b.second), b.first);
                });
                return v;
            };
            const auto приход = по([](const Смена& с) { return с.s1; });
            const auto уход = по([](const Смена& с) { return с.s2; });
            // Position p holds the p-th arrival with its start slot and the p-th departure with
            // its end slot.
            for (int p = 1; p <= k; ++p) {
                р.Очередь_прихода(p, d) = static_cast<u16>(приход[static_cast<std::size_t>(p - 1)].first);
                р.Получас_прихода(p, d) = static_cast<u16>(приход[static_cast<std::size_t>(p - 1)].second.s1);
                р.Очередь_ухода(p, d) = static_cast<u16>(уход[static_cast<std::size_t>(p - 1)].first);
                р.Получас_ухода(p, d) = static_cast<u16>(уход[static_cast<std::size_t>(p - 1)].second.s2);
            }
        }
        return р;
    }

    const тип_Задача_52& з_;
    const int N, D, W, L, T, вид_;
};

}  // namespace

тип_Итог_составления_52 Составить_график_пять_два(const тип_Задача_52& задача) {
    return Составитель_52(задача).составить();
}
