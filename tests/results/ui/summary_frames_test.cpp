/*
 * Tests three summary tabs built from one month: the grid of additional shift numbers, the working
 * and days-off counts with a table of additional shifts, and the spread of turns over shifts. The
 * fixture opens a 66-employee month, has employee 10 take over two days off and turns help on.
 * Each test creates a frame, shows it through показать and reads it through т, checking counts
 * against the result_summaries functions. Edge cases cover months without hand-over days, without
 * a month file, merged months and damaged counts.
 */
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTextBrowser>
#include <cstdlib>
#include <memory>

#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "platform/ui/color_grid.h"
#include "results/result_summaries.h"
#include "results/synthetic_month.h"
#include "results/ui/additional_shifts_frame.h"
#include "results/ui/shift_distribution_frame.h"
#include "results/ui/work_days_frame.h"
#include "support/test_env.h"

namespace {

// The synthetic March with employee 10 taking over shift 2 on day 16 and
// shift 1 on day 17 (both his days off).
class SummaryTabs : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        Открыть_синтетический_месяц(66);
        // Days start at column 2 in the grids, so day 16 is column 17 and day 17 is column 18.
        Состояние_ядра.Данные_текущей_группы.Дополнительная_смена[10][16] = 2;
        Состояние_ядра.Данные_текущей_группы.Дополнительная_смена[10][17] = 1;
        // With help on, the additional-shifts frame fills its picture and help text; the first
        // test checks both.
        Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь = 1;
    }
    // Shows a frame as its container does when the page becomes current.
    static void показать(TabFrame& вкладка) {
        // Zeroing the first-paint counter before activate follows the container's order. A failed
        // ASSERT_TRUE inside this helper returns only from the helper, and the test body keeps
        // running.
        вкладка.resize(1280, 800);
        вкладка.show();
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(вкладка.activate());
        QApplication::processEvents();
    }
    // Saves a picture named prefix, frame name and ".png" when the variable is set, and does
    // nothing otherwise.
    static void снимок(QWidget& w, const char* имя) {
        if (const char* путь = std::getenv("KORVAN_SCREENSHOT"))
            w.grab().save(QString(путь) + "." + имя + ".png");
    }
    static std::string т(const ColorGrid* g, int r, int c) { return g->text(r, c).toStdString(); }
};

TEST_F(SummaryTabs, AdditionalShiftsGrid) {
    TFrame_grafik_s_nomerami_dopolnitelnih_smen вкладка;
    показать(вкладка);
    auto* таблица = вкладка.Таблица_график_с_номерами_дополнительных_смен;
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С номерами дополнительных смен");
    EXPECT_EQ(вкладка.Надпись_график_с_номерами_дополнительных_смен->text().toStdString(),
              "График работы с номерами дополнительных смен (Март 2026)");
    ASSERT_TRUE(таблица->isVisible());
    // 66 employees plus the header row. The 33 columns are the number, the name and the 31 days of
    // March.
    ASSERT_EQ(таблица->rowCount(), 67);
    ASSERT_EQ(таблица->columnCount(), 33);
    EXPECT_EQ(таблица->columnWidth(1), 136);
    EXPECT_EQ(таблица->columnWidth(5), 25);
    EXPECT_EQ(т(таблица, 0, 1), "        ФИО / Дата");
    EXPECT_EQ(т(таблица, 0, 2), "  1");
    EXPECT_EQ(т(таблица, 10, 0), "  10");
    EXPECT_EQ(т(таблица, 10, 1), "Новиков А.В.");
    // Day 16 shows the taken-over shift 2 and day 17 shift 1, while day 18 stays empty.
    EXPECT_EQ(т(таблица, 10, 17), "2");
    EXPECT_EQ(т(таблица, 10, 18), "1");
    EXPECT_EQ(таблица->fill(10, 17), цвета_итогов::ДОП_СМЕНА);
    EXPECT_EQ(т(таблица, 10, 19), "");
    EXPECT_EQ(таблица->fill(5, 3), цвета_итогов::ДОП_НЕДОСТУПЕН);  // vacation
    EXPECT_EQ(таблица->fill(1, 2), цвета_итогов::ДОП_ЧЕТНАЯ_НЕДЕЛЯ);  // 1 March: first week
    EXPECT_EQ(таблица->fill(1, 3), цвета_итогов::ДОП_НЕЧЕТНАЯ_НЕДЕЛЯ);
    EXPECT_EQ(вкладка.focusWidget(), таблица->bodyView());
    EXPECT_FALSE(вкладка.picture()->pixmap().isNull());
    // Both the picture and the help text are present because SetUp turned help on.
    EXPECT_FALSE(вкладка.helpText()->toPlainText().isEmpty());
    снимок(вкладка, "additional");
}

