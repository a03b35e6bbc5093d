#include "core/group_journal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "core/core_state.h"
#include "core/dialogs.h"
#include "core/employee_groups.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/folder_access.h"
#include "core/group_folders.h"
#include "core/removal_note.h"
#include "platform/file_io.h"
#include "platform/system_error.h"

namespace {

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

// A note whose folder stays at the group's name: what stays and why, and the
// same as the refusal of that name tells it (Оставленное_на_месте_для_отказа).
class Папка_осталась_на_месте : public Ошибка_файла_данных {
public:
    Папка_осталась_на_месте(const std::string& текст, std::string на_месте)
        : Ошибка_файла_данных(текст), на_месте(std::move(на_месте)) {}
    std::string на_месте;
};
}  // namespace

void Записать_операцию(const Операция_с_группой& о) {
    const char* слово = о.вид == Вид_операции::Добавление ? "add" : о.вид == Вид_операции::Изменение ? "rename" : "delete";
    const std::string текст = std::string(слово) + "\n" + о.название + "\n" + о.новое + "\n" + о.опознание + "\n" +
                              (о.не_завершена ? std::string(НЕ_ЗАВЕРШЕНА) + "\n" : std::string());
    Записать_файл_целиком(В_путь(Путь_к_файлу_операции_с_группой()), текст.data(), текст.size());
}

// A rename or a delete, with the group's folder as it is now; its note is written.
Операция_с_группой Записать_операцию(Вид_операции вид, const std::string& название, const std::string& новое) {
    const Операция_с_группой о{вид, название, новое, Опознание_папки(Сведения_папки_группы(название))};
    Записать_операцию(о);
    return о;
}

// An add, with the first month it is about to write.
void Записать_добавление(const std::string& название, Год_и_месяц первый, const тип_Данные_группы_на_месяц& м) {
    Записать_операцию({Вид_операции::Добавление, название, {},
                       Основа_имени_месяца(первый.год, первый.месяц) + " " +
                           Отпечаток(QByteArrayView(reinterpret_cast<const char*>(&м), sizeof м)).toStdString()});
}

namespace {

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

// Why the note at путь could not be erased or, where `переименование`,
// renamed (the system's error номер), and who can change that. A data folder
// the system protects keeps every name in it as it is, whoever owns the note:
// only an administrator can lift that.
std::string Почему_запись_не_убрать(const QString& путь, int номер, bool переименование = false) {
    if (номер == EPERM && Защищено_системой(путь))
        return "файл защищен системой от изменения и удаления; снять эту защиту может администратор";
    if (номер == EPERM && Защищено_системой(QFileInfo(путь).absolutePath()))
        return std::string(переименование ? "переименовывать файлы в папке данных запрещено"
                                          : "удалять файлы из папки данных запрещено") +
               ": папка данных защищена системой от изменений; снять эту защиту может только администратор";
    if (номер == EPERM) return "удалять запрещено; удалить этот файл может его владелец или администратор";
    if (номер != EACCES) return Причина_отказа_записи(номер);
    const QString папка = QFileInfo(путь).absolutePath();
    const std::string почему = Почему_не_изменить_папку(папка, номер);
    // The planner's own folder: he may allow writing into it himself.
    return Чужой_владелец(папка) ? почему : почему + "; разрешите запись в эту папку";
}

// The note at путь stays, for the system's error номер of its erasure (or of
// its rename under another name: `что`, "сохранить под другим именем"):
// which file, why, what it keeps from the planner and who can change that.
// While the note of the running operation stands no other operation writes
// its own; a waiting note keeps only the archive from being made.
std::string Запись_осталась(const QString& путь, int номер, const std::string& что = "удалить") {
    const bool своя = путь == Путь_записи();
    return "Запись об операции с группой сотрудников не удалось " + что + ": " + путь.toStdString() + " (" +
           Почему_запись_не_убрать(путь, номер, что != "удалить") + "). " +
           (своя ? "Пока она на месте, группы сотрудников нельзя добавлять, переименовывать и удалять, а данные "
                   "нельзя архивировать."
                 : "Пока она на месте, данные нельзя архивировать.");
}

}  // namespace

