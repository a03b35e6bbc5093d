#pragma once
// The enabled and visible state of every command, tab and source-data input
// control, computed afresh from the program state (the main window's 250 ms
// timer applies it).
#include <string>

struct Входы_состояния_управления {
    int планируемый_год = 0, планируемый_месяц = 0;
    int год_первого = 0, месяц_первого = 0;
    int год_последнего = 0, месяц_последнего = 0;
    // The group's folder holds month files outside its chain (Есть_месяцы_вне_цепочки).
    bool месяцы_вне_цепочки = false;
    // The open month is a stand-in (Нет_файла_данных_месяца) in place of a
    // month whose file is damaged (Файл_заготовки_поврежден) or missing.
    bool заготовка = false;
    bool файл_заготовки_поврежден = false;
    bool составлен = false;             // График_составлен
    bool объединенный = false;          // Объединенный_график
    bool запомнен = false;              // Составленный_график_запомнен
    int номер_месяца_в_цепочке = 1;
    bool два_через_два = false;         // Режим_два_через_два
    int количество_смен = 1;
    int обязательных_выходных = 0;
    int политика_замены = 1;
    bool есть_дни_под_замену = false;
    bool количество_зафиксировано = false;  // of the current group
    bool исходные_данные_проверены = false;
    bool можно_составлять = false;
    bool идет_проверка = false;
    std::string название_текущей_вкладки;
    std::string название_текущей_группы;
    std::string название_месяца;  // from Названия_месяцев_шедулера
};

struct Состояние_управления {
    bool мастер_виден = false;
    bool предыдущий = false, следующий = false, последний = false;
    bool импорт_xml = false, экспорт_xml = false;
    bool запомнить = false, вспомнить = false;
    bool составить = false;
    bool новый = false;          // the command
    bool кнопка_новый = false;   // its toolbar button (also off at month 120)
    bool вкладка_результаты = false, вкладка_печать = false, вкладка_исполнение = false,
         вкладка_изменение_параметров = false, вкладка_проверка = false;
    bool удалить_последний = false;
    bool очистить = false;
    bool оптимальное_количество = false;
    bool график_пять_два = false;  // "График 7(2)": the five-two module keeps files of its own
    bool архивирование = true, восстановление = true;  // always offered

    // "Время работы организации"
    bool орг_два_через_два = false;
    bool орг_количество_смен = false, орг_надпись_количество_смен = false;
    bool орг_обязательные_выходные = false, орг_надпись_обязательные_выходные = false;
    bool орг_суббота_воскресенье = false;
    bool орг_учет_времени = false;
    bool орг_списки_смен = false;

    bool вкладка_компетентности_видна = true;

    // "Рабочие места и политика замены"
    bool рм_количество_рабочих_мест = false;
    bool рм_политика_замены = false;
    bool рм_сбросить_политику_в_1 = false;  // written into the record on the tick
    bool вкладка_главных_мест_видна = false;

    bool вкладка_дополнительных_смен_видна = false;

    // "Потребность в сотрудниках"
    bool потр_создать_шаблон = false;
    bool потр_разметить_запрещено = false;  // computed: disabled; else left to the tab

    // "Количество сотрудников"
    bool кол_параметры = false;             // recommended-count button, five edits and labels
    int кол_зафиксировать = 0;              // 0 disabled, 1 enabled, 2 left unchanged
    bool кол_переключатели = false;         // the switches (the list except)
    bool кол_список_запрещен = false;       // computed: the list disabled

    // "Таблица доступности"
    bool дост_редактирование = false;       // one-employee, clear buttons and carry box
    bool дост_под_замену = false;

    bool кнопка_проверить = false;

    std::string строка_состояния_0;
    std::string строка_состояния_1;
    // Empty, or what tells a stand-in from the planner's data.
    std::string строка_состояния_2;
};

Состояние_управления Расчет_состояния_управления(const Входы_состояния_управления& в);

// The inputs as core's state holds them now (Состояние_ядра and the current
// tab name).
Входы_состояния_управления Входы_из_глобального_состояния();
