#pragma once
// The data folder and its files: the catalog support file, the personnel-number
// file and, per group folder, the month files <YYYY><MM>.rspdat and the change
// journals <YYYY><MM>.izmdat.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/month_record.h"
#include "core/support_record.h"
#include "core/core_state.h"
#include "platform/tree_removal.h"

struct Итог_удаления_папки;

// ---- Paths --------------------------------------------------------------

// The common application-data folder.
std::string Рабочий_католог();
// R: the data folder of the program.
std::string Папка_данных();
// The folder of a group (the group name is the folder name).
std::string Папка_группы(const std::string& название_группы);
std::string Папка_текущей_группы(const тип_Запись_поддержки_каталога& п);
std::string Папка_текущей_группы();
// "202403" for March 2024.
std::string Основа_имени_месяца(int год, int месяц);
std::string Путь_к_файлу_месяца(const std::string& папка_группы, int год, int месяц);
std::string Путь_к_журналу_изменений(const std::string& папка_группы, int год, int месяц);
std::string Путь_к_файлу_поддержки();
std::string Путь_к_файлу_табельных_номеров();
// The five-two module's folder in the data folder (never a group's name).
inline constexpr const char* ПАПКА_ГРАФИКА_52 = "Grafik_52";

// ---- Records ------------------------------------------------------------

// false when the file does not exist. A damaged file (wrong type or size, or a
// record whose fields fail Проверить_запись_месяца) raises Ошибка_файла_данных
// naming the field ("Файл данных поврежден: <path> (<поле> = <значение>)") and
// leaves the record as it was. Every read of a month record goes through here.
bool Читать_файл_месяца(const std::string& путь, тип_Данные_группы_на_месяц& м);
void Записать_файл_месяца(const std::string& путь, const тип_Данные_группы_на_месяц& м);
bool Читать_файл_поддержки(const std::string& путь, тип_Запись_поддержки_каталога& п);
void Записать_файл_поддержки(const std::string& путь, const тип_Запись_поддержки_каталога& п);

// ---- Operations on the open month and the current group ------------------

struct Год_и_месяц {
    u16 год = 0;
    u16 месяц = 0;
    friend bool operator==(const Год_и_месяц&, const Год_и_месяц&) = default;
};
// The month of a month key (platform::month_key, as the month lists hold them).
inline Год_и_месяц Месяц_ключа(int ключ) { return {static_cast<u16>(ключ / 100), static_cast<u16>(ключ % 100)}; }

// Reads the current group's month into Данные_текущей_группы, or opens its
// stand-in there (Открыть_заготовку_месяца) when it has no file or its file
// is damaged (that is reported; the file is left as it is). For tests and
// tools that set up a month as it stands: it checks no groups against the
// catalog and tells nothing of the month opened, so the program opens months
// through core/month_opening.h alone.
void Читать_файл_с_данными_текущей_группы(u16 год, u16 месяц);
// Why a month could not be opened: its file and the reason, and whether the
// file is there but damaged (else it is missing).
struct Месяц_не_открыт {
    std::string причина;
    bool файл_поврежден = false;
};
// Opens the current group's month as the planner moves to it, telling
// nothing: the record read becomes Данные_текущей_группы and the month the
// planned one. A month that has no file or cannot be read is never opened:
// the open month, its record and the planned month stay as they were, and
// the caller gets why, to tell (core/month_opening.h opens a month the
// planner moves to and tells him).
std::optional<Месяц_не_открыт> Открыть_месяц_текущей_группы_молча(u16 год, u16 месяц);
// Opens in place of the current group's month (год, месяц), whose file is
// damaged or missing, its stand-in: the placeholder (core/month_defaults.h),
// which is never saved (Нет_файла_данных_месяца) and which the status bar
// tells from the planner's data (Файл_заготовки_поврежден).
void Открыть_заготовку_месяца(u16 год, u16 месяц, bool файл_поврежден);
// What the planner is told of a month that cannot be opened:
// "Месяц ММ.ГГГГ не может быть открыт.\n<причина>".
std::string Текст_месяц_не_открыт(int год, int месяц, const std::string& причина);
// "ММ.ГГГГ", as messages name a month.
std::string Месяц_точкой(int год, int месяц);
// Notes the month the open record belongs to (Год_/Месяц_открытой_записи),
// of the current group or of the group named (Группа_открытой_записи):
// whoever reads or sets up Данные_текущей_группы for a month calls it. It
// changes that state only: whoever opens a month checks its groups against
// the catalog (core/month_groups_check.h).
void Отметить_месяц_открытой_записи(u16 год, u16 месяц);
void Отметить_месяц_открытой_записи(const std::string& группа, u16 год, u16 месяц);
// Told when a save would write the open record into another month's file, or
// into another group's.
inline constexpr const char* ТЕКСТ_МЕСЯЦ_НЕ_СВОЕГО_ФАЙЛА = "Данные месяца не записаны в файл другого месяца.";
inline constexpr const char* ТЕКСТ_МЕСЯЦ_ДРУГОЙ_ГРУППЫ =
    "Данные месяца не записаны в файл другой группы сотрудников.";
