#include "core/month_navigation.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <memory>
#include <optional>

#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/file_names.h"
#include "core/merged_table.h"
#include "core/month_defaults.h"
#include "core/month_opening.h"
#include "core/refresh.h"
#include "platform/date.h"
#include "platform/system_error.h"
#include "core/tabs.h"

namespace {

int ключ(int год, int месяц) { return platform::month_key(год, месяц); }
int открытый() { return ключ(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц); }

// Steps to the month of the group's chain just before or just after the open
// one. A month missing between them (kept aside, or never made) is stepped
// over, and so is a month of the chain that cannot be opened (damaged, gone
// since): the step goes on to the next month that opens, so every month of
// the chain that can be read is reached from any other
// (Открыть_первый_читаемый_месяц tells the months stepped over). When none
// opens, the planner stays in the month he was in. When the chain holds no
// month on that side, the calendar month is tried (a month moved to then is
// told as missing). false when no month was opened.
bool Шагнуть(bool следующий) {
    const int сейчас = открытый();
    const auto месяцы = Цепочка_месяцев_группы(Папка_текущей_группы()).месяцы;
    std::vector<int> по_пути;
    if (следующий)
        std::copy(std::upper_bound(месяцы.begin(), месяцы.end(), сейчас), месяцы.end(), std::back_inserter(по_пути));
    else
        std::reverse_copy(месяцы.begin(), std::lower_bound(месяцы.begin(), месяцы.end(), сейчас),
                          std::back_inserter(по_пути));
    if (по_пути.empty()) {
        const auto& я = Состояние_ядра;
        const Год_и_месяц м = следующий
                                  ? Год_и_месяц_следующего_файла_с_данными(я.Планируемый_год, я.Планируемый_месяц)
                                  : Год_и_месяц_предыдущего_файла_с_данными(я.Планируемый_год, я.Планируемый_месяц);
        по_пути.push_back(ключ(м.год, м.месяц));
    }
    return Открыть_первый_читаемый_месяц(по_пути, Если_ни_один_не_открыт::Остаться);
}

// The journal of a damaged month kept aside goes beside the month file, under
// the same dated ending (`окончание`, ".ГГГГ-ММ-ДД" with "-2" … when taken):
// what the planner changed in that month stays with it. What the planner is
// told of the journal (empty when the month had none).
std::string Отложить_журнал_рядом(Год_и_месяц м, const QString& окончание) {
    const QString журнал = В_путь(Путь_к_журналу_изменений(Папка_текущей_группы(), м.год, м.месяц));
    if (!Есть_на_диске(журнал)) return {};
    if (const auto отложен = Переименовать_в_свободное_имя(журнал, журнал + окончание))
        return " Журнал изменений этого месяца оставлен под именем " + Путь_для_показа(отложен->toStdString()) + ".";
    const int номер = errno;
    return " Журнал изменений этого месяца не удалось переименовать (" + Причина_системной_ошибки(номер) +
           "): он оставлен как есть, " + Путь_для_показа(журнал.toStdString()) + ".";
}

void Если_не_составлен_на_первые(const Действия_главного_окна& окно) {
    if (окно.не_на_первой_странице && окно.не_на_первой_странице() &&
        !Состояние_ядра.Данные_текущей_группы.График_составлен && окно.на_первые_страницы)
        окно.на_первые_страницы();
}

}  // namespace

bool Текущая_группа_объединенная() {
    return Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.str() == НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ;
}

bool Группа_объединенная(const std::string& название) { return название == НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ; }

bool Сохранить_перед_уходом_из_месяца() {
    return Сохранить_месяц_и_запись_поддержки(Сохранение_месяца::Если_изменен);
}

void Перейти_к_предыдущему_месяцу(const Действия_главного_окна&) {
    // A month whose save failed stays open: its edits are not dropped.
    if (!Сохранить_перед_уходом_из_месяца()) return;
    if (ключ(Состояние_ядра.Год_первого_файла, Состояние_ядра.Месяц_первого_файла) < открытый() && !Шагнуть(false))
        return;
    Обновление_изображений();
    Состояние_ядра.Исходные_данные_проверены = 0;
}

void Перейти_к_следующему_месяцу(const Действия_главного_окна& окно) {
    // A month whose save failed stays open: its edits are not dropped.
    if (!Сохранить_перед_уходом_из_месяца()) return;
    if (ключ(Состояние_ядра.Год_последнего_файла, Состояние_ядра.Месяц_последнего_файла) > открытый() && !Шагнуть(true))
        return;
    Если_не_составлен_на_первые(окно);
    Обновление_изображений();
}

void Перейти_к_последнему_месяцу(const Действия_главного_окна& окно) {
    // A month whose save failed stays open: its edits are not dropped.
    if (!Сохранить_перед_уходом_из_месяца()) return;
    Открыть_новейший_месяц_текущей_группы();
    Если_не_составлен_на_первые(окно);
    Обновление_изображений();
}

