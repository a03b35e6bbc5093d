/*
 * Builds and runs the two modal dialogs for additional shifts. Each reads the employee and day
 * from Состояние_результатов when shown, works on Состояние_ядра.Данные_текущей_группы, and calls
 * Назначить_дополнительную_смену or Отменить_дополнительную_смену with Действия_плана_программы.
 * In the candidate dialog, FormShow fills the grid. Activating a row chooses a candidate and
 * enables the button, and the button hands the shift over and rewrites that row's count and date
 * in place. After any attempt, each dialog disables its action, clears its labels and calls
 * Обновить_вкладку only on success, so one opening allows at most one change.
 */
#include "plan_execution/ui/additional_shift_dialogs.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/core_state.h"
#include "core/row_labels.h"
#include "plan_execution/program_effects.h"
#include "platform/exception_reporter.h"
#include "platform/ui/color_grid.h"
#include "results/results_state.h"

namespace {

// Converts a std::string with QString::fromStdString, which reads it as UTF-8.
QString Текст(const std::string& s) { return QString::fromStdString(s); }

// Body columns alternate by parity, so columns 1 and 3 get the odd colour and 2 and 4 the even
// one. ЦВЕТ_ВЫБОРА marks the current row's name cell, or every body cell when there are no
// candidates.
constexpr unsigned ЦВЕТ_НЕЧЕТНОГО_СТОЛБЦА = 0xCDE2E9;
constexpr unsigned ЦВЕТ_ЧЕТНОГО_СТОЛБЦА = 0xB8B1CE;
constexpr unsigned ЦВЕТ_ВЫБОРА = 0x766AB0;
constexpr int СТОЛБЦОВ = 5;
// The default widths add up to 331. The date column's width is raised at construction when a full
// date needs more.
constexpr int ШИРИНЫ_СТОЛБЦОВ[СТОЛБЦОВ] = {30, 136, 44, 55, 66};
constexpr int ШИРИНА_КАРТИНКИ = 150;

// The table name of employee e of the current group, taken from the current group data and the
// catalogue support record.
QString Имя(int e) {
    return Текст(
        Имя_сотрудника_в_таблице(Состояние_ядра.Данные_текущей_группы, Состояние_ядра.Запись_поддержки_каталога, e));
}

// The current group's shift times: Номер_текущей_группы is the index into Времена_смен_групп.
const тип_Времена_смен_группы& Времена_текущей_группы() {
    const auto& п = Состояние_ядра.Запись_поддержки_каталога;
    return п.Времена_смен_групп[static_cast<long>(п.Номер_текущей_группы)];
}

}  // namespace

// ---- Candidates for an additional shift ---------------------------------------

TForma_sotrudniki_pod_zamenu::TForma_sotrudniki_pod_zamenu(QWidget* parent)
    : TForma_ispolneniya_plana("Поиск сотрудников для работы в дополнительную смену",
                             "Форма_поиск_сотрудников_под_замену", 670, 480, parent) {
    auto* слой = new QHBoxLayout(Содержание());
    слой->setContentsMargins(8, 8, 8, 8);
    слой->setSpacing(10);

    Таблица_выбор_сотрудника = new ColorGrid(Содержание());
    auto* т = Таблица_выбор_сотрудника;
    т->setBodyTextIndent(6);
    // The last date is written into its cell after an assignment, when the
    // grid no longer measures its texts: the column holds a whole date from
    // the start, and the grid is as much wider.
    const int ширина_даты =
        std::max(ШИРИНЫ_СТОЛБЦОВ[4], т->bodyTextIndent() + т->fontMetrics().horizontalAdvance("0000.00.00") + 3);
    for (int c = 0; c < СТОЛБЦОВ; ++c) т->setColumnWidth(c, c == 4 ? ширина_даты : ШИРИНЫ_СТОЛБЦОВ[c]);
    // The grid grows by exactly the amount the date column outgrew its default of 66. For example,
    // a measured 78 gives 356 + 12 = 368.
    т->setFixedWidth(356 + ширина_даты - ШИРИНЫ_СТОЛБЦОВ[4]);
    слой->addWidget(т);

    auto* правая = new QVBoxLayout;
    правая->setSpacing(4);
    Подпись("Сотрудник с условным отпуском:", Содержание(), правая);
    Надпись_фио_заменяемого = Значение(Содержание(), правая);
    Подпись("Его смена:", Содержание(), правая);
    Смена_заменяемого = Значение(Содержание(), правая);
    Подпись("Дата замены:", Содержание(), правая);
    Надпись_дата_замены = Значение(Содержание(), правая);
    Подпись("Работает в дополнительную смену:", Содержание(), правая);
    Надпись_фио_сотрудника = Значение(Содержание(), правая);
    Подпись("Его собственная смена:", Содержание(), правая);
    Смена_выбранного = Значение(Содержание(), правая);
    правая->addSpacing(8);
    Кнопка_назначить_для_замены = new QPushButton("Назначить для замены", Содержание());
    Кнопка_назначить_для_замены->setAutoDefault(false);
    Кнопка_назначить_для_замены->setMinimumHeight(30);
    правая->addWidget(Кнопка_назначить_для_замены);
    Добавить_кнопки_помощи_и_закрытия(правая);
    слой->addLayout(правая, 1);

    Установить_таблицу_кандидатов(т);
    // bodyCellActivated is what a double click or Enter delivers. Each current-cell change
    // repaints so the highlight follows the cursor.
    connect(т, &ColorGrid::bodyCellActivated, this, &TForma_sotrudniki_pod_zamenu::Таблица_выбор_сотрудникаDblClick);
    connect(т->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Раскрасить_таблицу(); });
    connect(Кнопка_назначить_для_замены, &QPushButton::clicked, this,
            &TForma_sotrudniki_pod_zamenu::Кнопка_назначить_для_заменыClick);
}

