/*
 * Maps the program's resource names to the files shipped beside it, and reads help texts and the
 * shared help style sheet. A name passes through Разобрать, which splits off its folder and
 * extension, then through Файл, which looks the stem up in the static table, or derives an ASCII
 * file name with Транслитерация when the table has no entry. Абсолютный_путь then places that
 * relative file beside the executable or in the current folder. The path and reading functions all
 * start from Папка_программы, so results depend on whether a QCoreApplication exists when they are
 * called.
 */
#include "core/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Short aliases that keep each table row readable; every row's first field is one of these two
// kinds.
constexpr auto К = тип_Вид_ресурса::Картинка;
constexpr auto П = тип_Вид_ресурса::Помощь;

// Row order matters: for a name without a folder, Файл takes the first match and lets a later
// "images" or "help" row override it. Some stems appear under two module folders, such as
// "Картинка_вкладки_таблица_доступности" in "images" and "images_grafik_52", so a folder-less
// lookup resolves to the main window's file.
const std::vector<тип_Ресурс> таблица = {
    // Pictures of the main window's tabs (left panel, 260 pixels wide).
    {К, "images", "Картинка_вкладки_время_работы_организации", "images/tab_org_hours.png"},
    {К, "images", "Картинка_вкладки_рабочие_места_и_смены", "images/tab_workplaces.png"},
    {К, "images", "Картинка_вкладки_потребность_в_сотрудниках", "images/tab_staffing_need.png"},
    {К, "images", "Картинка_вкладки_количество_сотрудников", "images/tab_staff_count.png"},
    {К, "images", "Картинка_вкладки_таблица_компетентности", "images/tab_competence.png"},
    {К, "images", "Картинка_вкладки_таблица_доступности", "images/tab_availability.png"},
    {К, "images", "Картинка_вкладки_таблица_главных_рабочих_мест", "images/tab_main_workplaces.png"},
    {К, "images", "Картинка_вкладки_проверка_данных", "images/tab_check.png"},
    {К, "images", "Картинка_вкладки_с_номерами_смен", "images/tab_shift_numbers.png"},
    {К, "images", "Картинка_вкладки_с_номерами_дополнительных_смен", "images/tab_additional_shifts.png"},
    {К, "images", "Картинка_вкладки_рабочие_выходные", "images/tab_work_days_off.png"},
    {К, "images", "Картинка_вкладки_распределение_по_сменам", "images/tab_shift_distribution.png"},
    {К, "images", "Картинка_вкладки_укороченные_перерывы", "images/tab_short_rest.png"},
    {К, "images", "Картинка_вкладки_с_рабочими_местами", "images/tab_workplace_schedule.png"},
    {К, "images", "Картинка_вкладки_для_руководителя", "images/tab_manager.png"},
    {К, "images", "Картинка_вкладки_замена_заболевших_сотрудников", "images/tab_replacement.png"},
    {К, "images", "Картинка_вкладки_журнал_изменений_графика", "images/tab_journal.png"},
    {К, "images", "Картинка_вкладки_учет_рабочего_времени", "images/tab_working_time.png"},
    {К, "images", "Картинка_вкладки_замены_на_рабочих_местах", "images/tab_workplace_withdrawal.png"},
    {К, "images", "Картинка_вкладки_табель", "images/tab_time_sheet.png"},
    {К, "images", "Картинка_вкладки_увеличение_рабочих_мест", "images/tab_add_workplaces.png"},
    {К, "images", "Картинка_вкладки_уменьшение_рабочих_мест", "images/tab_remove_workplaces.png"},
    {К, "images", "Картинка_вкладки_расширение_штатов", "images/tab_add_employees.png"},
    {К, "images", "Картинка_вкладки_сокращение_штата", "images/tab_remove_employees.png"},
    {К, "images", "Картинка_вкладки_печать_для_сотрудников", "images/tab_print_employees.png"},
    {К, "images", "Картинка_вкладки_печать_для_руководителя", "images/tab_print_manager.png"},
    {К, "images", "Картинка_вкладки_печать_журнала_изменений", "images/tab_print_journal.png"},

    // Pictures of windows and forms.
    {К, "images", "Картинка_формы_архивирование_данных", "images/form_archive.png"},
    {К, "images", "Картинка_формы_восстановление_данных", "images/form_restore.png"},
    {К, "images", "Картинка_формы_выбор_сотрудников_для_пересчета", "images/form_choose_employees.png"},
    {К, "images", "Картинка_формы_группы_сотрудников", "images/form_groups.png"},
    {К, "images", "Картинка_формы_исключение_рабочих_мест", "images/form_exclude_workplaces.png"},
    {К, "images", "Картинка_формы_о_программе", "images/form_about.png"},
    {К, "images", "Картинка_формы_объединить_графики", "images/form_merge.png"},
    {К, "images", "Картинка_формы_отменить_доп_смену", "images/form_cancel_extra_shift.png"},
    {К, "images", "Картинка_формы_расчет_оптимального_количества", "images/form_optimal_count.png"},
    {К, "images", "Картинка_формы_решить_задачу", "images/form_solve.png"},
    {К, "images", "Картинка_формы_советы", "images/form_tips.png"},
    {К, "images", "Картинка_формы_техническая_поддержка", "images/form_support.png"},
    {К, "images", "Картинка_формы_установить_для_сотрудника", "images/form_set_for_employee.png"},
    {К, "images", "Картинка_формы_установить_под_замену", "images/form_set_replacement_days.png"},
    {К, "images", "Картинка_формы_шаблон", "images/form_template.png"},

    // Pictures of the dialogs (64 x 64).
    {К, "images", "document", "images/document.png"},
    {К, "images", "delete", "images/delete.png"},
    {К, "images", "clock", "images/clock.png"},
    {К, "images", "weather", "images/weather.png"},
    {К, "images", "error", "images/error.png"},
    {К, "images", "warning", "images/warning.png"},
    {К, "images", "information", "images/information.png"},
    {К, "images", "question", "images/question.png"},
    {К, "images", "user", "images/user.png"},
    {К, "images", "draft", "images/draft.png"},
    {К, "images", "Del_grup", "images/group_delete.png"},

    // Small pictures of grid cells.
    {К, "images", "Рожеца", "images/icon_substitute.png"},
    {К, "images", "Сцепка_выходных", "images/icon_days_off_pair.png"},
    {К, "images", "Галочка", "images/icon_check.png"},
    {К, "images", "Крестик", "images/icon_cross.png"},
    {К, "images", "Сцепка_с_отказом", "images/icon_pair_refusal.png"},
    {К, "images", "Рука_широкая", "images/icon_hand.png"},
    {К, "images", "Кирпич", "images/icon_brick.png"},
    {К, "images", "Телефон", "images/icon_phone.png"},
    {К, "images", "Замок", "images/icon_lock.png"},

    // The schedule wizard's steps.
    {К, "images_master", "Обезьянка_Капа", "images/wizard/step1_welcome.png"},
    {К, "images_master", "Машка_интересуется", "images/wizard/step2_for_whom.png"},
    {К, "images_master", "Машка_показывает_язык", "images/wizard/step3_not_here.png"},
    {К, "images_master", "Машка_просит_выходные", "images/wizard/step4_days_off.png"},
    {К, "images_master", "Танька_спрашивает", "images/wizard/step5_duration.png"},
    {К, "images_master", "Глашка_спрашивает", "images/wizard/step6_shifts.png"},
    {К, "images_master", "Зинка_спрашивает", "images/wizard/step7_per_shift.png"},
    {К, "images_master", "Капа_и_Машка_сощитали", "images/wizard/step8_count.png"},
    {К, "images_master", "Дашка_составляет_график", "images/wizard/step9_compose.png"},

    // The seven-day rotation form.
    {К, "images_grafik_7_dney", "Картинка_для_графика_семь_дней", "images/seven_day/rotation.png"},

    // The five-two window (picture panels 141 pixels wide).
    {К, "images_grafik_52", "Картинка_вкладки_основные_данные", "images/five_two/tab_main_data.png"},
    {К, "images_grafik_52", "Картинка_вкладки_таблица_доступности", "images/five_two/tab_availability.png"},
    {К, "images_grafik_52", "Картинка_вкладки_сводный_график", "images/five_two/tab_summary.png"},
    {К, "images_grafik_52", "Картинка_вкладки_ежедневные_графики", "images/five_two/tab_daily.png"},
    {К, "images_grafik_52", "Картинка_вкладки_профили_занятости", "images/five_two/tab_occupancy.png"},
    {К, "images_grafik_52", "Картинка_вкладки_очереди_прихода_и_ухода", "images/five_two/tab_queues.png"},
    {К, "images_grafik_52", "Картинка_вкладки_рабочие_выходные_отработанные", "images/five_two/tab_worked_time.png"},
    {К, "images_grafik_52", "Картинка_вкладки_печать_для_руководителя", "images/five_two/tab_print_manager.png"},
    {К, "images_grafik_52", "Картинка_вкладки_печать_для_сотрудников", "images/five_two/tab_print_employees.png"},
    {К, "images_grafik_52", "Картинка_формы_составить_график", "images/five_two/form_compose.png"},
    {К, "images_grafik_52", "Картинка_формы_установить_для_сотрудника", "images/five_two/form_vacation.png"},

    // Help texts of the main window's tabs.
    {П, "help", "Вкладка_время_работы_организации", "help/tab_org_hours.html"},
    {П, "help", "Вкладка_рабочие_места_и_смены", "help/tab_workplaces.html"},
    {П, "help", "Вкладка_потребность_в_сотрудниках", "help/tab_staffing_need.html"},
    {П, "help", "Вкладка_количество_сотрудников", "help/tab_staff_count.html"},
    {П, "help", "Вкладка_таблица_компетентности", "help/tab_competence.html"},
    {П, "help", "Вкладка_таблица_доступности", "help/tab_availability.html"},
    {П, "help", "Вкладка_таблица_главных_рабочих_мест", "help/tab_main_workplaces.html"},
    {П, "help", "Вкладка_проверка_данных", "help/tab_check.html"},
    {П, "help", "Вкладка_с_номерами_смен", "help/tab_shift_numbers.html"},
    {П, "help", "Вкладка_с_номерами_дополнительных_смен", "help/tab_additional_shifts.html"},
    {П, "help", "Вкладка_рабочие_выходные", "help/tab_work_days_off.html"},
    {П, "help", "Вкладка_распределение_по_сменам", "help/tab_shift_distribution.html"},
    {П, "help", "Вкладка_укороченные_перерывы", "help/tab_short_rest.html"},
    {П, "help", "Вкладка_с_рабочими_местами_распределение", "help/tab_workplace_schedule.html"},
    {П, "help", "Вкладка_для_руководителя", "help/tab_manager.html"},
    {П, "help", "Вкладка_замена_заболевших_сотрудников", "help/tab_replacement.html"},
    {П, "help", "Вкладка_журнал_изменений_графика", "help/tab_journal.html"},
    {П, "help", "Вкладка_учет_рабочего_времени", "help/tab_working_time.html"},
    {П, "help", "Вкладка_замены_на_рабочих_местах", "help/tab_workplace_withdrawal.html"},
    {П, "help", "Вкладка_табель", "help/tab_time_sheet.html"},
    {П, "help", "Вкладка_увеличение_рабочих_мест", "help/tab_add_workplaces.html"},
    {П, "help", "Вкладка_уменьшение_рабочих_мест", "help/tab_remove_workplaces.html"},
    {П, "help", "Вкладка_расширение_штатов", "help/tab_add_employees.html"},
    {П, "help", "Вкладка_сокращение_штата", "help/tab_remove_employees.html"},
    {П, "help", "Вкладка_печать_для_сотрудников", "help/tab_print_employees.html"},
    {П, "help", "Вкладка_печать_для_руководителя", "help/tab_print_manager.html"},
    {П, "help", "Вкладка_печать_журнала_изменений", "help/tab_print_journal.html"},

    // Help texts of windows and forms.
    {П, "help", "Форма_советы", "help/form_tips.html"},
    {П, "help", "Форма_группы_сотрудников", "help/form_groups.html"},
    {П, "help", "Форма_шаблон", "help/form_template.html"},
    {П, "help", "Форма_установить_для_сотрудника", "help/form_set_for_employee.html"},
    {П, "help", "Форма_установить_под_замену", "help/form_set_replacement_days.html"},
    {П, "help", "Форма_поиск_сотрудников_под_замену", "help/form_find_substitute.html"},
    {П, "help", "Форма_сотрудники_для_замены", "help/form_replacement_candidates.html"},
    {П, "help", "Форма_выбор_сотрудников_для_пересчета", "help/form_choose_employees.html"},
    {П, "help", "Форма_исключение_рабочих_мест", "help/form_exclude_workplaces.html"},
    {П, "help", "Форма_изъятие_рабочего_места", "help/form_reseat.html"},

    // Help texts of the five-two window.
    {П, "help_grafik_52", "Вкдадка_основные_данные_графика_52", "help/five_two/tab_main_data.html"},
    {П, "help_grafik_52", "Вкдадка_таблица_доступности", "help/five_two/tab_availability.html"},
    {П, "help_grafik_52", "Вкладка_сводный_график_52", "help/five_two/tab_summary.html"},
    {П, "help_grafik_52", "Вкладка_ежедневные_графики_52", "help/five_two/tab_daily.html"},
    {П, "help_grafik_52", "Вкладка_профили_занятости_52", "help/five_two/tab_occupancy.html"},
    {П, "help_grafik_52", "Вкладка_очереди_прихода_и_ухода_52", "help/five_two/tab_queues.html"},
    {П, "help_grafik_52", "Вкладка_рабочие_выходные_отработанные_52", "help/five_two/tab_worked_time.html"},
    {П, "help_grafik_52", "Вкладка_печать_для_руководителя_52", "help/five_two/tab_print_manager.html"},
    {П, "help_grafik_52", "Вкладка_печать_для_сотрудников_52", "help/five_two/tab_print_employees.html"},
};

