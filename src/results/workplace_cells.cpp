/*
 * Builds the texts, colours and counts of the workplaces tab and the manager's grids from the
 * month record, and writes the manager's schedule to disk. In a merged month the cell and message
 * helpers append a bracketed group number through Номер_группы_в_скобках; otherwise they return
 * bare names. Записать_график_для_руководителя drives the file path: it validates the folder,
 * builds the XHTML through Текст_графика_для_руководителя, encodes it with
 * Перевести_html_в_cp1251, sanitises the file name, then writes the bytes. File-layer errors are
 * rethrown as Ошибка_записи_файла, while index errors from the record checks pass through
 * unchanged.
 */
#include "results/workplace_cells.h"

#include <QDir>
#include <QStandardPaths>
#include <stdexcept>

#include "core/file_io.h"
#include "core/row_labels.h"
#include "platform/cp1251.h"

namespace {

// Workplaces the month record holds: those of every group of a merged month.
constexpr int МЕСТ_В_ЗАПИСИ =
    static_cast<int>(decltype(тип_Данные_группы_на_месяц::Названия_рабочих_мест)::hi);

// Only the value 1 marks a merged month; any other value is treated as a single group.
bool Объединенный(const тип_Данные_группы_на_месяц& м) { return м.Объединенный_график == 1; }

}  // namespace

std::string Название_рабочего_места_в_таблице(const тип_Данные_группы_на_месяц& м,
                                              const тип_Запись_поддержки_каталога& п, int w) {
    // w indexes the name and group arrays directly, so callers pass the workplace number itself; 0
    // means no workplace in Матрица_рабочих_мест.
    std::string имя = м.Названия_рабочих_мест[w].str();
    if (Объединенный(м)) имя += Номер_группы_в_скобках(п, м.Группы_рабочих_мест[w]);
    return имя;
}

std::string Ячейка_графика_с_рабочими_местами(const тип_Данные_группы_на_месяц& м,
                                              const тип_Запись_поддержки_каталога& п, int e,
                                              int d) {
    // The hand-over test comes before the workplace matrix. A handed-over day shows the workplace
    // held before replacement, tagged with the taker's group rather than the workplace's own
    // group.
    if (Смена_передана_коллеге(м, e, d)) {
        std::string имя = м.Названия_рабочих_мест[м.Рабочее_место_до_замены[e][d]].str();
        if (Объединенный(м)) имя += Номер_группы_в_скобках(п, м.Группа_заменившего[e][d]);
        return имя;
    }
    const int место = м.Матрица_рабочих_мест[e][d];
    // A workplace number of 0 means the employee has no workplace that day, so the cell stays
    // empty.
    if (место == 0) return {};
    return Название_рабочего_места_в_таблице(м, п, место);
}

bool Смена_передана_коллеге(const тип_Данные_группы_на_месяц& м, int e, int d) {
    return м.Матрица_доступности[e][d] == коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА;
}

std::string Текст_о_заменившем_сотруднике(const тип_Данные_группы_на_месяц& м,
                                          const тип_Запись_поддержки_каталога& п, int e, int d) {
    // Кем_заменен[e][d] holds the colleague's employee index, which selects the name from
    // ФИО_сотрудников.
    std::string текст =
        "ФИО заменившего сотрудника: " + м.ФИО_сотрудников[м.Кем_заменен[e][d]].str();
    if (Объединенный(м)) текст += Номер_группы_в_скобках(п, м.Группа_заменившего[e][d]);
    return текст;
}