TEST_F(SummaryTabs, MonthWithoutHandOverShowsTitleOrOneGrid) {
    // Without hand-over days the additional grid hides and its title says it was not used. The
    // working-days tab keeps its main grid but hides its middle panel, and the distribution title
    // drops its mention of additional turns.
    Состояние_ядра.Данные_текущей_группы.Есть_дни_под_замену = 0;
    TFrame_grafik_s_nomerami_dopolnitelnih_smen доп;
    показать(доп);
    EXPECT_FALSE(доп.Таблица_график_с_номерами_дополнительных_смен->isVisible());
    EXPECT_EQ(доп.Надпись_график_с_номерами_дополнительных_смен->text().toStdString(),
              "В этом месяце график работы с номерами дополнительных смен не использовался  (Март 2026)");

    TFrame_vkladki_rabochie_vihodnie дни;
    показать(дни);
    EXPECT_TRUE(дни.Таблица_вкладки_рабочие_выходные->isVisible());
    EXPECT_FALSE(дни.Средняя_панель_вкладки_рабочие_выходные->isVisible());

    TFrame_vkladki_raspredelenie_po_smenam распределение;
    показать(распределение);
    EXPECT_EQ(распределение.Надпись_распределение_по_сменам_количества_выходов->text().toStdString(),
              "Распределение по сменам выходов\nсотрудников (Март 2026)");
}

TEST_F(SummaryTabs, WorkingDaysAndAdditionalShiftCounts) {
    TFrame_vkladki_rabochie_vihodnie вкладка;
    показать(вкладка);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Рабочие выходные");
    EXPECT_EQ(вкладка.Надпись_таблица_с_количеством_рабочих_и_выходных_дней->text().toStdString(),
              "Таблица с количеством рабочих и\nвыходных дней (Март 2026)");
    auto* дни = вкладка.Таблица_вкладки_рабочие_выходные;
    ASSERT_EQ(дни->rowCount(), 67);
    ASSERT_EQ(дни->columnCount(), 4);
    EXPECT_EQ(дни->width(), 321 + дни->widthGrowth());
    EXPECT_EQ(дни->columnWidth(2), 65);
    EXPECT_EQ(т(дни, 0, 1), "     ФИО сотрудника");
    EXPECT_EQ(т(дни, 0, 2), "  Рабочие");
    EXPECT_EQ(т(дни, 0, 3), "Выходные");
    // Each row must match the summary function's counts for that employee, and working plus days
    // off must make March's 31 days.
    for (int e = 1; e <= 66; ++e) {
        const auto итог = Количество_рабочих_и_выходных_дней(Состояние_ядра.Данные_текущей_группы, e);
        ASSERT_EQ(т(дни, e, 2), std::to_string(итог.рабочих)) << e;
        ASSERT_EQ(т(дни, e, 3), std::to_string(итог.выходных)) << e;
        ASSERT_EQ(итог.рабочих + итог.выходных, 31);
    }
    // Employee 9: the two handed-over days are days off, the three waiting ones working.
    EXPECT_EQ(т(дни, 9, 3), "9");
    EXPECT_EQ(т(дни, 3, 2), "22");  // five sick days count as working
    EXPECT_EQ(дни->fill(1, 2), цвета_итогов::РАБОЧИЕ);
    EXPECT_EQ(дни->fill(1, 3), цвета_итогов::ВЫХОДНЫЕ);

    // The middle panel with additional shift counts is shown because this month has hand-over
    // days.
    ASSERT_TRUE(вкладка.Средняя_панель_вкладки_рабочие_выходные->isVisible());
    EXPECT_EQ(вкладка.Надпись_таблица_с_количеством_дополнительных_смен->text().toStdString(),
              "Таблица с количеством дополнительных\nсмен за  (Март 2026)");
    auto* доп = вкладка.Таблица_вкладки_рабочие_выходные_с_количеством_доп_смен;
    ASSERT_EQ(доп->columnCount(), 3);
    EXPECT_EQ(доп->width(), 260 + доп->widthGrowth());
    EXPECT_EQ(т(доп, 0, 2), "Количество");
    // Employee 10 took over two days and employee 1 none; zero is written as "0", not left blank.
    EXPECT_EQ(т(доп, 10, 2), "2");
    EXPECT_EQ(т(доп, 1, 2), "0");
    EXPECT_EQ(доп->fill(10, 2), цвета_итогов::КОЛИЧЕСТВО_ДОП_СМЕН);
    снимок(вкладка, "workdays");
}