// A name split into its optional folder and its stem; the extension is dropped.
struct Разобранное_имя {
    // Everything before the last slash, after backslashes are turned into slashes; empty when the
    // name has no slash. It may hold several segments, and it is compared whole against a row's
    // folder.
    QString папка;
    // The file name without folder and without at most one of the known extensions.
    QString стем;
};

// For example, "images_grafik_52\\Картинка_вкладки_таблица_доступности.png" gives папка
// "images_grafik_52" and стем "Картинка_вкладки_таблица_доступности".
Разобранное_имя Разобрать(const std::string& имя) {
    QString s = QString::fromStdString(имя);
    // Names may use either separator, so both are normalised before the split.
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    Разобранное_имя р;
    const qsizetype slash = s.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        р.папка = s.left(slash);
        s = s.mid(slash + 1);
    }
    // Only the first matching extension is removed, case-insensitively, so "x.PNG" becomes "x" but
    // "x.png.png" keeps one ".png". Any other extension stays part of the stem and then matches no
    // row.
    for (const char* ext : {".png", ".rtf", ".html"}) {
        if (s.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) {
            s.chop(qsizetype(std::char_traits<char>::length(ext)));
            break;
        }
    }
    р.стем = s;
    return р;
}

// Lower-case Latin letters for a Russian stem; other characters become '_'.
QString Транслитерация(const QString& стем) {
    // Indexed by the offset from 'а', in alphabet order а..я without ё; there are 32 entries, so
    // each code point in that range has one. The empty entries for ъ and ь drop those letters, and
    // ё is handled apart because it lies outside the range.
    static const char* const буквы[] = {"a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k",
                                        "l", "m", "n", "o", "p", "r", "s", "t", "u", "f", "kh",
                                        "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"};
    QString r;
    // The stem is lower-cased first, so upper-case Cyrillic and Latin letters fall into the ranges
    // below.
    for (QChar c : стем.toLower()) {
        const char16_t u = c.unicode();
        // For example, "Картинка_новая" becomes "kartinka_novaya"; the underscore, like any other
        // character outside the three ranges, becomes '_'.
        if (u >= u'а' && u <= u'я')
            r += QLatin1String(буквы[u - u'а']);
        else if (u == u'ё')
            r += QLatin1Char('e');
        else if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            r += c;
        else
            r += QLatin1Char('_');
    }
    // An empty stem, or one made only of ъ and ь, would leave an empty name, so it gets the fixed
    // name "unnamed" instead.
    return r.isEmpty() ? QStringLiteral("unnamed") : r;
}

