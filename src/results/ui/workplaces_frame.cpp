/*
 * Fills the workplaces tab, whose one ColorGrid shows either of two views. The schedule view is
 * employees by days, with each cell the employee's workplace text for that day. The distribution
 * view is employees by workplaces, with each cell the number of days.
 * Состояние_результатов.Показывать_график_с_рабочими_местами chooses the view; the button flips it
 * and refills, and its caption always names the view not shown. In the schedule view, activating a
 * body cell reports who took over a handed-over shift. Without the month's data file, either view
 * shows the no-schedule title over an empty grid.
 */
#include "core/month_defaults.h"
#include "core/ui/view_frame.h"
#include "platform/ui/ui_text.h"
#include "results/ui/workplaces_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "platform/ui/color_grid.h"
#include "results/shift_number_cells.h"
#include "results/workplace_cells.h"
#include "results/results_state.h"

namespace {

// The title prefix used by both views when the month has no data file.
constexpr const char* НЕТ_ГРАФИКА = "Объединенный график разных групп на этот месяц еще не сформирован";
// The button captions; each names the view that one press switches to.
constexpr const char* ПОКАЗАТЬ_РАСПРЕДЕЛЕНИЕ = "Отобразить распределение по рабочим местам";
constexpr const char* ПОКАЗАТЬ_ГРАФИК = "Отобразить график с рабочими местами";

// Checked month sizes: without a month file the record holds no schedule.
int Проверенное(int значение, int наибольшее) {
    // Both bounds are inclusive: a value of 0 passes, and a value of наибольшее + 1 throws with
    // the range 0..наибольшее.
    if (значение < 0 || значение > наибольшее)
        throw platform::IndexOutOfRange(значение, 0, наибольшее);
    return значение;
}

// Row label and name of every employee; then the row's own cells.
template <typename Ячейки>
void Заполнить_строки_сотрудников(ColorGridContent& с, int сотрудников, Ячейки&& ячейки) {
    // Rows run from 1 to сотрудников, and row 0 stays the header; names come from the global
    // current group, not from a month passed by the caller.
    for (int e = 1; e <= сотрудников; ++e) {
        с.text(e, 0) = Текст(Метка_строки_сотрудника(e));
        с.text(e, 1) = Текст(Имя_сотрудника_в_таблице(Состояние_ядра.Данные_текущей_группы,
                                                      Состояние_ядра.Запись_поддержки_каталога, e));
        ячейки(e);
    }
}

}  // namespace

TFrame_vkladki_s_rabochimi_mestami::TFrame_vkladki_s_rabochimi_mestami(QWidget* parent)
    : ViewFrame(Вкладка::С_рабочими_местами, parent) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);

    auto* верх = new QHBoxLayout;
    Надпись_грфик_с_рабочими_местами = new QLabel(body());
    Надпись_грфик_с_рабочими_местами->setFont(Шрифт_заголовка_вкладки());
    // A stretch factor of 1 lets the title take the spare width, so the button keeps its natural
    // size at the right.
    верх->addWidget(Надпись_грфик_с_рабочими_местами, 1);
    Кнопка_отобразить_распределение_по_рабочим_местам =
        new QPushButton(ПОКАЗАТЬ_РАСПРЕДЕЛЕНИЕ, body());
    верх->addWidget(Кнопка_отобразить_распределение_по_рабочим_местам);
    layout->addLayout(верх);

    Таблица_вкладки_с_рабочими_местами = new ColorGrid(body());
    Таблица_вкладки_с_рабочими_местами->setColumnWidth(0, 30);
    Таблица_вкладки_с_рабочими_местами->setColumnWidth(1, 136);
    layout->addWidget(Таблица_вкладки_с_рабочими_местами, 1);

    connect(Кнопка_отобразить_распределение_по_рабочим_местам, &QPushButton::clicked, this,
            &TFrame_vkladki_s_rabochimi_mestami::Кнопка_отобразить_распределение_по_рабочим_местамClick);
    // Both double click and Enter on a body cell reach the handler through bodyCellActivated with
    // the cell's row and column.
    connect(Таблица_вкладки_с_рабочими_местами, &ColorGrid::bodyCellActivated, this,
            &TFrame_vkladki_s_rabochimi_mestami::Таблица_вкладки_с_рабочими_местамиDblClick);
}

