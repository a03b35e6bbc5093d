/*
 * Runs the modal window where the groups of the planned month are ticked for a merge. Each show
 * rebuilds the check list from the catalogue record in Состояние_ядра and resets the shared
 * selection array. Ticking one item, or pressing "Выделить все", has the group's month checked by
 * the merge logic. "Объединить отмеченные графики" turns the ticks into that array and hands it,
 * with the window's actions, to Объединить_отмеченные_графики. List item i stands for group slot i
 * + 1, and the code sets its own ticks with the list's signals blocked, so the check handler runs
 * only for changes the user makes.
 */
#include "core/ui/merge_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

#include "core/core_state.h"
#include "core/merged_table.h"
#include "core/resources.h"
#include "platform/exception_reporter.h"
#include "platform/ui/aspect_picture.h"
#include "platform/ui/ui_text.h"

namespace {
// Name of the window's picture: it gives the path to load and, when the file is missing, the file
// name shown in its place.
constexpr const char* КАРТИНКА = "Картинка_формы_объединить_графики";
}  // namespace

TForma_obedenit_grafiki::TForma_obedenit_grafiki(Действия_окна_объединения окно, QWidget* parent)
    : QDialog(parent), окно_(std::move(окно)) {
    setWindowTitle("Объединение графиков разных групп сотрудников");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QHBoxLayout(this);
    auto* картинка = new platform::AspectPicture(this);
    // The picture keeps a fixed 200 by 300 box; word wrap lets the "Нет файла" text that replaces
    // a missing picture break inside that box.
    картинка->setFixedSize(200, 300);
    картинка->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    картинка->setWordWrap(true);
    Картинка_формы = картинка;
    layout->addWidget(Картинка_формы, 0, Qt::AlignTop);

    auto* правая = new QVBoxLayout;
    Надпись = new QLabel(this);
    Надпись->setFont(Жирный(Надпись->font()));
    Надпись->setWordWrap(true);
    правая->addWidget(Надпись);
    Список_групп_сотрудников = new QListWidget(this);
    // The list never shrinks below 380 by 200 and takes the right column's spare height (stretch
    // 1).
    Список_групп_сотрудников->setMinimumSize(380, 200);
    правая->addWidget(Список_групп_сотрудников, 1);
    Label1 = new QLabel(this);
    QFont мелкий = Label1->font();
    // Label1 carries the check and merge messages in a font at 0.8 of the usual size, e.g. 10 pt
    // becomes 8 pt.
    мелкий.setPointSizeF(мелкий.pointSizeF() * 0.8);
    Label1->setFont(мелкий);
    правая->addWidget(Label1);

    auto* кнопки = new QHBoxLayout;
    Кнопка_выделить_все = new QPushButton("Выделить все", this);
    Кнопка_объединить_отмеченные_графики = new QPushButton("Объединить отмеченные графики", this);
    Кнопка_закрыть = new QPushButton("Закрыть", this);
    for (auto* к : {Кнопка_выделить_все, Кнопка_объединить_отмеченные_графики, Кнопка_закрыть}) {
        // Not auto-default, so taking focus does not make a button the default one that Enter
        // would press.
        к->setAutoDefault(false);
        кнопки->addWidget(к);
    }
    // With the three buttons at indexes 0 to 2, a stretch inserted at 2 pushes "Закрыть" to the
    // right end, apart from the other two.
    кнопки->insertStretch(2, 1);
    Кнопка_закрыть->setMinimumWidth(100);
    правая->addLayout(кнопки);
    layout->addLayout(правая, 1);

    // itemChanged fires when the user sets or clears a tick, and that tick is what the handler
    // reads.
    connect(Список_групп_сотрудников, &QListWidget::itemChanged, this,
            &TForma_obedenit_grafiki::Список_групп_сотрудниковClickCheck);
    connect(Кнопка_выделить_все, &QPushButton::clicked, this, &TForma_obedenit_grafiki::Кнопка_выделить_всеClick);
    connect(Кнопка_объединить_отмеченные_графики, &QPushButton::clicked, this,
            &TForma_obedenit_grafiki::Кнопка_объединить_отмеченные_графикиClick);
    // Closing needs no cleanup here, because the list and the selection are rebuilt at every show.
    connect(Кнопка_закрыть, &QPushButton::clicked, this, &QDialog::accept);
}

