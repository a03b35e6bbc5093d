#include "core/removal_note.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/folder_access.h"
#include "core/folder_walk.h"
#include "platform/system_error.h"

namespace {
using П = Почему_оставлено;

// A count and its noun: "1 место", "3 места", "7 мест", "11 мест", "21 место".
std::string Со_счетом(qsizetype n, const char* одно, const char* два, const char* пять) {
    const qsizetype д = n % 10, с = n % 100;
    return std::to_string(n) + " " + (д == 1 && с != 11 ? одно : д >= 2 && д <= 4 && (с < 12 || с > 14) ? два : пять);
}

// Why the system would not remove a file or folder: the system's reason,
// but a removal refused outright (what the system protects from change) is
// said as such.
std::string Почему_не_удалено(int номер) {
    return номер == EPERM ? "удалять запрещено" : Причина_системной_ошибки(номер);
}

// The folder given, as the removal names it.
QByteArray Сама(const QString& было) { return было.isEmpty() ? QByteArray() : QFile::encodeName(QDir::cleanPath(было)); }

// What the removal left of the folder itself, if it named it.
const Оставленное* Запись_самой(const Итог_удаления_папки& итог, const QByteArray& сама) {
    if (сама.isEmpty()) return nullptr;
    for (const Оставленное& о : итог.оставленное)
        if (о.путь == сама) return &о;
    return nullptr;
}

// What the system protects from removal: a folder so protected, or what it
// would not remove at all (удалять запрещено).
bool Защищенное(const Оставленное& о) {
    return о.почему == П::защищено || (о.почему == П::не_удалено && о.номер == EPERM);
}

// Something left is another user's or protected from removal: its owner or
// an administrator alone may delete it.
bool Для_владельца(const Итог_удаления_папки& итог) {
    return std::any_of(итог.оставленное.begin(), итог.оставленное.end(),
                       [](const Оставленное& о) { return о.почему == П::чужая_папка || Защищенное(о); });
}

// The folder moved away while the removal ran with which `о` went (by that
// folder's identity, never by a path: something else may stand at its path
// now), or none.
const Оставленное* В_перемещенной(const Итог_удаления_папки& итог, const Оставленное& о) {
    if (!о.в_перемещенной.есть()) return nullptr;
    for (const Оставленное& у : итог.оставленное)
        if (у.почему == П::перемещено && у.тождество == о.в_перемещенной) return &у;
    return nullptr;
}

// Whose a folder of another user's is, after "принадлежит": "другому
// пользователю («root»)"; "другому пользователю" where its owner is not known.
std::string Чей(const std::optional<uid_t>& владелец) {
    return владелец ? Другому_пользователю(*владелец) : "другому пользователю";
}

// What a protected folder is, after "папка": the system keeps anything from
// being removed from it, and who alone can lift that.
constexpr const char* ЗАЩИЩЕНА = "защищена от изменений (снять защиту может только администратор)";

// The warning not to delete a folder (`кого`: "эту папку", "папку <A> там,
// куда ее переместили") that holds a mounted disk (`смонтировано`), or is
// one (`на_самой`), or may hold one where no source could tell (`неясно`):
// deleting it would wipe the disk. Empty where there is none.
std::string Предупреждение(const std::string& кого, bool на_самой, bool смонтировано, bool неясно) {
    if (смонтировано)
        return "Не удаляйте " + кого + ", пока " + (на_самой ? "на ней" : "в ней") +
               " смонтирован диск: вместе с папкой было бы удалено и то, что на диске. Сначала отключите "
               "(размонтируйте) " + (на_самой ? "его." : "то, что в ней смонтировано.") +
               (неясно ? " Убедитесь также, что диск не смонтирован там, где это не удалось определить." : "");
    if (неясно)
        return "Не удаляйте " + кого + ", пока не убедитесь, что " + (на_самой ? "ни на ней, ни в ней" : "в ней") +
               " не смонтирован диск: вместе с папкой было бы удалено и то, что на диске. Если диск смонтирован, "
               "сначала отключите (размонтируйте) его.";
    return {};
}
}  // namespace

