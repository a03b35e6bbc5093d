#include "core/employee_groups.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/file_names.h"
#include "core/folder_access.h"
#include "core/merged_table.h"
#include "core/month_defaults.h"
#include "core/month_opening.h"
#include "platform/mount_points.h"
#include "core/refresh.h"
#include "core/removal_note.h"
#include "platform/clock.h"
#include "platform/date.h"
#include "platform/file_io.h"
#include "platform/system_error.h"

namespace {

std::string Без_крайних_пробелов(std::string_view текст) {
    const auto начало = текст.find_first_not_of(' ');
    if (начало == std::string_view::npos) return {};
    const auto конец = текст.find_last_not_of(' ');
    return std::string(текст.substr(начало, конец - начало + 1));
}

// Every per-group field of slot откуда into slot куда.
void Перенести_слот(тип_Запись_поддержки_каталога& п, int откуда, int куда) {
    п.Названия_групп[куда] = п.Названия_групп[откуда];
    п.Идентификаторы_групп[куда] = п.Идентификаторы_групп[откуда];
    п.Год_последнего_составленного_графика[куда] = п.Год_последнего_составленного_графика[откуда];
    п.Месяц_последнего_составленного_графика[куда] = п.Месяц_последнего_составленного_графика[откуда];
    п.Продолжительность_НРВ_групп[куда] = п.Продолжительность_НРВ_групп[откуда];
    п.Перерыв_для_отдыха_и_питания[куда] = п.Перерыв_для_отдыха_и_питания[откуда];
    п.Количество_сотрудников_зафиксировано[куда] = п.Количество_сотрудников_зафиксировано[откуда];
    п.Времена_смен_групп[куда] = п.Времена_смен_групп[откуда];
}

void Очистить_слот(тип_Запись_поддержки_каталога& п, int слот) {
    п.Названия_групп[слот].assign("");
    п.Идентификаторы_групп[слот] = 0;
    п.Год_последнего_составленного_графика[слот] = 0;
    п.Месяц_последнего_составленного_графика[слот] = 0;
    п.Продолжительность_НРВ_групп[слот] = 0;
    п.Перерыв_для_отдыха_и_питания[слот] = 0;
    п.Количество_сотрудников_зафиксировано[слот] = 0;
    std::memset(&п.Времена_смен_групп[слот], 0, sizeof(тип_Времена_смен_группы));
}

template <typename F>
void Для_каждой_ячейки(тип_Запись_поддержки_каталога& п, F&& f) {
    for (int год = ПЕРВЫЙ_ГОД_ОБЪЕДИНЕНИЙ; год <= ПОСЛЕДНИЙ_ГОД_ОБЪЕДИНЕНИЙ; ++год)
        for (int месяц = 1; месяц <= 12; ++месяц) f(*Ячейка_объединенного_графика(п, год, месяц));
}

std::string Название(const тип_Запись_поддержки_каталога& п, int слот) { return п.Названия_групп[слот].str(); }

int Количество(const тип_Запись_поддержки_каталога& п) {
    return static_cast<int>(std::min<u32>(п.Количество_групп, НАИБОЛЬШЕЕ_КОЛИЧЕСТВО_ГРУПП));
}

bool Слот_в_таблице(const тип_Запись_поддержки_каталога& п, int слот) { return слот >= 1 && слот <= Количество(п); }

std::string В_кавычках(const std::string& текст) { return "«" + текст + "»"; }

// ---- The note of a running group operation -------------------------------
// An add, rename or delete changes a folder and the support file, which no
// single step can do together. The note is written (atomically) before the
// first step and erased after the last, so a start after a crash or a kill
// knows which folder belongs to the cut-off operation and finishes or undoes
// it: the support file decides which. The note holds the kind, the group's
// name, the new name of a rename and what the group's folder was on its disk
// when the operation began ("<device> <inode>"), so the repair acts on that
// very folder and on nothing else. An add, whose folder is made after the
// note, keeps there the first month it writes instead ("<ГГГГММ> <SHA-256 of
// the month's bytes>"; "-" in the older form), so its repair removes only what
// the add wrote. A deletion that ran to its end and could not remove the
// group's folder keeps its note with a fifth line, "unfinished", so that the
// next start tells it as not finished rather than as cut off (a note without
// it, as older programs wrote them too, was cut off).
// An operation whose note could not be carried out (a folder a deletion could
// not remove, a rename the disk refused) waits: before another operation
// writes its own note there, the note is moved to a name of its own,
// "Group_operation.waiting" ("-2", "-3", … when taken), which every start,
// every group operation and every archive reads again and carries out as the
// note itself, until what it describes is done; only then is it erased. The
// dated name (Отложить_с_датой) is for notes that are not the program's,
// which are never acted on.

enum class Вид_операции { Добавление, Изменение, Удаление };

struct Операция_с_группой {
    Вид_операции вид = Вид_операции::Добавление;
    std::string название;  // the group added or deleted; the old name of a rename
    std::string новое;     // the new name of a rename
    std::string опознание; // the group's folder at the start, an add's first month (see above)
    // The operation ran to its end in a running program and left what it
    // could not finish; else it was cut off.
    bool не_завершена = false;
};

constexpr const char* НЕ_ЗАВЕРШЕНА = "unfinished";

// An add's first month in its note: "<ГГГГММ> <SHA-256 in hex>".
constexpr std::size_t ДЛИНА_ОТПЕЧАТКА = 64;

QByteArray Отпечаток(QByteArrayView байты) {
    return QCryptographicHash::hash(байты, QCryptographicHash::Sha256).toHex();
}

// The SHA-256 of a file's bytes; empty when it cannot be read.
QByteArray Отпечаток_файла(const QString& путь) {
    QFile f(путь);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return {};
    return h.result().toHex();
}

bool Первый_месяц_добавления_годен(const std::string& текст) {
    const auto цифра = [](char c) { return c >= '0' && c <= '9'; };
    const auto шестнадцатеричная = [&](char c) { return цифра(c) || (c >= 'a' && c <= 'f'); };
    return текст.size() == 7 + ДЛИНА_ОТПЕЧАТКА && std::all_of(текст.begin(), текст.begin() + 6, цифра) &&
           текст[6] == ' ' && std::all_of(текст.begin() + 7, текст.end(), шестнадцатеричная);
}

// The one look at what stands at the group folder's name (its lstat): 0 and
// what it is, ENOENT for nothing there, or the error of a look that failed (a
// disk's error), which is never taken for nothing there. `настройки`: a
// test's failure of the look (Настройки_удаления::ошибка_взгляда).
struct Взгляд_на_папку_группы {
    int номер = 0;
    struct stat сведения {};
};

Взгляд_на_папку_группы Посмотреть_на_папку_группы(const std::string& название,
                                                  const Настройки_удаления& настройки = {}) {
    Взгляд_на_папку_группы в;
    const QByteArray путь = QFile::encodeName(В_путь(Папка_группы(название)));
    if (настройки.ошибка_взгляда) в.номер = настройки.ошибка_взгляда(путь);
    if (в.номер == 0 && ::lstat(путь.constData(), &в.сведения) != 0) в.номер = errno;
    return в;
}

// What stands at the group folder's name: its lstat, nullopt for nothing
// (or a look that failed).
std::optional<struct stat> Сведения_папки(const std::string& название) {
    const Взгляд_на_папку_группы в = Посмотреть_на_папку_группы(название);
    if (в.номер != 0) return std::nullopt;
    return в.сведения;
}

// Something stands at the group folder's name, or its look fails (a disk's
// error): what cannot be looked at is never taken for gone.
bool Что_то_на_месте(const std::string& название) { return Посмотреть_на_папку_группы(название).номер != ENOENT; }

// A folder's identity on its disk ("<device> <inode>"), "-" for nothing there.
std::string Опознание_папки(const std::optional<struct stat>& св) {
    return св ? std::to_string(св->st_dev) + " " + std::to_string(св->st_ino) : "-";
}

void Записать_операцию(const Операция_с_группой& о) {
    const char* слово = о.вид == Вид_операции::Добавление ? "add" : о.вид == Вид_операции::Изменение ? "rename" : "delete";
    const std::string текст = std::string(слово) + "\n" + о.название + "\n" + о.новое + "\n" + о.опознание + "\n" +
                              (о.не_завершена ? std::string(НЕ_ЗАВЕРШЕНА) + "\n" : std::string());
    Записать_файл_целиком(В_путь(Путь_к_файлу_операции_с_группой()), текст.data(), текст.size());
}

// A rename or a delete, with the group's folder as it is now; its note is written.
Операция_с_группой Записать_операцию(Вид_операции вид, const std::string& название, const std::string& новое = {}) {
    const Операция_с_группой о{вид, название, новое, Опознание_папки(Сведения_папки(название))};
    Записать_операцию(о);
    return о;
}

// An add, with the first month it is about to write.
void Записать_добавление(const std::string& название, Год_и_месяц первый, const тип_Данные_группы_на_месяц& м) {
    Записать_операцию({Вид_операции::Добавление, название, {},
                       Основа_имени_месяца(первый.год, первый.месяц) + " " +
                           Отпечаток(QByteArrayView(reinterpret_cast<const char*>(&м), sizeof м)).toStdString()});
}

QString Путь_записи() { return В_путь(Путь_к_файлу_операции_с_группой()); }

// The number of a waiting note's name: 1 for "Group_operation.waiting", n for
// "Group_operation.waiting-n"; 0 for any other name.
int Номер_ожидающей(const QString& имя) {
    const QString основа = ФАЙЛ_ОЖИДАЮЩЕЙ_ОПЕРАЦИИ;
    if (!имя.startsWith(основа)) return 0;
    if (имя.size() == основа.size()) return 1;
    const QStringView номер = QStringView(имя).mid(основа.size() + 1);
    if (имя[основа.size()] != '-' || номер.isEmpty() || номер.startsWith(u'0') ||
        !std::all_of(номер.begin(), номер.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return 0;
    bool годен = false;
    const int n = номер.toInt(&годен);
    return годен && n >= 2 ? n : 0;
}

// The notes of operations that wait, in the order of their names' numbers.
std::vector<QString> Ожидающие_записи() {
    const QString данные = В_путь(Папка_данных());
    std::vector<std::pair<int, QString>> найдены;
    for (const QString& имя : QDir(данные).entryList({QString(ФАЙЛ_ОЖИДАЮЩЕЙ_ОПЕРАЦИИ) + "*"},
                                                     QDir::AllEntries | QDir::Hidden | QDir::System |
                                                         QDir::NoDotAndDotDot | QDir::CaseSensitive))
        if (const int n = Номер_ожидающей(имя)) найдены.emplace_back(n, данные + "/" + имя);
    std::sort(найдены.begin(), найдены.end());
    std::vector<QString> пути;
    for (auto& [n, путь] : найдены) пути.push_back(std::move(путь));
    return пути;
}

// Erases the note at путь: 0, or the system's error when it stays.
int Стереть_запись(const QString& путь) {
    if (::unlink(QFile::encodeName(путь).constData()) == 0 || errno == ENOENT) return 0;
    return errno;
}

// The system protects the file at путь from change (chattr +i or +a).
bool Защищен_от_изменения(const QString& путь) {
    const Открытый_файл файл(
        ::open(QFile::encodeName(путь).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return файл.fd >= 0 && Защищено_системой(файл.fd);
}

// Why the note at путь could not be erased or renamed (the system's error
// номер), and who can change that.
std::string Почему_запись_не_убрать(const QString& путь, int номер) {
    if (номер == EPERM && Защищен_от_изменения(путь))
        return "файл защищен системой от изменения и удаления; снять эту защиту может администратор";
    if (номер == EPERM) return "удалять запрещено; удалить этот файл может его владелец или администратор";
    if (номер == EROFS)
        return Причина_системной_ошибки(номер) + "; сделать диск доступным для записи может администратор";
    if (номер != EACCES) return Причина_системной_ошибки(номер);
    const QString папка = QFileInfo(путь).absolutePath();
    const std::string почему = Почему_не_изменить_папку(папка, номер);
    // The planner's own folder: he may allow writing into it himself.
    return Чужой_владелец(папка) ? почему : почему + "; разрешите запись в эту папку";
}

// The note at путь stays, for the system's error номер of its erasure (or of
// its rename: `что`): which file, why, what it keeps from the planner and who
// can change that. While the note of the running operation stands no other
// operation writes its own; a waiting note keeps only the archive from being
// made.
std::string Запись_осталась(const QString& путь, int номер, const std::string& что = "удалить") {
    const bool своя = путь == Путь_записи();
    return "Запись об операции с группой сотрудников не удалось " + что + ": " + путь.toStdString() + " (" +
           Почему_запись_не_убрать(путь, номер) + "). " +
           (своя ? "Пока она на месте, группы сотрудников нельзя добавлять, переименовывать и удалять, а данные "
                   "нельзя архивировать."
                 : "Пока она на месте, данные нельзя архивировать.");
}

// Erases the note of the operation that ran: empty, or what the planner is
// told of the note that stays (Запись_осталась).
std::string Стереть_операцию() {
    const QString путь = Путь_записи();
    const int номер = Стереть_запись(путь);
    return номер == 0 ? std::string() : Запись_осталась(путь, номер);
}

// The mark that a deletion ran to its end and left its folder, added to its
// note in place: 0 or the system's error. The note ends with its fourth line;
// an addition cut off leaves a note that is not the program's (kept aside,
// never acted on).
int Дописать_отметку(const QString& путь) {
    const Открытый_файл файл(
        ::open(QFile::encodeName(путь).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (файл.fd < 0) return errno;
    struct stat св {};
    if (::fstat(файл.fd, &св) != 0) return errno;
    if (!S_ISREG(св.st_mode)) return EINVAL;
    const std::string строка = std::string(НЕ_ЗАВЕРШЕНА) + "\n";
    if (const int номер = platform::write_all(файл.fd, строка.data(), строка.size())) return номер;
    return Записать_на_диск(файл.fd);
}

// A text, then a sentence after it: the text ends as a sentence ("." added
// where it ends otherwise, as after a path), never glued to the next one by
// "; " after its full stop.
std::string С_предложением(std::string текст, const std::string& предложение) {
    if (предложение.empty() || текст.empty()) return текст.empty() ? предложение : текст;
    if (!текст.ends_with('.')) текст += '.';
    return текст + " " + предложение;
}

// The support file on disk lists the group (a save that failed after its
// rename may have taken effect).
bool Файл_поддержки_называет(const std::string& название) {
    auto п = std::make_unique<тип_Запись_поддержки_каталога>();
    try {
        if (!Читать_файл_поддержки(Путь_к_файлу_поддержки(), *п)) return false;
    } catch (const Ошибка_файла_данных&) {
        return false;
    }
    const int n = static_cast<int>(std::min<u32>(п->Количество_групп, НАИБОЛЬШЕЕ_КОЛИЧЕСТВО_ГРУПП));
    for (int g = 1; g <= n; ++g)
        if (п->Названия_групп[g].str() == название) return true;
    return false;
}

bool Проверить_папку_группы_слота(const тип_Запись_поддержки_каталога& п, int слот, std::vector<int>* месяцы = nullptr,
                                  const Настройки_удаления& настройки = {});

// An operation that could not be finished and waits, as the planner was told of it.
struct Ожидающая_операция {
    Операция_с_группой операция;
    std::string текст;  // what stays and why
};

// A group operation never writes its note over another: the note at its name
// (one cut off, one left unfinished) is finished, moved to the notes that
// wait, or kept aside when it is not the program's, and every note that waits
// is tried again; the planner is told what was done. What still waits is
// handed back (the planner was told of it when it was left); nullopt, with
// the reason shown, when the operation cannot go (a note stays at its name).
std::optional<std::vector<Ожидающая_операция>> Убрать_прежнюю_запись_операции(
    const тип_Запись_поддержки_каталога& п, const Настройки_удаления& настройки = {});
// Marks the note of the deletion о, which ran to its end and left its folder,
// as not finished, for the next start to tell it so: empty, or what the
// planner is told where that cannot be done.
std::string Отметить_незавершенной(Операция_с_группой о);

// The refusal of a name at which the folder of an operation that waits stays
// (a deleted group's folder not yet removed), with what stays there and why;
// empty when none does.
std::string Отказ_ожидающей_папки(const std::vector<Ожидающая_операция>& ожидающие, const std::string& название);

// Another group's month replaces the open one: a check still running on a
// copy of the old month must not hand its result to this one.
void Открытый_месяц_заменен() {
    Состояние_ядра.Данные_изменены = 0;
    Состояние_ядра.Данные_таблиц_изменены = 0;
    ++Состояние_ядра.Счетчик_изменений_данных;
}

// Opens the current group's newest month and finds its first month again, as a start does.
void Открыть_новейший_месяц_группы() { Открыть_новейший_месяц_текущей_группы(); }

// Another file system (a disk, a share, a bind mount) is mounted on the folder
// at the group's name itself: such a folder cannot be renamed or removed
// while it is mounted.
bool Смонтирована_папка_группы(const std::string& название) {
    return Смонтировано_на_месте(В_путь(Папка_группы(название)));
}

// The refusal of a group name whose folder place a mounted disk holds; empty
// when none does.
std::string Отказ_смонтированной_папки(const std::string& название) {
    if (!Смонтирована_папка_группы(название)) return {};
    return "На папке " + Папка_группы(название) +
           " смонтирован другой диск или другая файловая система, поэтому название " + В_кавычках(название) +
           " нельзя дать группе сотрудников. Отмонтируйте этот диск и удалите папку или выберите другое название "
           "группы сотрудников.";
}

// A group's folder under the data folder's real path, where the removal of
// the folder names what it leaves.
QString Настоящая_папка_группы(const std::string& название) {
    return QFileInfo(В_путь(Папка_данных())).canonicalFilePath() + "/" + В_путь(название);
}

// What stands at the group's name though its folder went from there
// (removed, moved away while the removal ran, or kept aside: `ушла`), told
// after what the removal left (`оставлено`, empty where it left nothing):
// what was put at the name meanwhile, never touched. `папки`: the folder as
// the planner is told of it, "ее папки". Empty when nothing stands there.
std::string Появившееся_на_месте(const std::string& название, bool ушла, const std::string& оставлено,
                                 const std::string& папки) {
    if (!ушла) return {};
    const std::string где = Папка_группы(название);
    if (const int номер = Посмотреть_на_папку_группы(название).номер; номер != 0) {
        if (номер == ENOENT) return {};
        // A look that fails is never taken for nothing there.
        const std::string место = "место " + папки + " не удалось проверить после удаления (" +
                                  Причина_системной_ошибки(номер) + "): " + где + ".";
        return оставлено.empty() ? место : оставлено + " Кроме того, " + место;
    }
    if (оставлено.empty())
        return "на месте " + папки + " во время удаления появилось то, что программа не трогала: " + где + ".";
    return оставлено + " На месте папки " + где + " во время удаления появилось то, что программа не трогала.";
}

// What the removal of a deleted group's folder came to.
struct Удаление_папки_группы {
    // Nothing the program may remove stands at the group's name: the note of
    // the deletion has nothing left to do.
    bool завершено = true;
    // What was left, where it is now, why and what the planner can do (to
    // follow "…, но "); empty when the folder went whole.
    std::string оставлено;
};

// Removes the folder of a group the support file no longer lists. What the
// removal leaves (a disk mounted inside, a file the system would not remove)
// is kept aside under the folder's dated name (Отложить_с_датой), so the
// group's name is free and a group added under it later gets a folder of its
// own, never what was left; a folder the removal could not look into at all
// (Папка_не_осмотрена) stays at its name, for the next start to try again.
// The deletion is done when nothing stands at the group's name afterwards,
// as the disk has it, or only the folder a disk is mounted on itself: no
// rename moves it and the program never removes a disk, so it waits for the
// planner, told to unmount the disk and delete the folder (once the disk is
// gone the folder under it is no longer the one the note knows). Anything
// else at the name keeps the deletion unfinished: the next start tries the
// folder again, and the planner is told what stays and why.
// A name that is no direct child of the data folder raises Ошибка_файла_данных.
Удаление_папки_группы Удалить_папку_удаленной_группы(const std::string& название, const Настройки_удаления& настройки) {
    const QString папка = В_путь(Папка_группы(название));
    const QString настоящая = Настоящая_папка_группы(название);
    Итог_удаления_папки итог = Удалить_папку_группы(название, настройки);
    std::optional<QString> отложена;
    int номер = 0;
    if (!итог.ничего_не_оставлено() && !Папки_на_месте_нет(итог, настоящая) && !Папка_не_осмотрена(итог, настоящая)) {
        отложена = Отложить_с_датой(папка);
        if (!отложена) номер = errno;
        // A rename refused for a mount point the removal could not see is one
        // all the same.
        if (!отложена && !итог.есть(Почему_оставлено::смонтировано) && Смонтирована_папка_группы(название)) {
            итог = {};
            итог.оставленное.push_back({QFile::encodeName(настоящая), Почему_оставлено::смонтировано});
        }
    }
    const auto точки = итог.пути(Почему_оставлено::смонтировано);
    const bool сама_смонтирована = !отложена && Смонтирована_папка_группы(название) &&
                                   std::find(точки.begin(), точки.end(), QFile::encodeName(настоящая)) != точки.end();
    // A mount point cannot move: that is no failure of the rename to tell.
    if (сама_смонтирована) номер = 0;
    const bool завершено = !Что_то_на_месте(название) || сама_смонтирована;
    if (итог.ничего_не_оставлено() && завершено) return {};
    // Left at its name, the folder keeps the deletion's note, and the note
    // the archive, until it goes: every start, group operation and archive
    // tries it again, so once the planner deletes it nothing more is to be done.
    const std::string пока = "пока она на месте, архивирование данных невозможно.";
    const Слова_об_удалении слова =
        завершено ? Слова_об_удалении{"ее папку", "Удалите эту папку, когда это станет возможно.",
                                      "Затем удалите эту папку.", false, {}}
                  : Слова_об_удалении{"ее папку", "Удалите эту папку: " + пока, "Затем удалите эту папку: " + пока,
                                      false, "Пока эта папка на месте, архивирование данных невозможно."};
    const std::string оставлено =
        итог.ничего_не_оставлено()
            ? std::string()
            : Об_оставленном_удалением(итог, настоящая, отложена.value_or(папка), отложена.has_value(), номер, слова);
    const bool ушла = итог.ничего_не_оставлено() || отложена || Папки_на_месте_нет(итог, настоящая);
    const std::string появилось = Появившееся_на_месте(название, ушла, оставлено, "ее папки");
    return {завершено, появилось.empty() ? оставлено : появилось};
}

}  // namespace

// ---- Names --------------------------------------------------------------

bool Символ_названия_группы_допустим(char32_t с) {
    return (с >= U'\u0410' && с <= U'\u044F') || (с >= U'A' && с <= U'Z') || (с >= U'a' && с <= U'z') ||
           (с >= U'0' && с <= U'9') || с == U' ' || с == U'_';
}

namespace {

// The rule of a group name that a trimmed name breaks; the group table is not asked.
enum class Нарушение_названия { Нет, Пустое, Символы, Длина, Объединенная, График_52 };

Нарушение_названия Нарушение_правила_названия(const std::string& название) {
    const QString текст = QString::fromUtf8(название.data(), static_cast<qsizetype>(название.size()));
    const auto символы = текст.toUcs4();
    if (название.empty()) return Нарушение_названия::Пустое;
    if (!std::all_of(символы.begin(), символы.end(), Символ_названия_группы_допустим))
        return Нарушение_названия::Символы;
    if (символы.size() > НАИБОЛЬШАЯ_ДЛИНА_НАЗВАНИЯ_ГРУППЫ) return Нарушение_названия::Длина;
    if (Группа_объединенная(название)) return Нарушение_названия::Объединенная;
    if (название == ПАПКА_ГРАФИКА_52) return Нарушение_названия::График_52;
    return Нарушение_названия::Нет;
}

}  // namespace

Проверка_названия_группы Проверить_название_группы(std::string_view введенное, Цель_названия цель,
                                                   const тип_Запись_поддержки_каталога& п) {
    Проверка_названия_группы итог;
    итог.название = Без_крайних_пробелов(введенное);
    const Нарушение_названия нарушение = Нарушение_правила_названия(итог.название);
    if (нарушение == Нарушение_названия::Пустое) {
        итог.ошибка = "Название группы сотрудников не может быть пустым.";
    } else if (нарушение == Нарушение_названия::Символы) {
        итог.ошибка =
            "Название группы сотрудников может содержать только русские буквы (кроме «Ё»), латинские буквы, "
            "цифры, пробел и знак подчеркивания.";
    } else if (нарушение == Нарушение_названия::Длина) {
        итог.ошибка = "Название группы сотрудников не может быть длиннее 40 символов.";
    } else if (нарушение == Нарушение_названия::Объединенная) {
        итог.ошибка = цель == Цель_названия::Добавление
                          ? "Запрещено самостоятельно добалвять группу с названием: «Объединенный график разных "
                            "групп»."
                          : "Запрещено самостоятельно изменять название группы сотрудников на название: "
                            "«Объединенный график разных групп».";
    } else if (std::any_of(п.Названия_групп.begin(), п.Названия_групп.begin() + Количество(п),
                           [&](const str40& с) { return с.str() == итог.название; })) {
        итог.ошибка = "Группа сотрудников с таким названием уже есть.";
    } else if (нарушение == Нарушение_названия::График_52) {
        итог.ошибка = "Название «Grafik_52» занято файлами графика 7[2]. Выберите другое название группы "
                      "сотрудников.";
    }
    return итог;
}

// ---- The group table ------------------------------------------------------

bool Объединенный_график_сформирован(const тип_Запись_поддержки_каталога& п, int год, int месяц) {
    const auto* ячейка = Ячейка_объединенного_графика(п, год, месяц);
    return ячейка && ячейка->Сформирован;
}

bool Группа_входит_в_объединенный_график(const тип_Запись_поддержки_каталога& п, int слот) {
    for (int год = ПЕРВЫЙ_ГОД_ОБЪЕДИНЕНИЙ; год <= ПОСЛЕДНИЙ_ГОД_ОБЪЕДИНЕНИЙ; ++год)
        for (int месяц = 1; месяц <= 12; ++месяц)
            if (Ячейка_объединенного_графика(п, год, месяц)->Участвует_группа[слот] != 0) return true;
    return false;
}

bool Группа_входит_в_объединенный_график() {
    return Группа_входит_в_объединенный_график(Состояние_ядра.Запись_поддержки_каталога,
                                               static_cast<int>(Состояние_ядра.Номер_выбранной_группы));
}

void Сдвинуть_группу_в_следующую_ячейку(тип_Запись_поддержки_каталога& п) {
    const int последний = static_cast<int>(п.Количество_групп);
    Перенести_слот(п, последний, последний + 1);
}

Строки_таблицы_групп Расчет_таблицы_групп(const тип_Запись_поддержки_каталога& п, int год, int месяц,
                                          bool открыт_объединенный) {
    Строки_таблицы_групп итог;
    итог.строк = Количество(п);
    const bool объединенная_скрыта = Последняя_группа_объединенная(п) && !Объединенный_график_сформирован(п, год, месяц);
    if (объединенная_скрыта) --итог.строк;
    итог.выбранная = объединенная_скрыта && открыт_объединенный ? итог.строк
                                                                 : static_cast<int>(п.Номер_текущей_группы);
    итог.выбранная = std::clamp(итог.выбранная, std::min(1, итог.строк), итог.строк);
    return итог;
}

void Создать_папку_и_первый_месяц_группы(const тип_Запись_поддержки_каталога& п,
                                          const тип_Данные_группы_на_месяц& м, u16 год, u16 месяц) {
    const std::string группа = п.Название_текущей_группы.str();
    Создать_папку_группы(группа);
    try {
        const std::string папка = Папка_группы(группа);
        Записать_файл_месяца(Путь_к_файлу_месяца(папка, год, месяц), м);
        Переписать_журнал_изменений(Путь_к_журналу_изменений(папка, год, месяц), {});
        Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
    } catch (...) {
        // A support file that took the group before the failure (its folder
        // could not be synced) keeps its folder.
        // The failure is what the planner is told: what the removal leaves
        // stays as an unlisted folder.
        if (!Файл_поддержки_называет(группа)) {
            try {
                (void)Удалить_папку_группы(группа);
            } catch (const Ошибка_файла_данных&) {
            }
        }
        throw;
    }
}

// ---- Operations -----------------------------------------------------------

bool Выбрать_текущую_группу(int слот, const Действия_главного_окна& окно) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    if (!Слот_в_таблице(п, слот)) return false;
    if (Название(п, слот) == п.Название_текущей_группы.str()) {
        Показать_предупреждение("Выбранная группа сотрудников уже является текущей.");
        return false;
    }
    // The folder may have gone or been damaged since the start: it is made
    // one that opens, or the choice is refused with the reason.
    std::vector<int> месяцы;
    if (!Проверить_папку_группы_слота(п, слот, &месяцы)) return false;
    if (месяцы.empty()) {
        Показать_ошибку("В папке группы сотрудников " + В_кавычках(Название(п, слот)) +
                        " нет ни одного файла месяца: " + Папка_группы(Название(п, слот)));
        return false;
    }
    auto новая = std::make_unique<тип_Запись_поддержки_каталога>(п);
    новая->Название_текущей_группы = п.Названия_групп[слот];
    новая->Номер_текущей_группы = static_cast<u32>(слот);
    try {
        Записать_файл_поддержки(Путь_к_файлу_поддержки(), *новая);
    } catch (const Ошибка_файла_данных& e) {
        Показать_ошибку(std::string("Не удалось сохранить выбор текущей группы сотрудников: ") + e.what());
        return false;
    }
    п = *новая;
    Состояние_ядра.Данные_поддержки_изменены = 0;
    Открыть_новейший_месяц_текущей_группы(std::move(месяцы));
    Состояние_ядра.Исходные_данные_проверены = 0;
    if (Текущая_группа_объединенная()) {
        if (окно.на_результаты) окно.на_результаты();
    } else if (окно.на_первые_страницы) {
        окно.на_первые_страницы();
    }
    Обновление_изображений();
    return true;
}

bool Можно_добавить_группу() {
    if (Состояние_ядра.Запись_поддержки_каталога.Количество_групп < НАИБОЛЬШЕЕ_КОЛИЧЕСТВО_ГРУПП - 1) return true;
    Показать_информацию("Количество групп сотрудников не может быть больше " + std::to_string(НАИБОЛЬШЕЕ_КОЛИЧЕСТВО_ГРУПП) +
                        ", включая группу «Объединенный график разных групп».");
    return false;
}

bool Добавить_группу_сотрудников(std::string_view введенное, const Действия_главного_окна& окно,
                                 const Настройки_удаления& настройки) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    const auto проверка = Проверить_название_группы(введенное, Цель_названия::Добавление, п);
    if (!проверка.годно()) {
        Показать_ошибку(проверка.ошибка);
        return false;
    }
    const std::string& название = проверка.название;
    const auto ожидающие = Убрать_прежнюю_запись_операции(п, настройки);
    if (!ожидающие) return false;
    for (const std::string& отказ : {Отказ_ожидающей_папки(*ожидающие, название), Отказ_смонтированной_папки(название)})
        if (!отказ.empty()) {
            Показать_ошибку(отказ);
            return false;
        }
    if (Папка_группы_существует(название)) {
        Показать_ошибку("В папке данных уже есть папка " + В_кавычках(название) +
                        ". Выберите другое название группы сотрудников.");
        return false;
    }
    if (!Можно_добавить_группу()) return false;
    const int было = Количество(п);

    // The merged pseudo-group stays last: the new group takes its slot.
    auto новая = std::make_unique<тип_Запись_поддержки_каталога>(п);
    auto& н = *новая;
    int слот = было + 1;
    if (Последняя_группа_объединенная(н)) {
        Сдвинуть_группу_в_следующую_ячейку(н);
        слот = было;
    }
    u32 наибольший = 0;
    for (int g = 1; g <= было; ++g) наибольший = std::max(наибольший, п.Идентификаторы_групп[g]);
    Очистить_слот(н, слот);
    н.Названия_групп[слот].assign(название);
    н.Идентификаторы_групп[слот] = наибольший + 1;
    н.Продолжительность_НРВ_групп[слот] = 26;
    н.Перерыв_для_отдыха_и_питания[слот] = 30;
    н.Количество_сотрудников_зафиксировано[слот] = 1;
    н.Название_текущей_группы.assign(название);
    н.Номер_текущей_группы = static_cast<u32>(слот);
    н.Количество_групп = static_cast<u32>(было + 1);
    // A new group takes part in no merged schedule; the pseudo-group never
    // takes part in its own.
    Для_каждой_ячейки(н, [&](тип_Ячейка_объединенного_графика& я) {
        я.Участвует_группа[слот] = 0;
        я.Участвует_группа[было + 1] = 0;
    });

    const platform::Date сегодня = platform::today();
    const Год_и_месяц первый = Год_и_месяц_следующего_файла_с_данными(сегодня.year, сегодня.month);
    auto месяц = std::make_unique<тип_Данные_группы_на_месяц>();
    std::memset(месяц.get(), 0, sizeof *месяц);
    Первоначальная_инициализация_расписания(*месяц, н, первый.год, первый.месяц, static_cast<i32>(наибольший));
    try {
        Записать_добавление(название, первый, *месяц);
        Создать_папку_и_первый_месяц_группы(н, *месяц, первый.год, первый.месяц);
    } catch (const Ошибка_файла_данных& e) {
        std::string текст = "Не удалось создать группу сотрудников " + В_кавычках(название) + ": " + e.what() +
                            ". Сохраненные данные не изменены.";
        // A folder that could not be taken away again keeps the note: it is
        // removed at the next start.
        if (!Папка_группы_существует(название)) текст = С_предложением(текст, Стереть_операцию());
        Показать_ошибку(текст);
        return false;
    }
    const std::string запись = Стереть_операцию();

    п = н;
    Состояние_ядра.Данные_текущей_группы = *месяц;
    Состояние_ядра.Наибольший_идентификатор_группы = static_cast<i32>(наибольший);
    Состояние_ядра.Планируемый_год = первый.год;
    Состояние_ядра.Планируемый_месяц = первый.месяц;
    Запомнить_цепочку_текущей_группы({{platform::month_key(первый.год, первый.месяц)}, {}});
    Состояние_ядра.Нет_файла_данных_месяца = 0;
    Отметить_месяц_открытой_записи(первый.год, первый.месяц);
    Состояние_ядра.Последний_месяц_составлен = 0;
    Открытый_месяц_заменен();
    Состояние_ядра.Данные_поддержки_изменены = 0;

    Состояние_ядра.Исходные_данные_проверены = 0;
    if (окно.на_первые_страницы) окно.на_первые_страницы();
    Обновление_изображений();
    if (!запись.empty()) Показать_ошибку("Группа сотрудников " + В_кавычках(название) + " добавлена. " + запись);
    return true;
}

bool Можно_изменить_группу(int слот) {
    const auto& п = Состояние_ядра.Запись_поддержки_каталога;
    if (!Слот_в_таблице(п, слот)) return false;
    if (Группа_объединенная(Название(п, слот))) {
        Показать_ошибку("Название группы «Объединенный график разных групп» изменять нельзя. Эту группу создает и "
                        "удаляет сама программа.");
        return false;
    }
    Состояние_ядра.Номер_выбранной_группы = static_cast<u32>(слот);
    return true;
}

bool Изменить_название_группы(std::string_view введенное, const Настройки_удаления& настройки) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    const int слот = static_cast<int>(Состояние_ядра.Номер_выбранной_группы);
    if (!Слот_в_таблице(п, слот)) return false;
    const auto проверка = Проверить_название_группы(введенное, Цель_названия::Изменение, п);
    if (!проверка.годно()) {
        Показать_ошибку(проверка.ошибка);
        return false;
    }
    const std::string старое = Название(п, слот);
    const std::string& новое = проверка.название;
    const auto ожидающие = Убрать_прежнюю_запись_операции(п, настройки);
    if (!ожидающие) return false;
    for (const std::string& отказ : {Отказ_ожидающей_папки(*ожидающие, новое), Отказ_смонтированной_папки(новое)})
        if (!отказ.empty()) {
            Показать_ошибку(отказ);
            return false;
        }
    if (Папка_группы_существует(новое)) {
        Показать_ошибку("В папке данных уже есть папка " + В_кавычках(новое) +
                        ". Выберите другое название группы сотрудников.");
        return false;
    }
    try {
        Записать_операцию(Вид_операции::Изменение, старое, новое);
        Переименовать_папку_группы(старое, новое);
    } catch (const Ошибка_файла_данных& e) {
        // A folder that went to the new name all the same keeps the note: the
        // next start puts it back under the name the support file keeps.
        std::string текст = "Не удалось переименовать папку группы сотрудников " + В_кавычках(старое) + ": " +
                            e.what() + ". Название группы не изменено.";
        if (!Папка_группы_существует(новое)) текст = С_предложением(текст, Стереть_операцию());
        Показать_ошибку(текст);
        return false;
    }
    auto новая = std::make_unique<тип_Запись_поддержки_каталога>(п);
    новая->Названия_групп[слот].assign(новое);
    if (п.Название_текущей_группы.str() == старое) новая->Название_текущей_группы.assign(новое);
    try {
        Записать_файл_поддержки(Путь_к_файлу_поддержки(), *новая);
    } catch (const Ошибка_файла_данных& e) {
        std::string запись;
        try {
            if (!Файл_поддержки_называет(новое)) {
                Переименовать_папку_группы(новое, старое);
                запись = Стереть_операцию();
            }
        } catch (const Ошибка_файла_данных&) {
            // The next start puts the folder back under the name the support file keeps.
        }
        Показать_ошибку(С_предложением(std::string("Не удалось сохранить новое название группы сотрудников: ") +
                                           e.what() + ". Название группы не изменено.",
                                       запись));
        return false;
    }
    const std::string запись = Стереть_операцию();
    п = *новая;
    Состояние_ядра.Данные_поддержки_изменены = 0;
    Состояние_ядра.Исходные_данные_проверены = 0;
    if (!запись.empty())
        Показать_ошибку("Группа сотрудников " + В_кавычках(старое) + " переименована в " + В_кавычках(новое) + ". " +
                        запись);
    return true;
}

bool Можно_удалить_группу(int слот) {
    const auto& п = Состояние_ядра.Запись_поддержки_каталога;
    if (!Слот_в_таблице(п, слот)) return false;
    Состояние_ядра.Номер_выбранной_группы = static_cast<u32>(слот);
    if (Группа_входит_в_объединенный_график()) {
        Показать_ошибку(
            "Удаляемая группа включена в какой-то «Объединенный график разных групп». Удаление такой группы "
            "недопустимо. Сформируйте новые «Объединенные графики» на все месяцы без этой группы или сначала "
            "удалите группу «Объединенный график разных групп». Только после этих действий повторите попытку "
            "удаления.");
        return false;
    }
    const bool есть_объединенная = Последняя_группа_объединенная(п);
    const int k = есть_объединенная ? 2 : 1;
    if (!Группа_объединенная(Название(п, слот)) && Количество(п) <= k) {
        Показать_ошибку(есть_объединенная ? "Нельзя удалить оставшуюся единственную группу сотрудников, не считая "
                                            "группы «Объединенный график разных групп»."
                                          : "Нельзя удалить единственную группу сотрудников.");
        return false;
    }
    return true;
}

bool Удалить_группу_сотрудников(const Действия_главного_окна& окно, const Настройки_удаления& настройки) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    const int слот = static_cast<int>(Состояние_ядра.Номер_выбранной_группы);
    if (!Слот_в_таблице(п, слот) || Количество(п) < 2) return false;
    const std::string название = Название(п, слот);
    const bool объединенная = Группа_объединенная(название);
    const bool текущая = название == п.Название_текущей_группы.str();
    if (!Убрать_прежнюю_запись_операции(п, настройки)) return false;
    // The folder must be the data folder's own before the table changes.
    try {
        Проверить_папку_группы(название);
    } catch (const Ошибка_файла_данных& e) {
        Показать_ошибку(std::string("Группу сотрудников удалить нельзя: ") + e.what());
        return false;
    }

    auto новая = std::make_unique<тип_Запись_поддержки_каталога>(п);
    auto& н = *новая;
    const int было = Количество(н);
    if (static_cast<int>(н.Номер_текущей_группы) > слот) --н.Номер_текущей_группы;
    if (текущая) {
        н.Название_текущей_группы = н.Названия_групп[слот == 1 ? 2 : 1];
        н.Номер_текущей_группы = 1;
    }
    // Every slot after the deleted one moves down with its settings and its
    // part in the merged schedules.
    for (int g = слот; g < было; ++g) Перенести_слот(н, g + 1, g);
    Очистить_слот(н, было);
    Для_каждой_ячейки(н, [&](тип_Ячейка_объединенного_графика& я) {
        for (int g = слот; g < было; ++g) я.Участвует_группа[g] = я.Участвует_группа[g + 1];
        я.Участвует_группа[было] = 0;
    });
    н.Количество_групп = static_cast<u32>(было - 1);
    if (объединенная) Обнуление_вектора_групп_объединенного_графика(н);

    Операция_с_группой операция;
    try {
        операция = Записать_операцию(Вид_операции::Удаление, название);
        Записать_файл_поддержки(Путь_к_файлу_поддержки(), н);
    } catch (const Ошибка_файла_данных& e) {
        Показать_ошибку(С_предложением(std::string("Не удалось сохранить список групп сотрудников: ") + e.what() +
                                           ". Группа не удалена.",
                                       Стереть_операцию()));
        return false;
    }
    п = н;
    Состояние_ядра.Данные_поддержки_изменены = 0;
    if (текущая) Открыть_новейший_месяц_группы();
    const std::string удалена = "Группа сотрудников " + В_кавычках(название) + " удалена из списка, но ";
    try {
        const Удаление_папки_группы папка = Удалить_папку_удаленной_группы(название, настройки);
        if (папка.завершено) {
            const std::string запись = Стереть_операцию();
            if (!запись.empty())
                Показать_ошибку(папка.оставлено.empty()
                                    ? "Группа сотрудников " + В_кавычках(название) + " удалена. " + запись
                                    : С_предложением(удалена + папка.оставлено, запись));
            else if (!папка.оставлено.empty())
                Показать_предупреждение(удалена + папка.оставлено);
        } else {
            Показать_ошибку(С_предложением(удалена + папка.оставлено, Отметить_незавершенной(операция)));
        }
    } catch (const Ошибка_файла_данных& e) {
        Показать_ошибку(С_предложением(удалена + "ее папку удалить не удалось: " + e.what(),
                                       Отметить_незавершенной(операция)));
    }

    Состояние_ядра.Исходные_данные_проверены = 0;
    if (объединенная && окно.на_первые_страницы) окно.на_первые_страницы();
    Обновление_изображений();
    return true;
}

// ---- Start-up repair ------------------------------------------------------

std::string Путь_к_файлу_операции_с_группой() { return Папка_данных() + "/" + ФАЙЛ_ОПЕРАЦИИ_С_ГРУППОЙ; }

bool Имя_записи_операции_с_группой(const QString& имя) {
    const QString своим = имя.toLower();
    const QString ожидающая = QString(ФАЙЛ_ОЖИДАЮЩЕЙ_ОПЕРАЦИИ).toLower();
    return своим == QString(ФАЙЛ_ОПЕРАЦИИ_С_ГРУППОЙ).toLower() ||
           (своим.startsWith(ожидающая) && Номер_ожидающей(ФАЙЛ_ОЖИДАЮЩЕЙ_ОПЕРАЦИИ + своим.mid(ожидающая.size())));
}

namespace {

// The note as the program writes it, or why it is not such a note.
struct Запись_об_операции {
    std::optional<Операция_с_группой> операция;
    std::string отказ;
};

Запись_об_операции Прочитать_операцию(const QString& путь) {
    struct stat св {};
    if (::lstat(QFile::encodeName(путь).constData(), &св) != 0) return {std::nullopt, "записи нет на месте"};
    if (S_ISDIR(св.st_mode)) return {std::nullopt, "на месте записи находится папка"};
    if (S_ISLNK(св.st_mode)) return {std::nullopt, "на месте записи находится ссылка"};
    if (!S_ISREG(св.st_mode)) return {std::nullopt, "на месте записи находится не файл"};
    const Открытый_файл файл(::open(QFile::encodeName(путь).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (файл.fd < 0) return {std::nullopt, "запись не читается (" + Причина_системной_ошибки(errno) + ")"};
    QFile f;
    if (!f.open(файл.fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {std::nullopt, "запись не читается"};
    const QByteArray байты = f.read(4097);
    const QList<QByteArray> строки = байты.split('\n');
    Операция_с_группой о;
    const QByteArray вид = строки.value(0);
    if (вид == "add") о.вид = Вид_операции::Добавление;
    else if (вид == "rename") о.вид = Вид_операции::Изменение;
    else if (вид == "delete") о.вид = Вид_операции::Удаление;
    // Four lines, or five where the fifth says the deletion was not finished.
    о.не_завершена = строки.size() == 6 && строки[4] == НЕ_ЗАВЕРШЕНА;
    if (байты.size() > 4096 || строки.size() != (о.не_завершена ? 6 : 5) || !строки.back().isEmpty() ||
        (вид != "add" && вид != "rename" && вид != "delete") || (о.не_завершена && вид != "delete"))
        return {std::nullopt, "запись составлена не программой"};
    о.название = строки[1].toStdString();
    о.новое = строки[2].toStdString();
    о.опознание = строки[3].toStdString();
    if ((о.вид == Вид_операции::Изменение) == о.новое.empty() ||
        (о.вид == Вид_операции::Добавление && о.опознание != "-" && !Первый_месяц_добавления_годен(о.опознание)))
        return {std::nullopt, "запись составлена не программой"};
    return {о, {}};
}

bool В_списке(const тип_Запись_поддержки_каталога& п, const std::string& название) {
    for (int g = 1; g <= Количество(п); ++g)
        if (Название(п, g) == название) return true;
    return false;
}

bool Есть_папка(const std::string& название) { return QFileInfo(В_путь(Папка_группы(название))).isDir(); }

// A name the program keeps something aside under (Имя_отложенного); here
// the mark alone (".ГГГГ-ММ-ДД") and any "<name>.поврежден-…" count as well.
bool Отложенное_имя(const std::string& название) {
    const QString имя = QString::fromStdString(название);
    const qsizetype точка = имя.lastIndexOf('.');
    if (точка < 0) return false;
    return Имя_отложенного(точка == 0 ? "_" + имя : имя) || QStringView(имя).mid(точка + 1).startsWith(u"поврежден-");
}

// A name the program can have written into a note. What was typed (an added
// group's name, a rename's new name) keeps the typing rule; what came from the
// support file (a deleted group's name, a rename's old name) may be any group
// name a support file holds, as an archive or an older data folder brings it
// («Отдел-1»). Never a path ("..", "/"), the five-two folder or a kept-aside
// folder; the merged pseudo-group's only for its delete.
bool Название_из_записи_годно(const std::string& название, Вид_операции вид, bool из_списка) {
    const Нарушение_названия нарушение = Нарушение_правила_названия(название);
    if (нарушение == Нарушение_названия::Нет) return true;
    if (нарушение == Нарушение_названия::Объединенная) return вид == Вид_операции::Удаление;
    if (!из_списка || нарушение != Нарушение_названия::Символы) return false;
    return название != "." && название != ".." && название.find('/') == std::string::npos &&
           название.find('\0') == std::string::npos && !название.starts_with(ПАПКА_ГРАФИКА_52) &&
           !Отложенное_имя(название) &&
           QString::fromStdString(название).toUcs4().size() <= НАИБОЛЬШАЯ_ДЛИНА_НАЗВАНИЯ_ГРУППЫ;
}

// The folder at the group's name is the one the operation began with: the
// same folder (not a link, nor anything put there since).
bool Папка_операции(const Операция_с_группой& о, const std::string& название) {
    const auto св = Сведения_папки(название);
    return о.опознание != "-" && св && S_ISDIR(св->st_mode) && Опознание_папки(св) == о.опознание;
}

// The folder holds nothing but what the add wrote: its first month byte for
// byte (by the SHA-256 the note keeps) and the month's empty change journal,
// either perhaps still under its temporary name (a month's temporary file
// shorter than a month is its write cut off, never a month); no link, no
// folder, nothing else. A note of the older form, which keeps no month, fits
// an empty folder only.
bool Папка_как_после_добавления(const Операция_с_группой& о) {
    const auto св = Сведения_папки(о.название);
    if (!св || !S_ISDIR(св->st_mode)) return false;
    const auto записи = QDir(В_путь(Папка_группы(о.название)))
                            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (!Первый_месяц_добавления_годен(о.опознание)) return записи.isEmpty();
    const QString основа = QString::fromStdString(о.опознание.substr(0, 6));
    const QByteArray отпечаток = QByteArray::fromStdString(о.опознание.substr(7));
    const QString файл_месяца = основа + ".rspdat", журнал = основа + ".izmdat";
    constexpr qint64 РАЗМЕР_МЕСЯЦА = sizeof(тип_Данные_группы_на_месяц);
    for (const QFileInfo& ф : записи) {
        if (ф.isSymLink() || !ф.isFile()) return false;
        const QString имя = ф.fileName();
        if (имя == журнал || имя == Временный_файл(журнал)) {
            if (ф.size() != 0) return false;
            continue;
        }
        const bool временный = имя == Временный_файл(файл_месяца);
        if (имя != файл_месяца && !временный) return false;
        if (временный && ф.size() < РАЗМЕР_МЕСЯЦА) continue;
        if (ф.size() != РАЗМЕР_МЕСЯЦА || Отпечаток_файла(ф.filePath()) != отпечаток) return false;
    }
    return true;
}

// Why a name of the note cannot be the program's (it then is no note of the
// program's and is not acted on); empty when they can.
std::string Несогласие_названий(const Операция_с_группой& о) {
    for (const std::string* имя : {&о.название, &о.новое}) {
        if (имя->empty()) continue;
        const bool из_списка = о.вид != Вид_операции::Добавление && имя == &о.название;
        if (!Название_из_записи_годно(*имя, о.вид, из_списка))
            return В_кавычках(*имя) + " не может быть названием группы сотрудников";
    }
    return {};
}

// Why the note, whose names can be the program's, does not fit the support
// file п and the folders it names (it then is no note of the program's and
// is not acted on); empty when it fits.
std::string Несогласие_операции(const Операция_с_группой& о, const тип_Запись_поддержки_каталога& п) {
    const std::string не_та_папка = " не та, с которой начиналась операция";
    if (о.вид == Вид_операции::Добавление) {
        if (!В_списке(п, о.название) && Папка_группы_существует(о.название) &&
            !Папка_как_после_добавления(о))
            return "в папке " + Папка_группы(о.название) + " есть не только первый месяц новой группы";
        return {};
    }
    if (о.вид == Вид_операции::Удаление) {
        if (Папка_группы_существует(о.название) && !Папка_операции(о, о.название))
            return "папка " + Папка_группы(о.название) + не_та_папка;
        return {};
    }
    const bool старое = В_списке(п, о.название), новое = В_списке(п, о.новое);
    if (старое && новое)
        return "в списке групп есть и " + В_кавычках(о.название) + ", и " + В_кавычках(о.новое);
    if (!старое && !новое)
        return "в списке групп нет ни " + В_кавычках(о.название) + ", ни " + В_кавычках(о.новое);
    const bool есть_старая = Папка_группы_существует(о.название), есть_новая = Папка_группы_существует(о.новое);
    if (есть_старая && есть_новая)
        return "есть и папка " + Папка_группы(о.название) + ", и папка " + Папка_группы(о.новое);
    for (const std::string* имя : {&о.название, &о.новое})
        if (Папка_группы_существует(*имя) && !Папка_операции(о, *имя)) return "папка " + Папка_группы(*имя) + не_та_папка;
    return {};
}

// Finishes or undoes a note that fits: what the planner is told (empty when
// nothing had to be done). Where the group's folder is to go and something
// the program may remove still stands at its name, raises
// Ошибка_файла_данных with what stays and why: the note stays.
std::string Завершить_операцию(const Операция_с_группой& о, const тип_Запись_поддержки_каталога& п,
                               const Настройки_удаления& настройки) {
    const std::string& имя = о.название;
    if (о.вид == Вид_операции::Добавление) {
        if (В_списке(п, имя) || !Папка_группы_существует(имя)) return {};
        const Итог_удаления_папки итог = Удалить_папку_группы(имя, настройки);
        const bool стоит = Что_то_на_месте(имя);
        if (итог.ничего_не_оставлено() && !стоит)
            return "Добавление группы сотрудников " + В_кавычках(имя) +
                   " было прервано. Группа не добавлена, ее незаконченная папка удалена: " + Папка_группы(имя);
        const std::string оставлено =
            итог.ничего_не_оставлено()
                ? std::string()
                : Об_оставленном_удалением(итог, Настоящая_папка_группы(имя), В_путь(Папка_группы(имя)), false, 0,
                                           {"ее незаконченную папку", "Удалите эту папку и запустите программу снова.",
                                            "Затем запустите программу снова.", false,
                                            "Когда эту папку удалят, запустите программу снова."});
        // Only folders moved out of it meanwhile stay: the add is undone.
        if (!стоит)
            return "Добавление группы сотрудников " + В_кавычках(имя) + " было прервано. Группа не добавлена, а " +
                   оставлено;
        // Anything at the group's name keeps the note for the next start.
        const bool ушла = итог.ничего_не_оставлено() || Папки_на_месте_нет(итог, Настоящая_папка_группы(имя));
        const std::string появилось = Появившееся_на_месте(имя, ушла, оставлено, "ее незаконченной папки");
        throw Ошибка_файла_данных("добавление группы сотрудников " + В_кавычках(имя) + " было прервано, а " +
                                  (появилось.empty() ? оставлено : появилось));
    }
    if (о.вид == Вид_операции::Удаление) {
        const std::string удаление =
            "Удаление группы сотрудников " + В_кавычках(имя) + (о.не_завершена ? " не было завершено" : " было прервано");
        if (В_списке(п, имя)) return удаление + ". Группа не удалена.";
        if (!Папка_группы_существует(имя)) return {};
        const Удаление_папки_группы папка = Удалить_папку_удаленной_группы(имя, настройки);
        if (!папка.завершено) throw Ошибка_файла_данных(удаление + ": группа удалена из списка, но " + папка.оставлено);
        const std::string завершено = удаление + (о.не_завершена ? "; теперь оно завершено: " : " и завершено: ");
        if (!папка.оставлено.empty()) return завершено + "группа удалена из списка, но " + папка.оставлено;
        return завершено + "папка группы удалена: " + Папка_группы(имя);
    }
    const std::string& новое = о.новое;
    const std::string переименование = "Переименование группы сотрудников " + В_кавычках(имя) + " в " + В_кавычках(новое);
    if (В_списке(п, новое) && Есть_папка(имя)) {
        Переименовать_папку_группы(имя, новое);
        return переименование + " было прервано и завершено: " + Папка_группы(новое);
    }
    if (В_списке(п, имя) && Есть_папка(новое)) {
        Переименовать_папку_группы(новое, имя);
        return переименование + " было прервано. Группа сохранила прежнее название: " + Папка_группы(имя);
    }
    return {};
}

// What became of a note (Выполнить_запись), and what the planner is to be told of it.
struct Исход_записи {
    enum class Вид {
        // Carried out and erased; `текст`, where there is one, is information.
        Выполнена,
        // Not the program's: kept aside under a dated name, nothing done; `текст` is a warning.
        Отложена,
        // What it describes could not be finished: the note stays; `текст` says what stays and why.
        Не_завершена,
        // Nothing more to do by it, but it could not be erased or kept aside:
        // `текст` says what was done, which note stays, why and who can change that.
        Осталась,
    };
    Вид вид = Вид::Выполнена;
    std::string текст;
    std::optional<Операция_с_группой> операция;  // the note's operation, where it is the program's
};

// The group folders a note names are looked at before anything is judged by
// them: a look that fails (a disk's error) is never taken for a folder that
// is not there. Why one failed; empty when every look answered.
std::string Неосмотренная_папка_записи(const Операция_с_группой& о) {
    for (const std::string* имя : {&о.название, &о.новое}) {
        if (имя->empty()) continue;
        const int номер = Посмотреть_на_папку_группы(*имя).номер;
        if (номер == 0 || номер == ENOENT) continue;
        return "папку " + Папка_группы(*имя) + " не удалось проверить (" + Причина_системной_ошибки(номер) +
               "); ни одна папка не изменена.";
    }
    return {};
}

// Carries out the note at путь (the running operation's or one that waits),
// or keeps it aside (no folder touched) when it is not the program's, and
// erases it once what it describes is done. Nothing is told here: the
// caller tells what became of it.
Исход_записи Выполнить_запись(const QString& путь, const тип_Запись_поддержки_каталога& п,
                              const Настройки_удаления& настройки) {
    using Вид = Исход_записи::Вид;
    const Запись_об_операции запись = Прочитать_операцию(путь);
    const auto не_завершена = [&](const std::string& почему) {
        const std::string какую = запись.операция->не_завершена ? "" : "прерванную ";
        return Исход_записи{Вид::Не_завершена,
                            "Не удалось завершить " + какую + "операцию с группой сотрудников: " + почему,
                            запись.операция};
    };
    std::string несогласие = запись.операция ? Несогласие_названий(*запись.операция) : запись.отказ;
    if (несогласие.empty()) {
        if (const std::string почему = Неосмотренная_папка_записи(*запись.операция); !почему.empty())
            return не_завершена(почему);
        несогласие = Несогласие_операции(*запись.операция, п);
    }
    if (!несогласие.empty()) {
        const std::string начало = "Запись о прерванной операции с группой сотрудников не выполнена: " + несогласие +
                                   ". Ни одна папка не изменена";
        const auto копия = Отложить_с_датой(путь);
        if (!копия) {
            const int номер = errno;
            return {Вид::Осталась, начало + ". " + Запись_осталась(путь, номер, "сохранить под другим именем"), {}};
        }
        return {Вид::Отложена, начало + "; запись сохранена под именем " + копия->toStdString() + ".", {}};
    }
    std::string сообщение;
    try {
        сообщение = Завершить_операцию(*запись.операция, п, настройки);
    } catch (const Ошибка_файла_данных& e) {
        return не_завершена(e.what());
    }
    if (const int номер = Стереть_запись(путь))
        return {Вид::Осталась, С_предложением(сообщение, Запись_осталась(путь, номер)), запись.операция};
    return {Вид::Выполнена, сообщение, запись.операция};
}

// Tells the planner what became of a note: what was done as information, a
// note kept aside as a warning, what stays as an error.
void Сказать_об_исходе(const Исход_записи& исход) {
    switch (исход.вид) {
        case Исход_записи::Вид::Выполнена:
            if (!исход.текст.empty()) Показать_информацию(исход.текст);
            break;
        case Исход_записи::Вид::Отложена: Показать_предупреждение(исход.текст); break;
        default: Показать_ошибку(исход.текст);
    }
}

// The note of the running operation and those that wait, as they stand now.
std::vector<QString> Все_записи() {
    std::vector<QString> пути;
    if (Есть_на_диске(Путь_записи())) пути.push_back(Путь_записи());
    for (QString& путь : Ожидающие_записи()) пути.push_back(std::move(путь));
    return пути;
}

std::optional<std::vector<Ожидающая_операция>> Убрать_прежнюю_запись_операции(
    const тип_Запись_поддержки_каталога& п, const Настройки_удаления& настройки) {
    std::vector<Ожидающая_операция> ждут;
    for (const QString& путь : Все_записи()) {
        const Исход_записи исход = Выполнить_запись(путь, п, настройки);
        const bool своя = путь == Путь_записи();
        if (исход.вид == Исход_записи::Вид::Не_завершена) {
            // What stays was told when it was left (by the operation or a
            // start); the running operation's note moves to those that wait.
            if (своя && !Переименовать_в_свободное_имя(путь, В_путь(Папка_данных()) + "/" + ФАЙЛ_ОЖИДАЮЩЕЙ_ОПЕРАЦИИ)) {
                const int номер = errno;
                Показать_ошибку(
                    С_предложением(исход.текст, Запись_осталась(путь, номер, "сохранить под другим именем")));
                return std::nullopt;
            }
            ждут.push_back({*исход.операция, исход.текст});
            continue;
        }
        Сказать_об_исходе(исход);
        // No other note is written over it.
        if (своя && исход.вид == Исход_записи::Вид::Осталась) return std::nullopt;
    }
    return ждут;
}

std::string Отказ_ожидающей_папки(const std::vector<Ожидающая_операция>& ожидающие, const std::string& название) {
    for (const Ожидающая_операция& о : ожидающие) {
        if (о.операция.название != название || о.операция.вид == Вид_операции::Изменение) continue;
        const std::string чья = о.операция.вид == Вид_операции::Удаление
                                    ? "папка удаленной группы сотрудников с этим названием"
                                    : "незаконченная папка прерванного добавления группы сотрудников с этим названием";
        return "Название " + В_кавычках(название) + " нельзя дать группе сотрудников: в папке данных осталась " + чья +
               ", которую еще не удалось удалить: " + Папка_группы(название) + ". " +
               С_предложением(о.текст, "Выберите другое название группы сотрудников.");
    }
    return {};
}

std::string Отметить_незавершенной(Операция_с_группой о) {
    о.не_завершена = true;
    try {
        Записать_операцию(о);
        return {};
    } catch (const Ошибка_файла_данных&) {
    }
    // The data folder may no longer let a new file take the note's name (it
    // lost its write bit): the mark is added to the note in place, unless the
    // note has it already (a save whose folder could not be synced) or is no
    // longer this deletion's.
    const QString путь = Путь_записи();
    const Запись_об_операции запись = Прочитать_операцию(путь);
    if (!запись.операция || запись.операция->не_завершена || запись.операция->вид != о.вид ||
        запись.операция->название != о.название || запись.операция->опознание != о.опознание)
        return {};
    const int номер = Дописать_отметку(путь);
    if (номер == 0) return {};
    return "В записи об этом удалении не удалось отметить, что оно не завершено: " + путь.toStdString() + " (" +
           Причина_системной_ошибки(номер) + "), поэтому при следующем запуске программа назовет его прерванным.";
}

}  // namespace

void Завершить_прерванную_операцию_с_группой(const тип_Запись_поддержки_каталога& п,
                                             const Настройки_удаления& настройки) {
    Убрать_оставленный_временный_файл(Путь_записи());
    for (const QString& путь : Все_записи()) Сказать_об_исходе(Выполнить_запись(путь, п, настройки));
}

std::string Завершить_операции_с_группами_перед_архивированием(const тип_Запись_поддержки_каталога& п,
                                                               const Настройки_удаления& настройки) {
    std::string стоят;
    for (const QString& путь : Все_записи()) {
        const Исход_записи исход = Выполнить_запись(путь, п, настройки);
        if (исход.вид == Исход_записи::Вид::Выполнена || исход.вид == Исход_записи::Вид::Отложена)
            Сказать_об_исходе(исход);
        else
            стоят += "\n\n" + исход.текст;
    }
    if (стоят.empty()) return {};
    return "Данные не могут быть архивированы, пока не завершена операция с группой сотрудников: из архива с ее "
           "записью данные нельзя было бы восстановить." + стоят;
}

namespace {

// A file or a link in the place of a group folder is kept aside as
// "<name>.<ГГГГ-ММ-ДД>" (".<ГГГГ-ММ-ДД>-2", ... when taken); the new name.
QString Отложить_вместо_папки(const QString& путь) {
    const auto копия = Отложить_с_датой(путь);
    if (!копия)
        throw Ошибка_файла_данных("Не удалось переименовать " + путь.toStdString() + " (" +
                                  Причина_системной_ошибки(errno) + ")");
    return *копия;
}

struct Первый_месяц_группы {
    Год_и_месяц месяц;
    bool журнал_был = false;  // the month's change journal already stood in the folder and was kept
};

// The first month of group slot g (the calendar month after today) with an
// empty change journal in its folder, as for a new group. Only what is
// missing is made: nothing that stands in the folder is written over (a
// journal there is kept as it is).
Первый_месяц_группы Создать_первый_месяц_группы(const тип_Запись_поддержки_каталога& п, int слот) {
    auto копия = std::make_unique<тип_Запись_поддержки_каталога>(п);
    копия->Название_текущей_группы = п.Названия_групп[слот];
    копия->Номер_текущей_группы = static_cast<u32>(слот);
    const platform::Date сегодня = platform::today();
    const Год_и_месяц первый = Год_и_месяц_следующего_файла_с_данными(сегодня.year, сегодня.month);
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    std::memset(м.get(), 0, sizeof *м);
    const i32 база = static_cast<i32>(п.Идентификаторы_групп[слот]) - 1;
    Первоначальная_инициализация_расписания(*м, *копия, первый.год, первый.месяц, std::max(база, 0));
    const std::string папка = Папка_группы(Название(п, слот));
    const std::string файл = Путь_к_файлу_месяца(папка, первый.год, первый.месяц);
    if (!Записать_новый_файл(В_путь(файл), м.get(), sizeof *м))
        throw Ошибка_файла_данных("На месте файла первого месяца уже что-то есть: " + файл);
    const bool журнал_был =
        !Записать_новый_файл(В_путь(Путь_к_журналу_изменений(папка, первый.год, первый.месяц)), nullptr, 0);
    return {первый, журнал_был};
}

std::string Текст_месяца(Год_и_месяц м) {
    return Основа_имени_месяца(м.год, м.месяц).substr(4, 2) + "." + Основа_имени_месяца(м.год, м.месяц).substr(0, 4);
}

// One listed group's folder brought into shape; false when it cannot be opened.
// месяцы, when given, gets the folder's months (Месяцы_папки_группы) from the
// one listing of it. A look at the folder that fails (a disk's error) is told
// with its reason, and nothing is made over what may stand there.
bool Проверить_папку_группы_слота(const тип_Запись_поддержки_каталога& п, int слот, std::vector<int>* месяцы,
                                  const Настройки_удаления& настройки) {
    const std::string имя = Название(п, слот);
    const bool объединенная = Группа_объединенная(имя);
    const std::string папка = Папка_группы(имя);
    const QString путь = В_путь(папка);
    const std::string группа = "группы сотрудников " + В_кавычках(имя);
    try {
        std::string отложена;
        const auto [номер, св] = Посмотреть_на_папку_группы(имя, настройки);
        if (номер != 0 && номер != ENOENT) {
            Показать_ошибку("Папку " + группа + " не удалось проверить (" + Причина_системной_ошибки(номер) + "): " +
                            папка + ". Месяцы этой группы не могут быть открыты.");
            return false;
        }
        const bool есть = номер == 0, ссылка = есть && S_ISLNK(св.st_mode);
        // A link is never followed (as nowhere in the data folder): what it leads to stays as it is.
        const std::string было = ссылка ? "была ссылка на " + QFileInfo(путь).symLinkTarget().toStdString() + ": " +
                                             папка + ". Она сохранена под именем "
                                       : "был файл: " + папка + ". Он сохранен под именем ";
        if (есть && !S_ISDIR(св.st_mode)) {
            отложена = Отложить_вместо_папки(путь).toStdString();
        } else if (есть) {
            const QFileInfo сведения(путь);
            if (!сведения.isReadable() || !сведения.isExecutable()) {
                Показать_ошибку("Нет доступа к папке " + группа + ": " + папка +
                                ". Месяцы этой группы не могут быть открыты.");
                return false;
            }
            // A folder under a month's name is no month: it is never read, so it is told here.
            std::vector<std::string> папки_месяцев;
            std::vector<int> найдены = Месяцы_папки_группы(папка, &папки_месяцев);
            for (const std::string& f : папки_месяцев)
                Показать_ошибку("На месте файла месяца находится папка: " + f +
                                ". Она не может быть прочитана как месяц и оставлена как есть.");
            if (объединенная || !найдены.empty()) {
                if (месяцы) *месяцы = std::move(найдены);
                return true;
            }
            const Первый_месяц_группы первый = Создать_первый_месяц_группы(п, слот);
            if (месяцы) *месяцы = {platform::month_key(первый.месяц.год, первый.месяц.месяц)};
            Показать_предупреждение("В папке " + группа + " нет ни одного файла месяца: " + папка +
                                    ". Создан первый месяц группы (" + Текст_месяца(первый.месяц) + ")." +
                                    (первый.журнал_был ? " Журнал изменений этого месяца, который был в папке, "
                                                         "оставлен как есть."
                                                       : ""));
            return true;
        }
        if (::mkdir(QFile::encodeName(путь).constData(), 0777) != 0)
            throw Ошибка_файла_данных("Не удалось создать папку: " + папка + " (" +
                                      Причина_системной_ошибки(errno) + ")");
        std::string сказано = отложена.empty() ? "Нет папки " + группа + ": " + папка + "."
                                               : "На месте папки " + группа + " " + было + отложена + ".";
        if (объединенная) {
            Показать_предупреждение(сказано + " Папка группы создана заново.");
            return true;
        }
        const Год_и_месяц первый = Создать_первый_месяц_группы(п, слот).месяц;
        if (месяцы) *месяцы = {platform::month_key(первый.год, первый.месяц)};
        Показать_предупреждение(сказано + " Папка группы создана заново с первым месяцем (" + Текст_месяца(первый) +
                                ").");
        return true;
    } catch (const Ошибка_файла_данных& e) {
        Показать_ошибку("Папку " + группа + " не удалось восстановить: " + e.what() +
                        ". Месяцы этой группы не могут быть открыты.");
        return false;
    }
}

}  // namespace

bool Проверить_папки_групп(тип_Запись_поддержки_каталога& п, std::vector<int>* месяцы_текущей,
                           const Настройки_удаления& настройки) {
    // Each folder is listed once: its months serve the choice of the current
    // group and the opening of its newest month.
    std::vector<std::optional<std::vector<int>>> месяцы(static_cast<std::size_t>(Количество(п)) + 1);
    for (int g = 1; g <= Количество(п); ++g) {
        std::vector<int> найдены;
        if (Проверить_папку_группы_слота(п, g, &найдены, настройки))
            месяцы[static_cast<std::size_t>(g)] = std::move(найдены);
    }
    // The current group is the one of the current name (its folder is the one opened).
    const std::string текущее = п.Название_текущей_группы.str();
    std::optional<std::vector<int>> текущие;
    bool открывается = true;
    for (int g = 1; g <= Количество(п); ++g) {
        if (Название(п, g) != текущее) continue;
        if (!месяцы[static_cast<std::size_t>(g)]) открывается = false;
        else if (!текущие) текущие = месяцы[static_cast<std::size_t>(g)];
    }
    if (открывается && !текущие) текущие = Месяцы_папки_группы(Папка_группы(текущее));
    if (открывается && !текущие->empty()) {
        if (месяцы_текущей) *месяцы_текущей = std::move(*текущие);
        return true;
    }
    for (int g = 1; g <= Количество(п); ++g) {
        const auto& м = месяцы[static_cast<std::size_t>(g)];
        if (!м || Группа_объединенная(Название(п, g)) || м->empty()) continue;
        п.Название_текущей_группы = п.Названия_групп[g];
        п.Номер_текущей_группы = static_cast<u32>(g);
        try {
            Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
        } catch (const Ошибка_файла_данных& e) {
            Показать_ошибку(std::string("Не удалось сохранить выбор текущей группы сотрудников: ") + e.what());
        }
        Показать_информацию("Группа сотрудников " + В_кавычках(текущее) + " не может быть открыта. Открыта группа " +
                            В_кавычках(Название(п, g)) + ".");
        if (месяцы_текущей) *месяцы_текущей = *м;
        return true;
    }
    return false;
}