std::string Стереть_операцию() {
    const QString путь = Путь_записи();
    const int номер = Стереть_запись(путь);
    return номер == 0 ? std::string() : Запись_осталась(путь, номер);
}

namespace {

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
// The note as the program writes it, or why it is not such a note. A note
// that cannot be read (`не_прочитана`: the system's error) is neither: what
// it holds is not known.
struct Запись_об_операции {
    std::optional<Операция_с_группой> операция;
    std::string отказ;
    int не_прочитана = 0;
};

Запись_об_операции Прочитать_операцию(const QString& путь) {
    struct stat св {};
    if (::lstat(QFile::encodeName(путь).constData(), &св) != 0) return {std::nullopt, "записи нет на месте"};
    if (S_ISDIR(св.st_mode)) return {std::nullopt, "на месте записи находится папка"};
    if (S_ISLNK(св.st_mode)) return {std::nullopt, "на месте записи находится ссылка"};
    if (!S_ISREG(св.st_mode)) return {std::nullopt, "на месте записи находится не файл"};
    const Открытый_файл файл(::open(QFile::encodeName(путь).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (файл.fd < 0) return {std::nullopt, {}, errno};
    // A note is a few lines: a file longer than 4096 bytes is none of the program's.
    platform::file_buffer буфер;
    bool больше = false;
    const std::int64_t прочитано = platform::read_to_end(файл.fd, буфер, 4096, 4096, больше);
    if (прочитано < 0) return {std::nullopt, {}, errno};
    const QByteArray байты(буфер.data(), static_cast<qsizetype>(прочитано));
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
    const auto св = Сведения_папки_группы(название);
    return о.опознание != "-" && св && S_ISDIR(св->st_mode) && Опознание_папки(св) == о.опознание;
}

// The folder holds nothing but what the add wrote: its first month byte for
// byte (by the SHA-256 the note keeps) and the month's empty change journal,
// either perhaps still under its temporary name (a month's temporary file
// shorter than a month is its write cut off, never a month); no link, no
// folder, nothing else. A note of the older form, which keeps no month, fits
// an empty folder only.
bool Папка_как_после_добавления(const Операция_с_группой& о) {
    const auto св = Сведения_папки_группы(о.название);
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
        if (!В_списке_групп(п, о.название) && Папка_группы_существует(о.название) &&
            !Папка_как_после_добавления(о))
            return "в папке " + Папка_группы(о.название) + " есть не только первый месяц новой группы";
        return {};
    }
    if (о.вид == Вид_операции::Удаление) {
        if (Папка_группы_существует(о.название) && !Папка_операции(о, о.название))
            return "папка " + Папка_группы(о.название) + не_та_папка;
        return {};
    }
    const bool старое = В_списке_групп(п, о.название), новое = В_списке_групп(п, о.новое);
    if (старое && новое)
        return "в списке групп есть и " + В_кавычках(о.название) + ", и " + В_кавычках(о.новое);
    if (!старое && !новое)
        return "в списке групп нет ни " + В_кавычках(о.название) + ", ни " + В_кавычках(о.новое);
    const bool есть_старая = Папка_группы_существует(о.название), есть_новая = Папка_группы_существует(о.новое);
    // Both folders stand: the note fits while one of them is the renamed
    // one (the other was made meanwhile); it waits until the other goes.
    if (есть_старая && есть_новая) {
        if (Папка_операции(о, о.название) || Папка_операции(о, о.новое)) return {};
        return "есть и папка " + Папка_группы(о.название) + ", и папка " + Папка_группы(о.новое) +
               ", и ни одна из них не та, с которой начиналась операция";
    }
    for (const std::string* имя : {&о.название, &о.новое})
        if (Папка_группы_существует(*имя) && !Папка_операции(о, *имя)) return "папка " + Папка_группы(*имя) + не_та_папка;
    return {};
}

// The list of groups п takes the name `стало` for the group `было`, where
// its folder stands; the support file is written first. The open month's
// group follows. Raises Ошибка_файла_данных when the file cannot be written.
void Список_берет_название(тип_Запись_поддержки_каталога& п, const std::string& было, const std::string& стало) {
    const auto новая = Список_с_новым_названием(п, было, стало);
    Записать_файл_поддержки(Путь_к_файлу_поддержки(), *новая);
    п = *новая;
    if (Состояние_ядра.Группа_открытой_записи == было) Состояние_ядра.Группа_открытой_записи = стало;
}

// A rename whose folder stands at one of its names while the list keeps the
// other: the folder is moved to the listed name, or, where it cannot move,
// the list takes the name the folder stands at, so that the group's months
// are never cut off from it. What the planner is told; raises
// Ошибка_файла_данных, naming both reasons, when neither can be done.
std::string Свести_папку_и_список(const Операция_с_группой& о, тип_Запись_поддержки_каталога& п, bool назад,
                                  const Настройки_удаления& настройки) {
    const std::string переименование =
        "Переименование группы сотрудников " + В_кавычках(о.название) + " в " + В_кавычках(о.новое);
    const std::string& в_списке = назад ? о.название : о.новое;
    const std::string& папка = назад ? о.новое : о.название;
    try {
        Переименовать_папку_группы(папка, в_списке, настройки);
        return назад ? переименование + " было прервано. Группа сохранила прежнее название: " + Папка_группы(в_списке)
                     : переименование + " было прервано и завершено: " + Папка_группы(в_списке);
    } catch (const Ошибка_файла_данных& папка_стоит) {
        const std::string итог = назад ? "переименование завершено: группа сотрудников теперь называется "
                                       : "группе сотрудников возвращено прежнее название ";
        try {
            Список_берет_название(п, в_списке, папка);
        } catch (const Ошибка_файла_данных& список) {
            throw Ошибка_файла_данных(
                "переименование группы сотрудников " + В_кавычках(о.название) + " в " + В_кавычках(о.новое) +
                " было прервано: папка группы стоит под названием " + В_кавычках(папка) +
                ", а в списке групп группа называется " + В_кавычках(в_списке) + ". " +
                папка_стоит.what() + ", а сохранить в списке групп название " + В_кавычках(папка) +
                " не удалось (" + список.what() + "). Пока это так, месяцы группы не могут быть открыты; когда "
                "одно из этого станет возможно, следующий запуск программы завершит операцию.");
        }
        // The folder was named by the rename's failure.
        return переименование + " было прервано. " + папка_стоит.what() + ", поэтому " + итог +
               В_кавычках(папка) + ".";
    }
}

// A rename whose both folders stand: which is the group's, which was made
// meanwhile, and what the planner can do.
std::string Обе_папки_переименования(const Операция_с_группой& о) {
    const bool старая_своя = Папка_операции(о, о.название);
    const std::string& своя = старая_своя ? о.название : о.новое;
    const std::string& чужая = старая_своя ? о.новое : о.название;
    return "переименование группы сотрудников " + В_кавычках(о.название) + " в " + В_кавычках(о.новое) +
           " не завершено: в папке данных есть и папка " + Папка_группы(своя) + ", с которой начиналось "
           "переименование, и папка " + Папка_группы(чужая) + ", появившаяся после него. Программа не трогает ни "
           "одну из них. Перенесите из папки данных папку " + Папка_группы(чужая) +
           " (если в ней нет нужных вам данных, ее можно удалить), и следующий запуск программы завершит "
           "переименование.";
}

// Finishes or undoes a note that fits: what the planner is told (empty when
// nothing had to be done). Where the group's folder is to go and something
// the program may remove still stands at its name, raises
// Ошибка_файла_данных with what stays and why: the note stays. A rename
// whose folder cannot move gives its name to the list (Свести_папку_и_список).
std::string Завершить_операцию(const Операция_с_группой& о, тип_Запись_поддержки_каталога& п,
                               const Настройки_удаления& настройки) {
    const std::string& имя = о.название;
    if (о.вид == Вид_операции::Добавление) {
        if (В_списке_групп(п, имя) || !Папка_группы_существует(имя)) return {};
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
        throw Папка_осталась_на_месте("добавление группы сотрудников " + В_кавычках(имя) + " было прервано, а " +
                                          (появилось.empty() ? оставлено : появилось),
                                      ушла ? std::string() : Оставленное_на_месте_для_отказа(итог, имя, 0));
    }
    if (о.вид == Вид_операции::Удаление) {
        const std::string удаление =
            "Удаление группы сотрудников " + В_кавычках(имя) + (о.не_завершена ? " не было завершено" : " было прервано");
        if (В_списке_групп(п, имя)) return удаление + ". Группа не удалена.";
        if (!Папка_группы_существует(имя)) return {};
        const Удаление_папки_группы папка = Удалить_папку_удаленной_группы(имя, настройки);
        if (!папка.завершено)
            throw Папка_осталась_на_месте(удаление + ": группа удалена из списка, но " + папка.оставлено, папка.на_месте);
        const std::string завершено = удаление + (о.не_завершена ? "; теперь оно завершено: " : " и завершено: ");
        if (!папка.оставлено.empty()) return завершено + "группа удалена из списка, но " + папка.оставлено;
        return завершено + "папка группы удалена: " + Папка_группы(имя);
    }
    const std::string& новое = о.новое;
    if (Есть_папка(имя) && Есть_папка(новое)) throw Ошибка_файла_данных(Обе_папки_переименования(о));
    if (В_списке_групп(п, новое) && Есть_папка(имя)) return Свести_папку_и_список(о, п, false, настройки);
    if (В_списке_групп(п, имя) && Есть_папка(новое)) return Свести_папку_и_список(о, п, true, настройки);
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
        // It cannot be read: it stays where it stands, nothing done by it;
        // `текст` names it, why, who can change that and what it keeps back.
        Не_прочитана,
    };
    Вид вид = Вид::Выполнена;
    std::string текст;
    std::optional<Операция_с_группой> операция;  // the note's operation, where it is the program's
    // Не_завершена with its folder left at the group's name: what stays
    // there and why, for the refusal of the name (Ожидающая_операция::на_месте).
    std::string на_месте{};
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

// The note at путь cannot be read (the system's error номер): which file, why,
// who can change that, and what it keeps from the planner while it stands.
// Nothing it may describe is known, so nothing is done by it, and it is never
// taken for a note that is not the program's.
std::string Запись_не_прочитана(const QString& путь, int номер) {
    std::string почему = Причина_системной_ошибки(номер);
    if (номер == EACCES) {
        const auto владелец = Чужой_владелец(путь);
        почему = владелец ? "нет доступа: файл принадлежит " + Другому_пользователю(*владелец) +
                                ", и программе нельзя его читать; разрешить его чтение может его владелец или "
                                "администратор"
                          : "нет доступа: программе нельзя читать этот файл; разрешите его чтение";
    }
    const bool своя = путь == Путь_записи();
    return "Запись об операции с группой сотрудников не удалось прочитать: " + путь.toStdString() + " (" + почему +
           "). Она оставлена на месте, и ни одна папка по ней не изменена. Пока она на месте, " +
           (своя ? "группы сотрудников нельзя добавлять, переименовывать и удалять, данные нельзя архивировать, а "
                 : "данные нельзя архивировать, а ") +
           "недостающие папки групп сотрудников не создаются заново. Когда ее можно будет прочитать, следующий "
           "запуск программы выполнит ее.";
}

// Carries out the note at путь (the running operation's or one that waits),
// or keeps it aside (no folder touched) when it is not the program's, and
// erases it once what it describes is done. Nothing is told here: the
// caller tells what became of it.
Исход_записи Выполнить_запись(const QString& путь, тип_Запись_поддержки_каталога& п,
                              const Настройки_удаления& настройки) {
    using Вид = Исход_записи::Вид;
    const Запись_об_операции запись = Прочитать_операцию(путь);
    if (запись.не_прочитана) return {Вид::Не_прочитана, Запись_не_прочитана(путь, запись.не_прочитана), {}};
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
    } catch (const Папка_осталась_на_месте& e) {
        Исход_записи исход = не_завершена(e.what());
        исход.на_месте = e.на_месте;
        return исход;
    } catch (const Ошибка_файла_данных& e) {
        return не_завершена(e.what());
    }
    if (const int номер = Стереть_запись(путь))
        return {Вид::Осталась, С_предложением(сообщение, Запись_осталась(путь, номер)), запись.операция};
    return {Вид::Выполнена, сообщение, запись.операция};
}

// Tells the planner what became of the note at путь: what was done as
// information, a note kept aside as a warning, what stays as an error. A
// note that waits (not the running operation's) and stays only for it could
// not be erased, kept aside or read keeps no group operation from going:
// what goes on beside it is no failure, and it is a warning too.
void Сказать_об_исходе(const Исход_записи& исход, const QString& путь) {
    switch (исход.вид) {
        case Исход_записи::Вид::Выполнена:
            if (!исход.текст.empty()) Показать_информацию(исход.текст);
            break;
        case Исход_записи::Вид::Отложена: Показать_предупреждение(исход.текст); break;
        case Исход_записи::Вид::Осталась:
        case Исход_записи::Вид::Не_прочитана:
            if (путь != Путь_записи()) {
                Показать_предупреждение(исход.текст);
                break;
            }
            [[fallthrough]];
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

}  // namespace

std::string Путь_к_файлу_операции_с_группой() { return Папка_данных() + "/" + ФАЙЛ_ОПЕРАЦИИ_С_ГРУППОЙ; }

bool Имя_записи_операции_с_группой(const QString& имя) {
    const QString своим = имя.toLower();
    const QString ожидающая = QString(ФАЙЛ_ОЖИДАЮЩЕЙ_ОПЕРАЦИИ).toLower();
    return своим == QString(ФАЙЛ_ОПЕРАЦИИ_С_ГРУППОЙ).toLower() ||
           (своим.startsWith(ожидающая) && Номер_ожидающей(ФАЙЛ_ОЖИДАЮЩЕЙ_ОПЕРАЦИИ + своим.mid(ожидающая.size())));
}

std::optional<std::vector<Ожидающая_операция>> Убрать_прежнюю_запись_операции(
    тип_Запись_поддержки_каталога& п, const Настройки_удаления& настройки) {
    std::vector<Ожидающая_операция> ждут;
    for (const QString& путь : Все_записи()) {
        const Исход_записи исход = Выполнить_запись(путь, п, настройки);
        const bool своя = путь == Путь_записи();
        if (исход.вид == Исход_записи::Вид::Не_прочитана) {
            // Nothing is written over a note of the running operation that
            // cannot be read; one that waits was told of at the start.
            if (!своя) continue;
            Показать_ошибку(исход.текст);
            return std::nullopt;
        }
        if (исход.вид == Исход_записи::Вид::Не_завершена) {
            // What stays was told when it was left (by the operation or a
            // start); the running operation's note moves to those that wait.
            if (своя && !Переименовать_в_свободное_имя(путь, В_путь(Папка_данных()) + "/" + ФАЙЛ_ОЖИДАЮЩЕЙ_ОПЕРАЦИИ)) {
                const int номер = errno;
                Показать_ошибку(
                    С_предложением(исход.текст, Запись_осталась(путь, номер, "сохранить под другим именем")));
                return std::nullopt;
            }
            ждут.push_back({*исход.операция, исход.текст, исход.на_месте});
            continue;
        }
        Сказать_об_исходе(исход, путь);
        // No other note is written over it.
        if (своя && исход.вид == Исход_записи::Вид::Осталась) return std::nullopt;
    }
    return ждут;
}

std::string Отказ_ожидающей_папки(const std::vector<Ожидающая_операция>& ожидающие, const std::string& название) {
    for (const Ожидающая_операция& о : ожидающие) {
        if (о.операция.название != название || о.операция.вид == Вид_операции::Изменение) continue;
        const std::string отказ = "Название " + В_кавычках(название) + " нельзя дать группе сотрудников";
        // What stays is not known as the folder itself: the waiting
        // operation's own words name it and why.
        if (о.на_месте.empty())
            return отказ + ". " + С_предложением(о.текст, "Выберите другое название группы сотрудников.");
        const std::string чья = о.операция.вид == Вид_операции::Удаление
                                    ? "папка удаленной группы сотрудников с этим названием"
                                    : "незаконченная папка прерванного добавления группы сотрудников с этим названием";
        return отказ + ": в папке данных осталась " + чья + ": " + Папка_группы(название) + ". " + о.на_месте;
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

void Завершить_прерванную_операцию_с_группой(тип_Запись_поддержки_каталога& п,
                                             const Настройки_удаления& настройки) {
    Убрать_оставленный_временный_файл(Путь_записи());
    for (const QString& путь : Все_записи()) Сказать_об_исходе(Выполнить_запись(путь, п, настройки), путь);
}

std::string Завершить_операции_с_группами_перед_архивированием(тип_Запись_поддержки_каталога& п,
                                                               const Настройки_удаления& настройки) {
    std::string стоят;
    for (const QString& путь : Все_записи()) {
        const Исход_записи исход = Выполнить_запись(путь, п, настройки);
        if (исход.вид == Исход_записи::Вид::Выполнена || исход.вид == Исход_записи::Вид::Отложена)
            Сказать_об_исходе(исход, путь);
        else
            стоят += "\n\n" + исход.текст;
    }
    if (стоят.empty()) return {};
    return "Данные не могут быть архивированы, пока не завершена операция с группой сотрудников: из архива с ее "
           "записью данные нельзя было бы восстановить." + стоят;
}

Названия_записей Названия_в_записях() {
    Названия_записей итог;
    for (const QString& путь : Все_записи()) {
        const Запись_об_операции запись = Прочитать_операцию(путь);
        if (запись.не_прочитана) {
            итог.непрочитанные.push_back(путь);
            continue;
        }
        // A note that is not the program's describes nothing (the start keeps it aside).
        if (!запись.операция || !Несогласие_названий(*запись.операция).empty()) continue;
        const Операция_с_группой& о = *запись.операция;
        const std::string что =
            о.вид == Вид_операции::Добавление ? "добавление группы сотрудников " + В_кавычках(о.название)
            : о.вид == Вид_операции::Удаление ? "удаление группы сотрудников " + В_кавычках(о.название)
                                              : "переименование группы сотрудников " + В_кавычках(о.название) +
                                                    " в " + В_кавычках(о.новое);
        for (const std::string* имя : {&о.название, &о.новое})
            if (!имя->empty()) итог.названия.emplace(*имя, Названия_записей::Держащая{что, путь});
    }
    return итог;
}

std::string Названия_записей::почему_занято(const std::string& название) const {
    if (const auto н = названия.find(название); н != названия.end())
        return "это название занято незавершенной операцией с группами сотрудников (" + н->second.операция +
               "), запись о которой хранится в файле " + н->second.путь.toStdString() +
               ". Пока операция не завершена, папка заново не создается.";
    if (!непрочитанные.empty())
        return "запись об операции с группами сотрудников " + непрочитанные.front().toStdString() +
               " не удалось прочитать, а она может описывать эту группу. Пока запись на месте, папка заново не "
               "создается.";
    return {};
}
