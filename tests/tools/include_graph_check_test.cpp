// The include check on a small tree of its own: core with its window code and
// source_data above it, one include line (or two joined by a backslash) a case.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

void записать(const fs::path& путь, const std::string& текст) {
    fs::create_directories(путь.parent_path());
    std::ofstream(путь) << текст;
}

struct Итог_проверки {
    int код = -1;
    std::string вывод;
};

// The check run on the tree in `корень` with `строка` added to `файл`.
Итог_проверки Проверить(const fs::path& корень, const std::string& файл, const std::string& строка) {
    записать(корень / "core/month.h", "#pragma once\n");
    записать(корень / "core/month.cpp", "#include \"core/month.h\"\n");
    записать(корень / "core/ui/form_help.h", "#pragma once\n#include \"core/month.h\"\n");
    записать(корень / "core/ui/form.cpp", "#include \"core/ui/form_help.h\"\n");
    записать(корень / "source_data/tab.h", "#pragma once\n");
    записать(корень / "source_data/tab.cpp", "#include \"source_data/tab.h\"\n#include \"core/month.h\"\n");
    std::ofstream(корень / файл, std::ios::app) << строка << "\n";
    const fs::path граф = корень / "graph.txt";
    записать(граф, "core logic " + (корень / "core").string() + " core -\n" +
                       "core_ui window " + (корень / "core/ui").string() + " core core\n" +
                       "source_data logic " + (корень / "source_data").string() + " core,source_data core\n");

    Итог_проверки итог;
    const std::string команда = std::string("'") + INCLUDE_GRAPH_CHECK + "' '" + граф.string() + "' 2>&1";
    FILE* поток = popen(команда.c_str(), "r");
    if (!поток) return итог;
    std::array<char, 512> буфер{};
    while (fgets(буфер.data(), буфер.size(), поток)) итог.вывод += буфер.data();
    const int статус = pclose(поток);
    итог.код = WIFEXITED(статус) ? WEXITSTATUS(статус) : -1;
    return итог;
}

TEST(IncludeGraphCheck, RefusesEachIncludeAgainstTheGraphQuotedOrInAngleBrackets) {
    struct Случай {
        const char* файл;
        const char* строка;
        const char* ошибка;  // "" when the include follows the graph
    };
    const Случай случаи[] = {
        {"source_data/tab.cpp", "#include <vector>", ""},
        {"source_data/tab.cpp", "#include <QString>", ""},
        {"core/ui/form.cpp", "#include <core/month.h>", ""},
        {"source_data/tab.cpp", "#include \"core/ui/form_help.h\"", "logic includes window code of core_ui"},
        {"source_data/tab.cpp", "#include <core/ui/form_help.h>", "logic includes window code of core_ui"},
        {"source_data/tab.cpp", "  #  include   <core/ui/form_help.h>", "logic includes window code of core_ui"},
        {"core/month.cpp", "#include \"source_data/tab.h\"", "core does not see source_data"},
        {"core/month.cpp", "#include <source_data/tab.h>", "core does not see source_data"},
        {"source_data/tab.cpp", "#include \"../core/month.h\"", "by a path relative to the file"},
        {"core/month.h", "#include <./source_data/tab.h>", "by a path relative to the file"},
        {"core/month.h", "#include \"core/../source_data/tab.h\"", "by a path relative to the file"},
        // Spelt as the preprocessor also reads it.
        {"core/month.cpp", "%:include <source_data/tab.h>", "core does not see source_data"},
        {"core/month.cpp", "#  include \\\n <source_data/tab.h>", "core does not see source_data"},
        {"core/month.cpp", "#include_next <source_data/tab.h>", "core does not see source_data"},
        // Every file of a library's folder is read, whatever its extension.
        {"core/extra.hpp", "#pragma once\n#include \"source_data/tab.h\"", "core does not see source_data"},
        {"core/ui/extra.inl", "#include <source_data/tab.h>", "core_ui does not see source_data"},
    };
    for (const Случай& с : случаи) {
        QTemporaryDir папка;
        ASSERT_TRUE(папка.isValid());
        const Итог_проверки итог = Проверить(папка.path().toStdString(), с.файл, с.строка);
        const std::string ошибка = с.ошибка;
        EXPECT_EQ(итог.код, ошибка.empty() ? 0 : 1) << с.строка << "\n" << итог.вывод;
        if (!ошибка.empty()) {
            EXPECT_NE(итог.вывод.find(ошибка), std::string::npos) << с.строка << "\n" << итог.вывод;
            EXPECT_NE(итог.вывод.find(с.файл), std::string::npos) << итог.вывод;
        }
    }
}

}  // namespace
