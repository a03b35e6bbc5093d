/*
 * Fills the manager result tab: a heading with a file-export button over a tab widget of four
 * ColorGrid pages, page s - 1 for shift s. Each fill hides the pages beyond the month's shift
 * count. It then rebuilds every visible page as a workplaces by days grid, with texts, fills and
 * replaced-colleague flags from Ячейка_для_руководителя, Цвет_ячейки_для_руководителя and
 * Замененный_в_ячейке_для_руководителя. A double click looks up the replaced colleague of the same
 * cell and shows the text about that colleague. The export button asks first, then writes the
 * month's schedule file. Handlers other than the fill return at once while there is no month file.
 */
#include "core/month_defaults.h"
#include "core/ui/view_frame.h"
#include "platform/ui/ui_text.h"
#include "results/ui/manager_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "platform/ui/color_grid.h"
#include "results/workplace_cells.h"
#include "results/results_state.h"

namespace {

// Page titles, indexed by shift number minus one.
constexpr const char* НАЗВАНИЯ_СТРАНИЦ[] = {"Первая смена", "Вторая смена", "Третья смена",
                                            "Четвертая смена"};

}  // namespace

TFrame_vkladki_dlya_rukovoditelya::TFrame_vkladki_dlya_rukovoditelya(QWidget* parent)
    : ViewFrame(Вкладка::Для_руководителя, parent) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);

    auto* верх = new QHBoxLayout;
    Надпись_сводное_расписание_для_руководителя = new QLabel(body());
    Надпись_сводное_расписание_для_руководителя->setFont(Шрифт_заголовка_вкладки());
    верх->addWidget(Надпись_сводное_расписание_для_руководителя, 1);
    Кнопка_вывод_файла = new QPushButton("Вывод графика в файл формата .html", body());
    верх->addWidget(Кнопка_вывод_файла);
    layout->addLayout(верх);

    Набор_страниц_с_вкладками_вкладки_для_руководителя = new QTabWidget(body());
    // All four pages are created once, and a month with fewer shifts only hides the surplus pages
    // at fill time. The lambda captures s, so each page reports its own shift to the double-click
    // handler.
    for (int s = 1; s <= 4; ++s) {
        auto* таблица = new ColorGrid;
        таблица->setDefaultColumnWidth(136);
        таблица->setColumnWidth(0, 25);
        таблица->setColumnWidth(1, 242);
        таблица->setBodyTextIndent(8);
        Таблицы_смен[static_cast<std::size_t>(s - 1)] = таблица;
        Набор_страниц_с_вкладками_вкладки_для_руководителя->addTab(таблица, НАЗВАНИЯ_СТРАНИЦ[s - 1]);
        connect(таблица, &ColorGrid::bodyCellActivated, this,
                [this, s](int row, int column) { Таблица_сменыDblClick(s, row, column); });
    }
    layout->addWidget(Набор_страниц_с_вкладками_вкладки_для_руководителя, 1);

    connect(Кнопка_вывод_файла, &QPushButton::clicked, this,
            &TFrame_vkladki_dlya_rukovoditelya::Кнопка_вывод_файлаClick);
}

void TFrame_vkladki_dlya_rukovoditelya::prepareActivation() {
    ViewFrame::prepareActivation();
    // Each activation puts every grid's remembered cell back on the first workplace and first day.
    // That is row 1 and column 2, past the two label columns. The first shift's page is shown.
    for (auto* таблица : Таблицы_смен) таблица->setLastPressed(1, 2);
    Набор_страниц_с_вкладками_вкладки_для_руководителя->setCurrentIndex(0);
}

QWidget* TFrame_vkladki_dlya_rukovoditelya::focusTarget() {
    return Набор_страниц_с_вкладками_вкладки_для_руководителя;
}