// Saves Данные_текущей_группы as that month; nothing while the open month is a
// placeholder. A record is written only to its own month's file: a group or a
// month other than the one the record was read from or set up for, or a day count
// that is not the number of days of (год, месяц), refuses the save, naming
// the file (which is left as it was). A failed or refused save is reported
// with the reason, followed by `не_сохранено` when given (what the planner
// loses with it); the old file stays as it was, the month in memory stays and
// is marked changed, so the next save tries again. false when the save failed.
bool Сохранить_файл_с_данными_текущей_группы(u16 год, u16 месяц, const std::string& не_сохранено = {});
// Where a found month file is read to: nowhere (only its presence counts) or
// one of the two side buffers.
enum class Куда_читать_месяц {
    Никуда,
    Расписание_на_следующий_месяц,
    Расписание_на_предыдущий_месяц,
};
// true when the current group has that month; a side buffer as куда gets it
// read in. A damaged file is reported, the buffer kept, and counts as missing.
bool Наличие_файла_с_данными_и_его_чтение(u16 год, u16 месяц, Куда_читать_месяц куда);
// Group slot g's file of the planned month into Данные_текущей_группы; a
// missing or damaged file is reported and the record kept. true when read.
// For tests and the record fuzzer only, as the read above: the program opens
// months through core/month_opening.h, which checks their groups.
bool Читать_файл_с_данными_по_номеру_группы(int группа);
// Group slot g's month (год, месяц) into буфер, validated as every month file
// is: false when the month has no file; a damaged file raises
// Ошибка_файла_данных and leaves буфер as it was.
bool Читать_месяц_группы(const тип_Запись_поддержки_каталога& п, int группа, int год, int месяц,
                         тип_Данные_группы_на_месяц& буфер);

Год_и_месяц Год_и_месяц_предыдущего_файла_с_данными(int год, int месяц);
Год_и_месяц Год_и_месяц_следующего_файла_с_данными(int год, int месяц);

// Months are kept for every year from 2019 on. A month file's name carries the
// year in four digits, so December 9999 is the last month there can be. The
// merged-schedule table of the support record covers fewer years
// (core/support_record.h): it bounds merges, not months.
inline constexpr int ПЕРВЫЙ_ГОД_МЕСЯЦЕВ = 2019;
inline constexpr int ПОСЛЕДНИЙ_ГОД_МЕСЯЦЕВ = 9999;

// The months of a group folder (files named six digits + ".rspdat" with a year
// from ПЕРВЫЙ_ГОД_МЕСЯЦЕВ and a month 1..12), ascending as year·100 + month.
// One listing of the folder; папки_месяцев, when given, gets the folders that
// stand under a month file's name (no month: they are never read).
std::vector<int> Месяцы_папки_группы(const std::string& папка_группы,
                                     std::vector<std::string>* папки_месяцев = nullptr);
