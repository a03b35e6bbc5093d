#pragma once
// A source-data tab shown on June 2026 (Monday the 1st), the group's first data
// month: 10 employees, workplaces "Касса" and "Склад", 2 shifts, every seat
// needed, day 7 (a Sunday) off.
#include <memory>

#include "../month_fixture.h"
#include "core/core_state.h"
#include "support/test_env.h"

template <class Вкладка>
class TabFrameTest : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        auto месяц = Небольшой_месяц();
        месяц->Названия_рабочих_мест[1].assign("Касса");
        месяц->Названия_рабочих_мест[2].assign("Склад");
        Сделать_выходным(*месяц, 7);
        Состояние_ядра.Данные_текущей_группы = *месяц;
        Состояние_ядра.Планируемый_год = Состояние_ядра.Год_первого_файла = 2026;
        Состояние_ядра.Планируемый_месяц = Состояние_ядра.Месяц_первого_файла = 6;
        Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы = 1;
        вкладка = std::make_unique<Вкладка>();
        вкладка->resize(1200, 620);
        вкладка->show();
        Показать_вкладку();
        Состояние_ядра.Данные_изменены = 0;
    }
    void TearDown() override {
        вкладка.reset();
        KorvanTest::TearDown();
    }
    // The page is shown (again): a new first paint.
    void Показать_вкладку() {
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(вкладка->activate());
    }
    тип_Данные_группы_на_месяц& м() { return Состояние_ядра.Данные_текущей_группы; }

    std::unique_ptr<Вкладка> вкладка;
};