void TFrame_vkladki_s_rabochimi_mestami::prepareActivation() {
    ViewFrame::prepareActivation();
    // Each activation marks cell (1, 2) as last pressed, which is the first employee's first data
    // column after the header row and the two fixed columns.
    Таблица_вкладки_с_рабочими_местами->setLastPressed(1, 2);
}

QWidget* TFrame_vkladki_s_rabochimi_mestami::focusTarget() {
    return Таблица_вкладки_с_рабочими_местами->bodyView();
}

void TFrame_vkladki_s_rabochimi_mestami::Отобразить_содержание_таблицы_с_рабочими_местами() {
    Защищенно("Отобразить_содержание_таблицы_с_рабочими_местами", [&] {
        // Only the value 1 selects the schedule view; any other value shows the distribution.
        if (Состояние_результатов.Показывать_график_с_рабочими_местами == 1)
            Заполнить_график();
        else
            Заполнить_распределение();
    });
}

void TFrame_vkladki_s_rabochimi_mestami::Заполнить_график() {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    const auto& п = Состояние_ядра.Запись_поддержки_каталога;
    const bool нет_файла = Состояние_ядра.Нет_файла_данных_месяца != 0;
    Надпись_грфик_с_рабочими_местами->setText(
        Текст((нет_файла ? НЕТ_ГРАФИКА : "Грфик с рабочими местами") + Показ_текущего_месяца_и_года()));
    Кнопка_отобразить_распределение_по_рабочим_местам->setText(ПОКАЗАТЬ_РАСПРЕДЕЛЕНИЕ);

    // Without a data file the day count is only clamped, because the record then holds no
    // schedule; with a file, a count outside 1..МАКС_ДНЕЙ throws before anything is built.
    int дней = std::clamp(м.Количество_дней_месяца, 0, МАКС_ДНЕЙ);
    int сотрудников = 0;
    if (!нет_файла) {
        if (м.Количество_дней_месяца < 1 || м.Количество_дней_месяца > МАКС_ДНЕЙ)
            throw platform::IndexOutOfRange(м.Количество_дней_месяца, 1, МАКС_ДНЕЙ);
        сотрудников = Проверенное(м.Количество_сотрудников, МАКС_СОТРУДНИКОВ);
    }

    auto* таблица = Таблица_вкладки_с_рабочими_местами;
    // Day columns are wide (242 px, indent 8); each header is padded with 30 spaces, so day 5
    // reads "День 5" after the padding.
    таблица->setDefaultColumnWidth(242);
    таблица->setBodyTextIndent(8);
    // Without a file, сотрудников stays 0, giving 2 rows and дней + 2 empty columns under the
    // no-schedule title.
    ColorGridContent с(std::max(сотрудников, 1) + 1, дней + 2, 1, 2);
    if (!нет_файла) {
        с.text(0, 1) = " ФИО сотрудника/День";
        for (int d = 1; d <= дней; ++d)
            с.text(0, d + 1) = Текст(std::string(30, ' ') + "День " + std::to_string(d));
        Заполнить_строки_сотрудников(с, сотрудников, [&](int e) {
            for (int d = 1; d <= дней; ++d) {
                с.text(e, d + 1) = Текст(Ячейка_графика_с_рабочими_местами(м, п, e, d));
                // The final argument true selects the schedule-view colouring for column d + 1.
                с.setFill(e, d + 1, Цвет_ячейки_с_рабочими_местами(м, e, d + 1, true));
            }
        });
    }
    таблица->setContent(std::move(с));
}