// Runs inside Защищенно. It resets the choice and the locks left by an earlier assignment, then
// rebuilds the candidate list for r_ and d_.
void TForma_sotrudniki_pod_zamenu::FormShow() {
    Защищенно("FormShow", [this] {
        Загрузить_помощь();
        r_ = Состояние_результатов.Заменяемый_сотрудник;
        d_ = Состояние_результатов.Выбранный_день;
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        // 0 means nothing chosen yet. Кнопка_назначить_для_заменыClick returns at once while it
        // holds.
        Выбранный_кандидат = 0;
        Выбранная_строка = 1;
        Кнопка_назначить_для_замены->setEnabled(false);
        // Re-enabled here because an assignment attempt leaves the grid disabled.
        Таблица_выбор_сотрудника->setEnabled(true);
        Надпись_фио_заменяемого->setText(Имя(r_));
        // The replaced employee's current shift number on day d_.
        Смена_заменяемого->setText(QString::number(м.Матрица_номеров_смен[r_][d_]));
        Надпись_фио_сотрудника->clear();
        Смена_выбранного->clear();
        Надпись_дата_замены->setText(
            Текст_даты_замены(d_, Состояние_ядра.Планируемый_месяц, Состояние_ядра.Планируемый_год));

        Кандидаты = Кандидаты_под_замену(м, Времена_текущей_группы(), r_, d_, Состояние_ядра.Планируемый_год,
                                         Состояние_ядра.Планируемый_месяц);
        const int n = static_cast<int>(Кандидаты.size());
        // Row 0 holds captions and each candidate takes row k = index + 1. At least one body row
        // is always present, so 3 candidates give 4 rows and none give 2, with a single blank body
        // row.
        ColorGridContent таблица(std::max(n, 1) + 1, СТОЛБЦОВ, 1, 1);
        const char* const заголовки[СТОЛБЦОВ] = {"", "      ФИО сотрудника", "Смена", "Кол.зам.", "Посл.дата"};
        for (int c = 0; c < СТОЛБЦОВ; ++c) таблица.text(0, c) = заголовки[c];
        for (int k = 1; k <= n; ++k) {
            const auto& к = Кандидаты[static_cast<std::size_t>(k - 1)];
            таблица.text(k, 0) = Текст(Метка_строки_сотрудника(k));
            таблица.text(k, 1) = Имя(к.Сотрудник);
            // The leading blanks shift the numbers under their captions.
            // Кнопка_назначить_для_заменыClick uses the same padding when it rewrites column 3.
            таблица.text(k, 2) = "    " + QString::number(к.Смена);
            таблица.text(k, 3) = "      " + QString::number(к.Количество_замен);
            // The :: picks the free function that formats a candidate's last date. Inside the
            // class, the member of the same name would otherwise hide it.
            таблица.text(k, 4) = Текст(::Вывод_даты(к));
        }
        Таблица_выбор_сотрудника->setContent(std::move(таблица));
        // Row 1, column 1 is the first candidate's name cell, which Раскрасить_таблицу then
        // highlights.
        Таблица_выбор_сотрудника->setCurrentCell(1, 1);
        Раскрасить_таблицу();
        Таблица_выбор_сотрудника->bodyView()->setFocus(Qt::OtherFocusReason);
    });
}

// Rows outside 1..size are ignored, including header row 0 and the blank row of an empty list.
void TForma_sotrudniki_pod_zamenu::Вывод_даты(int row) {
    if (row < 1 || row > static_cast<int>(Кандидаты.size())) return;
    Таблица_выбор_сотрудника->setText(row, 4, Текст(::Вывод_даты(Кандидаты[static_cast<std::size_t>(row - 1)])));
}

