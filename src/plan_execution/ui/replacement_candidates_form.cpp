/*
 * Runs the dialog in which a replacement for an absent employee is picked. FormShow takes the
 * absent employee and day from the shared plan-execution and results state into a_ and d_, builds
 * the candidate list with Таблица_кандидатов_на_замену and fills the grid. Activating a row stores
 * the chosen candidate and unlocks the method group. Picking a method unlocks "Заменить". Either
 * action button applies its effect to the current group's data and then calls После_действия,
 * which locks the form, sets Замена_выполнена and asks the tab to redraw through
 * Перерисовать_вкладку.
 */
#include "plan_execution/ui/replacement_candidates_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "core/dialogs.h"
#include "core/row_labels.h"
#include "core/support_defaults.h"
#include "plan_execution/program_effects.h"
#include "platform/exception_reporter.h"
#include "platform/ui/color_grid.h"
#include "results/results_state.h"
#include "plan_execution/plan_execution_state.h"

namespace {

QString Текст(const std::string& s) { return QString::fromStdString(s); }

// Fill colours of the name cell in the current row, the name cells in other rows, and the shift
// and day-count cells.
constexpr unsigned ЦВЕТ_ТЕКУЩЕГО_ИМЕНИ = 0xD26938;
constexpr unsigned ЦВЕТ_ИМЕНИ = 0xEBAE6D;
constexpr unsigned ЦВЕТ_ДАННЫХ = 0xFBEEC6;
// Column 5 shows the grade as a colour: 0 black, 1 green, 2 yellow, 3 red.
constexpr unsigned ЦВЕТА_РАНГОВ[4] = {0x000000, 0x008000, 0xFFFF00, 0xFF0000};
// Grid columns in order: row label, name, previous day's shift, the shift to take over, next day's
// shift, grade colour, working days, days off.
constexpr int СТОЛБЦОВ = 8;
constexpr int СТОЛБЕЦ_РАНГА = 5;

// A neighbouring shift of 0 is shown as "Вх"; any other number gets a leading space, so 3 becomes
// " 3" and lines up with column 3.
QString Соседняя_смена(int смена) { return смена == 0 ? "Вх" : " " + QString::number(смена); }

}  // namespace

// Lays out the candidate grid on the left and, on the right, the three caption/value pairs, the
// method group, the two action buttons, and the help and close buttons.
TForma_sotrudniki_dlya_zameni::TForma_sotrudniki_dlya_zameni(QWidget* parent)
    : TForma_ispolneniya_plana("Выбор сотрудника для замены отмеченного", "Форма_сотрудники_для_замены", 625, 520,
                             parent) {
    auto* слой = new QHBoxLayout(Содержание());
    слой->setContentsMargins(8, 8, 8, 8);
    слой->setSpacing(10);

    Таблица_выбор_сотрудника = Добавить_таблицу(Содержание(), слой, {30, 136}, 25, 344);
    auto* т = Таблица_выбор_сотрудника;

    auto* правая = new QVBoxLayout;
    правая->setSpacing(4);
    Подпись("Отсутствующий сотрудник:", Содержание(), правая);
    Надпись_фио_заменяемого = Значение(Содержание(), правая);
    Подпись("Дата замены:", Содержание(), правая);
    Дата_замены = Значение(Содержание(), правая);
    Подпись("Заменяющий сотрудник:", Содержание(), правая);
    Надпись_фио_сотрудника = Значение(Содержание(), правая);

    Переключатель_способа_замены = new QGroupBox("Способ замены", Содержание());
    auto* варианты = new QVBoxLayout(Переключатель_способа_замены);
    Вариант_заменить_заболевшего = new QRadioButton("Заменить заболевшего", Переключатель_способа_замены);
    Вариант_просто_заменить = new QRadioButton("Просто заменить", Переключатель_способа_замены);
    варианты->addWidget(Вариант_заменить_заболевшего);
    варианты->addWidget(Вариант_просто_заменить);
    // The ids 0 and 1 are what checkedId() returns later; Кнопка_заменитьClick reads id 0 as the
    // sick case.
    группа_способа_ = new QButtonGroup(this);
    группа_способа_->addButton(Вариант_заменить_заболевшего, 0);
    группа_способа_->addButton(Вариант_просто_заменить, 1);
    правая->addSpacing(6);
    правая->addWidget(Переключатель_способа_замены);

    Кнопка_заменить = new QPushButton("Заменить", Содержание());
    Кнопка_предоставить_выходной = new QPushButton("Предоставить выходной", Содержание());
    for (auto* к : {Кнопка_заменить, Кнопка_предоставить_выходной}) {
        // With auto-default off, Enter typed in the grid does not press one of these buttons. The
        // key is left to activate the grid row instead.
        к->setAutoDefault(false);
        к->setMinimumHeight(30);
        правая->addWidget(к);
    }
    Добавить_кнопки_помощи_и_закрытия(правая);
    слой->addLayout(правая, 1);

    Установить_таблицу_кандидатов(т);
    // Row activation, by double click or Enter, is the only way to choose a candidate.
    connect(т, &ColorGrid::bodyCellActivated, this, &TForma_sotrudniki_dlya_zameni::Таблица_выбор_сотрудникаDblClick);
    // Recolours on every cursor move so that the highlighted name follows the current row.
    connect(т->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Раскрасить_таблицу(); });
    connect(группа_способа_, &QButtonGroup::idClicked, this,
            &TForma_sotrudniki_dlya_zameni::Переключатель_способа_заменыClick);
    connect(Кнопка_заменить, &QPushButton::clicked, this, &TForma_sotrudniki_dlya_zameni::Кнопка_заменитьClick);
    connect(Кнопка_предоставить_выходной, &QPushButton::clicked, this,
            &TForma_sotrudniki_dlya_zameni::Кнопка_предоставить_выходнойClick);
}