// Resolves a name of the given kind to its file relative to the program folder: a table row when
// one fits, else a derived file. Rows of the other kind never match, even when their stem is the
// same.
QString Файл(тип_Вид_ресурса вид, const std::string& имя) {
    const Разобранное_имя р = Разобрать(имя);
    const тип_Ресурс* найден = nullptr;
    for (const auto& e : таблица) {
        if (e.вид != вид || р.стем != QString::fromUtf8(e.имя))
            continue;
        const QString папка = QString::fromUtf8(e.папка);
        // With a folder in the name, only a row with exactly that folder counts; the first such
        // row is final. If none has it, the loop ends with nothing found and the name falls
        // through to the derived file, where the folder plays no part.
        if (!р.папка.isEmpty()) {
            if (р.папка == папка) {
                найден = &e;
                break;
            }
            continue;
        }
        // Without a folder the main window's folder wins over a module's.
        if (!найден || папка == QLatin1String("images") || папка == QLatin1String("help"))
            найден = &e;
    }
    if (найден)
        return QString::fromUtf8(найден->файл);
    // Fallback for unknown names: "images/<translit>.png" for pictures, "help/<translit>.html" for
    // help. The file may not exist, and nothing here checks.
    return вид == тип_Вид_ресурса::Картинка
               ? QStringLiteral("images/") + Транслитерация(р.стем) + QStringLiteral(".png")
               : QStringLiteral("help/") + Транслитерация(р.стем) + QStringLiteral(".html");
}

