#pragma once
// A source-data tab shown on June 2026 (Monday the 1st), the group's first data
// month: 10 employees, workplaces "Касса" and "Склад", 2 shifts, every seat
// needed, day 7 (a Sunday) off.
#include <memory>

#include "../month_fixture.h"
#include "core/globals.h"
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
        Данные_текущей_группы = *месяц;
        Планируемый_год = Год_первого_файла = 2026;
        Планируемый_месяц = Месяц_первого_файла = 6;
        Запись_поддержки_каталога.Номер_текущей_группы = 1;
        вкладка = std::make_unique<Вкладка>();
        вкладка->resize(1200, 620);
        вкладка->show();
        Показать_вкладку();
        Данные_изменены = 0;
    }
    void TearDown() override {
        вкладка.reset();
        KorvanTest::TearDown();
    }
    // The page is shown (again): a new first paint.
    void Показать_вкладку() {
        Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(вкладка->activate());
    }
    тип_Данные_группы_на_месяц& м() { return Данные_текущей_группы; }

    std::unique_ptr<Вкладка> вкладка;
};