void TForma_sotrudniki_dlya_zameni::FormShow() {
    Защищенно("FormShow", [this] {
        Загрузить_помощь();
        a_ = Состояние_исполнения_плана.Отсутствующий_сотрудник;
        d_ = Состояние_результатов.Выбранный_день;
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        Надпись_фио_сотрудника->clear();
        // Clears any earlier choice. "Заменить" then stays disabled until both a candidate and a
        // method are picked again.
        Выбранный_кандидат = 0;
        Выбранная_строка = 0;
        Кнопка_заменить->setEnabled(false);
        Кнопка_предоставить_выходной->setEnabled(true);
        // An exclusive group will not let its last checked button be unchecked. Exclusivity is
        // therefore lifted while both radio buttons are cleared, then restored.
        группа_способа_->setExclusive(false);
        for (auto* в : группа_способа_->buttons()) в->setChecked(false);
        группа_способа_->setExclusive(true);
        Переключатель_способа_замены->setEnabled(false);
        Таблица_выбор_сотрудника->setEnabled(true);

        Надпись_фио_заменяемого->setText(
            Текст(Имя_сотрудника_в_таблице(м, Состояние_ядра.Запись_поддержки_каталога, a_)));
        Дата_замены->setText(Текст_даты_замены(d_, Состояние_ядра.Планируемый_месяц, Состояние_ядра.Планируемый_год));
        // Both neighbouring months' schedules are passed, so the shifts on the days around d_ can
        // be taken from them when d_ lies at either end of the month.
        Кандидаты = Таблица_кандидатов_на_замену(м, Состояние_ядра.Расписание_на_предыдущий_месяц,
                                                 Состояние_ядра.Расписание_на_следующий_месяц, a_, d_);
        Заполнить_таблицу();
        Таблица_выбор_сотрудника->bodyView()->setFocus(Qt::OtherFocusReason);
    });
}

void TForma_sotrudniki_dlya_zameni::Заполнить_таблицу() {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    const int n = static_cast<int>(Кандидаты.size());
    // Keeps at least one body row below the header. Three candidates give 4 rows; no candidates
    // give 2 rows, with an empty placeholder row.
    ColorGridContent таблица(std::max(n, 1) + 1, СТОЛБЦОВ, 1, 1);
    // Column 5 has no header text because it shows only the grade colour.
    const char* const заголовки[СТОЛБЦОВ] = {"", "      ФИО сотрудника", "Пр", "Зм", "Сл", "", "Рб", "Вх"};
    for (int c = 0; c < СТОЛБЦОВ; ++c) таблица.text(0, c) = заголовки[c];
    for (int k = 1; k <= n; ++k) {
        const auto& к = Кандидаты[static_cast<std::size_t>(k - 1)];
        таблица.text(k, 0) = Текст(Метка_строки_сотрудника(k));
        таблица.text(k, 1) = Текст(Имя_сотрудника_в_таблице(м, Состояние_ядра.Запись_поддержки_каталога, к.Сотрудник));
        таблица.text(k, 2) = Соседняя_смена(к.Предыдущая);
        таблица.text(k, 3) = " " + QString::number(к.Смена);
        таблица.text(k, 4) = Соседняя_смена(к.Следующая);
        таблица.text(k, 6) = QString::number(к.Рабочие_дни);
        таблица.text(k, 7) = QString::number(к.Выходные_дни);
    }
    Таблица_выбор_сотрудника->setContent(std::move(таблица));
    // Starts the cursor on the first body row's name cell. With no candidates, this is the
    // placeholder row.
    Таблица_выбор_сотрудника->setCurrentCell(1, 1);
    Раскрасить_таблицу();
}

