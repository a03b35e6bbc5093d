/*
 * Builds and runs the modal weekly-template dialog. The constructor lays out the picture, the
 * workplace grid, the weekday x shift grid, the buttons and a hidden help panel, and wires their
 * events. Each show refills both grids from Состояние_ядра.Данные_текущей_группы, closes help, and
 * sizes and centres the dialog. Moving the current template cell repaints the workplace colour
 * column for that weekday and shift. Activating a workplace toggles its template entry and redraws
 * both grids. Help is toggled by the button or F1 and is closed again in done.
 */
#include "source_data/ui/need_template_form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "core/resources.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/ui_text.h"
#include "source_data/need_edits.h"
#include "source_data/ui/need_grids.h"
#include "source_data/ui/table_caption.h"
#include "source_data/source_data_state.h"

namespace {

constexpr unsigned ЦВЕТ_НАЗВАНИЯ = 0xFEED92;         // (254, 237, 146)
constexpr unsigned ЦВЕТ_ТЕКУЩЕЙ_ЯЧЕЙКИ = 0xD97105;   // (217, 113, 5)
constexpr unsigned ЦВЕТ_ЯЧЕЙКИ = 0xFDB303;           // (253, 179, 3)
constexpr int ШИРИНА_КАРТИНКИ = 164;
constexpr int ШИРИНА_СТОЛБЦА_ДНЕЙ = 90;
constexpr int ШИРИНА_ПОМОЩИ = 260;
constexpr int ЗАПАС_ШИРИНЫ = 70;
constexpr int ЗАПАС_ШИРИНЫ_С_ПОМОЩЬЮ = 324;
constexpr int СДВИГ_ПРИ_ПОМОЩИ = 120;

}  // namespace

TForma_Shablon::TForma_Shablon(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Создание шаблона для разметки таблицы потребности в сотрудниках");
    auto* слой = new QHBoxLayout(this);
    слой->setContentsMargins(0, 0, 0, 0);
    слой->setSpacing(0);

    Изображение_формы_шаблон = new QLabel(this);
    Изображение_формы_шаблон->setFixedWidth(ШИРИНА_КАРТИНКИ);
    Изображение_формы_шаблон->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    Изображение_формы_шаблон->setScaledContents(true);
    Изображение_формы_шаблон->setWordWrap(true);
    слой->addWidget(Изображение_формы_шаблон);

    auto* середина = new QVBoxLayout;
    середина->setContentsMargins(14, 10, 14, 10);
    auto* таблицы = new QHBoxLayout;
    таблицы->setSpacing(20);
    const QFont шрифт = Шрифт_надписи_таблицы();

    auto* места = new QVBoxLayout;
    Надпись_таблица_рабочих_мест = new QLabel("Таблица рабочих мест", this);
    Надпись_таблица_рабочих_мест->setFont(шрифт);
    // Three lines of 17 pixels give the same minimum height as the three-line weekly caption.
    Надпись_таблица_рабочих_мест->setMinimumHeight(3 * 17);
    Надпись_таблица_рабочих_мест->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    места->addWidget(Надпись_таблица_рабочих_мест);
    Таблица_рабочих_мест_формы_шаблон = new ColorGrid(this);
    Настроить_цветную_таблицу_рабочих_мест(Таблица_рабочих_мест_формы_шаблон);
    Таблица_рабочих_мест_формы_шаблон->setFixedHeight(13 * 20 + 4);
    места->addWidget(Таблица_рабочих_мест_формы_шаблон);
    места->addStretch(1);
    таблицы->addLayout(места);

    auto* неделя = new QVBoxLayout;
    Надпись_таблица_недельной_потребности =
        new QLabel("Таблица\nнедельной потребности\nв сотрудниках", this);
    Надпись_таблица_недельной_потребности->setFont(шрифт);
    Надпись_таблица_недельной_потребности->setMinimumHeight(3 * 17);
    неделя->addWidget(Надпись_таблица_недельной_потребности);
    Таблица_потребности_в_сотрудниках_формы_шаблон = new ColorGrid(this);
    // Eight rows of 20 pixels fit the header and the seven weekday rows that FormShow builds.
    Таблица_потребности_в_сотрудниках_формы_шаблон->setFixedHeight(8 * 20 + 4);
    неделя->addWidget(Таблица_потребности_в_сотрудниках_формы_шаблон);
    неделя->addStretch(1);
    таблицы->addLayout(неделя);
    середина->addLayout(таблицы, 1);

    auto* кнопки = new QHBoxLayout;
    кнопки->addStretch(1);
    Кнопка_помощь = new QPushButton("Помощь", this);
    Кнопка_закрыть = new QPushButton("Закрыть", this);
    for (auto* к : {Кнопка_помощь, Кнопка_закрыть}) {
        к->setMinimumWidth(110);
        // With autoDefault off, neither button becomes the dialog's default, so Enter in a grid is
        // not taken as a button press.
        к->setAutoDefault(false);
        кнопки->addWidget(к);
    }
    середина->addLayout(кнопки);
    слой->addLayout(середина, 1);

    Панель_помощи_формы_шаблон = new QWidget(this);
    auto* помощь = new QVBoxLayout(Панель_помощи_формы_шаблон);
    помощь->setContentsMargins(0, 0, 0, 0);
    Область_вывода_помощи_формы_шаблон = new QTextBrowser(Панель_помощи_формы_шаблон);
    // Links in the help text are not followed inside the browser.
    Область_вывода_помощи_формы_шаблон->setOpenLinks(false);
    помощь->addWidget(Область_вывода_помощи_формы_шаблон);
    Панель_помощи_формы_шаблон->setFixedWidth(ШИРИНА_ПОМОЩИ);
    Панель_помощи_формы_шаблон->hide();
    слой->addWidget(Панель_помощи_формы_шаблон);

    connect(Таблица_рабочих_мест_формы_шаблон, &ColorGrid::bodyCellActivated, this,
            &TForma_Shablon::Таблица_рабочих_мест_формы_шаблонDblClick);
    // Each move of the current template cell recolours the old and the new cell, then repaints the
    // colour column for the new weekday and shift.
    При_смене_текущей_ячейки(Таблица_потребности_в_сотрудниках_формы_шаблон, this, ЦВЕТ_ТЕКУЩЕЙ_ЯЧЕЙКИ, ЦВЕТ_ЯЧЕЙКИ,
                             [this] { Перерисовка_цветной_таблицы_рабочих_мест_шаблона(); });
    connect(Кнопка_помощь, &QPushButton::clicked, this, &TForma_Shablon::Кнопка_помощьClick);
    // Закрыть accepts the dialog, which goes through done and so closes the help panel first.
    connect(Кнопка_закрыть, &QPushButton::clicked, this, &QDialog::accept);
    // The three filters catch F1 in both grids and in the help text. The help viewport's filter
    // also hands focus back to the template grid.
    Таблица_рабочих_мест_формы_шаблон->bodyView()->installEventFilter(this);
    Таблица_потребности_в_сотрудниках_формы_шаблон->bodyView()->installEventFilter(this);
    Область_вывода_помощи_формы_шаблон->viewport()->installEventFilter(this);
}

