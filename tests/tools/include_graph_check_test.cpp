// The include check on a small tree of its own: core with its window code,
// source_data and computation above it, and a test that sees core. It reads
// what the compiler opened: records written here as ninja keeps them, and
// the dependency files the compiler itself writes for small sources compiled
// here through include views laid out as the build lays them out.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/home_folders.h"

namespace fs = std::filesystem;

namespace {

void записать(const fs::path& путь, const std::string& текст) {
    fs::create_directories(путь.parent_path());
    std::ofstream(путь, std::ios::binary) << текст;
}

struct Итог_команды {
    int код = -1;
    std::string вывод;
};

Итог_команды Выполнить(const std::string& команда) {
    Итог_команды итог;
    FILE* поток = popen((команда + " 2>&1").c_str(), "r");
    if (!поток) return итог;
    std::array<char, 512> буфер{};
    while (fgets(буфер.data(), буфер.size(), поток)) итог.вывод += буфер.data();
    const int статус = pclose(поток);
    итог.код = WIFEXITED(статус) ? WEXITSTATUS(статус) : -1;
    return итог;
}

std::string в_кавычках(const fs::path& путь) { return "'" + путь.string() + "'"; }

struct Цель {
    const char* имя;
    const char* вид;    // logic or window
    const char* папка;  // under src/, "-" for a test
    const char* видит;
    const char* связи;
};

// The graph of the tree: computation sees source_data but does not link it.
const Цель ЦЕЛИ[] = {
    {"core", "logic", "core", "core", "-"},
    {"core_ui", "window", "core/ui", "core", "core"},
    {"source_data", "logic", "source_data", "core,source_data", "core"},
    {"computation", "logic", "computation", "core,source_data,computation", "core"},
    {"test_core", "logic", "-", "core", "-"},
};

// The tree: the sources, a file of src/ that is no library's, a link in core
// to a computation header, a header outside the program ("sys/"), and the
// objects every target has, each with the files it read. It stands at the
// folder's real path, as the check names the files it judges (a temporary
// folder whose name is not UTF-8 is given by a descriptor's name).
class Дерево {
public:
    explicit Дерево(const fs::path& корень) : корень_(fs::canonical(корень)) {
        // Headers of different texts: the compiler takes two "#pragma once" files
        // of the same text and time for one.
        записать(src("core/month.h"), "#pragma once\nstruct Месяц;\n");
        записать(src("core/month.cpp"), "#include \"core/month.h\"\n");
        записать(src("core/ui/form_help.h"), "#pragma once\n#include \"core/month.h\"\nstruct Форма;\n");
        записать(src("core/ui/form.cpp"), "#include \"core/ui/form_help.h\"\n");
        записать(src("source_data/tab.h"), "#pragma once\nstruct Вкладка;\n");
        записать(src("source_data/tab.cpp"), "#include \"source_data/tab.h\"\n#include \"core/month.h\"\n");
        записать(src("computation/computation_state.h"), "#pragma once\nstruct Состояние;\n");
        записать(src("computation/state.cpp"), "#include \"computation/computation_state.h\"\n");
        записать(src("stray.h"), "#pragma once\nstruct Лишнее;\n");
        fs::create_symlink("../computation/computation_state.h", src("core/link.h"));
        записать(корень_ / "sys/stdio.h", "#pragma once\nstruct Системное;\n");
        записать(корень_ / "tests/probe_test.cpp", "\n");
        записать(build("src/core/korvan_core_ui_autogen/mocs_compilation.cpp"), "\n");
        // What the build generates: a copy of a computation header in computation's
        // folder there, a test's header, a header generated for no target.
        записать(build("src/computation/plan_copy.h"), "#pragma once\nstruct Копия;\n");
        записать(build("tests/test_core_autogen/include/probe.h"), "#pragma once\nstruct Проба;\n");
        записать(build("loose.h"), "#pragma once\nstruct Ничье;\n");
        std::string граф = "root " + src("").string() + "\n";
        for (const char* сгенерировано : {"core src/core", "core_ui src/core/ui", "core_ui src/core/korvan_core_ui_autogen",
                                          "computation src/computation", "test_core tests/test_core_autogen"}) {
            const std::string с = сгенерировано;
            граф += "generated " + с.substr(0, с.find(' ')) + " " + build(с.substr(с.find(' ') + 1)).string() + "\n";
        }
        for (const Цель& ц : ЦЕЛИ)
            граф += std::string(ц.имя) + " " + ц.вид + " " +
                    (std::string(ц.папка) == "-" ? std::string("-") : src(ц.папка).string()) + " " +
                    build("layers/" + std::string(ц.имя)).string() + " " + ц.видит + " " + ц.связи + "\n";
        записать(корень_ / "graph.txt", граф);
        const std::string системный = (корень_ / "sys/stdio.h").string();
        добавить("core", "korvan_core", "month", {"../src/core/month.cpp", системный, "layers/core/core/month.h"});
        добавить("core_ui", "korvan_core_ui", "form",
                 {"../src/core/ui/form.cpp", "layers/core_ui/core/ui/form_help.h", "layers/core_ui/core/month.h"});
        добавить("source_data", "korvan_source_data", "tab",
                 {"../src/source_data/tab.cpp", "layers/source_data/source_data/tab.h",
                  "layers/source_data/core/month.h"});
        добавить("computation", "korvan_computation", "state",
                 {"../src/computation/state.cpp", "layers/computation/computation/computation_state.h",
                  "layers/computation/core/month.h"});
        добавить("test_core", "test_core", "probe_test", {"../tests/probe_test.cpp", "layers/test_core/core/month.h"});
    }