std::vector<int> Подсчет_распределения_по_рабочим_местам(const тип_Данные_группы_на_месяц& м,
                                                        int e) {
    const int мест = м.Количество_рабочих_мест;
    const int дней = м.Количество_дней_месяца;
    // The month's count is checked first because the later resize would turn a negative count into
    // a huge size.
    if (мест < 0 || мест > МЕСТ_В_ЗАПИСИ) throw platform::IndexOutOfRange(мест, 0, МЕСТ_В_ЗАПИСИ);
    // Counted in a table of every workplace a record can name: a number above
    // the month's count is counted (and not shown), only one beyond the record raises.
    std::vector<int> дни_на_месте(static_cast<std::size_t>(МЕСТ_В_ЗАПИСИ), 0);
    // Days run 1..дней. Example: дней = 3, row values 2, 0, 2 and мест = 2 give {0, 2}. Day 2 is
    // skipped, and slot 1 counts the two days at workplace 2.
    for (int d = 1; d <= дней; ++d) {
        const int место = м.Матрица_рабочих_мест[e][d];
        if (место <= 0) continue;
        if (место > МЕСТ_В_ЗАПИСИ) throw platform::IndexOutOfRange(место, 1, МЕСТ_В_ЗАПИСИ);
        ++дни_на_месте[static_cast<std::size_t>(место - 1)];
    }
    дни_на_месте.resize(static_cast<std::size_t>(мест));
    return дни_на_месте;
}

// The padding keeps headers aligned: w = 7 gives "   7", w = 12 gives " 12".
std::string Заголовок_столбца_рабочего_места(int w) { return (w < 10 ? "   " : " ") + std::to_string(w); }

u32 Цвет_ячейки_с_рабочими_местами(const тип_Данные_группы_на_месяц& м, int e, int столбец,
                                   bool режим_графика) {
    using namespace цвета_рабочих_мест;
    // Column 0 holds the row labels, so column - 1 is the day. In distribution mode the columns
    // are workplaces, so the hand-over colour applies only in schedule mode.
    if (режим_графика && Смена_передана_коллеге(м, e, столбец - 1)) return ПЕРЕДАННАЯ_СМЕНА;
    // Columns alternate by parity: column 3 takes НЕЧЕТНЫЙ_СТОЛБЕЦ, column 4 takes ЧЕТНЫЙ_СТОЛБЕЦ.
    return столбец % 2 ? НЕЧЕТНЫЙ_СТОЛБЕЦ : ЧЕТНЫЙ_СТОЛБЕЦ;
}

std::string Ячейка_для_руководителя(const тип_Данные_группы_на_месяц& м,
                                    const тип_Запись_поддержки_каталога& п, int w, int d, int s) {
    // The arrangement is indexed [workplace][day][shift]; 0 means nobody sits there.
    const int сотрудник = м.Расстановка_по_рабочим_местам[w][d][s];
    if (сотрудник == 0) return {};
    std::string имя = м.ФИО_сотрудников[сотрудник].str();
    if (!Объединенный(м)) return имя;
    // In a merged month, an employee who covers a colleague that day carries his own group. In
    // shift 1 his employee number and two blanks also lead the text. Everyone else carries the
    // workplace's group.
    if (м.Кого_заменяет[сотрудник][d] != 0) {
        имя += Номер_группы_в_скобках(п, м.Группы_сотрудников[сотрудник]);
        if (s == 1) имя = std::to_string(сотрудник) + "  " + имя;
        return имя;
    }
    return имя + Номер_группы_в_скобках(п, м.Группы_рабочих_мест[w]);
}

int Замененный_в_ячейке_для_руководителя(const тип_Данные_группы_на_месяц& м, int w, int d,
                                        int s) {
    const int сотрудник = м.Расстановка_по_рабочим_местам[w][d][s];
    if (сотрудник == 0) return 0;
    const int замененный = м.Кого_заменяет[сотрудник][d];
    // The replaced colleague is reported only for the shift he had before replacement. Example:
    // employee 5 covers 3 on day d and Смена_до_замены[3][d] = 2. Then the shift-2 cell returns 3
    // and the shift-1 cell returns 0.
    if (замененный == 0 || м.Смена_до_замены[замененный][d] != s) return 0;
    return замененный;
}

std::string Текст_о_замененном_сотруднике(const тип_Данные_группы_на_месяц& м,
                                          const тип_Запись_поддержки_каталога& п, int r) {
    std::string текст = "ФИО замененного сотрудника: " + м.ФИО_сотрудников[r].str();
    if (Объединенный(м)) текст += Номер_группы_в_скобках(п, м.Группы_сотрудников[r]);
    return текст;
}