std::string Причина_неудаления(const Итог_удаления_папки& итог, const QString& было_, const QString& стало_) {
    const QByteArray было = Сама(было_), стало = QFile::encodeName(QDir::cleanPath(стало_));
    // Where a path of what was left stands now: a folder moved away by the
    // path it had.
    const auto теперь = [&](const Оставленное& о) {
        QByteArray где = о.путь;
        if (о.почему != П::перемещено && !было.isEmpty() && (где == было || где.startsWith(было + '/')))
            где = стало + где.mid(было.size());
        return Читаемое_имя(где);
    };
    using Путь = std::function<std::string(const Оставленное&)>;
    // Names past these are counted, not listed.
    constexpr std::size_t НАЗВАННЫХ = 5;
    // "A", "A и B", "A, B и C"; past five "A, …, E и еще" and the rest's count.
    const auto перечень = [&](const std::vector<const Оставленное*>& что, const std::function<std::string(qsizetype)>& остальные,
                              const Путь& путь) {
        std::string список;
        const std::size_t названо = std::min(что.size(), НАЗВАННЫХ);
        for (std::size_t i = 0; i < названо; ++i) {
            if (i > 0) список += i + 1 == что.size() ? " и " : ", ";
            список += путь(*что[i]);
        }
        if (что.size() > названо) список += " и еще " + остальные(qsizetype(что.size() - названо));
        return список;
    };
    const auto мест = [](qsizetype n) { return Со_счетом(n, "место", "места", "мест"); };
    const auto папок = [](qsizetype n) { return Со_счетом(n, "папка", "папки", "папок"); };
    // What is left for one reason; the folder itself, other than as a mount
    // point or a place no source could judge, is the caller's to tell.
    const auto выбрать = [&](const std::function<bool(const Оставленное&)>& какие) {
        std::vector<const Оставленное*> что;
        for (const Оставленное& о : итог.оставленное)
            if ((было.isEmpty() || о.путь != было || о.почему == П::смонтировано || о.почему == П::неясно) && какие(о))
                что.push_back(&о);
        return что;
    };
    std::string причина;
    const auto добавить = [&](const std::string& часть) { причина += (причина.empty() ? "" : "; ") + часть; };

    // The disks mounted, and the places no source could judge, in the folder
    // `ушедшая` moved away (where none, those that stay in place): inside a
    // folder moved away each is named relative to it, for nothing stands at
    // its old path.
    const auto о_дисках = [&](const Оставленное* ушедшая) {
        const auto здесь = [&](const Оставленное& о) { return В_перемещенной(итог, о) == ушедшая; };
        const std::string внутри = ушедшая ? " внутри перемещенной папки " + Читаемое_имя(ушедшая->путь) : "";
        const Путь путь = ушедшая ? Путь([&](const Оставленное& о) { return Читаемое_имя(о.путь.mid(ушедшая->путь.size() + 1)); })
                                  : Путь(теперь);
        // Folders, then files, something is mounted on.
        for (const bool папки : {true, false}) {
            const auto точки =
                выбрать([&](const Оставленное& о) { return о.почему == П::смонтировано && о.папка == папки && здесь(о); });
            if (точки.empty()) continue;
            const bool одна = точки.size() == 1;
            const std::string в = папки ? "в " : "на ";
            const char* одной = папки ? "папке" : "файле";
            const char* многих = папки ? "папках" : "файлах";
            // "в 1 папке", "в 21 папке", "в 3 папках", "на 11 файлах".
            const std::string где =
                одна ? в + одной + " " + путь(*точки[0])
                     : в + многих + " " + перечень(точки, [&](qsizetype n) { return в + Со_счетом(n, одной, многих, многих); }, путь);
            добавить(где + внутри +
                     (папки ? (одна ? " смонтирован другой диск или другая файловая система; то, что на нем, оставлено как есть"
                                    : " смонтированы другие диски или другие файловые системы; то, что на них, оставлено "
                                      "как есть")
                            : (одна ? " смонтирован другой файл или файловая система; он оставлен как есть"
                                    : " смонтированы другие файлы или файловые системы; они оставлены как есть")));
        }
        if (const auto неясные = выбрать([&](const Оставленное& о) { return о.почему == П::неясно && здесь(о); });
            !неясные.empty())
            добавить((ушедшая ? "не удалось определить, не смонтирован ли другой диск" + внутри + ": "
                              : std::string("не удалось определить, не смонтирован ли здесь другой диск: ")) +
                     перечень(неясные, мест, путь) + "; то, что там, оставлено как есть");
    };
    о_дисках(nullptr);
    if (const auto ушедшие = выбрать([](const Оставленное& о) { return о.почему == П::перемещено; }); !ушедшие.empty()) {
        const bool одна = ушедшие.size() == 1;
        добавить((одна ? "папка " : "папки ") + перечень(ушедшие, папок, теперь) +
                 (одна ? " перемещена во время удаления, то, что в ней, оставлено"
                       : " перемещены во время удаления, то, что в них, оставлено"));
    }
    // The folder given itself first where it was moved away, then the others.
    for (const Оставленное& о : итог.оставленное)
        if (о.почему == П::перемещено && о.путь == было) о_дисках(&о);
    for (const Оставленное& о : итог.оставленное)
        if (о.почему == П::перемещено && о.путь != было) о_дисках(&о);
    // What came to stand at the name of a folder moved away: named where it
    // stands, beside that folder's own words.
    if (const auto на_месте = выбрать([](const Оставленное& о) { return о.почему == П::на_месте_перемещенной; });
        !на_месте.empty()) {
        if (на_месте.size() == 1)
            добавить(std::string("на месте перемещенной папки теперь находится ") +
                     (на_месте[0]->папка ? "другая папка " : "файл ") + теперь(*на_месте[0]) + "; программа " +
                     (на_месте[0]->папка ? "ее" : "его") + " не трогала");
        else
            добавить("на месте перемещенных папок теперь находятся другие папки или файлы: " +
                     перечень(на_месте, мест, теперь) + "; программа их не трогала");
    }
    // Folders of other users': those never entered with all they hold, those
    // entered with what lies directly in them; each owner's apart, named.
    for (const bool целиком : {true, false}) {
        auto чужие =
            выбрать([&](const Оставленное& о) { return о.почему == П::чужая_папка && о.целиком == целиком; });
        while (!чужие.empty()) {
            const std::optional<uid_t> владелец = чужие.front()->владелец;
            std::vector<const Оставленное*> его;
            std::erase_if(чужие, [&](const Оставленное* о) {
                if (о->владелец != владелец) return false;
                его.push_back(о);
                return true;
            });
            const bool одна = его.size() == 1;
            const std::string где =
                целиком ? (одна ? "в ней" : "в них") : (одна ? "лежит прямо в ней" : "лежит прямо в них");
            добавить((одна ? "папка " : "папки ") + перечень(его, папок, теперь) +
                     (одна ? " принадлежит " : " принадлежат ") +
                     (владелец || одна ? Чей(владелец) : std::string("другим пользователям")) +
                     (одна ? ", и удалять из нее" : ", и удалять из них") + " программа не может; то, что " + где +
                     ", оставлено");
        }
    }
    // Folders the system protects, each once in place of what lies in it.
    if (const auto защищенные = выбрать([](const Оставленное& о) { return о.почему == П::защищено; });
        !защищенные.empty()) {
        const bool одна = защищенные.size() == 1;
        добавить(одна ? "папка " + теперь(*защищенные[0]) + " " + ЗАЩИЩЕНА +
                            ", и удалять из нее программа не может; то, что лежит прямо в ней, оставлено"
                      : "папки " + перечень(защищенные, папок, теперь) + " защищены от изменений (снять защиту может "
                        "только администратор), и удалять из них программа не может; то, что лежит прямо в них, "
                        "оставлено");
    }
    // Everything else by its reason, in the order first met.
    std::vector<std::pair<std::string, std::vector<const Оставленное*>>> по_причинам;
    for (const Оставленное* о : выбрать([](const Оставленное& о) { return о.почему == П::не_удалено; })) {
        const std::string почему = Почему_не_удалено(о->номер);
        auto группа = std::find_if(по_причинам.begin(), по_причинам.end(), [&](const auto& г) { return г.first == почему; });
        if (группа == по_причинам.end()) группа = по_причинам.insert(по_причинам.end(), {почему, {}});
        группа->second.push_back(о);
    }
    for (const auto& [почему, что] : по_причинам) добавить(почему + ": " + перечень(что, мест, теперь));
    return причина;
}

