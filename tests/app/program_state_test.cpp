// The program's state, module by module: the program's reset puts every
// module's state back, and every writable variable of the program's libraries
// and of the program itself (as their object files define them) is its module's
// state instance, the one variable of its module's state source, or is named
// below with the reason it is not state.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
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

// ---- The writable variables of the program, as their object files hold them --

// Writable variables kept outside the state structures, each for its reason.
// A variable of the program's state is none of these: it goes into its
// module's structure (and its reset) or into the object that owns it.
const char* const СЛУЖБА =
    "an installed service, not state: start-up and tests install and remove it, no reset touches it";
const char* const КОНСТАНТА = "a constant built at start or at first use (an object file cannot tell it from a variable)";
const char* const ПРОЦЕСС = "process-wide: it follows the process and its threads, not the program's data";

// An exemption names the variable and the source file that defines it (under
// src/), so a namesake defined in another file is not exempt.
struct Исключение {
    const char* файл;
    const char* имя;
    const char* причина;
};

const Исключение ИСКЛЮЧЕНИЯ[] = {
    {"platform/clock.cpp", "platform::(anonymous namespace)::slot()::f", СЛУЖБА},  // the clock
    {"platform/random.cpp", "platform::(anonymous namespace)::slot()::s", СЛУЖБА},  // the random source
    {"platform/exception_reporter.cpp", "(anonymous namespace)::handler_slot()::h", СЛУЖБА},    // the exception reporter
    {"platform/exception_reporter.cpp", "(anonymous namespace)::ending_throws()::throws", СЛУЖБА},  // the reporter installed throws
    {"platform/date.cpp", "platform::(anonymous namespace)::kEpoch1899", КОНСТАНТА},
    {"platform/ui/print_document.cpp", "platform::(anonymous namespace)::printer_slot()::printer", СЛУЖБА},
    {"platform/ui/print_document.cpp", "platform::printFileName()::trimmed", КОНСТАНТА},
    {"platform/ui/print_document.cpp", "platform::printFileName()::forbidden", КОНСТАНТА},
    {"platform/ui/box_owner.cpp", "(anonymous namespace)::главное_окно()::окно", СЛУЖБА},  // the boxes' main window
    {"core/dialogs.cpp", "(anonymous namespace)::backend_slot()::b", СЛУЖБА},  // the dialog backend
    {"core/file_io.cpp", "(anonymous namespace)::writer_slot()::w", СЛУЖБА},   // the file writer
    // A thread's room for the records it reads, kept between reads: no data are kept there.
    {"core/file_io.cpp", "Прочитать_запись()::байты", ПРОЦЕСС},
    {"core/data_files.cpp", "Читать_файл_месяца()::прочитанный", ПРОЦЕСС},
    {"core/startup_sequence.cpp", "(anonymous namespace)::lock_slot()::lock", СЛУЖБА},  // the single-instance lock
    {"core/refresh.cpp", "(anonymous namespace)::таблица()::т", СЛУЖБА},       // the refresh dispatcher's frames
    {"core/data_files.cpp", "Месяцы_папки_группы()::имя_месяца", КОНСТАНТА},
    {"core/data_files.cpp", "(anonymous namespace)::месяц_имени_файла()::имя_месяца", КОНСТАНТА},
    {"core/refresh.cpp", "Названия_вкладок()::ключи", КОНСТАНТА},
    {"core/tabs.cpp", "Ключ_вкладки()::ключи", КОНСТАНТА},
    {"core/resources.cpp", "(anonymous namespace)::таблица", КОНСТАНТА},  // the resource table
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

// An object file of the program and the source the compiler made it from.
struct Объект {
    std::string цель;    // its build target: korvan_core, korvan_core_ui, korvan-scheduler
    std::string модуль;  // core
    fs::path файл;
    fs::path исходник;  // as the compiler was given it
};

// Where the program's sources are (src/) and where the build puts its files.
struct Сборка {
    fs::path исходники;
    fs::path папка;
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

std::string расшифрованное(const std::string& символ) {
    int итог = 0;
    char* имя = abi::__cxa_demangle(символ.c_str(), nullptr, nullptr, &итог);
    std::string р = итог == 0 && имя ? имя : символ;
    std::free(имя);
    return р;
}

// What the compiler and Qt's headers write into every program, by name and
// never by a name's beginning alone, so that no variable of the program passes
// for one of them: <iostream>'s initialiser, Qt's version tag, the exception
// tables' reference to the personality routine or to a type, the metatype
// statics Qt's templates instantiate for a type (the type is the free part);
// and, only beside the variable they belong to, in the same object file, the
// one-time initialisation guard of a static and AddressSanitizer's
// one-definition indicator of a variable (each variable is judged under its
// own name).
bool сделано_не_программой(const std::string& символ, const std::string& имя,
                           const std::set<std::string>& символы_объекта) {
    if (символ.starts_with("_ZGV")) return символы_объекта.count("_Z" + символ.substr(4)) > 0;
    if (символ.starts_with("__odr_asan.")) return символы_объекта.count(символ.substr(11)) > 0;
    if (символ == "DW.ref.__gxx_personality_v0" || (символ.starts_with("DW.ref._ZTI") && символ.size() > 11))
        return true;
    static const std::set<std::string> ИМЕНА = {
        "std::__ioinit",
        "qt_version_tag_use",
    };
    if (ИМЕНА.count(имя)) return true;
    // "<начало><free part><конец>".
    static const std::pair<std::string, std::string> ШАБЛОНЫ[] = {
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

std::string в_кавычках(const fs::path& путь) { return "'" + путь.string() + "'"; }

struct Переменная {
    const Объект* объект;
    std::string символ;  // as the object file names it
    std::string имя;     // demangled, parameter lists and ABI tags dropped
};

// A symbol an object file defines, its name and the section that holds it, as
// bytes: the object file is read directly, so no tool prints a name through
// the locale (the program's names are Russian).
struct Символ_объекта {
    std::string имя;
    bool переменная;  // not a function
    bool писанная;    // in a writable section
};

// The symbols of an ELF object file (64-bit, this machine's byte order), or
// an explanation of why it cannot be read. Its writable sections are those
// with the write flag, whatever their names: .data, .bss, .tdata and .tbss, a
// section of a variable's own (.bss.<name> of an inline variable, or one
// named in a section attribute), and common symbols. Only .data.rel.ro and
// its kin are left out: the constants with addresses in them that the loader
// makes read-only once it has relocated them.
std::vector<Символ_объекта> символы_объекта(const fs::path& файл, std::string& ошибка) {
    std::ifstream f(файл, std::ios::binary);
    const std::string байты((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto не_читается = [&](const std::string& почему) {
        ошибка = файл.string() + ": " + почему;
        return std::vector<Символ_объекта>{};
    };
    // A record of type T at `место`, when the file holds it whole.
    auto запись = [&]<typename T>(std::uint64_t место, T& т) {
        if (место > байты.size() || байты.size() - место < sizeof(T)) return false;
        std::memcpy(&т, байты.data() + место, sizeof(T));
        return true;
    };
    Elf64_Ehdr заголовок{};
    if (!запись(0, заголовок) || std::memcmp(заголовок.e_ident, ELFMAG, SELFMAG) != 0)
        return не_читается("not an ELF object file");
    if (заголовок.e_ident[EI_CLASS] != ELFCLASS64 || заголовок.e_ident[EI_DATA] != ELFDATA2LSB ||
        заголовок.e_shentsize != sizeof(Elf64_Shdr))
        return не_читается("not a 64-bit little-endian ELF object file");
    std::vector<Elf64_Shdr> разделы;
    Elf64_Shdr нулевой{};
    if (!запись(заголовок.e_shoff, нулевой)) return не_читается("no section headers");
    // Past 0xff00 sections their number and the names' section are in section 0.
    const std::uint64_t число = заголовок.e_shnum ? заголовок.e_shnum : нулевой.sh_size;
    const std::uint32_t имена_разделов = заголовок.e_shstrndx == SHN_XINDEX ? нулевой.sh_link : заголовок.e_shstrndx;
    for (std::uint64_t i = 0; i < число; ++i) {
        Elf64_Shdr р{};
        if (!запись(заголовок.e_shoff + i * sizeof(Elf64_Shdr), р)) return не_читается("section headers cut short");
        разделы.push_back(р);
    }
    // The zero-terminated name at `смещение` of the string section `раздел`.
    auto строка = [&](std::uint32_t раздел, std::uint64_t смещение, std::string& имя) {
        if (раздел >= разделы.size() || смещение >= разделы[раздел].sh_size) return false;
        const std::uint64_t начало = разделы[раздел].sh_offset + смещение;
        const std::uint64_t конец_раздела = разделы[раздел].sh_offset + разделы[раздел].sh_size;
        if (конец_раздела > байты.size() || начало >= конец_раздела) return false;
        const char* н = байты.data() + начало;
        имя.assign(н, strnlen(н, конец_раздела - начало));
        return true;
    };
    std::vector<bool> писанный(разделы.size(), false);
    for (std::size_t i = 0; i < разделы.size(); ++i) {
        std::string имя;
        if (!строка(имена_разделов, разделы[i].sh_name, имя)) return не_читается("a section without a name");
        писанный[i] = (разделы[i].sh_flags & SHF_WRITE) && (разделы[i].sh_flags & SHF_ALLOC) &&
                      имя != ".data.rel.ro" && !имя.starts_with(".data.rel.ro.");
    }
    std::vector<Символ_объекта> р;
    for (std::size_t i = 0; i < разделы.size(); ++i) {
        if (разделы[i].sh_type != SHT_SYMTAB) continue;
        // The sections of symbols past 0xff00, when there are such.
        const Elf64_Shdr* индексы = nullptr;
        for (const Elf64_Shdr& д : разделы)
            if (д.sh_type == SHT_SYMTAB_SHNDX && д.sh_link == i) индексы = &д;
        const std::uint64_t число_символов = разделы[i].sh_size / sizeof(Elf64_Sym);
        for (std::uint64_t н = 1; н < число_символов; ++н) {
            Elf64_Sym с{};
            if (!запись(разделы[i].sh_offset + н * sizeof(Elf64_Sym), с)) return не_читается("symbols cut short");
            const unsigned тип = ELF64_ST_TYPE(с.st_info);
            if (тип == STT_SECTION || тип == STT_FILE || с.st_shndx == SHN_UNDEF || с.st_shndx == SHN_ABS) continue;
            std::uint32_t раздел = с.st_shndx;
            if (с.st_shndx == SHN_XINDEX) {
                std::uint32_t расширенный = 0;
                if (!индексы || !запись(индексы->sh_offset + н * sizeof(std::uint32_t), расширенный))
                    return не_читается("a symbol's section index is missing");
                раздел = расширенный;
            }
            Символ_объекта символ;
            if (!строка(разделы[i].sh_link, с.st_name, символ.имя)) return не_читается("a symbol without a name");
            if (символ.имя.empty()) continue;
            символ.переменная = тип != STT_FUNC && тип != STT_GNU_IFUNC;
            символ.писанная = с.st_shndx == SHN_COMMON || (раздел < писанный.size() && писанный[раздел]);
            р.push_back(std::move(символ));
        }
    }
    return р;
}

// The writable variables each object file defines: every symbol in a
// writable section of it, but functions and what the compiler and Qt's
// headers make (сделано_не_программой).
std::vector<Переменная> писанные_переменные(const std::vector<Объект>& объекты) {
    std::vector<Переменная> р;
    for (const Объект& о : объекты) {
        std::string ошибка;
        const std::vector<Символ_объекта> символы = символы_объекта(о.файл, ошибка);
        if (!ошибка.empty()) {
            ADD_FAILURE() << ошибка << " (" << о.цель << "): its variables are not read";
            continue;
        }
        std::set<std::string> определенные;
        for (const Символ_объекта& с : символы) определенные.insert(с.имя);
        for (const Символ_объекта& с : символы) {
            if (!с.переменная || !с.писанная) continue;
            const std::string полное = расшифрованное(с.имя);
            if (сделано_не_программой(с.имя, полное, определенные)) continue;
            р.push_back({&о, с.имя, краткое_имя(полное)});
        }
    }
    return р;
}

// The path of a file under `папка`, or empty when it lies elsewhere.
fs::path внутри(const fs::path& файл, const fs::path& папка) {
    std::error_code ошибка;
    const fs::path путь = fs::weakly_canonical(файл, ошибка).lexically_relative(fs::weakly_canonical(папка, ошибка));
    return путь.empty() || *путь.begin() == ".." ? fs::path() : путь;
}

// Whether the object is made from a source the build generated for its own
// target (moc's and rcc's, in <target>_autogen/ of the build folder) rather
// than from one of the program's sources, whatever its name.
bool сгенерирован(const Объект& о, const Сборка& с) {
    for (const auto& часть : внутри(о.исходник, с.папка))
        if (часть == о.цель + "_autogen") return true;
    return false;
}

// The one variable a module's state source defines, as its state header
// declares it: "extern тип_Состояние_ядра Состояние_ядра;" -> "Состояние_ядра".
std::string экземпляр_состояния(const fs::path& заголовок) {
    std::ifstream f(заголовок, std::ios::binary);
    std::stringstream текст;
    текст << f.rdbuf();
    static const std::regex ОБЪЯВЛЕНИЕ(R"(extern\s+тип_(\S+)\s+(\S+)\s*;)");
    const std::string код = код_без_комментариев(текст.str());
    for (auto i = std::sregex_iterator(код.begin(), код.end(), ОБЪЯВЛЕНИЕ); i != std::sregex_iterator(); ++i)
        if ((*i)[1] == (*i)[2]) return (*i)[2];
    return {};
}

struct Нарушение {
    std::string имя;
    std::string текст;
};

struct Итог_чтения {
    std::vector<Нарушение> нарушения;
    std::set<std::string> найденные_исключения;  // "<file> <name>"
    int в_состоянии = 0;                        // state instances found in their state sources
};

// Every writable variable of the objects is its module's state instance,
// defined in the module's state source (<module>/<module>_state.cpp, the only
// variable there), or named among the exemptions by its source and its name;
// what the build generates for a target is left out by where its source is.
Итог_чтения Прочитать_состояние(const std::vector<Объект>& объекты, const Сборка& сборка) {
    Итог_чтения итог;
    for (const Переменная& п : писанные_переменные(объекты)) {
        const Объект& о = *п.объект;
        if (сгенерирован(о, сборка)) continue;
        const std::string исходник = внутри(о.исходник, сборка.исходники).generic_string();
        const std::string где =
            п.имя + " (" + о.цель + ", " + (исходник.empty() ? о.исходник.string() : исходник) + ")";
        if (о.цель == "korvan_" + о.модуль && исходник == файл_состояния(о.модуль, ".cpp")) {
            const std::string экземпляр = экземпляр_состояния(сборка.исходники / файл_состояния(о.модуль, ".h"));
            if (п.имя == экземпляр) {
                ++итог.в_состоянии;
            } else {
                итог.нарушения.push_back(
                    {п.имя, где + " is writable beside " + (экземпляр.empty() ? "the state instance" : экземпляр) +
                                " in the module's state source, where no reset reaches it: put it into the state "
                                "structure and its reset"});
            }
            continue;
        }
        const auto исключение = std::find_if(std::begin(ИСКЛЮЧЕНИЯ), std::end(ИСКЛЮЧЕНИЯ),
                                             [&](const Исключение& и) { return и.файл == исходник && и.имя == п.имя; });
        if (исключение != std::end(ИСКЛЮЧЕНИЯ)) {
            итог.найденные_исключения.insert(исходник + " " + п.имя);
            continue;
        }
        const std::string состояние = fs::exists(сборка.исходники / файл_состояния(о.модуль, ".cpp"))
                                          ? файл_состояния(о.модуль, ".cpp")
                                          : "the state of the modules";
        итог.нарушения.push_back({п.имя, где + " is writable outside " + состояние +
                                              ": put it into a module's state structure or its owner object, or "
                                              "name it among the exemptions with its reason"});
    }
    return итог;
}

// The object files of the program as the build made them: those of its
// libraries (korvan_<library> and the libraries built here that it links, not
// its header units) and of the program itself (layers/objects.txt), each with
// the source the compiler was given (compile_commands.json), in the build
// folder `папка_сборки`; `программа`: "<target of the graph>=<module>|…".
std::vector<Объект> объекты_программы(const fs::path& папка_сборки = KORVAN_BINARY_DIR,
                                      const std::string& программа = KORVAN_PROGRAM_TARGETS) {
    std::map<std::string, std::string> модули;  // target of the graph -> module
    std::stringstream цели(программа);
    for (std::string пара; std::getline(цели, пара, '|');)
        if (const std::size_t з = пара.find('='); з != std::string::npos)
            модули[пара.substr(0, з)] = пара.substr(з + 1);

    std::map<fs::path, fs::path> исходники;  // object file -> source
    QFile команды(QString::fromStdString((папка_сборки / "compile_commands.json").string()));
    EXPECT_TRUE(команды.open(QIODevice::ReadOnly)) << "the build writes compile_commands.json";
    for (const QJsonValue& з : QJsonDocument::fromJson(команды.readAll()).array()) {
        const fs::path папка = з["directory"].toString().toStdString();
        // The object file is the word after "-o" in the command.
        std::istringstream слова(з["command"].toString().toStdString());
        std::string объект;
        for (std::string слово; слова >> слово && объект.empty();)
            if (слово == "-o") слова >> объект;
        исходники[(папка / объект).lexically_normal()] =
            (папка / з["file"].toString().toStdString()).lexically_normal();
    }

    std::vector<Объект> р;
    std::set<fs::path> прочитанные;
    std::ifstream список(папка_сборки / "layers/objects.txt");
    for (std::string с; std::getline(список, с);) {
        std::istringstream поля(с);
        std::string имя, цель, файл, чей;
        if (!(поля >> имя >> цель >> файл >> чей) || !модули.count(имя) || чей == "headers") continue;
        const fs::path объект = fs::path(файл).lexically_normal();
        const auto исходник = исходники.find(объект);
        EXPECT_NE(исходник, исходники.end()) << файл << " has no compile command";
        // A library built here is read once, however many of the program's libraries link it.
        if (исходник != исходники.end() && прочитанные.insert(объект).second)
            р.push_back({цель, модули[имя], объект, исходник->second});
    }
    return р;
}

// LANG=C.UTF-8 and no LC_ALL while it lives, as in a developer's shell.
class В_локали_UTF8 {
public:
    В_локали_UTF8() {
        for (const char* имя : {"LANG", "LC_ALL"})
            if (const char* з = std::getenv(имя)) прежние_[имя] = з;
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
    }
    ~В_локали_UTF8() {
        for (const char* имя : {"LANG", "LC_ALL"}) {
            const auto з = прежние_.find(имя);
            if (з == прежние_.end())
                unsetenv(имя);
            else
                setenv(имя, з->second.c_str(), 1);
        }
    }

private:
    std::map<std::string, std::string> прежние_;
};

TEST(StateOwnership, EveryWritableVariableIsInItsModulesStateOrNamedWithItsReason) {
    const В_локали_UTF8 локаль;
    const std::vector<Объект> объекты = объекты_программы();
    const Сборка сборка{fs::path(KORVAN_SOURCE_DIR) / "src", KORVAN_BINARY_DIR};
    std::set<std::string> прочитанные;
    for (const Объект& о : объекты)
        прочитанные.insert(о.цель + " " + внутри(о.исходник, сборка.исходники).generic_string());
    // The program's own objects are read as well as its libraries'.
    EXPECT_TRUE(прочитанные.count("korvan-scheduler app/main.cpp")) << объекты.size() << " object files";
    EXPECT_TRUE(прочитанные.count("korvan_core core/core_state.cpp"));
    const Итог_чтения итог = Прочитать_состояние(объекты, сборка);
    for (const Нарушение& н : итог.нарушения) ADD_FAILURE() << н.текст;
    EXPECT_GE(итог.в_состоянии, 6) << "one state per module with state";
    for (const Исключение& и : ИСКЛЮЧЕНИЯ)
        EXPECT_TRUE(итог.найденные_исключения.count(std::string(и.файл) + " " + и.имя))
            << и.имя << " of " << и.файл << " is named as an exemption (" << и.причина << ") but is no longer there";
}

// The same reading on small object files compiled here, each from a source
// at a place of its own: what is exempt by where it comes from, by the
// variable it stands beside, or by being the state instance, and what is not.
TEST(StateOwnership, JudgesEachVariableByWhereItsSourceIsAndWhatStandsBesideIt) {
    struct Случай {
        const char* цель;
        const char* модуль;
        const char* исходник;  // under the tree: src/... or build/...
        std::string текст;
        std::set<std::string> нарушители;
        std::string заголовок = {};  // src/core/probe.h, which the source may include
    };
    const char* const СОСТОЯНИЕ =
        "struct тип_Состояние_ядра { int a; };\n"
        "тип_Состояние_ядра Состояние_ядра;\n";
    const char* const СТРОКА_ПРИ_ПЕРВОМ_ВЫЗОВЕ =
        "#include <cstdlib>\n#include <string>\n"
        "std::string& f() { static std::string x = std::to_string(std::rand()); return x; }\n";
    const Случай случаи[] = {
        {"korvan_core", "core", "src/core/probe.cpp", "int счетчик = 1;\n", {"счетчик"}},
        // A name like moc's is no exemption; only the target's own generated folder is.
        {"korvan_core", "core", "src/core/moc_probe.cpp", "int счетчик;\n", {"счетчик"}},
        {"korvan_core", "core", "src/core/korvan_core_autogen/moc_probe.cpp", "int счетчик;\n", {"счетчик"}},
        {"korvan_core", "core", "build/src/core/korvan_core_ui_autogen/moc_probe.cpp", "int счетчик;\n", {"счетчик"}},
        {"korvan_core", "core", "build/src/core/korvan_core_autogen/AB/moc_probe.cpp", "int счетчик;\n", {}},
        // The state source holds its instance and nothing else writable.
        {"korvan_core", "core", "src/core/core_state.cpp", СОСТОЯНИЕ, {}},
        {"korvan_core", "core", "src/core/core_state.cpp", std::string(СОСТОЯНИЕ) + "int лишний;\n", {"лишний"}},
        {"korvan_core", "core", "src/core/probe.cpp", СОСТОЯНИЕ, {"Состояние_ядра"}},
        // The program's own sources.
        {"korvan-scheduler", "app", "src/app/main.cpp", "int счетчик;\nint main() { return счетчик; }\n", {"счетчик"}},
        // A guard stands beside the static it guards, and the static is judged by its own name.
        {"korvan_core", "core", "src/core/probe.cpp", СТРОКА_ПРИ_ПЕРВОМ_ВЫЗОВЕ, {"f()::x"}},
        {"korvan_core", "core", "src/core/probe.cpp", "int поддельный __asm__(\"_ZGVZ1fvE1x\");\n",
         {"guard variable for f()::x"}},
        // An exemption holds for its own file only.
        {"korvan_core", "core", "src/core/dialogs.cpp",
         "namespace { int* backend_slot() { static int b; return &b; } }\nint* g() { return backend_slot(); }\n", {}},
        {"korvan_core", "core", "src/core/probe.cpp",
         "namespace { int* backend_slot() { static int b; return &b; } }\nint* g() { return backend_slot(); }\n",
         {"(anonymous namespace)::backend_slot()::b"}},
        // A header's inline variable and the static of a header's inline function are defined in every
        // object that uses them, in a section of their own named after them: Russian names as bytes.
        {"korvan_core", "core", "src/core/probe.cpp", "#include \"probe.h\"\nint* f() { return &Пробный_встроенный; }\n",
         {"Пробный_встроенный"}, "#pragma once\ninline int Пробный_встроенный = 0;\n"},
        {"korvan_core", "core", "src/core/probe.cpp", "#include \"probe.h\"\nint& h() { return g(); }\n",
         {"g()::Пробный_статический"},
         "#pragma once\ninline int& g() { static int Пробный_статический; return Пробный_статический; }\n"},
        {"korvan-scheduler", "app", "src/app/main.cpp",
         "#include \"../core/probe.h\"\nint main() { return Пробный_встроенный; }\n", {"Пробный_встроенный"},
         "#pragma once\ninline int Пробный_встроенный = 0;\n"},
        {"korvan_core", "core", "src/core/probe.cpp", "#include \"probe.h\"\nint* f() { return &probe_inline; }\n",
         {"probe_inline"}, "#pragma once\ninline int probe_inline = 0;\n"},
        {"korvan_core", "core", "src/core/probe.cpp", "thread_local int Пробный_потоковый;\nint* f() { return &Пробный_потоковый; }\n",
         {"Пробный_потоковый"}},
    };
    // The names are read as the bytes they are, whatever the locale (a developer's shell and CI run UTF-8).
    const В_локали_UTF8 локаль;
    // Each case in a tree of its own, all compiled at once.
    std::vector<std::unique_ptr<Временная_папка>> папки;
    std::vector<Объект> объекты;
    std::vector<std::future<std::string>> сборки;
    for (const Случай& с : случаи) {
        папки.push_back(std::make_unique<Временная_папка>());
        ASSERT_TRUE(папки.back()->isValid());
        const fs::path корень = папки.back()->path().toStdString();
        // The object named after its source, as the build names it.
        const fs::path исходник = корень / с.исходник;
        const fs::path объект = корень / "build/obj" / (исходник.filename().string() + ".o");
        fs::create_directories(исходник.parent_path());
        fs::create_directories(корень / "src/core");
        fs::create_directories(объект.parent_path());
        std::ofstream(корень / "src/core/core_state.h") << "#pragma once\nextern тип_Состояние_ядра Состояние_ядра;\n";
        std::ofstream(исходник) << с.текст;
        if (!с.заголовок.empty()) std::ofstream(корень / "src/core/probe.h") << с.заголовок;
        объекты.push_back({с.цель, с.модуль, объект, исходник});
        сборки.push_back(std::async(std::launch::async, вывод_команды,
                                    std::string("'") + KORVAN_CXX + "' -std=c++20 -c " + в_кавычках(исходник) +
                                        " -o " + в_кавычках(объект) + " 2>&1"));
    }
    for (auto& с : сборки) с.get();
    for (std::size_t i = 0; i < std::size(случаи); ++i) {
        const fs::path корень = папки[i]->path().toStdString();
        const Итог_чтения итог = Прочитать_состояние({объекты[i]}, {корень / "src", корень / "build"});
        std::set<std::string> нарушители;
        std::string тексты;
        for (const Нарушение& н : итог.нарушения) {
            нарушители.insert(н.имя);
            тексты += н.текст + "\n";
        }
        EXPECT_EQ(нарушители, случаи[i].нарушители) << случаи[i].исходник << "\n" << случаи[i].текст << тексты;
    }
}

// The objects the build lists for a library of the program: its own and those
// of a library built here that it links are read, its header units and the
// objects of what is not the program are not.
TEST(StateOwnership, ReadsTheObjectsOfALibraryBuiltHereThatALibraryLinks) {
    Временная_папка папка;
    ASSERT_TRUE(папка.isValid());
    const fs::path корень = папка.path().toStdString();
    const fs::path сборка = корень / "build";
    fs::create_directories(сборка / "layers");
    fs::create_directories(корень / "src/core/helper");
    struct Файл {
        const char* граф;
        const char* цель;
        const char* исходник;  // under the tree
        const char* чей;
    };
    const Файл файлы[] = {
        {"core", "korvan_core", "src/core/month.cpp", "own"},
        {"core", "korvan_core_headers", "build/headers_alone/core/month.h.cpp", "headers"},
        {"core", "helper", "src/core/helper/helper.cpp", "linked"},
        {"test_core", "test_core", "tests/probe_test.cpp", "own"},
    };
    std::string объекты, команды = "[";
    for (const Файл& ф : файлы) {
        const fs::path объект = сборка / "obj" / ф.цель / "probe.o";
        объекты += std::string(ф.граф) + " " + ф.цель + " " + объект.string() + " " + ф.чей + "\n";
        if (команды.size() > 1) команды += ",";
        команды += "{\"directory\": \"" + сборка.string() + "\", \"command\": \"c++ -o " + объект.string() +
                   " -c " + (корень / ф.исходник).string() + "\", \"file\": \"" + (корень / ф.исходник).string() +
                   "\"}";
    }
    std::ofstream(сборка / "layers/objects.txt") << объекты;
    std::ofstream(сборка / "compile_commands.json") << команды + "]";
    std::set<std::string> прочитанные;
    for (const Объект& о : объекты_программы(сборка, "korvan-scheduler=app|core=core"))
        прочитанные.insert(о.цель + " " + о.модуль + " " + о.исходник.lexically_relative(корень).string());
    EXPECT_EQ(прочитанные, (std::set<std::string>{"korvan_core core src/core/month.cpp",
                                                   "helper core src/core/helper/helper.cpp"}));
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