void TFrame_vkladki_s_rabochimi_mestami::Заполнить_распределение() {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    const bool нет_файла = Состояние_ядра.Нет_файла_данных_месяца != 0;
    Надпись_грфик_с_рабочими_местами->setText(Текст(
        (нет_файла ? НЕТ_ГРАФИКА : "Распределение по рабочим местам") + Показ_текущего_месяца_и_года()));
    Кнопка_отобразить_распределение_по_рабочим_местам->setText(ПОКАЗАТЬ_ГРАФИК);

    // The column limit is the hi bound of the type of the record's Названия_рабочих_мест field, so
    // there are never more workplace columns than the record can name.
    constexpr int МЕСТ_В_ЗАПИСИ =
        static_cast<int>(decltype(тип_Данные_группы_на_месяц::Названия_рабочих_мест)::hi);
    int мест = std::clamp(м.Количество_рабочих_мест, 0, МЕСТ_В_ЗАПИСИ);
    int сотрудников = 0;
    if (!нет_файла) {
        // With a file, the counts are checked instead of clamped, and an out-of-range count
        // throws.
        мест = Проверенное(м.Количество_рабочих_мест, МЕСТ_В_ЗАПИСИ);
        сотрудников = Проверенное(м.Количество_сотрудников, МАКС_СОТРУДНИКОВ);
    }

    auto* таблица = Таблица_вкладки_с_рабочими_местами;
    // Count columns are narrow (34 px, indent 11), since each holds a small number.
    таблица->setDefaultColumnWidth(34);
    таблица->setBodyTextIndent(11);
    ColorGridContent с(std::max(сотрудников, 1) + 1, мест + 2, 1, 2);
    if (!нет_файла) {
        с.text(0, 1) = "ФИО сотрудника/р.место";
        for (int w = 1; w <= мест; ++w) с.text(0, w + 1) = Текст(Заголовок_столбца_рабочего_места(w));
        Заполнить_строки_сотрудников(с, сотрудников, [&](int e) {
            const auto дни = Подсчет_распределения_по_рабочим_местам(м, e);
            for (int w = 1; w <= мест; ++w) {
                // The counts are indexed from 0, so workplace w is entry w - 1; a zero count
                // leaves the cell blank, but the cell is still coloured.
                const int n = дни[static_cast<std::size_t>(w - 1)];
                if (n != 0) с.text(e, w + 1) = QString::number(n);
                с.setFill(e, w + 1, Цвет_ячейки_с_рабочими_местами(м, e, w + 1, false));
            }
        });
    }
    таблица->setContent(std::move(с));
}

void TFrame_vkladki_s_rabochimi_mestami::Кнопка_отобразить_распределение_по_рабочим_местамClick() {
    // The value 1 becomes 0, and any other value becomes 1.
    Состояние_результатов.Показывать_график_с_рабочими_местами =
        Состояние_результатов.Показывать_график_с_рабочими_местами == 1 ? 0 : 1;
    refill();
}

void TFrame_vkladki_s_rabochimi_mestami::Таблица_вкладки_с_рабочими_местамиDblClick(int row,
                                                                                   int column) {
    Защищенно("Таблица_вкладки_с_рабочими_местамиDblClick", [&] {
        // Activation does nothing in the distribution view or when the month has no data file.
        if (Состояние_результатов.Показывать_график_с_рабочими_местами != 1 ||
            Состояние_ядра.Нет_файла_данных_месяца != 0)
            return;
        // Header and fixed cells are ignored, so row is an employee number and column is at least
        // 2.
        if (!Таблица_вкладки_с_рабочими_местами->isBodyCell(row, column)) return;
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        // Day d sits in column d + 1, so column - 1 is the day; for example, column 2 is day 1.
        // Only a shift handed to a colleague shows the message.
        if (!Смена_передана_коллеге(м, row, column - 1)) return;
        Показать_информацию(
            Текст_о_заменившем_сотруднике(м, Состояние_ядра.Запись_поддержки_каталога, row, column - 1));
    });
}
