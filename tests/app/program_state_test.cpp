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
    Состояние_ядра.Название_текущей_вкладки = "Таблица доступности";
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
    EXPECT_TRUE(Состояние_ядра.Название_текущей_вкладки.empty());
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

// What the compiler and Qt's headers write into every program, by name and
// never by a name's beginning alone, so that no variable of the program passes
// for one of them: <iostream>'s initialiser, Qt's version tag, and, with one
// free part no program can write, the one-time initialisation guard of a
// static (the static itself is listed under its own name), the exception
// tables' reference to a type ("DW.ref." and a mangled name: a C++ name has
// no dot), and the metatype statics Qt's templates instantiate for a type
// (the type is the free part), and AddressSanitizer's one-definition
// indicator of a variable ("__odr_asan." and the variable's mangled name,
// the variable itself listed under its own name). What moc and rcc generate
// is left out by its object file.
bool сделано_не_программой(const std::string& объект, const std::string& имя) {
    if (объект == "mocs_compilation.cpp.o" || (объект.starts_with("moc_") && объект.ends_with(".cpp.o")) ||
        (объект.starts_with("qrc_") && объект.ends_with(".cpp.o")))
        return true;
    static const std::set<std::string> ИМЕНА = {
        "std::__ioinit",
        "qt_version_tag_use",
    };
    if (ИМЕНА.count(имя)) return true;
    // "<начало><free part><конец>".
    static const std::pair<std::string, std::string> ШАБЛОНЫ[] = {
        {"guard variable for ", ""},
        {"DW.ref.", ""},
        {"__odr_asan.", ""},
        {"QtPrivate::QMetaTypeInterfaceWrapper<", ">::metaType"},
        {"QMetaTypeId<", ">::qt_metatype_id()::metatype_id"},
        {"QMetaTypeIdQObject<", ">::qt_metatype_id()::metatype_id"},
    };
    for (const auto& [начало, конец] : ШАБЛОНЫ)
        if (имя.size() > начало.size() + конец.size() && имя.starts_with(начало) && имя.ends_with(конец))
            return true;
    return false;
}

// The text a command prints, and its exit status.
std::string вывод_команды(const std::string& команда) {
    std::string вывод;
    FILE* поток = popen(команда.c_str(), "r");
    if (!поток) {
        ADD_FAILURE() << "cannot run " << команда;
        return вывод;
    }
    std::array<char, 4096> буфер{};
    while (fgets(буфер.data(), буфер.size(), поток)) вывод += буфер.data();
    EXPECT_EQ(pclose(поток), 0) << команда << "\n" << вывод;
    return вывод;
}

// "…/libkorvan_core.a(archive_data.cpp.o)" (readelf) or "…/libkorvan_core.a[archive_data.cpp.o]:" (nm)
// -> "archive_data.cpp.o".
std::string объект_архива(const std::string& строка, char открывающая, char закрывающая) {
    const std::size_t от = строка.rfind(открывающая), до = строка.rfind(закрывающая);
    return от != std::string::npos && до != std::string::npos && до > от ? строка.substr(от + 1, до - от - 1)
                                                                         : std::string();
}

// The writable sections of each object file of a static library, by the
// flags readelf reads ("W"), whatever their names: .data, .bss, .tdata and
// .tbss, a section of a variable's own (.bss.<name> of an inline variable, or
// one named in a section attribute). Only .data.rel.ro and its kin are left
// out: the constants with addresses in them that the loader makes read-only
// once it has relocated them.
std::map<std::string, std::set<std::string>> писанные_разделы(const std::string& файл) {
    std::map<std::string, std::set<std::string>> р;
    std::string объект;
    for (const std::string& с : строки(вывод_команды(std::string("'") + KORVAN_READELF + "' -S -W '" + файл + "' 2>&1"))) {
        if (с.rfind("File: ", 0) == 0) {
            объект = объект_архива(с, '(', ')');
            continue;
        }
        // "  [ 6] .bss  NOBITS  <address> <offset> <size> <entry size> WA <link> <info> <align>"
        const std::size_t скобка = с.find(']');
        if (с.find('[') == std::string::npos || скобка == std::string::npos) continue;
        std::istringstream поля(с.substr(скобка + 1));
        std::vector<std::string> п;
        for (std::string слово; поля >> слово;) п.push_back(слово);
        if (п.size() != 10 || п[6].find('W') == std::string::npos) continue;
        const std::string& раздел = п[0];
        if (раздел == ".data.rel.ro" || раздел.starts_with(".data.rel.ro.")) continue;
        р[объект].insert(раздел);
    }
    return р;
}