    fs::path src(const std::string& путь) const { return корень_ / "src" / путь; }
    fs::path build(const std::string& путь) const { return корень_ / "build" / путь; }

    // Each target's include view as the build makes it: a folder a module,
    // a link a file, no ui/ in a logic view.
    void Разложить_виды() const {
        for (const Цель& ц : ЦЕЛИ) {
            std::stringstream видит(ц.видит);
            for (std::string модуль; std::getline(видит, модуль, ',');)
                for (const auto& e : fs::recursive_directory_iterator(src(модуль))) {
                    const fs::path путь = e.path().lexically_relative(src(модуль));
                    if (e.is_directory() || (std::string(ц.вид) == "logic" && *путь.begin() == "ui")) continue;
                    const fs::path ссылка = build("layers/" + std::string(ц.имя)) / модуль / путь;
                    fs::create_directories(ссылка.parent_path());
                    fs::create_symlink(e.path(), ссылка);
                }
        }
    }

    // An object of `цель` with what the compiler read for it, as ninja keeps it
    // ("STALE" when the record is older than the object; nothing at all when
    // `прочитано` is empty).
    void добавить(const std::string& цель, const std::string& сборочная_цель, const std::string& имя,
                  const std::vector<std::string>& прочитано, const std::string& запись = "VALID") {
        const std::string объект = "obj/" + сборочная_цель + "/" + имя + ".o";
        this->объект(цель, сборочная_цель, build(объект));
        if (прочитано.empty()) return;
        записи_ += объект + ": #deps " + std::to_string(прочитано.size()) + ", deps mtime 1 (" + запись + ")\n";
        for (const std::string& ф : прочитано) записи_ += "    " + ф + "\n";
        записи_ += "\n";
    }

    void объект(const std::string& цель, const std::string& сборочная_цель, const fs::path& файл) {
        объекты_ += цель + " " + сборочная_цель + " " + файл.string() + "\n";
    }