void TForma_obedenit_grafiki::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base show at every show, so a window shown again starts from the current
    // month and an empty selection.
    FormShow();
}

void TForma_obedenit_grafiki::FormShow() {
    Защищенно("TForma_obedenit_grafiki.FormShow", [&] {
        // A picture that fails to load is replaced by text naming its file, so a missing file does
        // not leave an empty box.
        QPixmap картинка(Путь_картинки(КАРТИНКА));
        if (картинка.isNull())
            Картинка_формы->setText("Нет файла: " + Файл_картинки(КАРТИНКА));
        else
            Картинка_формы->setPixmap(картинка);
        // The caption carries the planned year and the month's name, taken from the scheduler's
        // month names by Планируемый_месяц.
        std::string заголовок = "Таблица выобора объединяемых графиков ( " +
                                std::to_string(Состояние_ядра.Планируемый_год) + "  " +
                                Состояние_ядра.Названия_месяцев_шедулера[Состояние_ядра.Планируемый_месяц] + " )";
        // A month no merge can be kept for is told at once: nothing is offered for ticking.
        const auto невозможно = Объединение_невозможно(Состояние_ядра.Запись_поддержки_каталога,
                                                       Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
        if (невозможно) заголовок += "\n" + *невозможно;
        Надпись->setText(Текст(заголовок));
        Label1->clear();
        {
            // With signals blocked, clearing and refilling the list does not run the check handler
            // for each new unticked item.
            const QSignalBlocker тихо(Список_групп_сотрудников);
            Список_групп_сотрудников->clear();
            const auto& п = Состояние_ядра.Запись_поддержки_каталога;
            // The last slot is left out when Последняя_группа_объединенная reports it: e.g.
            // Количество_групп 4 with that flag lists slots 1 to 3 only.
            const int групп = static_cast<int>(п.Количество_групп) - (Последняя_группа_объединенная(п) ? 1 : 0);
            for (int g = 1; g <= групп; ++g) {
                auto* элемент = new QListWidgetItem(Текст(п.Названия_групп[g].str()), Список_групп_сотрудников);
                элемент->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                элемент->setCheckState(Qt::Unchecked);
            }
        }
        // The shared selection and the suppression flag are reset, so nothing from an earlier show
        // or merge carries over.
        Состояние_ядра.Выбранные_группы_для_объединения.fill(0);
        Состояние_ядра.Подавить_переключение_отметки = 0;
        Разрешить_выбор(!невозможно);
        if (невозможно) {
            Кнопка_закрыть->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Разрешить_выбор(true) also enabled this button; it stays usable only with at least two
        // items, so a single-group list has it disabled.
        Кнопка_выделить_все->setEnabled(Список_групп_сотрудников->count() >= 2);
        Список_групп_сотрудников->setFocus(Qt::OtherFocusReason);
        if (Список_групп_сотрудников->count() > 0) Список_групп_сотрудников->setCurrentRow(0);
    });
}

// Sets a tick without running the check handler, which would otherwise treat it as the user's
// tick.
void TForma_obedenit_grafiki::Поставить_отметку(int i, bool отмечен) {
    const QSignalBlocker тихо(Список_групп_сотрудников);
    Список_групп_сотрудников->item(i)->setCheckState(отмечен ? Qt::Checked : Qt::Unchecked);
}

void TForma_obedenit_grafiki::Разрешить_выбор(bool разрешить) {
    Кнопка_объединить_отмеченные_графики->setEnabled(разрешить);
    Кнопка_выделить_все->setEnabled(разрешить);
    Список_групп_сотрудников->setEnabled(разрешить);
}

void TForma_obedenit_grafiki::Список_групп_сотрудниковClickCheck(QListWidgetItem* item) {
    Защищенно("TForma_obedenit_grafiki.Список_групп_сотрудниковClickCheck", [&] {
        const int i = Список_групп_сотрудников->row(item);
        // An untick, or an item outside the list, only clears the message; only a new tick goes on
        // to the checks.
        if (i < 0 || item->checkState() != Qt::Checked) {
            Label1->clear();
            return;
        }
        const int g = Группа_элемента(i);
        // Label1 shows the row, the group slot and that group's year of the last composed
        // schedule.
        Label1->setText(QString("Установили ...%1  Попали... i = %2   Год = %3")
                            .arg(i)
                            .arg(g)
                            .arg(Состояние_ядра.Запись_поддержки_каталога.Год_последнего_составленного_графика[g]));
        // A group whose month already has a composed schedule keeps its tick as it is.
        if (Группа_с_составленным_графиком_месяца(g)) return;
        // Otherwise the merge logic checks the group; when it returns true the tick is taken back
        // silently, and focus moves to "Закрыть" in either case.
        if (Отметить_группу_для_объединения(g)) Поставить_отметку(i, false);
        Кнопка_закрыть->setFocus(Qt::OtherFocusReason);
    });
}

void TForma_obedenit_grafiki::Кнопка_выделить_всеClick() {
    Защищенно("TForma_obedenit_grafiki.Кнопка_выделить_всеClick", [&] {
        // Подавить_переключение_отметки is raised for the loop and lowered only when the loop gets
        // through every item.
        Состояние_ядра.Подавить_переключение_отметки = 1;
        // Items are visited in list order. Groups with a composed schedule for the month get a
        // silent tick; the first group without one is passed to Отметить_группу_для_объединения
        // and ends the loop, leaving later items unchanged. E.g. with slots 1 and 2 composed and 3
        // not, items 0 and 1 are ticked and group 3 is checked.
        for (int i = 0; i < Список_групп_сотрудников->count(); ++i) {
            const int g = Группа_элемента(i);
            if (!Группа_с_составленным_графиком_месяца(g)) {
                Отметить_группу_для_объединения(g);
                Кнопка_закрыть->setFocus(Qt::OtherFocusReason);
                return;
            }
            Поставить_отметку(i, true);
        }
        Состояние_ядра.Подавить_переключение_отметки = 0;
    });
}

void TForma_obedenit_grafiki::Кнопка_объединить_отмеченные_графикиClick() {
    Защищенно("TForma_obedenit_grafiki.Кнопка_объединить_отмеченные_графикиClick", [&] {
        // The selection is rebuilt from the ticks alone, indexed by group slot: e.g. ticks on rows
        // 0 and 2 set slots 1 and 3.
        Состояние_ядра.Выбранные_группы_для_объединения.fill(0);
        for (int i = 0; i < Список_групп_сотрудников->count(); ++i)
            if (Список_групп_сотрудников->item(i)->checkState() == Qt::Checked)
                Состояние_ядра.Выбранные_группы_для_объединения[Группа_элемента(i)] = 1;
        // The lambda handed to the merge shows "Будет объединение ..." and locks the list and
        // buttons whenever the merge calls it; the outcome is kept for Последний_итог.
        итог_ = Объединить_отмеченные_графики(Состояние_ядра.Выбранные_группы_для_объединения, окно_, [&] {
            Label1->setText("Будет объединение ...");
            Разрешить_выбор(false);
        });
        // "Будет объединение ..." stays only over a merge that took place.
        if (итог_ == Итог_объединения::Объединено)
            Label1->setText("Объединенный график сформирован.");
        else if (итог_ != Итог_объединения::Мало_групп)
            Label1->clear();
        if (итог_ != Итог_объединения::Отказ) Кнопка_закрыть->setFocus(Qt::OtherFocusReason);
        // A refused merge changed nothing: the ticks can be changed and the merge tried again.
        if (итог_ == Итог_объединения::Отказ) Разрешить_выбор(true);
    });
}

void Показать_форму_объединить_графики(QWidget* parent, Действия_окна_объединения окно) {
    // Tab analyses stay off while the window is up, and the inner block destroys the window before
    // they are turned back on.
    Состояние_ядра.Анализ_вкладок_разрешен = 0;
    {
        TForma_obedenit_grafiki форма(std::move(окно), parent);
        форма.exec();
    }
    Состояние_ядра.Анализ_вкладок_разрешен = 1;
}