u32 Цвет_ячейки_для_руководителя(int s, int столбец, bool отмечена) {
    static constexpr u32 нечетные[] = {0x4BB1FA, 0x47B0FB, 0xF9A0F4, 0xC291E2};
    static constexpr u32 четные[] = {0x4981ED, 0x76F1FF, 0xF8D6F6, 0xD03B3E};
    // The check runs before the mark test, so an out-of-range s throws even for a marked cell. It
    // also keeps s - 1 inside the four-entry colour arrays.
    Проверить_количество_смен(s);
    if (отмечена) return 0xFECD77;
    // Odd columns use нечетные and even columns use четные; the shift picks the entry.
    return (столбец % 2 ? нечетные : четные)[s - 1];
}

void Проверить_количество_смен(int смен) {
    if (смен < 1 || смен > МАКС_СМЕН) throw platform::IndexOutOfRange(смен, 1, МАКС_СМЕН);
}

// The input is scanned byte by byte. Bytes of multi-byte UTF-8 sequences never equal these ASCII
// characters, so they pass through untouched.
std::string Экранировать_для_html(const std::string& текст) {
    std::string итог;
    итог.reserve(текст.size());
    for (char c : текст) {
        switch (c) {
            case '&': итог += "&amp;"; break;
            case '<': итог += "&lt;"; break;
            case '>': итог += "&gt;"; break;
            case '"': итог += "&quot;"; break;
            case '\'': итог += "&#39;"; break;
            default: итог += c;
        }
    }
    return итог;
}

std::string Перевести_html_в_cp1251(const std::string& текст) {
    // The whole-text encode is tried first. Only when it fails is the text split into code points,
    // each re-encoded alone. A code point N that has no cp1251 byte becomes "&#N;" in decimal,
    // which the windows-1251 document still displays.
    if (auto весь = platform::cp1251::encode(текст)) return *весь;
    // Character by character: those outside the code page become references.
    std::string итог;
    const QString строка = QString::fromStdString(текст);
    for (const char32_t символ : строка.toUcs4()) {
        const std::string utf8 = QString::fromUcs4(&символ, 1).toStdString();
        if (auto байты = platform::cp1251::encode(utf8))
            итог += *байты;
        else
            итог += "&#" + std::to_string(static_cast<unsigned>(символ)) + ";";
    }
    return итог;
}

