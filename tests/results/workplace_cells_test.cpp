/*
 * These tests check the workplace views of a group's month. They cover the employee schedule cells
 * with their workplace names and colours, and the manager's grid indexed by workplace, day and
 * shift. They also cover the HTML document built from that grid, its code-page conversion, its
 * file name and how it is written to disk. The fixture fills a synthetic month of 20 employees
 * with four workplaces and gives the catalogue record two group identifiers. объединить then turns
 * on the merged schedule, so names gain a bracketed position from that identifier list. Several
 * tests change the month between calls, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "platform/cp1251.h"
#include "results/synthetic_month.h"
#include "results/workplace_cells.h"
#include "results/workplace_month.h"
#include "support/test_env.h"

namespace {

// Each test gets a freshly filled month and catalogue record; the two heap objects are not shared
// between tests.
class WorkplaceCells : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        Заполнить_синтетический_месяц(*м, 20);
        Заполнить_рабочие_места(*м);
        // Two groups with identifiers 100 and 200 at positions 1 and 2; merged texts show these
        // positions, e.g. group 200 shows as [2].
        п->Количество_групп = 2;
        п->Идентификаторы_групп[1] = 100;
        п->Идентификаторы_групп[2] = 200;
        п->Название_текущей_группы.assign("Первая группа сотрудников");
    }
    // Odd employees go to group 100 and even ones to 200; workplaces 1–2 go to 100 and 3–4 to 200.
    // The colleague who took employee 9's shift on day 16 is recorded as group 200, which is where
    // his [2] suffix comes from.
    void объединить() {
        м->Объединенный_график = 1;
        for (int e = 1; e <= 20; ++e) м->Группы_сотрудников[e] = e % 2 ? 100 : 200;
        for (int w = 1; w <= 4; ++w) м->Группы_рабочих_мест[w] = w <= 2 ? 100 : 200;
        м->Группа_заменившего[9][16] = 200;
    }
    std::unique_ptr<тип_Данные_группы_на_месяц> м = std::make_unique<тип_Данные_группы_на_месяц>();
    std::unique_ptr<тип_Запись_поддержки_каталога> п =
        std::make_unique<тип_Запись_поддержки_каталога>();
};

// Each case gives the expected cell text and whether the shift was handed over. Employee 9's
// day-16 cell still names Касса 2, the workplace he held before the hand-over.
TEST_F(WorkplaceCells, ScheduleCells) {
    struct Случай {
        bool объединенный;
        int e, d;
        const char* текст;
        bool передана;
    };
    // Employee 1 works on day 1 ((1 + 1) % 7 < 5), rests on day 5.
    const Случай случаи[] = {
        {false, 1, 1, "Касса 1", false}, {false, 1, 5, "", false},
        {false, 7, 3, "Зал", false},     {false, 9, 16, "Касса 2", true},
        {false, 5, 3, "", false},        {true, 1, 1, "Касса 1[1]", false},
        {true, 7, 3, "Зал[2]", false},   {true, 9, 16, "Касса 2[2]", true},
    };
    for (const auto& с : случаи) {
        // The fixture is not reset between cases, so once a merged case runs every later case is
        // merged too; that is why the merged cases come last.
        if (с.объединенный) объединить();
        EXPECT_EQ(Ячейка_графика_с_рабочими_местами(*м, *п, с.e, с.d), с.текст) << с.e << " " << с.d;
        EXPECT_EQ(Смена_передана_коллеге(*м, с.e, с.d), с.передана);
        // The column passed is d + 1. An odd column is 0x74A2F7 and an even one 0x84C9F6, unless
        // the cell is handed over and marking is on. For e = 9, d = 16 that gives column 17, so
        // 0xFECD77 when marking and 0x74A2F7 otherwise.
        EXPECT_EQ(Цвет_ячейки_с_рабочими_местами(*м, с.e, с.d + 1, true),
                  с.передана ? 0xFECD77u : (с.d + 1) % 2 ? 0x74A2F7u : 0x84C9F6u);
        // The distribution mode never marks.
        EXPECT_EQ(Цвет_ячейки_с_рабочими_местами(*м, с.e, с.d + 1, false),
                  (с.d + 1) % 2 ? 0x74A2F7u : 0x84C9F6u);
    }
}

TEST_F(WorkplaceCells, NamesTheColleagueWhoTookTheShift) {
    EXPECT_EQ(Текст_о_заменившем_сотруднике(*м, *п, 9, 16), "ФИО заменившего сотрудника: Морозов А.В.");
    объединить();
    EXPECT_EQ(Текст_о_заменившем_сотруднике(*м, *п, 9, 16),
              "ФИО заменившего сотрудника: Морозов А.В.[2]");
}

// Employee 2 is placed at workplace 3 on days 1–12, so the result's third entry, at index 2, is
// 12. The vector holds one entry per workplace of the month, four here.
TEST_F(WorkplaceCells, DistributionCountsDaysPerWorkplace) {
    for (int d = 1; d <= 31; ++d) м->Матрица_рабочих_мест[2][d] = d <= 12 ? 3 : 0;
    EXPECT_EQ(Подсчет_распределения_по_рабочим_местам(*м, 2), (std::vector<int>{0, 0, 12, 0}));
    // Beyond the month's workplaces but within the record: counted, not shown.
    м->Матрица_рабочих_мест[2][20] = 5;
    // 84 is still accepted and 85 below raises, so 84 is the highest workplace number this call
    // tolerates.
    м->Матрица_рабочих_мест[2][21] = 84;
    EXPECT_EQ(Подсчет_распределения_по_рабочим_местам(*м, 2), (std::vector<int>{0, 0, 12, 0}));
    м->Матрица_рабочих_мест[2][22] = 85;  // beyond the record
    EXPECT_THROW(Подсчет_распределения_по_рабочим_местам(*м, 2), platform::IndexOutOfRange);
    м->Матрица_рабочих_мест[2][22] = 0;
    // A workplace count beyond the same limit raises even when every matrix value is zero.
    м->Количество_рабочих_мест = 85;
    EXPECT_THROW(Подсчет_распределения_по_рабочим_местам(*м, 2), platform::IndexOutOfRange);
}

// Each damaged value raises as soon as it is used: a workplace number of 85, a zero
// workplace-before-hand-over for a handed-over shift, and a replacing employee numbered 563.
TEST_F(WorkplaceCells, DamagedWorkplaceNumbersRaise) {
    м->Матрица_рабочих_мест[1][1] = 85;
    EXPECT_THROW(Ячейка_графика_с_рабочими_местами(*м, *п, 1, 1), platform::IndexOutOfRange);
    м->Рабочее_место_до_замены[9][16] = 0;
    EXPECT_THROW(Ячейка_графика_с_рабочими_местами(*м, *п, 9, 16), platform::IndexOutOfRange);
    м->Кем_заменен[9][16] = 563;
    EXPECT_THROW(Текст_о_заменившем_сотруднике(*м, *п, 9, 16), platform::IndexOutOfRange);
}

TEST_F(WorkplaceCells, WorkplaceLabels) {
    // A one-digit number gets three leading spaces and a two-digit number one.
    EXPECT_EQ(Заголовок_столбца_рабочего_места(3), "   3");
    EXPECT_EQ(Заголовок_столбца_рабочего_места(12), " 12");
    EXPECT_EQ(Название_рабочего_места_в_таблице(*м, *п, 4), "Склад");
    объединить();
    EXPECT_EQ(Название_рабочего_места_в_таблице(*м, *п, 4), "Склад[2]");
}

// Cells are addressed by workplace w, day d and shift s. замененный is the employee whose
// handed-over shift the cell shows, or 0.
TEST_F(WorkplaceCells, ManagerCells) {
    struct Случай {
        bool объединенный;
        int w, d, s;
        const char* текст;
        int замененный;
    };
    // Day 16: employee 12 covers employee 9's shift 2 at workplace 2.
    const Случай случаи[] = {
        {false, 2, 16, 2, "Морозов А.В.", 9},
        {false, 1, 8, 1, "", 0},  // nobody
        {true, 2, 16, 2, "Морозов А.В.[2]", 9},
        {true, 4, 16, 3, "Морозов А.В.[2]", 0},  // his own shift: not marked
    };
    for (const auto& с : случаи) {
        if (с.объединенный) объединить();
        // Clearing this slot each pass keeps the "nobody" case empty; the fill otherwise leaves
        // the last employee seated there.
        м->Расстановка_по_рабочим_местам[1][8][1] = 0;
        EXPECT_EQ(Ячейка_для_руководителя(*м, *п, с.w, с.d, с.s), с.текст) << с.w << " " << с.s;
        EXPECT_EQ(Замененный_в_ячейке_для_руководителя(*м, с.w, с.d, с.s), с.замененный);
    }
    // On the first shift's grid a covering employee shows with his number.
    м->Расстановка_по_рабочим_местам[3][16][1] = 12;
    // Employee 12 covers a shift on day 16, so his name is prefixed with his number and two
    // spaces.
    EXPECT_EQ(Ячейка_для_руководителя(*м, *п, 3, 16, 1), "12  Морозов А.В.[2]");
    EXPECT_EQ(Замененный_в_ячейке_для_руководителя(*м, 3, 16, 1), 0);  // shift 2 was handed over
    // A non-covering employee carries the workplace's group.
    м->Расстановка_по_рабочим_местам[1][16][1] = 1;
    // Workplace 1 belongs to group 100, which is position 1 in the record's list, hence [1].
    EXPECT_EQ(Ячейка_для_руководителя(*м, *п, 1, 16, 1), "Иванова А.В.[1]");
    EXPECT_EQ(Текст_о_замененном_сотруднике(*м, *п, 9), "ФИО замененного сотрудника: Михайлова А.В.[1]");
}

TEST_F(WorkplaceCells, ManagerColours) {
    struct Случай {
        int s, столбец;
        bool отмечена;
        u32 цвет;
    };
    // Each shift has one colour for odd columns and one for even ones, e.g. shift 1 gives 0x4BB1FA
    // in column 3 and 0x4981ED in column 2. A marked cell is 0xFECD77 whatever the shift.
    const Случай случаи[] = {{1, 3, false, 0x4BB1FA}, {1, 2, false, 0x4981ED}, {2, 5, false, 0x47B0FB},
                             {2, 6, false, 0x76F1FF}, {3, 7, false, 0xF9A0F4}, {3, 8, false, 0xF8D6F6},
                             {4, 9, false, 0xC291E2}, {4, 4, false, 0xD03B3E}, {2, 4, true, 0xFECD77}};
    for (const auto& с : случаи)
        EXPECT_EQ(Цвет_ячейки_для_руководителя(с.s, с.столбец, с.отмечена), с.цвет) << с.s;
    // Only shifts 1 to 4 have colours; shift 5 raises.
    EXPECT_THROW(Цвет_ячейки_для_руководителя(5, 2, false), platform::IndexOutOfRange);
}

// Splits the text on CR LF and drops the terminators. Trailing text without CR LF is left out of
// the result and fails the check below; empty text gives no lines and passes.
std::vector<std::string> Строки(const std::string& текст) {
    std::vector<std::string> строки;
    std::size_t начало = 0;
    for (std::size_t i; (i = текст.find("\r\n", начало)) != std::string::npos; начало = i + 2)
        строки.push_back(текст.substr(начало, i - начало));
    EXPECT_EQ(начало, текст.size()) << "every line ends with CR LF";
    return строки;
}

TEST_F(WorkplaceCells, ManagerDocument) {
    м->Количество_дней_месяца = 30;
    м->Количество_смен = 2;
    const auto строки = Строки(Текст_графика_для_руководителя(*м, *п));
    ASSERT_GE(строки.size(), 12u);
    EXPECT_EQ(строки[0],
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
    EXPECT_EQ(строки[3], "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\" />");
    EXPECT_EQ(строки[8], "    <td><strong>Группа сотрудников: Первая группа сотрудников</strong></td>");
    EXPECT_EQ(строки[14], "    <td><strong>Первая смена</strong></td>");
    // 31 columns of width 200 (the names column plus 30 days) give the table width 6200.
    EXPECT_EQ(строки[17], "<table width=\"6200\" border=\"0\">");
    EXPECT_EQ(строки[19], "    <td width=\"200\"><div align=\"center\">Назв. раб. мест / Дни:</div></td>");
    EXPECT_EQ(строки[20], "    <td width=\"200\"><div align=\"center\">День 1</div></td>");
    EXPECT_EQ(строки.back(), "</html>");
    // Two shift tables, four workplace rows each, 31 cells per row.
    int таблиц_смен = 0, строк_мест = 0;
    // In each row, the workplace-name cell is followed by 30 day cells, so the closing tag sits 31
    // lines below the name.
    for (std::size_t i = 0; i < строки.size(); ++i) {
        if (строки[i] == "<table width=\"6200\" border=\"0\">") ++таблиц_смен;
        if (строки[i] == "    <td width=\"200\">Касса 2</td>") {
            ++строк_мест;
            ASSERT_EQ(строки[i + 31], "  </tr>");
            EXPECT_EQ(строки[i + 30].rfind("    <td width=\"200\">", 0), 0u);
        }
    }
    EXPECT_EQ(таблиц_смен, 2);
    EXPECT_EQ(строк_мест, 2);
    const std::string всё = Текст_графика_для_руководителя(*м, *п);
    EXPECT_NE(всё.find("    <td><strong>Вторая смена</strong></td>"), std::string::npos);
    // With two shifts, no third-shift heading is written.
    EXPECT_EQ(всё.find("Третья смена"), std::string::npos);
    // An empty slot prints as this placeholder text.
    EXPECT_NE(всё.find("    <td width=\"200\">------ Нет ------</td>"), std::string::npos);
}

// The text is HTML-escaped, and the merged schedule's group suffixes never reach the document.
TEST_F(WorkplaceCells, DocumentEscapesNamesAndCarriesNoGroupNumbers) {
    объединить();
    п->Название_текущей_группы.assign("Смена <А&Б>");
    м->Названия_рабочих_мест[1].assign("Касса \"1\"");
    м->ФИО_сотрудников[12].assign("<script>Морозов");
    const std::string т = Текст_графика_для_руководителя(*м, *п);
    EXPECT_NE(т.find("Группа сотрудников: Смена &lt;А&amp;Б&gt;</strong>"), std::string::npos);
    EXPECT_NE(т.find(">Касса &quot;1&quot;</td>"), std::string::npos);
    EXPECT_NE(т.find(">&lt;script&gt;Морозов</td>"), std::string::npos);
    EXPECT_EQ(т.find("<script>"), std::string::npos);
    EXPECT_EQ(т.find("А.В.["), std::string::npos);
}

TEST_F(WorkplaceCells, DocumentRejectsDamagedShiftCount) {
    // Zero shifts and five shifts are both rejected, matching the four shift colour pairs.
    for (int смен : {0, 5}) {
        м->Количество_смен = смен;
        EXPECT_THROW(Текст_графика_для_руководителя(*м, *п), platform::IndexOutOfRange);
    }
}

TEST_F(WorkplaceCells, CodePageKeepsForeignCharactersAsReferences) {
    EXPECT_EQ(Перевести_html_в_cp1251("Зал"), *platform::cp1251::encode("Зал"));
    // A character that code page 1251 cannot hold, here U+2713, is written as its decimal
    // character reference.
    EXPECT_EQ(Перевести_html_в_cp1251("Зал ✓"), *platform::cp1251::encode("Зал ") + "&#10003;");
}

TEST_F(WorkplaceCells, FileNamesAndQuestion) {
    EXPECT_EQ(Имя_файла_графика_для_руководителя("Первая группа сотрудников", " (Май 2024)"),
              "Первая группа сотрудников (Май 2024) График сотрудников для руководителя.html");
    // Slash, backslash and colon in the group name each become an underscore.
    EXPECT_EQ(Имя_файла_графика_для_руководителя("А/Б\\В:Г", " (Май 2024)"),
              "А_Б_В_Г (Май 2024) График сотрудников для руководителя.html");
    EXPECT_EQ(Вопрос_о_файле_для_руководителя("Группа", " (Май 2024)"),
              "Будет создан файл с именем: Группа (Май 2024) График сотрудников для руководителя.html "
              "и помещен в папку «Документы». Вы действительно хотите создать такой файл?");
}

TEST_F(WorkplaceCells, WritesTheFileThroughATemporaryOne) {
    const std::string папка = home() + "/Documents";
    // The documents folder is taken from the test environment's home directory.
    EXPECT_EQ(QString::fromStdString(Папка_Документы()), QString::fromStdString(папка));
    const std::string путь = Записать_график_для_руководителя(*м, *п, папка, " (Март 2026)");
    EXPECT_EQ(путь, папка + "/Первая группа сотрудников (Март 2026) График сотрудников для руководителя.html");
    QFile файл(QString::fromStdString(путь));
    ASSERT_TRUE(файл.open(QIODevice::ReadOnly));
    EXPECT_EQ(файл.readAll().toStdString(), *platform::cp1251::encode(Текст_графика_для_руководителя(*м, *п)));
    файл.close();
    // Only the file itself is left in the folder.
    EXPECT_EQ(QDir(QString::fromStdString(папка)).entryList(QDir::Files).size(), 1);

    // An existing file is replaced whole.
    м->Количество_смен = 1;
    // The second write uses one shift, so its text differs from the first; the comparison shows
    // the old content is gone.
    Записать_график_для_руководителя(*м, *п, папка, " (Март 2026)");
    ASSERT_TRUE(файл.open(QIODevice::ReadOnly));
    EXPECT_EQ(файл.readAll().toStdString(), *platform::cp1251::encode(Текст_графика_для_руководителя(*м, *п)));
}

TEST_F(WorkplaceCells, FailedWriteIsReportedAndKeepsNothingHalfWritten) {
    // A plain file where the folder should be.
    const std::string папка = home() + "/blocked";
    // A plain file is created where the folder should be, so the write cannot create a file inside
    // it.
    QFile заглушка(QString::fromStdString(папка));
    ASSERT_TRUE(заглушка.open(QIODevice::WriteOnly));
    заглушка.close();
    EXPECT_THROW(Записать_график_для_руководителя(*м, *п, папка, " (Март 2026)"), Ошибка_записи_файла);
    // An empty folder path is also reported as a write error rather than written somewhere else.
    EXPECT_THROW(Записать_график_для_руководителя(*м, *п, "", " (Март 2026)"), Ошибка_записи_файла);
}

}  // namespace