    // The check on the objects above and on the compiler's own dependency files.
    Итог_команды Проверить(const std::vector<fs::path>& файлы_компилятора = {}) const {
        записать(корень_ / "objects.txt", объекты_);
        записать(корень_ / "deps.txt", записи_);
        std::string команда = std::string("'") + INCLUDE_GRAPH_CHECK + "' " + в_кавычках(корень_ / "graph.txt") + " " +
                              в_кавычках(корень_ / "objects.txt") + " " + в_кавычках(build("")) + " --deps " +
                              в_кавычках(корень_ / "deps.txt");
        for (const fs::path& ф : файлы_компилятора) команда += " " + в_кавычках(ф);
        return Выполнить(команда);
    }

private:
    fs::path корень_;
    std::string объекты_, записи_;
};

TEST(IncludeGraphCheck, JudgesEachFileTheCompilerOpenedByTheFileItReallyIs) {
    struct Случай {
        const char* цель;
        const char* сборочная_цель;
        std::vector<std::string> прочитано;  // the source first, as ninja keeps it
        const char* ошибка;                  // "" when the object follows the graph
        const char* запись = "VALID";
    };
    const std::string МОК = "src/core/korvan_core_ui_autogen/mocs_compilation.cpp";
    const Случай случаи[] = {
        {"core", "korvan_core", {"../src/core/month.cpp", "layers/core/core/month.h"}, ""},
        {"test_core", "test_core", {"../tests/probe_test.cpp", "layers/test_core/core/month.h"}, ""},
        // What ninja keeps of "../computation/computation_state.h" from a core
        // source, however the include was spelt.
        {"core", "korvan_core", {"../src/core/month.cpp", "../src/computation/computation_state.h"},
         "core does not see computation"},
        // A link in core to a computation header, through core's own view.
        {"core", "korvan_core", {"../src/core/month.cpp", "layers/core/core/link.h"}, "core does not see computation"},
        {"test_core", "test_core", {"../tests/probe_test.cpp", "../src/computation/computation_state.h"},
         "test_core does not see computation"},
        {"source_data", "korvan_source_data", {"../src/source_data/tab.cpp", "../src/core/ui/form_help.h"},
         "logic opens window code of core_ui"},
        {"computation", "korvan_computation", {"../src/computation/state.cpp", "layers/computation/source_data/tab.h"},
         "computation does not link source_data"},
        // A module it sees, or its own, reached around its include path.
        {"source_data", "korvan_source_data", {"../src/source_data/tab.cpp", "../src/core/month.h"},
         "not through source_data's include path: write \"core/month.h\""},
        {"core_ui", "korvan_core_ui", {"../src/core/ui/form.cpp", "../src/core/ui/form_help.h"},
         "not through core_ui's include path: write \"core/ui/form_help.h\""},
        // moc's sources name their headers by relative paths, only in the target's own generated folder.
        {"core_ui", "korvan_core_ui", {МОК, "../src/core/ui/form_help.h"}, ""},
        {"core_ui", "korvan_core", {МОК, "../src/core/ui/form_help.h"}, "not through core_ui's include path"},
        {"core", "korvan_core", {"../src/core/month.cpp", "../src/stray.h"},
         "belongs to none of the program's libraries"},
        // What ninja keeps of "core/../computation/…" read through a linked folder.
        {"core", "korvan_core", {"../src/core/month.cpp", "layers/core/computation/computation_state.h"},
         "which is not there"},
        {"core", "korvan_core", {"../src/core/month.cpp", "layers/core/core/month.h"}, "older than the object",
         "STALE"},
        {"core", "korvan_core", {}, "no record of the files read"},
        // What the build generates is judged as a file of the target it is generated for.
        {"core", "korvan_core", {"../src/core/month.cpp", "src/computation/plan_copy.h"}, "core does not see computation"},
        {"computation", "korvan_computation", {"../src/computation/state.cpp", "src/computation/plan_copy.h"}, ""},
        {"source_data", "korvan_source_data", {"../src/source_data/tab.cpp", "src/core/korvan_core_ui_autogen/mocs_compilation.cpp"},
         "logic opens window code of core_ui"},
        {"core", "korvan_core", {"../src/core/month.cpp", "tests/test_core_autogen/include/probe.h"},
         "generated for test_core alone"},
        {"test_core", "test_core", {"../tests/probe_test.cpp", "tests/test_core_autogen/include/probe.h"}, ""},
        {"core", "korvan_core", {"../src/core/month.cpp", "loose.h"}, "generated for no target of the graph"},
    };
    for (const Случай& с : случаи) {
        Временная_папка папка;
        ASSERT_TRUE(папка.isValid());
        Дерево дерево(папка.path().toStdString());
        дерево.Разложить_виды();
        дерево.добавить(с.цель, с.сборочная_цель, "probe", с.прочитано, с.запись);
        const Итог_команды итог = дерево.Проверить();
        const std::string ошибка = с.ошибка;
        const std::string случай = с.прочитано.empty() ? "(nothing)" : с.прочитано.back();
        EXPECT_EQ(итог.код, ошибка.empty() ? 0 : 1) << случай << "\n" << итог.вывод;
        if (!ошибка.empty()) EXPECT_NE(итог.вывод.find(ошибка), std::string::npos) << случай << "\n" << итог.вывод;
    }
}

TEST(IncludeGraphCheck, NamesALinkOfWhichNothingIsOpened) {
    Временная_папка папка;
    ASSERT_TRUE(папка.isValid());
    Дерево дерево(папка.path().toStdString());
    дерево.Разложить_виды();
    EXPECT_EQ(дерево.Проверить().код, 0);
    // core_ui's only other object opens nothing of core.
    Временная_папка другая;
    ASSERT_TRUE(другая.isValid());
    const fs::path корень = другая.path().toStdString();
    Дерево без_связи(корень);
    без_связи.Разложить_виды();
    std::ifstream in(корень / "graph.txt");
    std::stringstream граф;
    граф << in.rdbuf();
    std::string текст = граф.str();
    // source_data links core_ui as well, and opens nothing of it.
    const std::string было = "core,source_data core\n";
    текст.replace(текст.find(было), было.size(), "core,source_data core,core_ui\n");
    записать(корень / "graph.txt", текст);
    const Итог_команды итог = без_связи.Проверить();
    EXPECT_EQ(итог.код, 1) << итог.вывод;
    EXPECT_NE(итог.вывод.find("korvan_source_data links korvan_core_ui but opens nothing of it"), std::string::npos)
        << итог.вывод;
}

// A fault is named at the line that names the file: each source's own
// include once, and a header's include once however many units read it.
TEST(IncludeGraphCheck, NamesEachPlaceOnce) {
    Временная_папка папка;
    ASSERT_TRUE(папка.isValid());
    Дерево дерево(папка.path().toStdString());
    const std::string В_ВЫЧИСЛЕНИЕ = "#include \"../computation/computation_state.h\"\n";
    for (const char* файл : {"core/a.cpp", "core/b.cpp", "core/bad.h"}) записать(дерево.src(файл), В_ВЫЧИСЛЕНИЕ);
    for (const char* файл : {"core/c.cpp", "core/d.cpp"}) записать(дерево.src(файл), "#include \"core/bad.h\"\n");
    дерево.Разложить_виды();
    for (const std::string имя : {"a", "b"})
        дерево.добавить("core", "korvan_core", имя, {"../src/core/" + имя + ".cpp", "../src/computation/computation_state.h"});
    for (const std::string имя : {"c", "d"})
        дерево.добавить("core", "korvan_core", имя,
                        {"../src/core/" + имя + ".cpp", "layers/core/core/bad.h", "../src/computation/computation_state.h"});
    const Итог_команды итог = дерево.Проверить();
    EXPECT_EQ(итог.код, 1);
    auto сколько = [&](const std::string& что) {
        int n = 0;
        for (std::size_t i = итог.вывод.find(что); i != std::string::npos; i = итог.вывод.find(что, i + 1)) ++n;
        return n;
    };
    EXPECT_EQ(сколько(дерево.src("core/a.cpp").string() + ":1: "), 1) << итог.вывод;
    EXPECT_EQ(сколько(дерево.src("core/b.cpp").string() + ":1: "), 1) << итог.вывод;
    EXPECT_EQ(сколько(дерево.src("core/bad.h").string() + ":1: "), 1) << итог.вывод;
    EXPECT_EQ(сколько("core does not see computation"), 3) << итог.вывод;
}

// Small sources compiled here through the views, the compiler writing what it
// opened: each include spelt so that no reader of include lines would take it,
// and the file it opens judged all the same, or refused by the compiler
// because the view does not hold it.
TEST(IncludeGraphCheck, CatchesAnIncludeHoweverItIsSpelt) {
    struct Случай {
        const char* цель;
        const char* файл;   // under src/
        std::string текст;
        const char* ошибка;  // "" when it follows the graph; "does not compile" when the view refuses it
    };
    const std::string В_ВЫЧИСЛЕНИЕ = "\"../computation/computation_state.h\"";
    const Случай случаи[] = {
        {"core", "core/probe.cpp", "#include \"core/month.h\"\n", ""},
        {"core", "core/probe.cpp", "#define H " + В_ВЫЧИСЛЕНИЕ + "\n#include H\n", "core does not see computation"},
        {"core", "core/probe.cpp", "#/**/include " + В_ВЫЧИСЛЕНИЕ + "\n", "core does not see computation"},
        {"core", "core/probe.cpp", "\xEF\xBB\xBF#include " + В_ВЫЧИСЛЕНИЕ + "\n", "core does not see computation"},
        {"core", "core/probe.cpp", "#define H " + В_ВЫЧИСЛЕНИЕ + "\n#if __has_include(H)\n#include H\n#endif\n",
         "core does not see computation"},
        {"core", "core/probe.cpp", "#include \"core/link.h\"\n", "core does not see computation"},
        {"core", "core/probe.cpp", "#define U \"ui/form_help.h\"\n#include U\n", "logic opens window code of core_ui"},
        {"core", "core/probe.cpp", "#define U <core/ui/form_help.h>\n#include U\n", "does not compile"},
        {"core", "core/probe.cpp", "%:include <source_data/tab.h>\n", "does not compile"},
        {"source_data", "source_data/probe.cpp", "#include \"../core/month.h\"\n", "write \"core/month.h\""},
        // A header compiled on its own through its library's view: ".." stays inside the view.
        {"core", "core/probe.h", "#pragma once\n#define H " + В_ВЫЧИСЛЕНИЕ + "\n#include H\n", "does not compile"},
    };
    for (const Случай& с : случаи) {
        Временная_папка папка;
        ASSERT_TRUE(папка.isValid());
        Дерево дерево(папка.path().toStdString());
        записать(дерево.src(с.файл), с.текст);
        дерево.Разложить_виды();
        const fs::path файл = дерево.src(с.файл);
        fs::path единица = файл;
        if (файл.extension() == ".h") {
            единица = дерево.build("headers_alone/probe.h.cpp");
            записать(единица, std::string("#include <") + с.файл + ">\n");
        }
        const fs::path объект = дерево.build("obj/probe.o"), зависимости = дерево.build("obj/probe.d");
        fs::create_directories(объект.parent_path());
        const Итог_команды сборка = Выполнить(std::string("'") + KORVAN_CXX + "' -std=c++20 -E -MD -MF " +
                                              в_кавычках(зависимости) + " -MT " + в_кавычках(объект) + " -I " +
                                              в_кавычках(дерево.build(std::string("layers/") + с.цель)) + " " +
                                              в_кавычках(единица) + " -o /dev/null");
        const std::string ошибка = с.ошибка;
        if (ошибка == "does not compile") {
            EXPECT_NE(сборка.код, 0) << с.текст << сборка.вывод;
            continue;
        }
        ASSERT_EQ(сборка.код, 0) << с.текст << сборка.вывод;
        дерево.объект(с.цель, std::string("korvan_") + с.цель, объект);  // its record is the compiler's own file
        const Итог_команды итог = дерево.Проверить({зависимости});
        EXPECT_EQ(итог.код, ошибка.empty() ? 0 : 1) << с.текст << итог.вывод;
        if (ошибка.empty()) continue;
        EXPECT_NE(итог.вывод.find(ошибка), std::string::npos) << с.текст << итог.вывод;
        // The place is the source's line that names the file, when one does.
        if (с.текст.find("computation_state.h") != std::string::npos)
            EXPECT_NE(итог.вывод.find(файл.string() + ":"), std::string::npos) << итог.вывод;
    }
}

// A small project laid out as the program is (core, and computation above
// it), its graph and records written by the build's own CMake code
// (cmake/korvan_graph.cmake), configured, built with ninja and checked: what
// the build adds to a library beside its own sources is judged as the
// library's.
class Малый_проект {
public:
    explicit Малый_проект(const fs::path& корень) : корень_(корень) {
        записать(корень_ / "CMakeLists.txt",
                 "cmake_minimum_required(VERSION 3.25)\nproject(probe LANGUAGES CXX)\n"
                 "set(CMAKE_CXX_STANDARD 20)\nset(KORVAN_MODULES core computation)\n"
                 "include(" KORVAN_SOURCE_DIR "/cmake/korvan_graph.cmake)\nkorvan_module_files()\n"
                 "add_subdirectory(src/core)\nadd_subdirectory(src/computation)\n");
        записать(src("core/month.h"), "#pragma once\nstruct Месяц {};\n");
        записать(src("core/month.cpp"), "#include \"core/month.h\"\n");
        записать(src("computation/plan.h"), "#pragma once\nstruct План {};\n");
        записать(src("computation/plan.cpp"), "#include \"computation/plan.h\"\n#include \"core/month.h\"\n");
        записать(src("computation/CMakeLists.txt"),
                 "korvan_module(computation SOURCES plan.cpp plan.h LINKS korvan_core)\n"
                 "# A copy of a computation header, generated into computation's build folder.\n"
                 "configure_file(plan.h ${CMAKE_CURRENT_BINARY_DIR}/plan_copy.h COPYONLY)\n");
        // core links a library built beside it that is none of the graph's.
        core_cmake_ =
            "korvan_module(core SOURCES month.cpp month.h LINKS helper)\n"
            "add_library(helper STATIC ${CMAKE_SOURCE_DIR}/src/core/helper/helper.cpp)\n"
            "target_include_directories(helper PRIVATE ${CMAKE_SOURCE_DIR}/src)\n";
        helper_ = "int помощник() { return 1; }\n";
    }