TEST_F(SummaryTabs, DistributionCountsTakenOverTurns) {
    TFrame_vkladki_raspredelenie_po_smenam вкладка;
    показать(вкладка);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Распределение по сменам");
    EXPECT_EQ(вкладка.Надпись_распределение_по_сменам_количества_выходов->text().toStdString(),
              "Распределение по сменам (запланированных и\nдополнительных) выходов сотрудников (Март 2026)");
    auto* таблица = вкладка.Таблица_вкладки_распределение_по_сменам;
    // Number, name and one column per shift: three shifts give 5 columns.
    ASSERT_EQ(таблица->columnCount(), 5);
    EXPECT_EQ(таблица->width(), 378 + таблица->widthGrowth());
    EXPECT_EQ(т(таблица, 0, 2), "1-я смена");
    EXPECT_EQ(т(таблица, 0, 4), "3-я смена");
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    // Shift s sits in column s+1.
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(т(таблица, 10, s + 1), std::to_string(Количество_выходов_в_смену(м, 10, s)));
    // Counted by hand from the plan as a cross-check: the planned shift-2 days plus one for the
    // day-16 take-over. The day-17 take-over of shift 1 does not enter this column.
    int план2 = 0;
    for (int d = 1; d <= 31; ++d) план2 += м.Матрица_номеров_смен[10][d] == 2;
    EXPECT_EQ(т(таблица, 10, 3), std::to_string(план2 + 1));
    EXPECT_EQ(т(таблица, 5, 2), std::to_string(Количество_выходов_в_смену(м, 5, 1)));
    EXPECT_EQ(таблица->fill(1, 2), цвета_итогов::ЧЕТНЫЙ_СТОЛБЕЦ_СМЕН);
    EXPECT_EQ(таблица->fill(1, 3), цвета_итогов::НЕЧЕТНЫЙ_СТОЛБЕЦ_СМЕН);
    // A valid shift count opens no dialog.
    EXPECT_TRUE(диалоги().показы.empty());
    снимок(вкладка, "distribution");
}

TEST_F(SummaryTabs, DistributionWidthByShiftCount) {
    TFrame_vkladki_raspredelenie_po_smenam вкладка;
    auto* таблица = вкладка.Таблица_вкладки_распределение_по_сменам;
    показать(вкладка);
    // Each shift column adds 63 pixels: 252 for one shift, 315 for two, 378 for three (as in the
    // previous test) and 441 for four.
    const std::pair<int, int> случаи[] = {{4, 441}, {1, 252}, {2, 315}};
    for (const auto& [смен, ширина] : случаи) {
        Состояние_ядра.Данные_текущей_группы.Количество_смен = смен;
        // refill redraws the already shown frame for the new count without another activate.
        вкладка.refill();
        EXPECT_EQ(таблица->width(), ширина + таблица->widthGrowth()) << смен;
        EXPECT_EQ(таблица->columnCount(), смен + 2);
    }
    EXPECT_TRUE(диалоги().показы.empty());
    // An impossible count: the plain message, and the fill goes on with the shifts there can be.
    Состояние_ядра.Данные_текущей_группы.Количество_смен = 7;
    вкладка.refill();
    // Exactly one plain message naming the module, and no exception.
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Модуль: Модуль_фрейма_вкладки_распределение_по_сменам. Не определено количество смен.");
    // The grid then has 6 columns, the layout for four shifts, and the names are still filled.
    EXPECT_EQ(таблица->columnCount(), 6);
    EXPECT_EQ(т(таблица, 1, 1), "Иванова А.В.");
}