// A group's months run one after another from its first month, at most
// МЕСЯЦЕВ_ЦЕПОЧКИ of them (core/month_record.h): its chain.
// A month may be missing inside a group's months (the start keeps a damaged
// month aside, a planner may have removed one): a gap of up to this many
// calendar months in a row keeps the months before it in the chain; a wider
// one (a copy put years before the group's months) ends the chain.
inline constexpr int НАИБОЛЬШИЙ_ПРОПУСК_ЦЕПОЧКИ = 12;
// The merged pseudo-group's months are the months it was merged in, anywhere
// in the merged-schedule table's years (core/support_record.h).
struct Цепочка_месяцев {
    std::vector<int> месяцы;       // ascending as year·100 + month
    std::vector<int> вне_цепочки;  // the folder's other month files
    // The folder holds month files outside the chain that deleting its newest
    // months brings back into it: "Удалить последний" stays offered while
    // the chain has one month, so a stray newest month can go. Never for the
    // merged pseudo-group, whose months outside it may lie after its newest.
    bool есть_месяцы_вне_цепочки = false;
    // The chain lies far after the folder's other months and holds no more
    // months than they do: its months are copies put there by mistake, and
    // the group's own months are those before them.
    bool копии_после_месяцев_группы = false;
};
// The chain of a group folder as the start and every tab take it: the newest
// month file is the group's newest month, and the months before it belong to
// it back to a gap of more than НАИБОЛЬШИЙ_ПРОПУСК_ЦЕПОЧКИ months in a row or
// to МЕСЯЦЕВ_ЦЕПОЧКИ calendar months before it; for the merged pseudo-group,
// the months of the merged-schedule table's years. A month file outside it (a
// copy put under an earlier year, an old month left far behind) is never
// opened nor counted into a list of the group's months, and left as it is;
// the opening of the group's months tells it (Сказать_о_месяцах_вне_цепочки,
// core/month_opening.h). Taking a chain reads the folder and changes nothing.
Цепочка_месяцев Цепочка_месяцев_группы(const std::string& папка_группы);
// The same from the folder's months as Месяцы_папки_группы listed them.
Цепочка_месяцев Цепочка_месяцев_группы(const std::string& папка_группы, const std::vector<int>& месяцы_папки);
// The chain of the current group's folder, from its months as listed
// (месяцы_папки) or listed here; a folder that cannot be read or holds no
// month file raises Ошибка_файла_данных.
Цепочка_месяцев Цепочка_месяцев_текущей_группы(const std::optional<std::vector<int>>& месяцы_папки = std::nullopt);
// Keeps the current group's chain as its months are opened from it: its
// first and newest month (Год_/Месяц_первого_файла, Год_/Месяц_последнего_
// файла) and whether its folder holds month files outside it
// (Есть_месяцы_вне_цепочки).
void Запомнить_цепочку_текущей_группы(const Цепочка_месяцев& цепочка);
// true when the current group's folder holds a month file besides its newest
// one, in or out of its chain (for the merged pseudo-group: a month of its
// chain before the newest): deleting the newest month leaves the group a
// month to open. The folder is listed afresh; nothing is kept.
bool Есть_месяц_до_последнего();
// Oldest and newest month of the current group's chain; a folder without a
// month file raises Ошибка_файла_данных.
Год_и_месяц Год_и_месяц_первого_файла();
Год_и_месяц Год_и_месяц_последнего_файла();

// Erases the current group's month file, then marks a merged schedule of the
// open month outdated.
void Удалить_файл_с_данными(u16 год, u16 месяц);

// Marks the open month's merged schedule outdated when the open record is one
// group's month that takes part in it. true when something was marked.
bool Отметить_устаревание_объединенного_графика(const тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                                                 int год, int месяц);
// The same on the open month and the support record of core's state, and the
// record marked changed when it marked (for the save that follows); true then.
bool Отметить_устаревание_открытого_месяца();
// Отметить_устаревание_открытого_месяца, and when it marked, the record saved
// with the open month through Сохранить_месяц_и_запись_поддержки.
void Проверка_устаревания_объединенного_графика();

// ---- Change journal -----------------------------------------------------

// An empty journal; a failed write is reported.
void Создать_файл_журнала_изменений(u16 год, u16 месяц);
// A missing journal is no error; one that cannot be removed is reported.
void Удалить_файл_журнала_изменений(u16 год, u16 месяц);
// Every record of a journal file; a missing file gives none.
std::vector<тип_Запись_журнала_изменений> Читать_журнал_изменений(const std::string& путь);
// Appends one record (the whole journal is rewritten through a temporary file).
void Добавить_запись_журнала_изменений(const std::string& путь, const тип_Запись_журнала_изменений& запись);
void Переписать_журнал_изменений(const std::string& путь, const std::vector<тип_Запись_журнала_изменений>& записи);
// A journal for a view: one that cannot be read (damaged, not a file, no
// access) is reported once with its path and reason and shown as empty; the
// file is left as it is.
std::vector<тип_Запись_журнала_изменений> Журнал_изменений_для_показа(const std::string& путь);
// The start of a session: every journal that cannot be read, and every month
// file outside its group's chain, is reported again.
void Забыть_сообщенные_журналы();
// The same for the current group's journal of a month. Reading never ends the
// program (see Журнал_изменений_для_показа). Adding a record to a journal that
// cannot be read keeps the old file aside under a dated name and starts a new
// journal, saying so. A write that fails is reported; false then.
std::vector<тип_Запись_журнала_изменений> Читать_журнал_изменений(u16 год, u16 месяц);
bool Добавить_запись_журнала_изменений(u16 год, u16 месяц, const тип_Запись_журнала_изменений& запись);
bool Переписать_журнал_изменений(u16 год, u16 месяц, const std::vector<тип_Запись_журнала_изменений>& записи);

