/*
 * Shows and edits the staff need of the open month: the right grid holds the need per day and
 * shift, and the left colour grid shows which workplaces are needed at the need grid's current day
 * and shift. Moving the cursor in the need grid repaints the left column from Массив_потребности.
 * Activating a workplace toggles its need for that day and shift and refreshes the one counter.
 * Marking by template and the template form change the whole need. The marking button is enabled
 * only when both the tab's own rule and the main window's control state allow it.
 */
#include "source_data/ui/need_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/control_state.h"
#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/ui_text.h"
#include "source_data/correction_cascade.h"
#include "source_data/need_edits.h"
#include "source_data/planning_days.h"
#include "source_data/ui/need_grids.h"
#include "source_data/ui/need_template_form.h"
#include "source_data/ui/table_caption.h"
#include "source_data/source_data_state.h"

namespace {

constexpr unsigned ЦВЕТ_НАЗВАНИЯ = 0xEFE0E3;         // (239, 224, 227)
constexpr unsigned ЦВЕТ_ТЕКУЩЕГО_СЧЕТЧИКА = 0xA397C7;  // (163, 151, 199)
constexpr unsigned ЦВЕТ_СЧЕТЧИКА = 0xD6CEE6;           // (214, 206, 230)
constexpr int ШИРИНА_СТОЛБЦА_ДАТ = 190;

}  // namespace

TFrame_vkladki_potrebnost_v_sotrudnikah::TFrame_vkladki_potrebnost_v_sotrudnikah(QWidget* parent)
    : ViewFrame(Вкладка::Потребность_в_сотрудниках, parent) {
    auto* слой = new QHBoxLayout(body());
    слой->setContentsMargins(12, 8, 8, 8);
    слой->setSpacing(18);

    auto* левая = new QVBoxLayout;
    Надпись_таблица_рабочих_мест = new QLabel("Таблица рабочих мест", body());
    Надпись_таблица_рабочих_мест->setFont(Шрифт_надписи_таблицы());
    левая->addWidget(Надпись_таблица_рабочих_мест);
    Цветная_таблица_рабочих_мест = new ColorGrid(body());
    Настроить_цветную_таблицу_рабочих_мест(Цветная_таблица_рабочих_мест);
    Цветная_таблица_рабочих_мест->setFixedHeight(13 * 20 + 4);
    левая->addWidget(Цветная_таблица_рабочих_мест);
    левая->addSpacing(16);
    Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблону =
        new QPushButton("Разметить таблицу потребностив в сотрудниках по шаблону", body());
    Кнопка_создать_шоблон_заново = new QPushButton("Создать новый шаблон\nпотребности в сотрудниках", body());
    for (auto* кнопка : {Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблону, Кнопка_создать_шоблон_заново}) {
        // Each button is at least 329 pixels wide, or wider when its caption needs it (hint plus
        // 16).
        кнопка->setMinimumWidth(std::max(329, кнопка->sizeHint().width() + 16));
        кнопка->setMinimumHeight(40);
        левая->addWidget(кнопка);
    }
    левая->addStretch(1);
    слой->addLayout(левая);

    auto* правая = new QVBoxLayout;
    Надпись_таблица_потребности_в_сотрудниках = new QLabel(body());
    Надпись_таблица_потребности_в_сотрудниках->setFont(Шрифт_надписи_таблицы());
    правая->addWidget(Надпись_таблица_потребности_в_сотрудниках);
    Таблица_потребности_в_сотрудниках = new ColorGrid(body());
    правая->addWidget(Таблица_потребности_в_сотрудниках, 1);
    слой->addLayout(правая);
    слой->addStretch(1);

    // Stored as a callable; the template button calls it only when it is set.
    Показать_форму_шаблона = [this] {
        TForma_Shablon форма(this);
        форма.exec();
    };

    connect(Цветная_таблица_рабочих_мест, &ColorGrid::bodyCellActivated, this,
            &TFrame_vkladki_potrebnost_v_sotrudnikah::Цветная_таблица_рабочих_местDblClick);
    // Every move of the need grid's cursor runs Таблица_потребности_в_сотрудникахClick, keeping
    // the workplace column in step with the current day and shift.
    При_смене_текущей_ячейки(Таблица_потребности_в_сотрудниках, this, ЦВЕТ_ТЕКУЩЕГО_СЧЕТЧИКА, ЦВЕТ_СЧЕТЧИКА,
                             [this] { Таблица_потребности_в_сотрудникахClick(); });
    connect(Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблону, &QPushButton::clicked, this,
            &TFrame_vkladki_potrebnost_v_sotrudnikah::Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблонуClick);
    connect(Кнопка_создать_шоблон_заново, &QPushButton::clicked, this,
            &TFrame_vkladki_potrebnost_v_sotrudnikah::Кнопка_создать_шоблон_зановоClick);
}