// The writable variables defined in a static library: every symbol nm lists
// in a writable section of its object file, but functions.
std::vector<Переменная> переменные_библиотеки(const std::string& библиотека, const std::string& файл) {
    const auto разделы = писанные_разделы(файл);
    std::vector<Переменная> р;
    std::string объект;
    for (const std::string& с :
         строки(вывод_команды(std::string("'") + KORVAN_NM + "' -C -f sysv --defined-only '" + файл + "' 2>&1"))) {
        if (с.rfind("Symbols from ", 0) == 0) {
            объект = объект_архива(с, '[', ']');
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
        const std::string вид = поле(черты[3] + 1, черты[2]);
        const std::string раздел = поле(черты[0] + 1, с.size());
        const auto свои = разделы.find(объект);
        if (вид == "FUNC" || свои == разделы.end() || !свои->second.count(раздел)) continue;
        if (сделано_не_программой(объект, имя)) continue;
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

// An exemption names the variable and the source file that defines it (under
// src/), so a namesake defined in another file is not exempt.
struct Исключение {
    const char* файл;
    const char* имя;
    const char* причина;
};

// The library and the object file a source file under src/ is built into:
// "core/ui/merge_form.cpp" -> core_ui, merge_form.cpp.o.
std::pair<std::string, std::string> библиотека_и_объект(const std::string& файл) {
    const fs::path путь(файл);
    std::string библиотека = путь.begin()->string();
    if (std::next(путь.begin()) != путь.end() && std::next(путь.begin())->string() == "ui") библиотека += "_ui";
    return {библиотека, путь.filename().string() + ".o"};
}
const Исключение ИСКЛЮЧЕНИЯ[] = {
    {"platform/clock.cpp", "platform::(anonymous namespace)::slot()::f", СЛУЖБА},  // the clock
    {"platform/random.cpp", "platform::(anonymous namespace)::slot()::s", СЛУЖБА},  // the random source
    {"platform/exception_reporter.cpp", "(anonymous namespace)::handler_slot()::h", СЛУЖБА},    // the exception reporter
    {"platform/exception_reporter.cpp", "(anonymous namespace)::ending_throws()::throws", СЛУЖБА},  // the reporter installed throws
    {"platform/date.cpp", "platform::(anonymous namespace)::kEpoch1899", КОНСТАНТА},
    {"platform/ui/print_document.cpp", "platform::(anonymous namespace)::printer_slot()::printer", СЛУЖБА},
    {"platform/ui/print_document.cpp", "platform::printFileName()::trimmed", КОНСТАНТА},
    {"platform/ui/print_document.cpp", "platform::printFileName()::forbidden", КОНСТАНТА},
    {"core/dialogs.cpp", "(anonymous namespace)::backend_slot()::b", СЛУЖБА},  // the dialog backend
    {"core/file_io.cpp", "(anonymous namespace)::writer_slot()::w", СЛУЖБА},   // the file writer
    {"core/startup_sequence.cpp", "(anonymous namespace)::lock_slot()::lock", СЛУЖБА},  // the single-instance lock
    {"core/refresh.cpp", "(anonymous namespace)::таблица()::т", СЛУЖБА},       // the refresh dispatcher's frames
    // The archive's hooks.
    {"core/archive_data.cpp", "(anonymous namespace)::наблюдатель()::f", СЛУЖБА},
    {"core/archive_data.cpp", "(anonymous namespace)::источник_томов()::f", СЛУЖБА},
    {"core/archive_data.cpp", "(anonymous namespace)::проверка_записи()::f", СЛУЖБА},
    {"core/archive_data.cpp", "(anonymous namespace)::проверка_модуля()::п", СЛУЖБА},
    {"core/archive_data.cpp", "(anonymous namespace)::Настоящие_тома()::псевдо", КОНСТАНТА},
    {"core/archive_data.cpp", "(anonymous namespace)::замок_настроек()::m", ПРОЦЕСС},  // a mutex
    {"core/archive_data.cpp", "(anonymous namespace)::обмен_разрешен", СЛУЖБА},  // tests turn the one-step swap off
    {"core/archive_data.cpp", "(anonymous namespace)::НОВАЯ", КОНСТАНТА},
    {"core/archive_data.cpp", "(anonymous namespace)::СТАРАЯ", КОНСТАНТА},
    {"core/archive_data.cpp", "(anonymous namespace)::ЛАБОРАТОРИЯ", КОНСТАНТА},
    {"core/archive_data.cpp", "(anonymous namespace)::ФАЙЛ_ПОДДЕРЖКИ", КОНСТАНТА},
    {"core/archive_data.cpp", "(anonymous namespace)::ПАПКА_ПРОГРАММЫ", КОНСТАНТА},
    {"core/archive_data.cpp", "(anonymous namespace)::ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ", КОНСТАНТА},
    {"core/archive_data.cpp", "(anonymous namespace)::ФАЙЛ_ОПЕРАЦИИ_С_ГРУППОЙ", КОНСТАНТА},
    {"core/data_files.cpp", "Месяцы_папки_группы()::имя_месяца", КОНСТАНТА},
    {"core/data_files.cpp", "(anonymous namespace)::месяц_имени_файла()::имя_месяца", КОНСТАНТА},
    {"core/refresh.cpp", "Названия_вкладок()::ключи", КОНСТАНТА},
    {"core/tabs.cpp", "Ключ_вкладки()::ключи", КОНСТАНТА},
    {"core/resources.cpp", "(anonymous namespace)::таблица", КОНСТАНТА},  // the resource table
    {"core/ui/message_dialogs.cpp", "(anonymous namespace)::ЗАГОЛОВОК_ПРОГРАММЫ", КОНСТАНТА},
    {"source_data/check_run.cpp", "(anonymous namespace)::строки_порчи_файла()::s", КОНСТАНТА},
    {"computation/exchange_client.cpp", "(anonymous namespace)::задач_обмена", ПРОЦЕСС},  // exchange threads still running
    {"computation/seven_day_input.cpp", "(anonymous namespace)::Предел_текстом", КОНСТАНТА},
    {"plan_execution/journal_rows.cpp", "(anonymous namespace)::НЕТ", КОНСТАНТА},
    {"plan_execution/time_sheet_rows.cpp", "ТЕКСТ_НЕВЕРНАЯ_НЕДЕЛЬНАЯ_ПРОДОЛЖИТЕЛЬНОСТЬ", КОНСТАНТА},
    {"plan_execution/time_sheet_rows.cpp", "ТЕКСТ_НЕДЕЛЬНАЯ_ПРОДОЛЖИТЕЛЬНОСТЬ_ИЗМЕНЕНА", КОНСТАНТА},
    {"plan_execution/time_sheet_rows.cpp", "ТЕКСТ_НЕДЕЛЬНАЯ_ПРОДОЛЖИТЕЛЬНОСТЬ_БЕЗ_ИЗМЕНЕНИЯ", КОНСТАНТА},
    {"five_two/five_two_files.cpp", "(anonymous namespace)::ВИСЯЧАЯ_ССЫЛКА", КОНСТАНТА},
    {"five_two/five_two_files.cpp", "Месяцы_графика_52()::имя_месяца", КОНСТАНТА},
    {"five_two/five_two_files.cpp", "Проверка_файлов_графика_52()::{lambda()#2}::operator()() const::имя_месяца", КОНСТАНТА},
    {"five_two/five_two_tabs_table.cpp", "Ключ_вкладки_52()::ключи", КОНСТАНТА},
    {"app/startup.cpp", "(anonymous namespace)::factory_slot()::f", СЛУЖБА},  // the main window's factory
    // The socket pair by which a signal closes the main window: a signal handler is the process's.
    {"app/startup.cpp", "(anonymous namespace)::сигнальная_пара", ПРОЦЕСС},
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
                return библиотека_и_объект(и.файл) == std::pair(библиотека, п.объект) && и.имя == п.имя;
            });
            if (исключение != std::end(ИСКЛЮЧЕНИЯ)) {
                найденные_исключения.insert(std::string(исключение->файл) + " " + исключение->имя);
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
        EXPECT_TRUE(найденные_исключения.count(std::string(и.файл) + " " + и.имя))
            << и.имя << " of " << и.файл << " is named as an exemption (" << и.причина << ") but is no longer there";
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