// Paints body columns 1..4 of every body row. The label column 0 keeps its own fill.
void TForma_sotrudniki_pod_zamenu::Раскрасить_таблицу() {
    auto* т = Таблица_выбор_сотрудника;
    const int текущая = т->currentRow();
    for (int r = 1; r < т->rowCount(); ++r)
        for (int c = 1; c < СТОЛБЦОВ; ++c) {
            const bool выбор = Кандидаты.empty() || (c == 1 && r == текущая);
            т->setFill(r, c, выбор ? ЦВЕТ_ВЫБОРА : c % 2 ? ЦВЕТ_НЕЧЕТНОГО_СТОЛБЦА : ЦВЕТ_ЧЕТНОГО_СТОЛБЦА);
        }
}

// Ignored when the list is empty or when the grid was disabled by an assignment attempt. Only a
// real candidate row sets Выбранная_строка and Выбранный_кандидат.
void TForma_sotrudniki_pod_zamenu::Таблица_выбор_сотрудникаDblClick(int row, int) {
    if (Кандидаты.empty() || !Таблица_выбор_сотрудника->isEnabled()) return;
    if (row < 1 || row > static_cast<int>(Кандидаты.size())) return;
    const auto& к = Кандидаты[static_cast<std::size_t>(row - 1)];
    Выбранная_строка = row;
    Выбранный_кандидат = к.Сотрудник;
    Надпись_фио_сотрудника->setText(Имя(к.Сотрудник));
    Смена_выбранного->setText(QString::number(к.Смена));
    Кнопка_назначить_для_замены->setEnabled(true);
}

// If the guarded call throws or returns false, назначено stays false: the row is not updated and
// the tab is not refreshed. The dialog still locks below.
void TForma_sotrudniki_pod_zamenu::Кнопка_назначить_для_заменыClick() {
    if (!Кнопка_назначить_для_замены->isEnabled() || Выбранный_кандидат == 0) return;
    bool назначено = false;
    Защищенно("Кнопка_назначить_для_заменыClick", [&] {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        назначено = Назначить_дополнительную_смену(м, Действия_плана_программы(), Состояние_ядра.Планируемый_год,
                                                   Состояние_ядра.Планируемый_месяц, r_, Выбранный_кандидат, d_);
        if (!назначено) return;
        // Копирует счётчик и дату последней замены, только что записанные для кандидата, в его
        // строку списка. Затем обновляет две ячейки таблицы, не перестраивая её.
        auto& к = Кандидаты[static_cast<std::size_t>(Выбранная_строка - 1)];
        к.Количество_замен = м.Количество_замен[Выбранный_кандидат];
        к.Год = м.Год_последней_замены[Выбранный_кандидат];
        к.Месяц = м.Месяц_последней_замены[Выбранный_кандидат];
        к.День = м.День_последней_замены[Выбранный_кандидат];
        Таблица_выбор_сотрудника->setText(Выбранная_строка, 3, "      " + QString::number(к.Количество_замен));
        Вывод_даты(Выбранная_строка);
    });
    // Button and grid stay disabled until FormShow runs again, whatever the outcome.
    Кнопка_назначить_для_замены->setEnabled(false);
    Таблица_выбор_сотрудника->setEnabled(false);
    for (auto* надпись : {Надпись_фио_заменяемого, Смена_заменяемого, Надпись_фио_сотрудника, Смена_выбранного,
                          Надпись_дата_замены})
        надпись->clear();
    // The hook is optional; it is called only after a successful hand-over.
    if (назначено && Обновить_вкладку) Обновить_вкладку();
    Кнопка_закрыть->setFocus(Qt::OtherFocusReason);
}

// ---- Cancel of a hand-over ---------------------------------------------------------

TForma_otmenit_dop_smenu::TForma_otmenit_dop_smenu(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Отмена сделанной замены");
    // A fixed-size dialog with only a title bar and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* слой = new QHBoxLayout(this);
    слой->setContentsMargins(8, 8, 8, 8);
    слой->setSpacing(12);
    Картинка_формы = new QLabel(this);
    Картинка_формы->setFixedWidth(ШИРИНА_КАРТИНКИ);
    Картинка_формы->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    слой->addWidget(Картинка_формы);

    auto* правая = new QVBoxLayout;
    правая->setSpacing(4);
    Подпись("Дата замены:", this, правая);
    Надпись_дата_замены = Значение(this, правая);
    Подпись("Сотрудник с условным отпуском:", this, правая);
    Надпись_фио_заменяемого = Значение(this, правая);
    Подпись("Его смена до замены:", this, правая);
    Надпись_смена_замененного_сотрудника = Значение(this, правая);
    Подпись("Работал за него в дополнительную смену:", this, правая);
    Надпись_ФИО_заменившего = Значение(this, правая);
    Подпись("Собственная смена заменившего:", this, правая);
    Надпись_номер_смены_заменившего = Значение(this, правая);
    правая->addStretch(1);
    auto* кнопки = new QHBoxLayout;
    Кнопка_отменить_сделанную_замену = new QPushButton("Отменить сделанную замену", this);
    Кнопка_закрыть = new QPushButton("Закрыть", this);
    for (auto* к : {Кнопка_отменить_сделанную_замену, Кнопка_закрыть}) {
        к->setAutoDefault(false);
        к->setMinimumHeight(30);
    }
    кнопки->addWidget(Кнопка_отменить_сделанную_замену);
    кнопки->addStretch(1);
    кнопки->addWidget(Кнопка_закрыть);
    правая->addLayout(кнопки);
    слой->addLayout(правая, 1);
    // Fixes the window size, which keeps the picture column and the labels in place.
    setFixedSize(560, 330);

    connect(Кнопка_отменить_сделанную_замену, &QPushButton::clicked, this,
            &TForma_otmenit_dop_smenu::Кнопка_отменить_сделанную_заменуClick);
    connect(Кнопка_закрыть, &QPushButton::clicked, this, &TForma_otmenit_dop_smenu::Кнопка_закрытьClick);
}

