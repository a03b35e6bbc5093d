#include "solver.h"

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "protocol/schedule_rules.h"
#include "protocol/schedule_validator.h"

namespace {

using Граф = lemon::SmartDigraph;

struct Место {
    int w, s;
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
    }

    // One pass over the month; false with the failing day in день_сбоя_.
    bool составить(unsigned попытка) {
        std::mt19937 случай(попытка * 7919u + 17u);
        смены_.assign(static_cast<std::size_t>(N + 1) * (D + 1), 0);
        места_сотрудников_.assign(смены_.size(), 0);
        история_.assign(N + 1, {});
        for (int e = 1; e <= N; ++e) история_[e] = Начальная_история(з_, п_, e);
        отработано_.assign(N + 1, 0);
        по_сменам_.assign(static_cast<std::size_t>(N + 1) * (S + 1), 0);
        выходных_отработано_.assign(N + 1, 0);
        for (int k = 1; k <= D; ++k) {
            const bool выходной = з_.Вектор_календарных_выходных(k) != 0;
            if (!расставить_день(k, случай, попытка > 0)) {
                день_сбоя_ = k;
                return false;
            }
            for (int e = 1; e <= N; ++e) {
                const int s = смена(e, k);
                Следующий_день(п_, история_[e], k, s);
                if (s > 0) {
                    ++отработано_[e];
                    ++по_сменам_[static_cast<std::size_t>(e) * (S + 1) + s];
                    if (выходной) ++выходных_отработано_[e];
                }
            }
        }
        return true;
    }

    // Keeps the employees that the failing day lacked free before it.
    void защитить_перед_сбоем(int сила) {
        const int f = день_сбоя_;
        for (int e = 1; e <= N; ++e) {
            if (!Доступен(з_, e, f) || Может_работать_в_день(з_, п_, история_[e], e, f)) continue;
            bool годится = false;
            for (const Место& м : места_[f]) годится = годится || Может_занять_место(з_, e, м.w, м.s);
            if (!годится) continue;
            for (int j = std::max(1, f - 3); j < f; ++j) защита(e, j) += сила;
        }
    }

    // The refusal code for the failing day of the last pass.
    i32 код_сбоя() {
        const int k = день_сбоя_;
        std::vector<int> кандидаты = кандидаты_дня(k);
        if (кандидаты.size() < места_[k].size()) return 1500;
        // Without competence, can the shifts be staffed at all?
        if (!подобрать(k, кандидаты, false, nullptr, false)) return 1700;
        return 1800;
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
    bool подобрать(int k, const std::vector<int>& кандидаты, bool по_компетентности, std::mt19937* случай,
                   bool шум) {
        const auto& места = места_[k];
        const int n = static_cast<int>(места.size());
        Граф г;
        const Граф::Node исток = г.addNode(), сток = г.addNode();
        std::vector<Граф::Node> узлы_мест;
        Граф::ArcMap<int> верх(г);
        Граф::ArcMap<long> цена(г);
        for (int i = 0; i < n; ++i) {
            узлы_мест.push_back(г.addNode());
            const Граф::Arc a = г.addArc(узлы_мест.back(), сток);
            верх[a] = 1;
            цена[a] = 0;
        }
        struct Дуга {
            Граф::Arc a;
            int e, i;
        };
        std::vector<Дуга> дуги;
        for (int e : кандидаты) {
            const Граф::Node узел = г.addNode();
            const Граф::Arc a = г.addArc(исток, узел);
            верх[a] = 1;
            цена[a] = 0;
            for (int i = 0; i < n; ++i) {
                const Место& м = места[static_cast<std::size_t>(i)];
                const bool можно = по_компетентности ? Может_занять_место(з_, e, м.w, м.s)
                                                     : з_.Матрица_отказов_от_смен(e, м.s) != 0;
                if (!можно) continue;
                const Граф::Arc b = г.addArc(узел, узлы_мест[static_cast<std::size_t>(i)]);
                верх[b] = 1;
                цена[b] = случай ? стоимость(e, м.w, м.s, k, *случай, шум) : 0;
                дуги.push_back({b, e, i});
            }
        }
        Граф::NodeMap<int> запас(г, 0);
        запас[исток] = n;
        запас[сток] = -n;
        lemon::NetworkSimplex<Граф, int, long> решатель(г);
        решатель.upperMap(верх).costMap(цена).supplyMap(запас);
        if (решатель.run() != decltype(решатель)::OPTIMAL) return false;
        if (по_компетентности)
            for (const Дуга& д : дуги)
                if (решатель.flow(д.a) > 0) {
                    const Место& м = места[static_cast<std::size_t>(д.i)];
                    смена(д.e, k) = м.s;
                    место(д.e, k) = м.w;
                }
        return true;
    }

    bool расставить_день(int k, std::mt19937& случай, bool шум) {
        if (места_[k].empty()) return true;
        return подобрать(k, кандидаты_дня(k), true, &случай, шум);
    }

    const тип_Задача_расчета& з_;
    const тип_Правила_расписания п_;
    const int N, W, S, D;
    std::vector<std::vector<Место>> места_;
    std::vector<double> напряженность_, доля_;
    double среднее_накопление_ = 0;
    std::vector<int> выходных_до_;
    std::vector<int> защита_;
    // State of the current pass.
    std::vector<int> смены_, места_сотрудников_, отработано_, по_сменам_, выходных_отработано_;
    std::vector<тип_История_сотрудника> история_;
    int день_сбоя_ = 0;
};

}  // namespace

тип_Итог_составления Составить_расписание(const тип_Задача_расчета& з, std::chrono::milliseconds бюджет) {
    const auto конец = std::chrono::steady_clock::now() + бюджет;
    Составитель с(з);
    тип_Итог_составления итог;
    for (unsigned попытка = 0;; ++попытка) {
        if (с.составить(попытка)) {
            итог.результат = с.результат();
            return итог;
        }
        if (попытка >= 60 || std::chrono::steady_clock::now() >= конец) break;
        с.защитить_перед_сбоем(300 + 100 * static_cast<int>(попытка));
    }
    итог.код = с.код_сбоя();
    return итог;
}