void TForma_sotrudniki_dlya_zameni::Раскрасить_таблицу() {
    auto* т = Таблица_выбор_сотрудника;
    // With no candidates, the lone placeholder row is painted in the current-name colour from
    // column 1 onward. Candidate data is not read, because the vector is empty.
    if (Кандидаты.empty()) {
        for (int c = 1; c < т->columnCount(); ++c) т->setFill(1, c, ЦВЕТ_ТЕКУЩЕГО_ИМЕНИ);
        return;
    }
    const int текущая = т->currentRow();
    for (int r = 1; r < т->rowCount(); ++r) {
        т->setFill(r, 1, r == текущая ? ЦВЕТ_ТЕКУЩЕГО_ИМЕНИ : ЦВЕТ_ИМЕНИ);
        for (int c : {2, 3, 4, 6, 7}) т->setFill(r, c, ЦВЕТ_ДАННЫХ);
        const int ранг = Кандидаты[static_cast<std::size_t>(r - 1)].Ранг_кандидата;
        // Grades outside 0..3 fall back to index 0, so the colour array is never read out of
        // bounds. For example, a grade of 5 is drawn like grade 0.
        т->setFill(r, СТОЛБЕЦ_РАНГА, ЦВЕТА_РАНГОВ[ранг >= 0 && ранг <= 3 ? ранг : 0]);
    }
}

void TForma_sotrudniki_dlya_zameni::Таблица_выбор_сотрудникаDblClick(int row, int) {
    // Once После_действия has disabled the table, activations are ignored. This keeps the form to
    // one action per run.
    if (Кандидаты.empty() || !Таблица_выбор_сотрудника->isEnabled()) return;
    // Ignores the header row and the placeholder row. Row k maps to Кандидаты[k - 1].
    if (row < 1 || row > static_cast<int>(Кандидаты.size())) return;
    Выбранная_строка = row;
    Выбранный_кандидат = Кандидаты[static_cast<std::size_t>(row - 1)].Сотрудник;
    Надпись_фио_сотрудника->setText(Текст(Имя_сотрудника_в_таблице(
        Состояние_ядра.Данные_текущей_группы, Состояние_ядра.Запись_поддержки_каталога, Выбранный_кандидат)));
    Переключатель_способа_замены->setEnabled(true);
    // Choosing a candidate commits the form to replacement, so the day-off action is no longer
    // offered.
    Кнопка_предоставить_выходной->setEnabled(false);
}

void TForma_sotrudniki_dlya_zameni::Переключатель_способа_заменыClick() {
    // checkedId() is -1 while neither method is checked.
    if (Выбранный_кандидат != 0 && группа_способа_->checkedId() >= 0) Кнопка_заменить->setEnabled(true);
}

void TForma_sotrudniki_dlya_zameni::Кнопка_заменитьClick() {
    // The slot is public and may be called directly, so it repeats the enabling conditions before
    // acting.
    if (!Кнопка_заменить->isEnabled() || Выбранный_кандидат == 0 || группа_способа_->checkedId() < 0) return;
    Защищенно("Кнопка_заменитьClick", [&] {
        const bool болен = группа_способа_->checkedId() == 0;
        try {
            Заменить_отсутствующего(Состояние_ядра.Данные_текущей_группы, Состояние_ядра.Запись_поддержки_каталога,
                                    Действия_плана_программы(), Состояние_ядра.Планируемый_год,
                                    Состояние_ядра.Планируемый_месяц, a_, Выбранный_кандидат, d_, болен);
        } catch (const Группа_не_найдена& e) {
            Показать_ошибку(e.what());
            return;
        }
        // Updates the shown counts in place instead of rebuilding the candidates. A candidate with
        // 18 working days and 12 days off is shown as 19 and 11.
        const auto& к = Кандидаты[static_cast<std::size_t>(Выбранная_строка - 1)];
        Таблица_выбор_сотрудника->setText(Выбранная_строка, 6, QString::number(к.Рабочие_дни + 1));
        Таблица_выбор_сотрудника->setText(Выбранная_строка, 7, QString::number(к.Выходные_дни - 1));
    });
    После_действия();
}

void TForma_sotrudniki_dlya_zameni::Кнопка_предоставить_выходнойClick() {
    if (!Кнопка_предоставить_выходной->isEnabled()) return;
    Защищенно("Кнопка_предоставить_выходнойClick", [&] {
        try {
            Предоставить_выходной(Состояние_ядра.Данные_текущей_группы, Состояние_ядра.Запись_поддержки_каталога,
                                  Действия_плана_программы(), Состояние_ядра.Планируемый_год,
                                  Состояние_ядра.Планируемый_месяц, a_, d_);
        } catch (const Группа_не_найдена& e) {
            Показать_ошибку(e.what());
        }
    });
    // Disabled whether or not the call succeeded, and После_действия then locks the rest of the
    // form.
    Кнопка_предоставить_выходной->setEnabled(false);
    После_действия();
}

void TForma_sotrudniki_dlya_zameni::После_действия() {
    Кнопка_заменить->setEnabled(false);
    Переключатель_способа_замены->setEnabled(false);
    Таблица_выбор_сотрудника->setEnabled(false);
    Кнопка_закрыть->setFocus(Qt::OtherFocusReason);
    Надпись_фио_сотрудника->clear();
    Надпись_фио_заменяемого->clear();
    Дата_замены->clear();
    // The tab reads this flag when colouring cells and clears it on its next cell press.
    Состояние_исполнения_плана.Замена_выполнена = 1;
    // The callback is optional and is skipped when unset.
    if (Перерисовать_вкладку) Перерисовать_вкладку();
}