void TFrame_vkladki_dlya_rukovoditelya::Отобразить_содержание_вкладки_для_руководителя() {
    Защищенно("Отобразить_содержание_вкладки_для_руководителя", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        const auto& п = Состояние_ядра.Запись_поддержки_каталога;
        const bool нет_файла = Состояние_ядра.Нет_файла_данных_месяца != 0;
        Кнопка_вывод_файла->setEnabled(!нет_файла);
        Надпись_сводное_расписание_для_руководителя->setText(
            Текст((нет_файла ? "Объединенный график разных групп на этот месяц еще не сформирован"
                             : "График работы сотрудников для руководителя") +
                  Показ_текущего_месяца_и_года()));

        // The placeholder month of a missing file has one shift and no schedule.
        const int смен = нет_файла ? 1 : м.Количество_смен;
        // The checked count bounds the page loops below, which index Таблицы_смен by s - 1.
        Проверить_количество_смен(смен);
        // Upper index of the workplace-name vector, the most workplaces a record can name.
        constexpr int МЕСТ_В_ЗАПИСИ =
            static_cast<int>(decltype(тип_Данные_группы_на_месяц::Названия_рабочих_мест)::hi);
        int дней = std::clamp(м.Количество_дней_месяца, 0, МАКС_ДНЕЙ);
        int мест = 0;
        // With a file, the record's counts are used unclamped but must lie in range: days in
        // 1..МАКС_ДНЕЙ and workplaces in 0..МЕСТ_В_ЗАПИСИ. Otherwise IndexOutOfRange leaves the
        // lambda before any page is rebuilt.
        if (!нет_файла) {
            дней = м.Количество_дней_месяца;
            мест = м.Количество_рабочих_мест;
            if (дней < 1 || дней > МАКС_ДНЕЙ) throw platform::IndexOutOfRange(дней, 1, МАКС_ДНЕЙ);
            if (мест < 0 || мест > МЕСТ_В_ЗАПИСИ)
                throw platform::IndexOutOfRange(мест, 0, МЕСТ_В_ЗАПИСИ);
        }

        auto* страницы = Набор_страниц_с_вкладками_вкладки_для_руководителя;
        // A page is visible only for s up to смен. A 2-shift month shows pages 1 and 2 and hides 3
        // and 4. The hidden grids keep whatever they last held, since the loop below rebuilds only
        // shifts 1..смен.
        for (int s = 1; s <= 4; ++s) страницы->setTabVisible(s - 1, s <= смен);
        // Without a file only the first page is visible, so it is made current.
        if (нет_файла) страницы->setCurrentIndex(0);

        for (int s = 1; s <= смен; ++s) {
            // One header row plus at least one body row, so a month with no workplaces, or no
            // file, still shows one empty row. The columns are the day columns plus the number and
            // name columns.
            ColorGridContent с(std::max(мест, 1) + 1, дней + 2, 1, 2);
            if (!нет_файла) {
                с.text(0, 1) = Текст(std::string(13, ' ') + "Название рабочего места");
                for (int d = 1; d <= дней; ++d)
                    с.text(0, d + 1) = Текст(std::string(14, ' ') + "День " + std::to_string(d));
                for (int w = 1; w <= мест; ++w) {
                    // Numbers below 10 get two leading spaces: 7 becomes "  7", while 12 stays
                    // "12".
                    с.text(w, 0) = Текст((w < 10 ? "  " : "") + std::to_string(w));
                    с.text(w, 1) = Текст(Название_рабочего_места_в_таблице(м, п, w));
                    for (int d = 1; d <= дней; ++d) {
                        с.text(w, d + 1) = Текст(Ячейка_для_руководителя(м, п, w, d, s));
                        // The colour function takes the shift, the column index (day + 1) and
                        // whether the cell's occupant covers a replaced colleague. That flag is
                        // the one the double click looks up.
                        с.setFill(w, d + 1,
                                  Цвет_ячейки_для_руководителя(
                                      s, d + 1, Замененный_в_ячейке_для_руководителя(м, w, d, s) != 0));
                    }
                }
            }
            Таблицы_смен[static_cast<std::size_t>(s - 1)]->setContent(std::move(с));
        }
    });
}

void TFrame_vkladki_dlya_rukovoditelya::Таблица_сменыDblClick(int s, int row, int column) {
    Защищенно("Таблица_вкладки_для_руководителяDblClick", [&] {
        // Ignored without a month file, and unless the shared display mode is 1, the schedule with
        // workplace names.
        if (Состояние_ядра.Нет_файла_данных_месяца != 0 ||
            Состояние_результатов.Показывать_график_с_рабочими_местами != 1)
            return;
        // The header row and the two label columns are not body cells and do nothing.
        if (!Таблицы_смен[static_cast<std::size_t>(s - 1)]->isBodyCell(row, column)) return;
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        // The row is the workplace and column - 1 the day, the inverse of the fill's d + 1 layout.
        // A result of 0 means no colleague's shift is covered there.
        const int замененный = Замененный_в_ячейке_для_руководителя(м, row, column - 1, s);
        if (замененный == 0) return;
        Показать_информацию(Текст_о_замененном_сотруднике(м, Состояние_ядра.Запись_поддержки_каталога, замененный));
    });
}

void TFrame_vkladki_dlya_rukovoditelya::Кнопка_вывод_файлаClick() {
    Защищенно("Вывод_графика_для_руководителя", [&] {
        // Guards the call even though the fill disables the button without a month file.
        if (Состояние_ядра.Нет_файла_данных_месяца != 0) return;
        const auto& п = Состояние_ядра.Запись_поддержки_каталога;
        const std::string суффикс = Показ_текущего_месяца_и_года();
        // Declining writes nothing. The question names the current group and the month suffix, and
        // the same suffix is passed to the writer.
        if (!Спросить_да_нет(Вопрос_о_файле_для_руководителя(п.Название_текущей_группы.str(), суффикс)))
            return;
        try {
            // The writer returns the path it wrote, which the status bar then shows. Exceptions
            // other than Ошибка_записи_файла pass on to Защищенно.
            const std::string путь =
                Записать_график_для_руководителя(Состояние_ядра.Данные_текущей_группы, п, Папка_Документы(), суффикс);
            Сообщить_в_строке_состояния("График записан в файл " + Текст(путь));
        } catch (const Ошибка_записи_файла& ошибка) {
            // A failed write leaves any earlier file whole; the user is told and may retry.
            Показать_ошибку(ошибка.what());
        }
    });
}
