/*
 * Fills the result tab that shows each employee's additional-shift cells for the open month as an
 * employees by days colour grid. The constructor puts a heading label over one ColorGrid. The fill
 * runs under Защищенно and reads the month and catalog records from Состояние_ядра. It then
 * rebuilds the shared week alternation in Состояние_результатов and asks
 * Ячейка_вкладки_с_номерами_дополнительных_смен for each cell's text and colour. A month without
 * days under replacement hides the grid and shows only a notice. A missing month file leaves a
 * grid with no texts and one empty body row.
 */
#include "results/ui/additional_shifts_frame.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "platform/ui/color_grid.h"
#include "results/result_summaries.h"
#include "results/ui/result_titles.h"
#include "results/results_state.h"

TFrame_grafik_s_nomerami_dopolnitelnih_smen::TFrame_grafik_s_nomerami_dopolnitelnih_smen(
    QWidget* parent)
    : ViewFrame(Вкладка::С_номерами_дополнительных_смен, parent) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 0, 8, 8);
    layout->setSpacing(6);
    Надпись_график_с_номерами_дополнительных_смен = Новая_надпись_вкладки_итогов(body());
    layout->addWidget(Надпись_график_с_номерами_дополнительных_смен);

    Таблица_график_с_номерами_дополнительных_смен = new ColorGrid(body());
    auto* таблица = Таблица_график_с_номерами_дополнительных_смен;
    // Column 0 holds the row label, column 1 the employee name, and every later column one day,
    // which keeps the narrow default width.
    таблица->setDefaultColumnWidth(25);
    таблица->setColumnWidth(0, 30);
    таблица->setColumnWidth(1, 136);
    таблица->setBodyTextIndent(8);
    layout->addWidget(таблица, 1);
    layout->addStretch(0);
}

// Focus goes to the grid's body view, so keys move between cells at once.
QWidget* TFrame_grafik_s_nomerami_dopolnitelnih_smen::focusTarget() {
    return Таблица_график_с_номерами_дополнительных_смен->bodyView();
}

void TFrame_grafik_s_nomerami_dopolnitelnih_smen::
    Отобразить_содержание_вкладки_с_номерами_дополнительных_смен() {
    Защищенно("Отобразить_содержание_вкладки_с_номерами_дополнительных_смен", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        const auto& п = Состояние_ядра.Запись_поддержки_каталога;
        auto* надпись = Надпись_график_с_номерами_дополнительных_смен;
        auto* таблица = Таблица_график_с_номерами_дополнительных_смен;
        const bool нет_файла = Состояние_ядра.Нет_файла_данных_месяца != 0;
        // Early exit: the grid stays hidden until a later fill finds days under replacement, and
        // the alternation vector keeps its earlier contents.
        if (м.Есть_дни_под_замену == 0) {
            таблица->hide();
            Показать_надпись_вкладки_итогов(
                надпись,
                "В этом месяце график работы с номерами дополнительных смен не использовался " +
                    Показ_текущего_месяца_и_года(),
                НАДПИСЬ_СВЕРХУ);
            return;
        }
        // Shown again because a fill for an earlier month may have hidden it.
        таблица->show();
        Показать_надпись_вкладки_итогов(
            надпись,
            (нет_файла ? ТЕКСТ_НЕТ_ОБЪЕДИНЕННОГО_ГРАФИКА
                       : "График работы с номерами дополнительных смен") +
                Показ_текущего_месяца_и_года(),
            НАДПИСЬ_СВЕРХУ);

        // Without a month file the record holds no schedule: one empty row.
        int дней = std::clamp<int>(м.Количество_дней_месяца, 0, МАКС_ДНЕЙ);
        int сотрудников = 0;
        // The clamped count only sizes the empty grid. With a file it is replaced by the record's
        // own count, after Проверить_размеры_месяца has seen the record.
        if (!нет_файла) {
            Проверить_размеры_месяца(м);
            дней = м.Количество_дней_месяца;
            сотрудников = м.Количество_сотрудников;
        }
        // Rewritten on every fill, so other readers of Состояние_результатов see the alternation
        // of the month last shown here. With no file it is built for the clamped day count.
        Заполнить_вектор_чередования_недель(Состояние_результатов.Вектор_чередования_недель,
                                            Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц, дней);

        // One header row plus at least one body row; the day columns plus the label and name
        // columns. For 12 employees in a 30-day month the content is 13 by 32, and day d lands in
        // column d + 1.
        ColorGridContent содержание(std::max(сотрудников, 1) + 1, дней + 2, 1, 2);
        if (!нет_файла) {
            содержание.text(0, 1) = "        ФИО / Дата";
            for (int d = 1; d <= дней; ++d) содержание.text(0, d + 1) = Текст(Метка_дня(d));
            for (int e = 1; e <= сотрудников; ++e) {
                содержание.text(e, 0) = Текст(Метка_строки_сотрудника(e));
                содержание.text(e, 1) = Текст(Имя_сотрудника_в_таблице(м, п, e));
                for (int d = 1; d <= дней; ++d) {
                    const auto ячейка = Ячейка_вкладки_с_номерами_дополнительных_смен(
                        м, Состояние_результатов.Вектор_чередования_недель, e, d);
                    содержание.text(e, d + 1) = Текст(ячейка.текст);
                    содержание.setFill(e, d + 1, ячейка.цвет);
                }
            }
        }
        таблица->setContent(std::move(содержание));
    });
}
