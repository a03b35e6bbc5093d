/*
 * Builds and fills the shift-distribution tab. It is one ColorGrid with a row-number column, a
 * name column and one column per shift, and each body cell counts how often the employee works
 * that shift. Filling picks the title by whether the month has replacement days and resizes the
 * grid to the shift count. Without the month's data file, filling shows a placeholder title and an
 * empty grid. All filling runs as a lambda handed to Защищенно under the method's name.
 */
#include "results/ui/shift_distribution_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "platform/ui/color_grid.h"
#include "results/result_summaries.h"
#include "results/ui/result_titles.h"

namespace {
// This width also sets the body text indent, 62 / 2 - 6 = 25 pixels, which roughly centres a short
// count in its column.
constexpr int ШИРИНА_СТОЛБЦА_СМЕНЫ = 62;
}

TFrame_vkladki_raspredelenie_po_smenam::TFrame_vkladki_raspredelenie_po_smenam(QWidget* parent)
    : ViewFrame(Вкладка::Распределение_по_сменам, parent) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 0, 8, 8);
    layout->setSpacing(6);
    Надпись_распределение_по_сменам_количества_выходов = Новая_надпись_вкладки_итогов(body());
    layout->addWidget(Надпись_распределение_по_сменам_количества_выходов);

    Таблица_вкладки_распределение_по_сменам = new ColorGrid(body());
    auto* таблица = Таблица_вкладки_распределение_по_сменам;
    таблица->setDefaultColumnWidth(ШИРИНА_СТОЛБЦА_СМЕНЫ);
    // Column 0 holds row labels (30 px) and column 1 holds names (136 px); these override the
    // default shift-column width.
    таблица->setColumnWidth(0, 30);
    таблица->setColumnWidth(1, 136);
    таблица->setBodyTextIndent(ШИРИНА_СТОЛБЦА_СМЕНЫ / 2 - 6);
    // Until a month is filled, the grid is as wide as for one shift.
    таблица->setFixedWidth(Ширина_таблицы_распределения_по_сменам(1));
    layout->addWidget(таблица, 1);
}

QWidget* TFrame_vkladki_raspredelenie_po_smenam::focusTarget() {
    return Таблица_вкладки_распределение_по_сменам->bodyView();
}

void TFrame_vkladki_raspredelenie_po_smenam::Отобразить_содержание_вкладки_распределение_по_сменам() {
    Защищенно("Отобразить_содержание_вкладки_распределение_по_сменам", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        const auto& п = Состояние_ядра.Запись_поддержки_каталога;
        auto* таблица = Таблица_вкладки_распределение_по_сменам;
        const std::string месяц = Показ_текущего_месяца_и_года();
        if (Состояние_ядра.Нет_файла_данных_месяца != 0) {
            Показать_надпись_вкладки_итогов(Надпись_распределение_по_сменам_количества_выходов,
                                            ТЕКСТ_НЕТ_ОБЪЕДИНЕННОГО_ГРАФИКА + месяц,
                                            НАДПИСЬ_СВЕРХУ_БЕЗ_ФАЙЛА);
            таблица->setFixedWidth(Ширина_таблицы_распределения_по_сменам(1));
            // An empty grid of 2 rows and 3 columns with one header row and two fixed columns, the
            // same shape that a month with no employees and one shift gets below.
            таблица->setContent(ColorGridContent(2, 3, 1, 2));
            return;
        }
        Показать_надпись_вкладки_итогов(
            Надпись_распределение_по_сменам_количества_выходов,
            (м.Есть_дни_под_замену == 1
                 ? "Распределение по сменам (запланированных и\nдополнительных) выходов сотрудников"
                 : "Распределение по сменам выходов\nсотрудников") +
                месяц,
            НАДПИСЬ_СВЕРХУ);
        // The month's sizes are checked before any count is used to index the month's data.
        Проверить_размеры_месяца(м);

        // A damaged shift count shows no more columns than there can be shifts.
        const int смен = std::clamp<int>(м.Количество_смен, 0, МАКС_СМЕН);
        const int сотрудников = м.Количество_сотрудников;
        // std::max keeps at least one body row when the group has no employees; for example, 5
        // employees and 3 shifts give 6 rows and 5 columns.
        ColorGridContent содержание(std::max(сотрудников, 1) + 1, смен + 2, 1, 2);
        содержание.text(0, 1) = "     ФИО сотрудника";
        // Shift s goes in column s + 1 because columns 0 and 1 hold the number and the name.
        for (int s = 1; s <= смен; ++s) содержание.text(0, s + 1) = Текст(Заголовок_столбца_смены(s));
        // The width is computed from the raw shift count, not the clamped one; a zero width means
        // the count could not be used, so the old width is kept and a message is shown.
        if (const int ширина = Ширина_таблицы_распределения_по_сменам(м.Количество_смен))
            таблица->setFixedWidth(ширина);
        else
            Показать_простое_сообщение(ТЕКСТ_НЕ_ОПРЕДЕЛЕНО_КОЛИЧЕСТВО_СМЕН);
        for (int e = 1; e <= сотрудников; ++e) {
            содержание.text(e, 0) = Текст(Метка_строки_сотрудника(e));
            содержание.text(e, 1) = Текст(Имя_сотрудника_в_таблице(м, п, e));
            for (int s = 1; s <= смен; ++s) {
                содержание.text(e, s + 1) = QString::number(Количество_выходов_в_смену(м, e, s));
                // The fill colour depends only on the grid column, so every cell of one shift has
                // the same colour.
                содержание.setFill(e, s + 1, Цвет_столбца_распределения(s + 1));
            }
        }
        // The content is moved into the grid in one step, replacing whatever it showed before.
        таблица->setContent(std::move(содержание));
    });
}
