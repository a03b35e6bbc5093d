// The program's state, module by module: the program's reset puts every
// module's state back, and each module's variables are declared and defined
// in that module's own state files only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {

class ProgramState : public KorvanTest {};

TEST_F(ProgramState, TheResetPutsEveryModuleBack) {
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 12;
    Состояние_ядра.Данные_изменены = 1;
    Состояние_ядра.Номер_выбранной_группы = 4;
    Состояние_ядра.Выбранные_группы_для_объединения[2] = 1;
    Состояние_ядра.Подавить_переключение_отметки = 1;
    Название_текущей_вкладки = "Таблица доступности";
    Состояние_исходных_данных.Дни_планирования.Количество_дней_планирования = 20;
    Состояние_исходных_данных.Дни_планирования.Матрица_доступности_по_дням_планирования[3][4] = 2;
    Состояние_исходных_данных.Создан_новый_шаблон = 1;
    Состояние_вычисления.Код_возврата = 245;
    Состояние_вычисления.Группа_мастера = 3;
    Состояние_результатов.Выбранный_день = 9;
    Состояние_результатов.Показывать_график_с_рабочими_местами = 0;
    Состояние_исполнения_плана.Отсутствующие_рабочие_места[5] = 0;
    Состояние_исполнения_плана.Замена_выполнена = 1;
    Состояние_пять_два.Месяц_графика_52 = 7;
    Состояние_пять_два.Выбранный_день_графика_52 = 5;

    Сбросить_состояние_программы();

    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 0);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
    EXPECT_EQ(Состояние_ядра.Номер_выбранной_группы, 1u);
    EXPECT_EQ(Состояние_ядра.Выбранные_группы_для_объединения[2], 0u);
    EXPECT_EQ(Состояние_ядра.Подавить_переключение_отметки, 0);
    EXPECT_TRUE(Название_текущей_вкладки.empty());
    EXPECT_EQ(Состояние_ядра.Названия_месяцев_шедулера[3], "Март");
    EXPECT_EQ(Состояние_исходных_данных.Дни_планирования.Количество_дней_планирования, 0);
    EXPECT_EQ(Состояние_исходных_данных.Дни_планирования.Матрица_доступности_по_дням_планирования[3][4], 0);
    EXPECT_EQ(Состояние_исходных_данных.Создан_новый_шаблон, 0);
    EXPECT_EQ(Состояние_исходных_данных.Названия_дней_недели[7], "Воскресенье");
    EXPECT_EQ(Состояние_вычисления.Код_возврата, 0);
    EXPECT_EQ(Состояние_вычисления.Группа_мастера, 0);
    EXPECT_EQ(Состояние_результатов.Выбранный_день, 0);
    EXPECT_EQ(Состояние_результатов.Показывать_график_с_рабочими_местами, 1);
    EXPECT_EQ(Состояние_исполнения_плана.Отсутствующие_рабочие_места[5], 1);
    EXPECT_EQ(Состояние_исполнения_плана.Замена_выполнена, 0);
    EXPECT_EQ(Состояние_пять_два.Месяц_графика_52, 0);
    EXPECT_EQ(Состояние_пять_два.Выбранный_день_графика_52, 1u);
}

TEST_F(ProgramState, TheChangeCounterOutlivesTheReset) {
    const u64 было = ++Состояние_ядра.Счетчик_изменений_данных;
    Сбросить_состояние_программы();
    EXPECT_EQ(Состояние_ядра.Счетчик_изменений_данных.load(), было);
}

// ---- Where the variables are ---------------------------------------------

const std::vector<std::string> МОДУЛИ = {"platform", "protocol",       "core",     "source_data", "computation",
                                         "results",  "plan_execution", "five_two", "app"};

bool буква_имени(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) || c == '_';
}

// The text without comments and without the insides of string and character
// literals, line breaks kept.
std::string код_без_комментариев(const std::string& т) {
    std::string к;
    for (std::size_t i = 0; i < т.size();) {
        if (т.compare(i, 2, "//") == 0) {
            while (i < т.size() && т[i] != '\n') ++i;
        } else if (т.compare(i, 2, "/*") == 0) {
            const std::size_t конец = т.find("*/", i + 2);
            for (std::size_t j = i; j < std::min(конец, т.size()); ++j)
                if (т[j] == '\n') к += '\n';
            i = конец == std::string::npos ? т.size() : конец + 2;
        } else if (т[i] == '"' || (т[i] == '\'' && (i == 0 || !std::isdigit(static_cast<unsigned char>(т[i - 1]))))) {
            const char кавычка = т[i];
            к += кавычка;
            for (++i; i < т.size() && т[i] != кавычка; ++i)
                if (т[i] == '\\') ++i;
            к += кавычка;
            ++i;
        } else {
            к += т[i++];
        }
    }
    return к;
}

