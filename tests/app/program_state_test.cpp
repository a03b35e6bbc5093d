// The program's state, module by module: the program's reset puts every
// module's state back, and every writable variable of the program's libraries
// (as nm reads them) is defined in its module's state source, or is named
// below with the reason it is not state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

std::string файл_состояния(const std::string& модуль, const char* расширение) {
    return модуль + "/" + модуль + "_state" + расширение;
}

// ---- The writable variables of the libraries, as nm reads them ------------

struct Переменная {
    std::string библиотека;  // core, core_ui, ...
    std::string объект;      // the object file: core_state.cpp.o
    std::string имя;         // demangled, parameter lists and ABI tags dropped
};

// "f(std::string const&)::x[abi:cxx11]" -> "f()::x": the name as the source
// writes it, the same whatever the compiler spells in the parameter lists.
std::string краткое_имя(const std::string& полное) {
    static const std::string АНОНИМНОЕ = "(anonymous namespace)";
    static const std::string ТЕГ = "[abi:cxx11]";
    std::string р;
    for (std::size_t i = 0; i < полное.size();) {
        if (полное.compare(i, АНОНИМНОЕ.size(), АНОНИМНОЕ) == 0) {
            р += АНОНИМНОЕ;
            i += АНОНИМНОЕ.size();
        } else if (полное.compare(i, ТЕГ.size(), ТЕГ) == 0) {
            i += ТЕГ.size();
        } else if (полное[i] == '(') {
            int глубина = 0;
            do {
                глубина += полное[i] == '(' ? 1 : полное[i] == ')' ? -1 : 0;
                ++i;
            } while (i < полное.size() && глубина > 0);
            р += "()";
        } else {
            р += полное[i++];
        }
    }
    return р;
}

// Made by the compiler, the standard library or Qt, not written in the
// program: the one-time initialisation guards of statics, the exception
// tables' references, names reserved to the implementation (leading "__" or
// "_" and a capital: the sanitizers' and the runtime's own), the standard
// library's statics, what moc and rcc generate (their object files, the
// classes' static metaobjects, and Qt's metatype and version statics
// instantiated from Qt's templates).
bool сделано_не_программой(const std::string& объект, const std::string& имя) {
    if (объект.find("mocs_compilation") != std::string::npos || объект.rfind("qrc_", 0) == 0 ||
        объект.rfind("moc_", 0) == 0)
        return true;
    for (const char* начало : {"guard variable for ", "DW.ref.", "std::", "__gnu_cxx::", "__", ".", "QtPrivate::",
                               "QMetaTypeId", "qt_"})
        if (имя.rfind(начало, 0) == 0) return true;
    if (имя.ends_with("::staticMetaObject")) return true;  // moc's, wherever its output is compiled
    return имя.size() > 1 && имя[0] == '_' && std::isupper(static_cast<unsigned char>(имя[1]));
}

// The writable variables defined in a static library: nm's data and bss
// symbols (B b D d, and the unique and weak objects u V v of inline
// variables and template statics) in a writable section. Constants with
// addresses in them sit in .data.rel.ro, which the loader makes read-only.
std::vector<Переменная> переменные_библиотеки(const std::string& библиотека, const std::string& файл) {
    const std::string команда = std::string("'") + KORVAN_NM + "' -C -f sysv --defined-only '" + файл + "' 2>&1";
    std::vector<Переменная> р;
    FILE* поток = popen(команда.c_str(), "r");
    if (!поток) {
        ADD_FAILURE() << "cannot run " << команда;
        return р;
    }
    std::string вывод;
    std::array<char, 4096> буфер{};
    while (fgets(буфер.data(), буфер.size(), поток)) вывод += буфер.data();
    EXPECT_EQ(pclose(поток), 0) << команда << "\n" << вывод;
    std::string объект;
    for (const std::string& с : строки(вывод)) {
        if (с.rfind("Symbols from ", 0) == 0) {
            const std::size_t от = с.rfind('['), до = с.rfind(']');
            if (от != std::string::npos && до != std::string::npos && до > от) объект = с.substr(от + 1, до - от - 1);
            continue;
        }
        // name|value|class|type|size|line|section; the name may hold a '|' itself (operator|).
        std::vector<std::size_t> черты;
        for (std::size_t i = с.size(); i-- > 0 && черты.size() < 6;)
            if (с[i] == '|') черты.push_back(i);
        if (черты.size() < 6) continue;
        auto поле = [&](std::size_t от, std::size_t до) {
            std::string п = с.substr(от, до - от);
            п.erase(0, п.find_first_not_of(' '));
            п.erase(п.find_last_not_of(' ') + 1);
            return п;
        };
        const std::string имя = поле(0, черты[5]);
        const std::string класс = поле(черты[4] + 1, черты[3]);
        const std::string раздел = поле(черты[0] + 1, с.size());
        if (класс.size() != 1 || std::string("BbDduVv").find(класс[0]) == std::string::npos) continue;
        const bool пишется = (раздел.rfind(".bss", 0) == 0 || раздел.rfind(".data", 0) == 0 ||
                              раздел.rfind(".tbss", 0) == 0 || раздел.rfind(".tdata", 0) == 0) &&
                             раздел.rfind(".data.rel.ro", 0) != 0;
        if (!пишется || сделано_не_программой(объект, имя)) continue;
        р.push_back({библиотека, объект, краткое_имя(имя)});
    }
    return р;
}