void Удалить_последний_месяц(const Действия_главного_окна& окно) {
    const Год_и_месяц последний{Состояние_ядра.Год_последнего_файла, Состояние_ядра.Месяц_последнего_файла};
    // The group keeps a month to open: another of its chain, or a month file
    // outside it (the newest file may be a stray copy far after the group's
    // months, which then come back into the chain).
    if (!Есть_месяц_до_последнего()) return;
    if (!Подтвердить_операцию("Все данные для графика работы за последний месяц будут полностью удалены c жесткого "
                              "диска Вашего компьютера. Все сделанные Вами настройки и изменения для этого месяца "
                              "пропадут!"))
        return;

    // The newest month is deleted whichever month is open: edits of the open
    // month are saved first, and the remembered mark is the newest month's
    // own. An older open month whose save failed stays open.
    if (!Сохранить_перед_уходом_из_месяца() && открытый() != ключ(последний.год, последний.месяц)) return;
    // The newest month's file as it is on disk. A damaged one is the
    // planner's way out of that month: it is kept aside under its dated name,
    // never erased, since it may hold what he wants back, and its marks count
    // as unset.
    const std::string путь = Путь_к_файлу_месяца(Папка_текущей_группы(), последний.год, последний.месяц);
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    bool прочитан = false;
    std::string повреждение;
    try {
        прочитан = Читать_файл_месяца(путь, *м);
    } catch (const Ошибка_файла_данных& e) {
        повреждение = e.what();
    }
    const bool открыт_последний = открытый() == ключ(последний.год, последний.месяц);
    bool запомнен = false;
    if (открыт_последний)
        запомнен = Состояние_ядра.Данные_текущей_группы.Составленный_график_запомнен != 0;
    else if (прочитан)
        запомнен = м->Составленный_график_запомнен != 0;
    std::optional<QString> отложен;
    std::string о_журнале;
    if (!повреждение.empty()) {
        отложен = Отложить_с_датой(В_путь(путь));
        if (!отложен) {
            const int номер = errno;
            Показать_ошибку(повреждение + "\nПоследний месяц не удален: его файл не удалось переименовать (" +
                            Причина_системной_ошибки(номер) + ").");
            return;
        }
        о_журнале = Отложить_журнал_рядом(последний, отложен->mid(В_путь(путь).size()));
    }

    // Its edits go with it: no later save writes the deleted month back.
    if (открыт_последний) Состояние_ядра.Данные_изменены = Состояние_ядра.Данные_таблиц_изменены = 0;
    // What was done with a damaged newest month begins the one message that
    // names the month opening in its place.
    std::string удаление;
    if (отложен) {
        Проверка_устаревания_объединенного_графика();
        удаление = повреждение + "\nПоследний месяц удален, а его поврежденный файл оставлен под именем " +
                   Путь_для_показа(отложен->toStdString()) + "." + о_журнале;
    } else {
        Удалить_файл_с_данными(последний.год, последний.месяц);
        Удалить_файл_журнала_изменений(последний.год, последний.месяц);
    }

    if (Текущая_группа_объединенная()) {
        if (auto* ячейка =
                Ячейка_объединенного_графика(Состояние_ядра.Запись_поддержки_каталога, последний.год, последний.месяц))
            ячейка->Сформирован = 0;
        Состояние_ядра.Данные_поддержки_изменены = 1;
    }

    // The group's months are those of the chain taken afresh without the
    // deleted one, opened as a start opens them: the month before it that
    // can be read (the months that cannot stepped over and told with the
    // month that opened), or the stand-in of the newest when none can be.
    Открыть_новейший_месяц_текущей_группы(std::nullopt, удаление);
    Отразить_в_индексном_файле(Режим_индексного_файла::Составлен_последний);
    Сохранить_месяц_и_запись_поддержки();
    if (запомнен) Блокировать_составленный_график();
    Состояние_ядра.Последний_месяц_составлен = 1;

    Состояние_ядра.Ответ_на_подтверждение_операции = 0;
    Состояние_ядра.Текст_подтверждения_операции.clear();
    if (окно.очистить_вывод_проверки) окно.очистить_вывод_проверки();
    Состояние_ядра.Исходные_данные_проверены = 0;

    Состояние_ядра.Идет_удаление_последнего_месяца = 1;
    if (!Текущая_группа_объединенная()) {
        if (окно.на_первые_страницы) окно.на_первые_страницы();
        Состояние_ядра.Название_текущей_вкладки = Ключ_вкладки(Вкладка::Время_работы_организации);
    } else if (Состояние_ядра.Название_текущей_вкладки != Ключ_вкладки(Вкладка::С_номерами_смен)) {
        Состояние_ядра.Название_текущей_вкладки = Ключ_вкладки(Вкладка::С_номерами_смен);
        if (окно.на_результаты) окно.на_результаты();
    }
    Обновление_изображений();
    Состояние_ядра.Идет_удаление_последнего_месяца = 0;
}
