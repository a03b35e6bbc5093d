#pragma once
// The started program on a composed December 2025 of its first group, for
// the window tests of the plan-execution tabs: employee e works shift
// (e + d) % 3 + 1 except every fourth day ((e + d) % 4 == 0), on which he is
// off; on his working days he sits at workplace место(e). Each fixture adds
// what its own tab needs, then saves the month.
#include <functional>
#include <memory>

#include "core/data_files.h"
#include "core/core_state.h"
#include "core/refresh.h"
#include "core/shift_times.h"
#include "platform/ui/color_grid.h"
#include "support/test_env.h"

// Вкладка: the tab's frame; Таблица: its employee-by-day table.
template <class Вкладка, ColorGrid* Вкладка::*Таблица>
class PlanTabTest : public KorvanStartedTest {
protected:
    void TearDown() override {
        Очистить_таблицу_вкладок();
        KorvanStartedTest::TearDown();
    }

    // n employees (at most 8) of the first group at мест workplaces, three
    // shifts; день(e, d, выходной) sets what the fixture keeps per day.
    void Составленный_декабрь(int n, int мест, const std::function<int(int e)>& место,
                              const std::function<void(int e, int d, bool выходной)>& день = {}) {
        Запустить(2025, 11, 15);
        Расчет_временных_характеристик_смен(3);
        auto& м = Состояние_ядра.Данные_текущей_группы;
        м.Количество_сотрудников = n;
        м.Количество_смен = 3;
        м.Количество_рабочих_мест = мест;
        м.График_составлен = 1;
        static const char* const имена[8] = {"Иванова А.В.",  "Петров Е.С.", "Сидорова И.П.",  "Кузнецов М.Н.",
                                              "Смирнова О.Г.", "Попов Т.К.",  "Васильева А.Е.", "Соколов И.М."};
        for (int e = 1; e <= n; ++e) {
            м.ФИО_сотрудников[e].assign(имена[e - 1]);
            м.Группы_сотрудников[e] =
                static_cast<i16>(Состояние_ядра.Запись_поддержки_каталога.Идентификаторы_групп[1]);
            for (int d = 1; d <= 31; ++d) {
                const bool выходной = (e + d) % 4 == 0;
                const i16 смена = выходной ? 0 : static_cast<i16>((e + d) % 3 + 1);
                м.Матрица_номеров_смен[e][d] = смена;
                м.Матрица_рабочих_мест[e][d] = выходной ? 0 : static_cast<i16>(место(e));
                if (!выходной) м.Расстановка_по_рабочим_местам[место(e)][d][смена] = static_cast<i16>(e);
                if (день) день(e, d, выходной);
            }
        }
    }
    // Saves the month as the program would and marks it unchanged.
    static void Сохранить_декабрь() {
        Сохранить_файл_с_данными_текущей_группы(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
        Состояние_ядра.Данные_изменены = 0;
    }
    // The month as its file holds it.
    std::unique_ptr<тип_Данные_группы_на_месяц> Файл_месяца() {
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        EXPECT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Папка_текущей_группы(), 2025, 12), *м));
        return м;
    }
    void Открыть_вкладку() {
        вкладка = std::make_unique<Вкладка>();
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(вкладка->activate());
        т = (*вкладка).*Таблица;
    }

    std::unique_ptr<Вкладка> вкладка;
    ColorGrid* т = nullptr;
};