// Chooses where a relative file is looked for: beside the program first, then in the current
// folder.
QString Абсолютный_путь(const QString& файл) {
    const QString рядом = QDir(Папка_программы()).filePath(файл);
    if (QFileInfo::exists(рядом))
        return рядом;
    // The current folder's by the path relative to it: the folder's own name
    // may be one a QString cannot hold.
    return QFileInfo::exists(файл) ? файл : рядом;
}

}  // namespace

// The reference is to a namespace-level static table, so it stays valid for the program's whole
// run.
const std::vector<тип_Ресурс>& Таблица_ресурсов() { return таблица; }

QString Файл_картинки(const std::string& имя) { return Файл(тип_Вид_ресурса::Картинка, имя); }
QString Файл_помощи(const std::string& имя) { return Файл(тип_Вид_ресурса::Помощь, имя); }

// applicationDirPath needs an application object; before one exists, or without one, the current
// folder stands in, which also changes where Абсолютный_путь and Стиль_помощи look.
QString Папка_программы() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

// Both steps run on each call; nothing is cached, so a file added later is found on the next call.
QString Путь_картинки(const std::string& имя) { return Абсолютный_путь(Файл_картинки(имя)); }
QString Путь_помощи(const std::string& имя) { return Абсолютный_путь(Файл_помощи(имя)); }

QString Стиль_помощи() {
    // Tries "<program folder>/help/help.css" first, then "help/help.css" relative to the current
    // folder; the empty QString gives that relative second try.
    for (const QString& папка : {Папка_программы() + QLatin1Char('/'), QString()}) {
        QFile f(папка + QStringLiteral("help/help.css"));
        // The first file that opens is used, read whole and decoded as UTF-8; a file beside the
        // program hides one in the current folder.
        if (f.open(QIODevice::ReadOnly)) return QString::fromUtf8(f.readAll());
    }
    // Neither file could be opened: help texts are then shown with no shared style.
    return {};
}

std::optional<QString> Текст_помощи(const std::string& имя) {
    QFile f(Путь_помощи(имя));
    // A missing or unreadable file gives nullopt; an empty file that opens gives an empty string,
    // not nullopt. A name absent from the table still gets a derived path, so it reaches this
    // check too.
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The whole file is read at once and decoded as UTF-8 without checking for a byte-order mark
    // or another encoding.
    return QString::fromUtf8(f.readAll());
}