// Spontaneous shows come from the window system, such as a restore after minimising. Only a show
// the application starts, as exec does, centres the dialog and refills it.
void TForma_otmenit_dop_smenu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    В_центр_экрана(this);
    FormShow();
}

// Reads r_ and d_ again on every show, so the dialog always describes the day currently selected
// in the results.
void TForma_otmenit_dop_smenu::FormShow() {
    Защищенно("FormShow", [this] {
        Показать_картинку(Картинка_формы, "Картинка_формы_отменить_доп_смену", ШИРИНА_КАРТИНКИ);
        r_ = Состояние_результатов.Заменяемый_сотрудник;
        d_ = Состояние_результатов.Выбранный_день;
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        Надпись_дата_замены->setText(
            Текст_даты_замены(d_, Состояние_ядра.Планируемый_месяц, Состояние_ядра.Планируемый_год));
        Надпись_фио_заменяемого->setText(Имя(r_));
        // Shows the shift the replaced employee had before the hand-over, which is stored
        // separately from the current shift matrix.
        Надпись_смена_замененного_сотрудника->setText(QString::number(м.Смена_до_замены[r_][d_]));
        // A day whose hand-over has no taker shows nobody and cannot be cancelled.
        const bool можно = Можно_отменить_дополнительную_смену(м, r_, d_);
        Кнопка_отменить_сделанную_замену->setEnabled(можно);
        // s is used only when можно is true, so the shift matrix is indexed by s only for a
        // hand-over that can be cancelled.
        const int s = м.Кем_заменен[r_][d_];
        Надпись_ФИО_заменившего->setText(можно ? Имя(s) : QString());
        Надпись_номер_смены_заменившего->setText(можно ? QString::number(м.Матрица_номеров_смен[s][d_]) : QString());
        (можно ? static_cast<QWidget*>(Кнопка_отменить_сделанную_замену) : Кнопка_закрыть)->setFocus();
    });
}

// Follows the same pattern as the assignment: the guarded call sets отменено only on success. The
// button is then disabled and the labels cleared either way.
void TForma_otmenit_dop_smenu::Кнопка_отменить_сделанную_заменуClick() {
    if (!Кнопка_отменить_сделанную_замену->isEnabled()) return;
    bool отменено = false;
    Защищенно("Кнопка_отменить_сделанную_заменуClick", [&] {
        отменено =
            Отменить_дополнительную_смену(Состояние_ядра.Данные_текущей_группы, Действия_плана_программы(),
                                          Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц, r_, d_);
    });
    Кнопка_отменить_сделанную_замену->setEnabled(false);
    for (auto* надпись : {Надпись_дата_замены, Надпись_фио_заменяемого, Надпись_смена_замененного_сотрудника,
                          Надпись_ФИО_заменившего, Надпись_номер_смены_заменившего})
        надпись->clear();
    if (отменено && Обновить_вкладку) Обновить_вкладку();
    Кнопка_закрыть->setFocus(Qt::OtherFocusReason);
}

// Closes with QDialog::Rejected.
void TForma_otmenit_dop_smenu::Кнопка_закрытьClick() { reject(); }

// The form lives on the stack, and the hook is moved in before the blocking exec so it is set
// while the dialog runs.
void Показать_форму_сотрудники_под_замену(QWidget* parent, std::function<void()> обновить) {
    TForma_sotrudniki_pod_zamenu форма(parent);
    форма.Обновить_вкладку = std::move(обновить);
    форма.exec();
}

void Показать_форму_отменить_доп_смену(QWidget* parent, std::function<void()> обновить) {
    TForma_otmenit_dop_smenu форма(parent);
    форма.Обновить_вкладку = std::move(обновить);
    форма.exec();
}
