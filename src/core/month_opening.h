#pragma once
// Opening a month of the current group from its files: the one way the
// start, a restore, a change of group, the month commands and the deletion of
// the newest month open one. The months on the way that cannot be read are
// stepped over and told in one message with the month that opened, a
// stand-in opened in place of a month that cannot be read is told as such,
// and the month opened has its groups checked against the catalog
// (core/month_groups_check.h).
#include <optional>
#include <string>
#include <vector>

#include "core/data_files.h"

// Tells the month files of the group folder `папка` that lie outside its
// chain `ц`, once per file in a session (Забыть_сообщенные_журналы forgets
// them), each with its path; they are left as they are. When the chain's
// months are copies put far after the group's own months
// (ц.копии_после_месяцев_группы), each copy is named as the month the group
// opens, with the way to remove it ("Удалить последний").
void Сказать_о_месяцах_вне_цепочки(const std::string& папка, const Цепочка_месяцев& ц);

// What opens when no month on the way can be read.
enum class Если_ни_один_не_открыт {
    // The month that was open stays open.
    Остаться,
    // The stand-in of the first month of the way (Открыть_заготовку_месяца).
    Заготовка,
};
// Opens the first month of по_пути (the current group's month keys, in the
// order they are tried) that can be read: it becomes the planned month. The
// months tried before it (damaged, gone since) are stepped over and told in
// one message, each with its file and the reason, with the month that opened
// ("Открыт месяц ММ.ГГГГ"); their files are left as they are. When none can
// be read, the message ends with the month that stays open ("Открытым
// остается месяц ММ.ГГГГ") or with the stand-in opened in its place. true
// when a month was read.
// `вступление`, when given, is what the caller did first on the way (a
// damaged newest month deleted and kept aside): the message begins with it,
// and a month opened with no month stepped over is told with it too.
bool Открыть_первый_читаемый_месяц(const std::vector<int>& по_пути, Если_ни_один_не_открыт иначе,
                                  const std::string& вступление = {});
// Opens the current group's data as a start opens them, and as a restore, a
// change of the current group and the deletion of its newest month do: the
// chain taken from the folder (Запомнить_цепочку_текущей_группы), its newest
// month that can be read, the planned month := that month; the edit marks of
// the month that was open are dropped and the month counts as replaced
// (Счетчик_изменений_данных). A damaged newest month stays the group's
// newest: it is never written over, it is stepped over as above (the month
// opened instead noted in Год_/Месяц_открытого_вместо_последнего), the
// stand-in of the newest month opens when no month can be read, and "Начать
// новый месяц" waits until the planner is on it. Notes whether the month
// opened is composed (Последний_месяц_составлен).
// месяцы_папки: the current group's folder as Месяцы_папки_группы just listed
// it (the start lists each group folder once); otherwise it is listed here.
// `вступление` begins its one message, as above.
void Открыть_новейший_месяц_текущей_группы(const std::optional<std::vector<int>>& месяцы_папки = std::nullopt,
                                            const std::string& вступление = {});
// The month Открыть_новейший_месяц_текущей_группы opened: the newest, or the
// one opened instead.
Год_и_месяц Открытый_последний_месяц();