void TFrame_vkladki_potrebnost_v_sotrudnikah::prepareActivation() {
    ViewFrame::prepareActivation();
    // Points the workplace grid's last pressed cell at its first body cell.
    Цветная_таблица_рабочих_мест->setLastPressed(1, 1);
}

QWidget* TFrame_vkladki_potrebnost_v_sotrudnikah::focusTarget() {
    return Таблица_потребности_в_сотрудниках->bodyView();
}

void TFrame_vkladki_potrebnost_v_sotrudnikah::Отобразить_содержание_вкладки_потребность_в_сотрудниках() {
    Защищенно("Отобразить_содержание_вкладки_потребность_в_сотрудниках", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        Надпись_таблица_потребности_в_сотрудниках->setText("Таблица потребности в сотрудниках\n" +
                                                           Текст(Показ_текущего_месяца_и_года()));
        // Marking stays allowed unless the month is already marked by template and no new template
        // has been created since; flag values 1 and 0 disable the button, and any other
        // combination enables it.
        Разрешить_разметку(
            !(м.Потребность_размечена_по_шаблону == 1 && Состояние_исходных_данных.Создан_новый_шаблон == 0));
        Заполнить_цветную_таблицу_рабочих_мест(Цветная_таблица_рабочих_мест, м, ЦВЕТ_НАЗВАНИЯ);
        Заполнить_таблицу_потребности();
    });
}

void TFrame_vkladki_potrebnost_v_sotrudnikah::Заполнить_таблицу_потребности() {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    const int дней = м.Количество_дней_месяца, смен = м.Количество_смен;
    // The throw leaves through the Защищенно wrapper both callers run this under.
    if (дней < 1 || дней > МАКС_ДНЕЙ) throw platform::IndexOutOfRange(дней, 1, МАКС_ДНЕЙ);
    // When no shift count can be set up, an error is shown and the grid is emptied instead of
    // being filled.
    if (!Настроить_таблицу_счетчиков(Таблица_потребности_в_сотрудниках, смен, ШИРИНА_СТОЛБЦА_ДАТ)) {
        Показать_ошибку(
            "Модуль: Модуль_фрейма_вкладки_потребность_в_сотрудниках. Не определено количество смен.");
        Таблица_потребности_в_сотрудниках->setContent({});
        return;
    }
    // One fixed row of shift names and one fixed column of day labels, so cell (d, s) is day d,
    // shift s; 30 days and 3 shifts give 31 by 4.
    ColorGridContent с(дней + 1, смен + 1, 1, 1);
    for (int s = 1; s <= смен; ++s) с.text(0, s) = "Смена " + QString::number(s);
    for (int d = 1; d <= дней; ++d) {
        с.text(d, 0) =
            Текст(Метка_дня_потребности(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц, d));
        for (int s = 1; s <= смен; ++s) с.text(d, s) = QString::number(Потребность_дня_в_смене(м, d, s));
    }
    Таблица_потребности_в_сотрудниках->setContent(std::move(с));
    Раскрасить_таблицу_счетчиков(Таблица_потребности_в_сотрудниках, ЦВЕТ_ТЕКУЩЕГО_СЧЕТЧИКА, ЦВЕТ_СЧЕТЧИКА);
    // Repaints the workplace column for whatever cell is current after the refill.
    Таблица_потребности_в_сотрудникахClick();
}