// The program's libraries, as the build passes them: "core=/…/libkorvan_core.a|…".
std::map<std::string, std::string> библиотеки_программы() {
    std::map<std::string, std::string> р;
    std::stringstream поток(KORVAN_LIBRARY_FILES);
    for (std::string пара; std::getline(поток, пара, '|');)
        if (const std::size_t з = пара.find('='); з != std::string::npos) р[пара.substr(0, з)] = пара.substr(з + 1);
    return р;
}

// Writable variables kept outside the state structures, each for its reason.
// A variable of the program's state is none of these: it goes into its
// module's structure (and its reset) or into the object that owns it.
const char* const СЛУЖБА =
    "an installed service, not state: start-up and tests install and remove it, no reset touches it";
const char* const КОНСТАНТА = "a constant built at start or at first use (nm cannot tell it from a variable)";
const char* const ПРОЦЕСС = "process-wide: it follows the process and its threads, not the program's data";

struct Исключение {
    const char* библиотека;
    const char* имя;
    const char* причина;
};
const Исключение ИСКЛЮЧЕНИЯ[] = {
    {"platform", "platform::(anonymous namespace)::slot()::f", СЛУЖБА},  // the clock
    {"platform", "platform::(anonymous namespace)::slot()::s", СЛУЖБА},  // the random source
    {"platform", "(anonymous namespace)::handler_slot()::h", СЛУЖБА},    // the exception reporter
    {"platform", "(anonymous namespace)::ending_throws()::throws", СЛУЖБА},  // the reporter installed throws
    {"platform", "platform::(anonymous namespace)::kEpoch1899", КОНСТАНТА},
    {"platform_ui", "platform::(anonymous namespace)::printer_slot()::printer", СЛУЖБА},
    {"platform_ui", "platform::printFileName()::trimmed", КОНСТАНТА},
    {"platform_ui", "platform::printFileName()::forbidden", КОНСТАНТА},
    {"core", "(anonymous namespace)::backend_slot()::b", СЛУЖБА},  // the dialog backend
    {"core", "(anonymous namespace)::writer_slot()::w", СЛУЖБА},   // the file writer
    {"core", "(anonymous namespace)::lock_slot()::lock", СЛУЖБА},  // the single-instance lock
    {"core", "(anonymous namespace)::таблица()::т", СЛУЖБА},       // the refresh dispatcher's frames
    // The archive's hooks.
    {"core", "(anonymous namespace)::наблюдатель()::f", СЛУЖБА},
    {"core", "(anonymous namespace)::источник_томов()::f", СЛУЖБА},
    {"core", "(anonymous namespace)::проверка_записи()::f", СЛУЖБА},
    {"core", "(anonymous namespace)::проверка_модуля()::п", СЛУЖБА},
    {"core", "(anonymous namespace)::Настоящие_тома()::псевдо", КОНСТАНТА},
    {"core", "(anonymous namespace)::замок_настроек()::m", ПРОЦЕСС},  // a mutex
    {"core", "(anonymous namespace)::обмен_разрешен", СЛУЖБА},  // tests turn the one-step swap off
    {"core", "(anonymous namespace)::НОВАЯ", КОНСТАНТА},
    {"core", "(anonymous namespace)::СТАРАЯ", КОНСТАНТА},
    {"core", "(anonymous namespace)::ЛАБОРАТОРИЯ", КОНСТАНТА},
    {"core", "(anonymous namespace)::ФАЙЛ_ПОДДЕРЖКИ", КОНСТАНТА},
    {"core", "(anonymous namespace)::ПАПКА_ПРОГРАММЫ", КОНСТАНТА},
    {"core", "(anonymous namespace)::ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ", КОНСТАНТА},
    {"core", "(anonymous namespace)::ФАЙЛ_ОПЕРАЦИИ_С_ГРУППОЙ", КОНСТАНТА},
    {"core", "Месяцы_папки_группы()::имя_месяца", КОНСТАНТА},
    {"core", "(anonymous namespace)::месяц_имени_файла()::имя_месяца", КОНСТАНТА},
    {"core", "Названия_вкладок()::ключи", КОНСТАНТА},
    {"core", "Ключ_вкладки()::ключи", КОНСТАНТА},
    {"core", "(anonymous namespace)::таблица", КОНСТАНТА},  // the resource table
    {"core_ui", "(anonymous namespace)::ЗАГОЛОВОК_ПРОГРАММЫ", КОНСТАНТА},
    {"source_data", "(anonymous namespace)::строки_порчи_файла()::s", КОНСТАНТА},
    {"computation", "(anonymous namespace)::задач_обмена", ПРОЦЕСС},  // exchange threads still running
    {"computation", "(anonymous namespace)::Предел_текстом", КОНСТАНТА},
    {"plan_execution", "(anonymous namespace)::НЕТ", КОНСТАНТА},
    {"plan_execution", "ТЕКСТ_НЕВЕРНАЯ_НЕДЕЛЬНАЯ_ПРОДОЛЖИТЕЛЬНОСТЬ", КОНСТАНТА},
    {"plan_execution", "ТЕКСТ_НЕДЕЛЬНАЯ_ПРОДОЛЖИТЕЛЬНОСТЬ_ИЗМЕНЕНА", КОНСТАНТА},
    {"plan_execution", "ТЕКСТ_НЕДЕЛЬНАЯ_ПРОДОЛЖИТЕЛЬНОСТЬ_БЕЗ_ИЗМЕНЕНИЯ", КОНСТАНТА},
    {"five_two", "(anonymous namespace)::ВИСЯЧАЯ_ССЫЛКА", КОНСТАНТА},
    {"five_two", "Месяцы_графика_52()::имя_месяца", КОНСТАНТА},
    {"five_two", "Проверка_файлов_графика_52()::{lambda()#2}::operator()() const::имя_месяца", КОНСТАНТА},
    {"five_two", "Ключ_вкладки_52()::ключи", КОНСТАНТА},
    {"app", "(anonymous namespace)::factory_slot()::f", СЛУЖБА},  // the main window's factory
    // The socket pair by which a signal closes the main window: a signal handler is the process's.
    {"app", "(anonymous namespace)::сигнальная_пара", ПРОЦЕСС},
};