void TForma_Shablon::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs after the base show on every opening, so the grids always reflect the current
    // group.
    FormShow();
}

void TForma_Shablon::FormShow() {
    Защищенно("FormShow", [&] {
        QPixmap картинка(Путь_картинки("Картинка_формы_шаблон"));
        // A missing picture shows the expected file name as text instead.
        if (картинка.isNull())
            Изображение_формы_шаблон->setText("Нет файла: " + Файл_картинки("Картинка_формы_шаблон"));
        else
            Изображение_формы_шаблон->setPixmap(картинка);
        if (auto текст = Текст_помощи("Форма_шаблон"))
            Область_вывода_помощи_формы_шаблон->setHtml(*текст);
        else
            Область_вывода_помощи_формы_шаблон->setPlainText("Нет файла: " + Файл_помощи("Форма_шаблон"));
        // The flag is set directly so that help starts closed on every show, and the width below
        // uses the closed margin.
        помощь_открыта_ = false;
        Панель_помощи_формы_шаблон->hide();
        Кнопка_помощь->setText("Помощь");

        const auto& м = Состояние_ядра.Данные_текущей_группы;
        Заполнить_цветную_таблицу_рабочих_мест(Таблица_рабочих_мест_формы_шаблон, м, ЦВЕТ_НАЗВАНИЯ);
        Таблица_рабочих_мест_формы_шаблон->setLastPressed(1, 1);
        auto* шаблон = Таблица_потребности_в_сотрудниках_формы_шаблон;
        // A shift count outside 1..МАКС_СМЕН reports an error and empties the template grid. The
        // colour column is then not repainted, but the dialog is still sized and shown.
        if (!Настроить_таблицу_счетчиков(шаблон, м.Количество_смен, ШИРИНА_СТОЛБЦА_ДНЕЙ)) {
            Показать_ошибку("Модуль: Модуль_формы_создать_шаблон. Не определено количество смен.");
            шаблон->setContent({});
        } else {
            // This builds 8 rows (header plus seven weekdays) and one column per shift plus the
            // header. For example, 2 shifts give an 8 x 3 content.
            ColorGridContent с(8, м.Количество_смен + 1, 1, 1);
            for (int s = 1; s <= м.Количество_смен; ++s) с.text(0, s) = "Смена " + QString::number(s);
            for (int w = 1; w <= 7; ++w) с.text(w, 0) = Текст(Состояние_исходных_данных.Названия_дней_недели[w]);
            шаблон->setContent(std::move(с));
            // The counts are written first, then the cell colours, then the colour column for
            // whichever cell is current.
            Перерисовка_таблицы_потребности_в_сотрудниках_шаблона();
            Раскрасить_таблицу_счетчиков(шаблон, ЦВЕТ_ТЕКУЩЕЙ_ЯЧЕЙКИ, ЦВЕТ_ЯЧЕЙКИ);
            Перерисовка_цветной_таблицы_рабочих_мест_шаблона();
        }
        // This is the picture plus both grids plus 70. For example, a 329-pixel workplace grid and
        // a 2-shift template grid of 220 give 164 + 329 + 220 + 70 = 783.
        setFixedWidth(ШИРИНА_КАРТИНКИ + Таблица_рабочих_мест_формы_шаблон->width() + шаблон->width() + ЗАПАС_ШИРИНЫ);
        // The dialog is centred on its own screen; if it has no screen, its position is left
        // unchanged.
        if (const QScreen* экран = screen()) move(экран->availableGeometry().center() - rect().center());
        // Focus goes to the template grid so that arrow keys move the chosen weekday and shift at
        // once.
        шаблон->setFocus(Qt::OtherFocusReason);
    });
}