std::vector<std::string> строки(const std::string& т) {
    std::vector<std::string> р;
    std::istringstream поток(т);
    for (std::string с; std::getline(поток, с);) р.push_back(с);
    return р;
}

struct Исходник {
    std::string модуль;  // the folder under src/
    std::string путь;    // relative to src/
    std::vector<std::string> строки;
};

std::vector<Исходник> исходники(const fs::path& src) {
    std::vector<Исходник> р;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream буфер;
        буфер << f.rdbuf();
        const std::string путь = fs::relative(e.path(), src).generic_string();
        р.push_back({путь.substr(0, путь.find('/')), путь, строки(код_без_комментариев(буфер.str()))});
    }
    return р;
}

// The variable an `extern` line declares ("" for functions, constants and
// extern "C").
std::string объявленная_переменная(const std::string& с) {
    const std::size_t начало = с.find_first_not_of(" \t");
    if (начало == std::string::npos || с.compare(начало, 7, "extern ") != 0) return {};
    if (с.find('(') != std::string::npos || с.find("\"") != std::string::npos) return {};
    if (с.find(" const ") != std::string::npos || с.find("constexpr") != std::string::npos) return {};
    const std::size_t точка_с_запятой = с.find(';');
    if (точка_с_запятой == std::string::npos) return {};
    std::size_t конец = точка_с_запятой;
    while (конец > 0 && !буква_имени(с[конец - 1])) --конец;
    std::size_t нач = конец;
    while (нач > 0 && буква_имени(с[нач - 1])) --нач;
    return с.substr(нач, конец - нач);
}

// true when the line, at namespace level, defines a variable of that name.
bool определяет(const std::string& с, const std::string& имя) {
    if (с.empty() || с[0] == ' ' || с[0] == '\t' || с[0] == '#' || с.compare(0, 7, "extern ") == 0) return false;
    for (std::size_t i = с.find(имя); i != std::string::npos; i = с.find(имя, i + 1)) {
        const std::size_t после = i + имя.size();
        if (i == 0 || буква_имени(с[i - 1]) || (после < с.size() && буква_имени(с[после]))) continue;
        if (с[i - 1] != ' ' && с[i - 1] != '&' && с[i - 1] != '*') continue;
        const std::size_t з = с.find_first_not_of(' ', после);
        if (з != std::string::npos && std::string(";={[").find(с[з]) != std::string::npos) return true;
    }
    return false;
}

std::string файл_состояния(const std::string& модуль, const char* расширение) {
    return модуль + "/" + модуль + "_state" + расширение;
}

TEST(StateOwnership, EachVariableIsDeclaredAndDefinedInItsOwnModulesStateFiles) {
    const auto все = исходники(fs::path(KORVAN_SOURCE_DIR) / "src");
    ASSERT_GT(все.size(), 100u);
    std::map<std::string, std::string> модуль_переменной;
    for (const Исходник& и : все)
        for (const std::string& с : и.строки) {
            const std::string имя = объявленная_переменная(с);
            if (имя.empty()) continue;
            EXPECT_EQ(и.путь, файл_состояния(и.модуль, ".h"))
                << имя << " is declared outside its module's state header";
            модуль_переменной[имя] = и.модуль;
        }
    EXPECT_GE(модуль_переменной.size(), 6u) << "one state per module with state";
    for (const Исходник& и : все)
        for (const std::string& с : и.строки)
            for (const auto& [имя, модуль] : модуль_переменной) {
                if (!определяет(с, имя)) continue;
                EXPECT_EQ(и.путь, файл_состояния(модуль, ".cpp")) << имя << " of " << модуль << " is defined in " << и.путь;
            }
}

TEST(StateOwnership, TheProgramResetCallsEveryModulesResetInModuleOrder) {
    const auto все = исходники(fs::path(KORVAN_SOURCE_DIR) / "src");
    std::string сброс;
    for (const Исходник& и : все)
        if (и.путь == "app/program_state.h")
            for (const std::string& с : и.строки) сброс += с + "\n";
    ASSERT_FALSE(сброс.empty());
    std::size_t прежнее = 0;
    for (const std::string& модуль : МОДУЛИ) {
        const auto заголовок = std::find_if(все.begin(), все.end(), [&](const Исходник& и) {
            return и.путь == файл_состояния(модуль, ".h");
        });
        if (заголовок == все.end()) continue;
        std::string функция;
        for (const std::string& с : заголовок->строки) {
            const std::size_t i = с.find("void Сбросить_состояние_");
            if (i != std::string::npos) функция = с.substr(i + 5, с.find('(') - i - 5);
        }
        ASSERT_FALSE(функция.empty()) << модуль << " has no reset of its own";
        const std::size_t место = сброс.find("    " + функция + "();");
        ASSERT_NE(место, std::string::npos) << "the program's reset does not call " << функция;
        EXPECT_GT(место, прежнее) << функция << " is called out of module order";
        прежнее = место;
    }
}

}  // namespace