std::string Текст_графика_для_руководителя(const тип_Данные_группы_на_месяц& м,
                                          const тип_Запись_поддержки_каталога& п) {
    const int дней = м.Количество_дней_месяца;
    const int смен = м.Количество_смен;
    const int мест = м.Количество_рабочих_мест;
    // Every count is checked before any output is built. The shift check also bounds the index
    // into названия_смен. A workplace count of 0 still yields one header-only table per shift.
    if (дней < 1 || дней > МАКС_ДНЕЙ) throw platform::IndexOutOfRange(дней, 1, МАКС_ДНЕЙ);
    Проверить_количество_смен(смен);
    if (мест < 0 || мест > МЕСТ_В_ЗАПИСИ) throw platform::IndexOutOfRange(мест, 0, МЕСТ_В_ЗАПИСИ);

    std::string т;
    // Every emitted line ends with CR LF.
    auto строка = [&](const std::string& s) { т += s + "\r\n"; };
    static const char* const названия_смен[] = {"Первая смена", "Вторая смена", "Третья смена",
                                                "Четвертая смена"};
    const std::string ячейка = "    <td width=\"200\">";

    строка("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
    строка("<html xmlns=\"http://www.w3.org/1999/xhtml\">");
    строка("<head>");
    строка("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\" />");
    строка("</head>");
    строка("<body>");

    // A one-cell table holding a bold caption.
    auto надпись = [&](const std::string& текст) {
        строка("<table width=\"500\" border=\"0\">");
        строка("  <tr>");
        строка("    <td><strong>" + текст + "</strong></td>");
        строка("  </tr>");
        строка("</table>");
    };
    // The group name is escaped like every other name taken from the record.
    надпись("Группа сотрудников: " + Экранировать_для_html(п.Название_текущей_группы.str()));
    строка("<p>&nbsp;</p>");

    for (int s = 1; s <= смен; ++s) {
        надпись(названия_смен[s - 1]);

        // The width matches one 200-pixel cell per day plus the label column: 31 days give 6400.
        строка("<table width=\"" + std::to_string((дней + 1) * 200) + "\" border=\"0\">");
        строка("  <tr>");
        строка(ячейка + "<div align=\"center\">Назв. раб. мест / Дни:</div></td>");
        for (int d = 1; d <= дней; ++d)
            строка(ячейка + "<div align=\"center\">День " + std::to_string(d) + "</div></td>");
        строка("  </tr>");
        for (int w = 1; w <= мест; ++w) {
            строка("  <tr>");
            строка(ячейка + Экранировать_для_html(м.Названия_рабочих_мест[w].str()) + "</td>");
            for (int d = 1; d <= дней; ++d) {
                // An empty seat prints a fixed placeholder text instead of a name.
                const int сотрудник = м.Расстановка_по_рабочим_местам[w][d][s];
                строка(ячейка +
                       (сотрудник == 0 ? std::string("------ Нет ------")
                                       : Экранировать_для_html(м.ФИО_сотрудников[сотрудник].str())) +
                       "</td>");
            }
            строка("  </tr>");
        }
        строка("</table>");
        строка("<p>&nbsp;</p>");
    }

    строка("</body>");
    строка("</html>");
    return т;
}

std::string Папка_Документы() {
    QString папка = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    while (папка.size() > 1 && (папка.endsWith('/') || папка.endsWith('\\'))) папка.chop(1);
    return QDir::toNativeSeparators(папка).toStdString();
}

std::string Имя_файла_графика_для_руководителя(const std::string& группа,
                                               const std::string& суффикс_месяца) {
    std::string имя = группа + суффикс_месяца + " График сотрудников для руководителя.html";
    // The whole name is filtered, including the group and the suffix. Control bytes below 0x20 and
    // the characters reserved in Windows file names become '_', so "A/B" gives "A_B...". UTF-8
    // bytes of 0x80 and above pass through because the test compares unsigned values.
    for (char& c : имя) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
            c = '_';
    }
    return имя;
}

std::string Записать_график_для_руководителя(const тип_Данные_группы_на_месяц& м,
                                             const тип_Запись_поддержки_каталога& п,
                                             const std::string& папка,
                                             const std::string& суффикс_месяца) {
    // An empty folder is rejected before mkpath. mkpath also succeeds when the folder already
    // exists.
    if (папка.empty()) throw Ошибка_записи_файла("Не найдена папка «Документы».");
    if (!QDir().mkpath(QString::fromStdString(папка)))
        throw Ошибка_записи_файла("Не удалось создать папку " + папка + ".");
    // The document is built and encoded before the path is formed. Index errors from the record
    // checks therefore escape as they are, not as Ошибка_записи_файла.
    const std::string байты = Перевести_html_в_cp1251(Текст_графика_для_руководителя(м, п));
    const QString путь = QDir(QString::fromStdString(папка))
                             .filePath(QString::fromStdString(Имя_файла_графика_для_руководителя(
                                 п.Название_текущей_группы.str(), суффикс_месяца)));
    try {
        Записать_файл_целиком(путь, байты.data(), байты.size());
    } catch (const Ошибка_файла_данных& e) {
        throw Ошибка_записи_файла(e.what());
    }
    return QDir::toNativeSeparators(путь).toStdString();
}

std::string Вопрос_о_файле_для_руководителя(const std::string& группа,
                                            const std::string& суффикс_месяца) {
    // The question quotes the raw group name. The written file name can differ from it where
    // Имя_файла_графика_для_руководителя replaced characters.
    return "Будет создан файл с именем: " + группа + суффикс_месяца +
           " График сотрудников для руководителя.html и помещен в папку «Документы». "
           "Вы действительно хотите создать такой файл?";
}