TEST_F(SummaryTabs, WithoutAMonthFile) {
    // Without the month file all three frames show the same title text.
    Состояние_ядра.Нет_файла_данных_месяца = 1;
    const std::string текст = "Объединенный график разных групп на этот месяц еще не сформирован (Март 2026)";
    TFrame_grafik_s_nomerami_dopolnitelnih_smen доп;
    показать(доп);
    EXPECT_EQ(доп.Надпись_график_с_номерами_дополнительных_смен->text().toStdString(), текст);
    EXPECT_EQ(доп.Таблица_график_с_номерами_дополнительных_смен->rowCount(), 2);
    EXPECT_EQ(т(доп.Таблица_график_с_номерами_дополнительных_смен, 0, 1), "");

    TFrame_vkladki_rabochie_vihodnie дни;
    показать(дни);
    EXPECT_EQ(дни.Надпись_таблица_с_количеством_рабочих_и_выходных_дней->text().toStdString(), текст);
    // In this state the working-days title gets a top margin of 30.
    EXPECT_EQ(дни.Надпись_таблица_с_количеством_рабочих_и_выходных_дней->contentsMargins().top(), 30);
    EXPECT_EQ(дни.Таблица_вкладки_рабочие_выходные->rowCount(), 2);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(т(дни.Таблица_вкладки_рабочие_выходные, 0, c), "");
        EXPECT_EQ(т(дни.Таблица_вкладки_рабочие_выходные, 1, c), "");
    }
    EXPECT_FALSE(дни.Средняя_панель_вкладки_рабочие_выходные->isVisible());

    TFrame_vkladki_raspredelenie_po_smenam распределение;
    показать(распределение);
    auto* таблица = распределение.Таблица_вкладки_распределение_по_сменам;
    EXPECT_EQ(распределение.Надпись_распределение_по_сменам_количества_выходов->text().toStdString(), текст);
    // The distribution grid falls back to width 252, with no growth and a single shift column.
    EXPECT_EQ(таблица->width(), 252);
    EXPECT_EQ(таблица->columnCount(), 3);
    EXPECT_EQ(т(таблица, 1, 1), "");
}

TEST_F(SummaryTabs, MergedMonthNamesCarryTheirGroup) {
    // After merging, names carry their group's index in brackets in both tabs.
    Объединить_синтетический_месяц(66);
    TFrame_vkladki_rabochie_vihodnie дни;
    показать(дни);
    EXPECT_EQ(т(дни.Таблица_вкладки_рабочие_выходные, 2, 1), "Петров А.В.[2]");
    EXPECT_EQ(т(дни.Таблица_вкладки_рабочие_выходные_с_количеством_доп_смен, 1, 1), "Иванова А.В.[1]");
    TFrame_vkladki_raspredelenie_po_smenam распределение;
    показать(распределение);
    EXPECT_EQ(т(распределение.Таблица_вкладки_распределение_по_сменам, 2, 1), "Петров А.В.[2]");
}

TEST_F(SummaryTabs, DamagedEmployeeCountReachesTheReporter) {
    // An employee count of 600 makes activate throw the reported exception. That is why activate
    // is called directly inside EXPECT_THROW rather than through показать.
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 600;
    TFrame_vkladki_rabochie_vihodnie дни;
    дни.show();
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    EXPECT_THROW(дни.activate(), Сообщенное_исключение);
}

}  // namespace
