/*
 * The dialog that has the cloud compose the shown month, built on CloudExchangeForm. Показ sets
 * the picture and clears the refusal flag, and Отказ_до_связи can refuse a month under the
 * two-months rule before any connection is made. Начать_обмен builds the task from the record and
 * runs the exchange on a worker thread. Обмен_выполнен reads the result and the task kept by
 * Начать_обмен, so it must come after it. On success it writes the results into the record, saves
 * the month and makes the summary tab current.
 */
#include "five_two/ui/compose_form.h"

#include <QPixmap>
#include <QtConcurrent/QtConcurrentRun>

#include "core/resources.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_months.h"
#include "five_two/five_two_state.h"
#include "five_two/five_two_tabs_table.h"
#include "platform/clock.h"
#include "platform/ui/activity_indicator.h"
#include "platform/ui/aspect_picture.h"
#include "protocol/refusal_reasons.h"

namespace {

// The picture panel has the proportions of the form's narrow picture
// (141 x 420) at the window's height, so the picture fills it.
const CloudExchangeForm::Раскладка РАСКЛАДКА{
    600, 350, 118, 410, 96,
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, false};
// Refusal code given to Причина_отказа_составления when the month is too far ahead.
constexpr i32 КОД_ДВА_МЕСЯЦА = 245;

}  // namespace

TForma_sostavit_grafik_52::TForma_sostavit_grafik_52(QWidget* parent)
    : CloudExchangeForm(РАСКЛАДКА, "Обмен_с_облаком_графика_52", parent) {
    Картинка_формы_составить_график_52 = new platform::AspectPicture(Панель_для_картинки);
    Картинка_формы_составить_график_52->setGeometry(Панель_для_картинки->rect());
    // Keeps the activity indicator drawn above the picture.
    Картинка_формы_составить_график_52->stackUnder(Индикатор_активности);
}

void TForma_sostavit_grafik_52::Показ() {
    Картинка_формы_составить_график_52->setPixmap(
        QPixmap(Путь_картинки("images_grafik_52\\Картинка_формы_составить_график.png")));
    // Clears a refusal left over from an earlier showing, so the window's state no longer greys
    // out composing.
    Состояние_пять_два.Отказ_в_составлении_графика_52 = 0;
}

bool TForma_sostavit_grafik_52::Отказ_до_связи() {
    // Today 2027-01-15 moved ahead is 2027-03-15: March (day 1 earlier) is allowed, April is
    // refused.
    if (!Месяц_слишком_далеко_52(platform::today(), Состояние_пять_два.Год_графика_52,
                                 Состояние_пять_два.Месяц_графика_52))
        return false;
    Состояние_пять_два.Отказ_в_составлении_графика_52 = 1;
    Вывести("Задача не решена. Причина:");
    Вывести(Причина_отказа_составления(КОД_ДВА_МЕСЯЦА));
    Вывести(std::string(45, '-'));
    return true;
}

QFuture<void> TForma_sostavit_grafik_52::Начать_обмен() {
    // The task is kept so the results are written with the N, day count and working slots that
    // were sent.
    задача_ = Задача_из_графика_52(Состояние_пять_два.Данные_графика_пять_два, Состояние_пять_два.Год_графика_52,
                                   Состояние_пять_два.Месяц_графика_52);
    тип_Параметры_обмена п;
    п.Вид_обслуживания = ВИД_ПЯТЬ_ДВА;
    // The lambda takes copies of the task and the parameters, so the worker never reads the
    // module's state.
    итог_ = QtConcurrent::run([задача = задача_, п = Параметры_связи(std::move(п))] {
        return std::make_shared<тип_Итог_обмена_52>(Обмен_с_облаком_графика_52(задача, п));
    });
    return QFuture<void>(итог_);
}

void TForma_sostavit_grafik_52::Обмен_выполнен() {
    const auto итог = итог_.result();
    // Any other outcome leaves the record and the saved file as they were.
    if (итог->исход == Исход_обмена::Успех && итог->результат) {
        Запись_результата_графика_52(Состояние_пять_два.Данные_графика_пять_два, *итог->результат, задача_.N,
                                     задача_.D(), задача_.з.Время_работы_в_получасах);
        // A failed save is reported; the results stay in memory and are saved again on leaving the month.
        Состояние_пять_два.Данные_графика_52_изменены =
            Сохранить_файл_с_данными_графика_52(
                Состояние_пять_два.Год_графика_52, Состояние_пять_два.Месяц_графика_52,
                "Результаты расчета пока есть только в памяти программы; они будут записаны снова "
                "при переходе к другому месяцу и при закрытии окна.")
                ? 0
                : 1;
        // Zero makes the summary tab refill itself with the new results.
        Состояние_пять_два.Счетчик_обновления_вкладки_графика_52 = 0;
        Сообщить_об_успехе();
        Состояние_пять_два.Название_текущей_вкладки_графика_52 = Ключ_вкладки_52(Вкладка_52::Сводный_график);
    }
}
