/*
 * Makes the cloud exchange window for the open month's task on top of CloudExchangeForm and
 * supplies its hooks. Начать_обмен fills the service parameters from the catalogue record, ties
 * them to the window and starts the exchange on a copy of the month data in the thread pool. When
 * the task ends in time, Обмен_выполнен writes the composed month and reports success; on any
 * other end, and on time-out or no network, the schedule permission flag is reset. On close, a
 * nonzero return code left by the exchange leaves the month cleared.
 */
#include "computation/ui/solve_form.h"

#include "platform/ui/activity_indicator.h"
#include "platform/ui/aspect_picture.h"

#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "computation/solve_writeback.h"
#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "source_data/month_setup.h"
#include "core/resources.h"
#include "core/tabs.h"
#include "core/core_state.h"
#include "computation/computation_state.h"

namespace {

// In field order: window 809 by 350, panel 324 wide, right part 413, ring 180, the window flags,
// and the ring counting down the seconds.
const CloudExchangeForm::Раскладка РАСКЛАДКА{
    809, 350, 324, 413, 180,
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
        Qt::WindowCloseButtonHint,
    true};

}  // namespace

TForm_problem::TForm_problem(QWidget* parent) : CloudExchangeForm(РАСКЛАДКА, "Обмен_с_облаком", parent) {
    Картинка = new platform::AspectPicture(Панель_для_картинки);
    // The picture is a child of the panel filling its rectangle and is stacked under the
    // indicator, so the ring stays visible over it.
    Картинка->setGeometry(Панель_для_картинки->rect());
    Картинка->stackUnder(Индикатор_активности);
    Область_вывода->setFocusPolicy(Qt::ClickFocus);  // no tab stop
}

void TForm_problem::Показ() {
    Картинка->setPixmap(QPixmap(Путь_картинки("Картинка_формы_решить_задачу")));
    // Only an exchange made in this showing may clear the month at close.
    Состояние_вычисления.Код_возврата = 0;
}

void TForm_problem::Нет_сети() { Состояние_ядра.Можно_составлять_график = 0; }

QFuture<void> TForm_problem::Начать_обмен() {
    // The group's shift durations are taken now.
    тип_Параметры_обмена п;
    п.Вид_обслуживания = 111;
    п.Количество_групп = static_cast<i32>(Состояние_ядра.Запись_поддержки_каталога.Количество_групп);
    const long группа = Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы;
    // Shift durations are taken only for a group number from 1 to 7; any other number leaves
    // Времена_смен as default-constructed.
    if (группа >= 1 && группа <= 7) п.Времена_смен = Состояние_ядра.Запись_поддержки_каталога.Времена_смен_групп[группа];
    задача_ = Задача_обмена_месяца(Параметры_связи(std::move(п)),
                                   Обмен ? Обмен : тип_Обмен_задачи(&Обмен_с_облаком_расчета));
    // задача_ keeps the typed future so Обмен_выполнен can read the result; the base class only
    // needs a void future to watch it end.
    return QFuture<void>(задача_);
}

void TForm_problem::Обмен_выполнен() {
    const auto итог = задача_.result();
    // The return code is stored on every end the task reports, which later decides whether
    // FormClose clears the month.
    Состояние_вычисления.Код_возврата = итог->Код_возврата;
    if (итог->исход == Исход_обмена::Успех && итог->новый_месяц) {
        Записать_составленный_месяц(*итог->новый_месяц);
        Сообщить_об_успехе();
        Состояние_ядра.Название_текущей_вкладки = Ключ_вкладки(Вкладка::С_номерами_смен);
    }
    // Any other end has written its lines through the task.
    Состояние_ядра.Можно_составлять_график = 0;
}

void TForm_problem::Прервано_по_времени() { Состояние_ядра.Можно_составлять_график = 0; }

void TForm_problem::FormClose() {
    Таймер_прерывания_связи_по_времени->stop();
    // Nothing is cleared while an exchange still runs or when no exchange of this showing left a
    // nonzero code.
    if (Идет_связь() || Состояние_вычисления.Код_возврата == 0) return;
    // A refused task leaves the month cleared of its schedule.
    Защищенно("FormClose", [] {
        if (auto отказ = Очистить_без_предупреждения()) Показать_предупреждение(*отказ);
    });
    // Resetting the code keeps a later close from clearing the month a second time.
    Состояние_вычисления.Код_возврата = 0;
}

void Показать_форму_решения(QWidget* parent, std::function<void()> на_результаты) {
    auto форма = std::make_unique<TForm_problem>(parent);
    форма->На_результаты = std::move(на_результаты);
    форма->exec();
}

QFuture<std::shared_ptr<тип_Итог_обмена>> Начать_задачу_обмена(QObject* окно, тип_Параметры_обмена п,
                                                              std::chrono::milliseconds предел_окна,
                                                              const std::shared_ptr<std::atomic<bool>>& отмена,
                                                              std::function<void(const std::string&)> строка,
                                                              тип_Обмен_задачи обмен) {
    Связать_с_окном(п, окно, предел_окна, отмена, std::move(строка));
    return Задача_обмена_месяца(std::move(п), std::move(обмен));
}

QFuture<std::shared_ptr<тип_Итог_обмена>> Задача_обмена_месяца(тип_Параметры_обмена п, тип_Обмен_задачи обмен) {
    // The month data is copied on the calling thread before the task starts, so the pool task
    // works only on its copy.
    auto копия = std::make_shared<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
    return QtConcurrent::run([копия, п = std::move(п), обмен = std::move(обмен)]() {
        const Задача_обмена_идет идет;
        // The exchange result is moved into a shared_ptr, which the future returns to the main
        // thread.
        return std::make_shared<тип_Итог_обмена>(обмен(*копия, п));
    });
}