void TForma_Shablon::Перерисовка_таблицы_потребности_в_сотрудниках_шаблона() {
    auto* шаблон = Таблица_потребности_в_сотрудниках_формы_шаблон;
    // The loop walks the body cells, with rows as weekdays 1..7 and columns as shifts. Each cell
    // shows Потребность_шаблона_в_смене for that weekday and shift.
    for (int w = 1; w < шаблон->rowCount(); ++w)
        for (int s = 1; s < шаблон->columnCount(); ++s)
            шаблон->setText(w, s,
                            QString::number(Потребность_шаблона_в_смене(Состояние_ядра.Данные_текущей_группы, w, s)));
}

void TForma_Shablon::Перерисовка_цветной_таблицы_рабочих_мест_шаблона() {
    const int w = Таблица_потребности_в_сотрудниках_формы_шаблон->currentRow();
    const int s = Таблица_потребности_в_сотрудниках_формы_шаблон->currentColumn();
    // With no current body cell (a header or none), the colour column keeps its present colours.
    if (w < 1 || s < 1) return;
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    Раскрасить_цветной_столбец(Таблица_рабочих_мест_формы_шаблон,
                               [&](int wp) { return м.Шаблон_потребности[wp][w][s] == 1; });
}

void TForma_Shablon::Таблица_рабочих_мест_формы_шаблонDblClick(int row, int) {
    Защищенно("Таблица_рабочих_мест_формы_шаблонDblClick", [&] {
        const int w = Таблица_потребности_в_сотрудниках_формы_шаблон->currentRow();
        const int s = Таблица_потребности_в_сотрудниках_формы_шаблон->currentColumn();
        // Nothing is toggled until a template cell has been chosen.
        if (w < 1 || s < 1) return;
        // row is the activated workplace. The toggle's result goes to Показать_отказ, and both
        // grids are redrawn afterwards either way.
        Показать_отказ(Переключение_шаблона_потребности(Состояние_ядра.Данные_текущей_группы, row, w, s));
        Перерисовка_цветной_таблицы_рабочих_мест_шаблона();
        // The count of the current cell depends on the toggled entry, so the whole template grid
        // is recounted.
        Перерисовка_таблицы_потребности_в_сотрудниках_шаблона();
    });
}

void TForma_Shablon::Кнопка_помощьClick() { Показать_помощь(!помощь_открыта_); }

void TForma_Shablon::Показать_помощь(bool открыть) {
    // Asking for the state help is already in does nothing, so done on a closed panel neither
    // resizes nor moves the window.
    if (открыть == помощь_открыта_) return;
    помощь_открыта_ = открыть;
    const int основа = ШИРИНА_КАРТИНКИ + Таблица_рабочих_мест_формы_шаблон->width() +
                       Таблица_потребности_в_сотрудниках_формы_шаблон->width();
    Панель_помощи_формы_шаблон->setVisible(открыть);
    // The width grows by 254 with help and drops back without it. For example, a base of 713 gives
    // 1037 open and 783 closed.
    setFixedWidth(основа + (открыть ? ЗАПАС_ШИРИНЫ_С_ПОМОЩЬЮ : ЗАПАС_ШИРИНЫ));
    // Opening shifts the window 120 pixels to the left and closing shifts it back, so one open and
    // one close cancel out.
    move(x() + (открыть ? -СДВИГ_ПРИ_ПОМОЩИ : СДВИГ_ПРИ_ПОМОЩИ), y());
    Кнопка_помощь->setText(открыть ? "Убрать помощь" : "Помощь");
}

void TForma_Shablon::done(int result) {
    // Help is closed before the dialog ends, so its 120-pixel shift is undone and the next show
    // starts from the closed width.
    Показать_помощь(false);
    QDialog::done(result);
}

bool TForma_Shablon::eventFilter(QObject* watched, QEvent* event) {
    // F1 in any filtered widget toggles help and is consumed there.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        Кнопка_помощьClick();
        return true;
    }
    // A mouse release in the help text returns focus to the template grid; the event itself still
    // passes on.
    if (watched == Область_вывода_помощи_формы_шаблон->viewport() && event->type() == QEvent::MouseButtonRelease)
        Таблица_потребности_в_сотрудниках_формы_шаблон->setFocus(Qt::MouseFocusReason);
    return QDialog::eventFilter(watched, event);
}