TEST(StateOwnership, EveryWritableVariableIsInItsModulesStateOrNamedWithItsReason) {
    const auto библиотеки = библиотеки_программы();
    ASSERT_GE(библиотеки.size(), МОДУЛИ.size()) << KORVAN_LIBRARY_FILES;
    std::set<std::string> найденные_исключения;
    int в_состоянии = 0;
    for (const auto& [библиотека, файл] : библиотеки) {
        const std::string модуль = библиотека.size() > 3 && библиотека.ends_with("_ui")
                                       ? библиотека.substr(0, библиотека.size() - 3)
                                       : библиотека;
        for (const Переменная& п : переменные_библиотеки(библиотека, файл)) {
            if (библиотека == модуль && п.объект == модуль + "_state.cpp.o") {
                ++в_состоянии;
                continue;
            }
            const auto исключение = std::find_if(std::begin(ИСКЛЮЧЕНИЯ), std::end(ИСКЛЮЧЕНИЯ), [&](const Исключение& и) {
                return и.библиотека == библиотека && и.имя == п.имя;
            });
            if (исключение != std::end(ИСКЛЮЧЕНИЯ)) {
                найденные_исключения.insert(std::string(исключение->библиотека) + " " + исключение->имя);
                continue;
            }
            ADD_FAILURE() << п.имя << " (korvan_" << библиотека << ", " << п.объект
                          << ") is writable outside " << файл_состояния(модуль, ".cpp")
                          << ": put it into the module's state structure or its owner object, or name it "
                             "among the exemptions with its reason";
        }
    }
    EXPECT_GE(в_состоянии, 6) << "one state per module with state";
    for (const Исключение& и : ИСКЛЮЧЕНИЯ)
        EXPECT_TRUE(найденные_исключения.count(std::string(и.библиотека) + " " + и.имя))
            << и.имя << " of korvan_" << и.библиотека << " is named as an exemption (" << и.причина
            << ") but is no longer there";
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