    fs::path src(const std::string& путь) const { return корень_ / "src" / путь; }
    fs::path build(const std::string& путь) const { return корень_ / "build" / путь; }
    std::string core_cmake_, helper_;
    std::string probe_;  // src/core/probe.cpp, a source of core, when not empty

    // Configures with `генератор`, builds and checks: the configure's output
    // when it stops there, else the check's.
    Итог_команды Собрать_и_проверить(const std::string& генератор = "Ninja") const {
        записать(src("core/CMakeLists.txt"), core_cmake_);
        записать(src("core/helper/helper.cpp"), helper_);
        if (!probe_.empty()) {
            записать(src("core/probe.cpp"), probe_);
            записать(src("core/CMakeLists.txt"), core_cmake_ + "target_sources(korvan_core PRIVATE probe.cpp)\n");
        }
        const fs::path сборка = корень_ / "build";
        const Итог_команды настройка = Выполнить(
            std::string("'") + KORVAN_CMAKE + "' -S " + в_кавычках(корень_) + " -B " + в_кавычках(сборка) + " -G '" +
            генератор + "' -DCMAKE_CXX_COMPILER='" + KORVAN_CXX + "'" +
            (генератор == "Ninja" ? std::string(" -DCMAKE_MAKE_PROGRAM='") + KORVAN_NINJA + "'" : std::string()));
        if (настройка.код != 0) return настройка;
        const Итог_команды построение =
            Выполнить(std::string("'") + KORVAN_CMAKE + "' --build " + в_кавычках(сборка));
        if (построение.код != 0) return {-1, построение.вывод};
        return Выполнить(std::string("'") + INCLUDE_GRAPH_CHECK + "' " + в_кавычках(сборка / "layers/graph.txt") +
                         " " + в_кавычках(сборка / "layers/objects.txt") + " " + в_кавычках(сборка) + " --ninja '" +
                         KORVAN_NINJA + "'");
    }

private:
    fs::path корень_;
};

TEST(IncludeGraphCheck, JudgesWhatTheBuildAddsToALibraryAsTheLibrarys) {
    struct Случай {
        const char* что;
        std::string core_cmake_дополнение;  // appended to core's CMakeLists.txt
        std::string helper;                 // the plain library's source
        std::string probe;                  // a source of core, "@BUILD@" the build folder
        const char* ошибка;                 // "" when it follows the graph
    };
    const std::string ПОМОЩНИК = "int помощник() { return 1; }\n";
    const Случай случаи[] = {
        {"the clean project", "", ПОМОЩНИК, "#include \"core/month.h\"\n", ""},
        {"a library linked into core that includes a computation header", "",
         "#include \"computation/plan.h\"\n" + ПОМОЩНИК, "", "core does not see computation"},
        {"a core source that includes a computation header's copy generated into computation's build folder",
         "target_include_directories(korvan_core PRIVATE ${CMAKE_BINARY_DIR}/src/computation)\n", ПОМОЩНИК,
         "#include \"plan_copy.h\"\n", "core does not see computation"},
        {"a core source that includes a header generated into the build folder for no target",
         "file(WRITE ${CMAKE_BINARY_DIR}/loose.h \"#pragma once\\n\")\n", ПОМОЩНИК,
         "#include \"@BUILD@/loose.h\"\n", "generated for no target of the graph"},
    };
    for (const Случай& с : случаи) {
        Временная_папка папка;
        ASSERT_TRUE(папка.isValid());
        Малый_проект проект(папка.path().toStdString());
        проект.core_cmake_ += с.core_cmake_дополнение;
        проект.helper_ = с.helper;
        проект.probe_ = с.probe;
        if (const std::size_t i = проект.probe_.find("@BUILD@"); i != std::string::npos)
            проект.probe_.replace(i, 7, проект.build("").string());
        const Итог_команды итог = проект.Собрать_и_проверить();
        const std::string ошибка = с.ошибка;
        EXPECT_EQ(итог.код, ошибка.empty() ? 0 : 1) << с.что << "\n" << итог.вывод;
        if (!ошибка.empty()) EXPECT_NE(итог.вывод.find(ошибка), std::string::npos) << с.что << "\n" << итог.вывод;
    }
}

TEST(IncludeGraphCheck, AConfigureWithAGeneratorWithoutNinjasRecordStopsWithAPlainMessage) {
    Временная_папка папка;
    ASSERT_TRUE(папка.isValid());
    const Итог_команды итог = Малый_проект(папка.path().toStdString()).Собрать_и_проверить("Unix Makefiles");
    EXPECT_NE(итог.код, 0) << итог.вывод;
    // CMake breaks the message into lines of its own.
    std::string слова;
    std::istringstream вывод(итог.вывод);
    for (std::string слово; вывод >> слово;) слова += слово + " ";
    EXPECT_NE(слова.find("the \"Unix Makefiles\" generator keeps none. Configure with -G Ninja"), std::string::npos)
        << итог.вывод;
}

// The build's own views: a folder of its own for each module a target sees
// (so ".." from a file in it stays in the view), and no ui/ in a logic one.
TEST(IncludeGraphCheck, TheBuildsLogicViewsHoldNoWindowCode) {
    std::ifstream граф(KORVAN_BINARY_DIR "/layers/graph.txt");
    int видов = 0;
    for (std::string строка; std::getline(граф, строка);) {
        std::istringstream поля(строка);
        std::string имя, вид, папка, область, видит;
        if (!(поля >> имя >> вид >> папка >> область >> видит)) continue;
        ++видов;
        std::stringstream модули(видит);
        for (std::string модуль; std::getline(модули, модуль, ',');) {
            const fs::path m = fs::path(область) / модуль;
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(m))) << m << " is a folder of its own, not a link";
            const fs::path ui = m / "ui";
            if (вид == "logic")
                EXPECT_FALSE(fs::exists(fs::symlink_status(ui))) << имя << " is logic and sees " << ui;
            else if (fs::is_directory(fs::path(KORVAN_SOURCE_DIR) / "src" / модуль / "ui"))
                EXPECT_TRUE(fs::is_directory(ui)) << имя << " is window code and sees no " << ui;
        }
    }
    EXPECT_GT(видов, 0);
}

}  // namespace