// ---- Support file -------------------------------------------------------

// Removes the file a save cut off by a kill left at путь's temporary name
// (Временный_файл): a regular file only. A folder, a link or anything else
// there is left as it is (the next save of путь clears its name itself). A
// file that cannot be removed is told with the system's reason, and the
// caller goes on.
void Убрать_оставленный_временный_файл(const QString& путь);

// Told after a failed save of the support file, below the file and the reason.
inline constexpr const char* ТЕКСТ_ФАЙЛ_ПОДДЕРЖКИ_НЕ_СОХРАНЕН =
    "Сведения о группах сотрудников и их графиках не сохранены. Программа запишет их при следующем сохранении "
    "или при закрытии.";

// Saves the support record. A failed save is told with the file and the
// system's reason; the record stays in memory marked changed
// (Данные_поддержки_изменены), so the next save or the closing writes it.
// false then.
bool Сохранить_файл_поддержки_каталога();
// The one save of the open month and the support record: the month as the
// caller says (when it holds unsaved edits, or always), then the support
// record when it holds unsaved changes (Данные_поддержки_изменены). The support record
// may name the month as composed or mark its merged schedule outdated, so it
// is never written while the month is not: a month that cannot be saved is
// told (with не_сохранено below the reason) and both stay in memory marked
// changed for the next save or the closing. true when nothing is left unsaved;
// false after the first failure, which was told.
enum class Сохранение_месяца {
    // The month is written when it holds unsaved edits (Данные_изменены,
    // Данные_таблиц_изменены).
    Если_изменен,
    // The month is written whatever the marks say: the caller has changed it.
    Всегда,
};
bool Сохранить_месяц_и_запись_поддержки(Сохранение_месяца месяц, const std::string& не_сохранено = {});
// The same with the month written when it holds unsaved edits.
bool Сохранить_месяц_и_запись_поддержки(const std::string& не_сохранено = {});
// false when the file does not exist, cannot be read or is damaged; the record
// in memory is then unchanged, and `причина` (when given) names the file and
// what is wrong with it (no file, no permission, not a file, its size, a field).
bool Читать_файл_поддержки_каталога(std::string* причина = nullptr);

// What happened to the current group's month that the support record notes.
enum class Режим_индексного_файла {
    // The month is the group's last composed one.
    Составлен_последний,
    // The group's first data month was cleared: the group has no composed month.
    Очищен_самый_первый,
    // A later month was cleared: the month before it is the last composed one.
    Очищен_не_самый_первый,
};
// Records the current group's composed or cleared month in the support record;
// the one of core's state is then marked changed, and the caller saves it after
// the month (Сохранить_месяц_и_запись_поддержки).
void Отразить_в_индексном_файле(тип_Запись_поддержки_каталога& п, Режим_индексного_файла режим, int год, int месяц);
void Отразить_в_индексном_файле(Режим_индексного_файла режим);

// ---- Group folders ------------------------------------------------------

// A group folder is made, renamed and deleted only as a direct child of the
// data folder: a name that resolves anywhere else (a link, "..", a path
// separator) is refused with Ошибка_файла_данных before anything is touched.
bool Папка_группы_существует(const std::string& название_группы);
// Raises the refusal when the name's folder would not be a direct child.
void Проверить_папку_группы(const std::string& название_группы);
// Creates the folder; refused when it exists already.
void Создать_папку_группы(const std::string& название_группы);
// Moves R/старое to R/новое; refused when R/новое exists. A rename the
// system refuses is raised with its reason and who can change that (a folder
// the system protects, a data folder the program may not write into).
// `настройки`: a test's failure of the rename (ошибка_переименования).
void Переименовать_папку_группы(const std::string& старое, const std::string& новое,
                                const Настройки_удаления& настройки = {});
// Deletes R/name with everything in it (Удалить_папку); a missing folder is
// nothing to delete. What the removal leaves is handed back, never raised (its
// paths under R resolved through any link): the caller knows whether a folder
// left behind undoes its work or is told and kept aside. Only the name's
// refusal (above) raises Ошибка_файла_данных, before anything is touched.
[[nodiscard]] Итог_удаления_папки Удалить_папку_группы(const std::string& название_группы,
                                                       const Настройки_удаления& настройки = {});