void TFrame_vkladki_potrebnost_v_sotrudnikah::Обновить_счетчик(int d, int s) {
    // Skips a fixed cell or a position outside the grid.
    if (!Таблица_потребности_в_сотрудниках->isBodyCell(d, s)) return;
    Таблица_потребности_в_сотрудниках->setText(
        d, s, QString::number(Потребность_дня_в_смене(Состояние_ядра.Данные_текущей_группы, d, s)));
}

void TFrame_vkladki_potrebnost_v_sotrudnikah::Таблица_потребности_в_сотрудникахClick() {
    const int d = Таблица_потребности_в_сотрудниках->currentRow();
    const int s = Таблица_потребности_в_сотрудниках->currentColumn();
    // No current body cell (a header or none), so the column is left as it is.
    if (d < 1 || s < 1) return;
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    // A workplace counts as needed only when its entry is exactly 1.
    Раскрасить_цветной_столбец(Цветная_таблица_рабочих_мест,
                               [&](int wp) { return м.Массив_потребности[wp][d][s] == 1; });
}

// Only the row matters: it is the workplace whose need is toggled for the need grid's current day
// and shift.
void TFrame_vkladki_potrebnost_v_sotrudnikah::Цветная_таблица_рабочих_местDblClick(int row, int) {
    Защищенно("Цветная_таблица_рабочих_местDblClick", [&] {
        const int d = Таблица_потребности_в_сотрудниках->currentRow();
        const int s = Таблица_потребности_в_сотрудниках->currentColumn();
        if (d < 1 || s < 1) return;
        // Whatever refusal the toggle returns is shown; the repaint below runs either way.
        Показать_отказ(Переключение_потребности(Состояние_ядра.Данные_текущей_группы,
                                                Состояние_исходных_данных.Дни_планирования, row, d, s));
        Таблица_потребности_в_сотрудникахClick();
        // The column is repainted first, then only the one counter text of day d, shift s.
        Обновить_счетчик(d, s);
    });
}

void TFrame_vkladki_potrebnost_v_sotrudnikah::Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблонуClick() {
    Защищенно("Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблонуClick", [&] {
        const auto итог = Разметка_потребности_по_шаблону_с_проверкой(
            Состояние_ядра.Данные_текущей_группы, Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
        // On refusal nothing is redrawn and the button keeps its state.
        if (итог.отказ) {
            Показать_отказ(итог.отказ);
            return;
        }
        // After marking by template, the button stays off until a new template is created.
        Разрешить_разметку(false);
        Заполнить_таблицу_потребности();
        Показать_информацию(ТЕКСТ_РАЗМЕЧЕНО_ПО_ШАБЛОНУ);
        // The warning appears only when the marking also added a working day.
        if (итог.день_дополнен) Показать_предупреждение(ТЕКСТ_ДОБАВЛЕН_РАБОЧИЙ_ДЕНЬ);
        Таблица_потребности_в_сотрудниках->setFocus(Qt::OtherFocusReason);
    });
}

void TFrame_vkladki_potrebnost_v_sotrudnikah::Кнопка_создать_шоблон_зановоClick() {
    Защищенно("Кнопка_создать_шоблон_зановоClick", [&] {
        if (Показать_форму_шаблона) Показать_форму_шаблона();
        // A template edit offers the marking again.
        Разрешить_разметку(!(Состояние_ядра.Данные_текущей_группы.Потребность_размечена_по_шаблону == 1 &&
                             Состояние_исходных_данных.Создан_новый_шаблон == 0));
        Таблица_потребности_в_сотрудниках->setFocus(Qt::OtherFocusReason);
    });
}

void TFrame_vkladki_potrebnost_v_sotrudnikah::Разрешить_разметку(bool можно) {
    разметка_разрешена_ = можно;
    // The button is on only when the tab's rule allows marking and the control state does not
    // forbid it.
    Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблону->setEnabled(можно && !разметка_запрещена_состоянием_);
}

void TFrame_vkladki_potrebnost_v_sotrudnikah::Применить_состояние_управления(const Состояние_управления& с) {
    Кнопка_создать_шоблон_заново->setEnabled(с.потр_создать_шаблон);
    разметка_запрещена_состоянием_ = с.потр_разметить_запрещено;
    // Reapplies the stored tab decision, so a timer update combines with it rather than overriding
    // it.
    Разрешить_разметку(разметка_разрешена_);
}