std::string Почему_не_отложено(const QString& путь, int номер) {
    if (номер == EPERM) return "переименовывать запрещено";
    return Почему_не_изменить_папку(QFileInfo(QDir::cleanPath(путь)).path(), номер);
}

bool Папки_на_месте_нет(const Итог_удаления_папки& итог, const QString& было) {
    const Оставленное* сама = Запись_самой(итог, Сама(было));
    return итог.папка_удалена || (сама && сама->почему == П::перемещено);
}

bool Папка_не_осмотрена(const Итог_удаления_папки& итог, const QString& было) {
    const Оставленное* сама = Запись_самой(итог, Сама(было));
    return сама && сама->почему == П::не_удалено && сама->целиком;
}

std::string Об_оставленном_удалением(const Итог_удаления_папки& итог, const QString& было_, const QString& где,
                                     bool отложено, int номер_на_месте, const Слова_об_удалении& слова) {
    const QByteArray было = Сама(было_);
    const std::string имя = Читаемое_имя(QFile::encodeName(QDir::toNativeSeparators(где)));
    const Оставленное* сама = Запись_самой(итог, было);
    // The folder itself is all the removal left: it tells what became of it.
    const bool одна_сама = сама && итог.оставленное.size() == 1;
    const std::string причина = Причина_неудаления(итог, было_, где);
    const std::string в_скобках = причина.empty() ? "" : " (" + причина + ")";
    // The folder itself would not go, emptied: its removal and its rename
    // were refused by the folder above alike.
    const bool сама_выше = одна_сама && сама->почему == П::не_удалено && сама->номер == EACCES && !сама->целиком;
    const std::string почему_сама = одна_сама && сама->почему == П::не_удалено
                                        ? (сама_выше ? Почему_не_отложено(где, EACCES) : Почему_не_удалено(сама->номер))
                                        : std::string();
    const std::string почему_на_месте = номер_на_месте ? Почему_не_отложено(где, номер_на_месте) : std::string();
    // The folder stays for the folder above it, which is another user's: the
    // planner cannot delete it either.
    const bool выше_чужая =
        (номер_на_месте == EACCES || сама_выше) && Чужой_владелец(QFileInfo(QDir::cleanPath(где)).path());
    const std::string отложить_почему =
        почему_на_месте == почему_сама ? " по той же причине" : " (" + почему_на_месте + ")";
    // Where the caller named the folder, "ее" would stand for nothing.
    const std::string отложить = слова.место_названо ? "отложить папку" : "отложить ее";
    const std::string на_месте =
        почему_на_месте.empty() ? "" : "; " + отложить + " под другим именем не удалось" + отложить_почему;
    std::string папка_где;
    if (слова.место_названо)
        папка_где = отложено ? "Папка сохранена под именем " + имя + "."
                  : почему_на_месте.empty() ? ""
                                            : "Отложить папку под другим именем не удалось" + отложить_почему + ".";
    else
        папка_где = (отложено ? "Папка сохранена под именем " + имя : "Папка оставлена на месте: " + имя + на_месте) + ".";
    const auto с_местом = [&](std::string текст) { return папка_где.empty() ? текст : текст + " " + папка_где; };
    // A disk in a folder moved away went with that folder: it is warned
    // about there, not here.
    const auto здесь = [&](П почему) {
        return std::any_of(итог.оставленное.begin(), итог.оставленное.end(), [&](const Оставленное& о) {
            return о.почему == почему && !В_перемещенной(итог, о);
        });
    };
    const bool смонтировано = здесь(П::смонтировано), неясно = здесь(П::неясно);
    // What came to stand at the name of a folder moved away lies in the
    // folder, untouched: it would go with the folder.
    const bool есть_подложенное = здесь(П::на_месте_перемещенной);
    const bool сама_смонтирована = одна_сама && сама->почему == П::смонтировано;
    const bool сама_неясна = одна_сама && сама->почему == П::неясно;
    // The folder is gone from its place: nothing of it is said to stand there.
    bool нет_на_месте = false;
    std::string текст;
    if (сама_смонтирована) {
        текст = с_местом(слова.что + " удалить нельзя: на папке смонтирован другой диск или другая файловая система; "
                                     "то, что на нем, оставлено как есть.");
    } else if (сама_неясна) {
        текст = с_местом(слова.что + " удалить не удалось: программа не может определить, не смонтирован ли на "
                                     "папке другой диск, и не входила в нее.");
    } else if (Папки_на_месте_нет(итог, было_)) {
        нет_на_месте = true;
        const std::string папка = Читаемое_имя(было);
        текст = итог.папка_удалена
                    ? слова.что + " удалить полностью не удалось" + в_скобках +
                          ". Все остальное удалено, и самой папки " + папка + " больше нет."
                    : слова.что + " удалить полностью не удалось: папку " + папка +
                          " переместили во время удаления, и то, что в ней еще было, оставлено там, куда ее "
                          "переместили" + (причина.empty() ? "" : "; кроме того, " + причина) + ".";
    } else if (сама && (сама->почему == П::чужая_папка || сама->почему == П::защищено)) {
        // What lies directly in it stays: the user may not take it out.
        const std::string чья = сама->почему == П::чужая_папка ? "папка принадлежит " + Чей(сама->владелец)
                                                               : std::string("папка ") + ЗАЩИЩЕНА;
        if (!итог.удалено_внутри)
            текст = с_местом(слова.что + " удалить не удалось: " + чья + ", и удалять из нее программа не может" +
                             в_скобках + ".");
        else
            текст = с_местом(слова.что + " удалить полностью не удалось: " + чья +
                             ", и программа удалила из нее только то, что могла; то, что лежит прямо в ней, "
                             "оставлено" + (причина.empty() ? "" : "; кроме того, " + причина) + ".");
    } else if (одна_сама) {
        const std::string& почему = почему_сама;
        текст = с_местом(итог.удалено_внутри ? слова.что + " удалить полностью не удалось: все, что было в папке, "
                                                           "удалено, а саму папку удалить не удалось (" + почему + ")."
                                             : слова.что + " удалить не удалось (" + почему + ").");
    } else if (итог.удалено_внутри) {
        const std::string осталось =
            слова.место_названо ? (отложено ? "сохранено в папке " + имя : "оставлено на месте" + на_месте)
                                : (отложено ? "сохранено в папке " + имя : "оставлено на месте, в папке " + имя + на_месте);
        текст = слова.что + " удалить полностью не удалось" + в_скобках + ". Все остальное удалено; то, что осталось, " +
                осталось + ".";
    } else {
        // Nothing inside went: the folder stays as it was.
        текст = с_местом(слова.что + " удалить не удалось" + в_скобках + "; из папки ничего не удалено.");
    }
    const bool для_владельца = Для_владельца(итог);
    // Another user is named only where something left is his.
    const bool чужое = std::any_of(итог.оставленное.begin(), итог.оставленное.end(),
                                   [](const Оставленное& о) { return о.почему == П::чужая_папка; });
    // The system's protection alone keeps the folder at its place:
    // everything left is protected, and a rename that would have kept the
    // folder aside was refused for a protection too, so lifting it is all
    // the caller's next attempt needs. A folder kept aside or gone from its
    // place is tried by no one again.
    const bool только_защита =
        для_владельца && !выше_чужая && (номер_на_месте == 0 || номер_на_месте == EPERM) &&
        std::all_of(итог.оставленное.begin(), итог.оставленное.end(), Защищенное);
    const bool сама_закончит = только_защита && !отложено && !нет_на_месте && !слова.после_снятия_защиты.empty();
    if (чужое)
        текст += " То, что принадлежит другому пользователю или защищено от удаления, может удалить только его "
                 "владелец или администратор.";
    else if (для_владельца && !сама_закончит)
        текст += " То, что защищено от удаления, можно удалить только после того, как администратор снимет защиту.";
    const auto добавить = [&](const std::string& предложение) {
        if (!предложение.empty()) текст += " " + предложение;
    };
    // Deleting a folder a disk is mounted in (or on) would wipe the disk.
    // Nothing stands at the folder's place to delete; else the caller's last
    // words, where the planner may delete it at all.
    if (!нет_на_месте) {
        std::string предупреждение =
            Предупреждение("эту папку", сама_смонтирована || сама_неясна, смонтировано, неясно);
        if (есть_подложенное)
            предупреждение += (предупреждение.empty() ? "" : " ") +
                              std::string("Прежде чем удалять эту папку, заберите из нее то, что появилось на месте "
                                          "перемещенной папки: вместе с папкой было бы удалено и оно.");
        добавить(предупреждение);
        добавить(сама_закончит                ? слова.после_снятия_защиты
                 : для_владельца || выше_чужая ? слова.для_владельца
                 : предупреждение.empty()     ? слова.можно_удалить
                                              : слова.после_предупреждения);
    }
    // A disk in a folder moved away: that folder, where it was moved, is not
    // to be deleted before it is unmounted.
    for (const Оставленное& у : итог.оставленное) {
        if (у.почему != П::перемещено) continue;
        // Only a disk or a place no source could judge is named inside a
        // folder moved away: those alone are asked where they lie (a scan of
        // the whole list each), not every file left.
        bool в_ней_смонтировано = false, в_ней_неясно = false;
        for (const Оставленное& о : итог.оставленное) {
            if (о.почему != П::смонтировано && о.почему != П::неясно) continue;
            if (В_перемещенной(итог, о) != &у) continue;
            (о.почему == П::смонтировано ? в_ней_смонтировано : в_ней_неясно) = true;
        }
        добавить(Предупреждение("папку " + Читаемое_имя(у.путь) + " там, куда ее переместили", false, в_ней_смонтировано,
                                в_ней_неясно));
    }
    return текст;
}
