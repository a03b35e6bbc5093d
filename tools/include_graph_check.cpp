// Reads the #include lines of every file of the program's libraries and of
// the service (quoted ones, and those in angle brackets that name one of the
// program's modules, <core/ui/form_help.h>) and says where they break the
// module graph that the build declares (written by tests/CMakeLists.txt as
// one line a library). The lines are read as the preprocessor reads them: a
// line continued by a backslash is one line, "%:" is "#", and #include_next
// and #import include too. Every file of a library's folder is read, whatever
// its extension. The build itself compiles every header on its own with its
// library's include path (korvan_headers_alone in src/CMakeLists.txt), so
// what this check says is also what the compiler holds to; this check states
// the graph in words and names the few includes the compiler accepts anyway:
//
//   <library> <logic|window> <folder> <modules it sees, comma-separated> <libraries it links, comma-separated or ->
//
// A library's folder holds its sources; a logic library's folder leaves out
// its ui/ folder, which is the window library's. An include breaks the graph
// when it names a module the library does not see (one above it, or beside
// it), when logic includes window code, when it names a library the library
// does not link, directly or through the libraries it links, and when it is
// written as a path relative to the file rather than by module path
// ("core/ui/tab_frame.h"): the compiler accepts those whatever the include
// folders, as it does a path with "." or ".." in it or an absolute one. A
// linked library that no source includes is named too. Exit status 1 when
// anything is wrong.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Library {
    std::string name;
    fs::path folder;
    std::set<std::string> sees;
    std::vector<std::string> links;
    bool window = false;
};

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty() && part != "-") parts.push_back(part);
    return parts;
}

// The module a library belongs to: core for core and core_ui.
std::string module_of(const std::string& library) {
    if (library == "service_logic") return "service";
    const std::string suffix = "_ui";
    if (library.size() > suffix.size() && library.compare(library.size() - suffix.size(), suffix.size(), suffix) == 0)
        return library.substr(0, library.size() - suffix.size());
    return library;
}

bool inside(const fs::path& file, const fs::path& folder) {
    const auto rel = file.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

class Graph {
public:
    explicit Graph(std::vector<Library> libraries) : libraries_(std::move(libraries)) {
        for (const Library& l : libraries_) {
            by_name_[l.name] = &l;
            if (module_of(l.name) == l.name || l.name == "service_logic") module_folder_[module_of(l.name)] = l.folder;
        }
    }

    // The library whose folder holds `file` (the window library before its logic).
    const Library* owner(const fs::path& file) const {
        const Library* found = nullptr;
        for (const Library& l : libraries_)
            if (inside(file, l.folder) && (!found || l.window)) found = &l;
        return found;
    }

    // The file an include names: a quoted one beside the including file first,
    // as the compiler looks, then by module path. Empty when it is no source
    // of ours (a system header, or one the build generates).
    fs::path resolve(const fs::path& from, const std::string& name, bool quoted) const {
        if (quoted) {
            const fs::path beside = (from.parent_path() / name).lexically_normal();
            if (fs::exists(beside)) return beside;
        }
        const fs::path path = fs::path(name).lexically_normal();
        if (path.empty() || path.is_absolute()) return {};
        const auto module = module_folder_.find(path.begin()->string());
        if (module == module_folder_.end()) return {};
        return (module->second / path.lexically_relative(*path.begin())).lexically_normal();
    }

    bool is_module(const std::string& name) const { return module_folder_.count(name) > 0; }

    // How `file` is written by module path: "core/ui/tab_frame.h".
    std::string module_path(const fs::path& file) const {
        for (const auto& [module, folder] : module_folder_)
            if (inside(file, folder)) return (fs::path(module) / file.lexically_relative(folder)).string();
        return file.string();
    }

    bool links(const Library& from, const std::string& to) const {
        std::set<std::string> seen;
        std::vector<std::string> open(from.links.begin(), from.links.end());
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            if (next == to) return true;
            if (!seen.insert(next).second) continue;
            if (const auto l = by_name_.find(next); l != by_name_.end())
                open.insert(open.end(), l->second->links.begin(), l->second->links.end());
        }
        return false;
    }

    const std::vector<Library>& libraries() const { return libraries_; }

private:
    std::vector<Library> libraries_;
    std::map<std::string, const Library*> by_name_;
    std::map<std::string, fs::path> module_folder_;
};

// Every file of a library's folder is one of its sources, whatever its
// extension (.h, .hpp, .inl, ...), but its CMakeLists.txt.
bool is_source(const fs::path& file) { return file.filename() != "CMakeLists.txt"; }

// A name with "." or ".." in its path, or an absolute one: the compiler finds
// it from the including file or from the root, whatever the include path.
bool written_around_the_path(const std::string& name) {
    const fs::path path(name);
    if (path.is_absolute()) return true;
    for (const auto& part : path)
        if (part == "." || part == "..") return true;
    return false;
}

// The file's lines as the preprocessor reads them: a backslash at the end of a
// line joins the next one to it. Each comes with the number of its first line.
std::vector<std::pair<int, std::string>> logical_lines(std::istream& in) {
    std::vector<std::pair<int, std::string>> lines;
    std::string joined;
    int number = 0, first = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (joined.empty()) first = number;
        if (!line.empty() && line.back() == '\\') {
            line.pop_back();
            joined += line;
            continue;
        }
        lines.emplace_back(first, joined + line);
        joined.clear();
    }
    if (!joined.empty()) lines.emplace_back(first, joined);
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: include_graph_check <graph file>\n";
        return 2;
    }
    std::ifstream graph_file(argv[1]);
    std::vector<Library> libraries;
    for (std::string line; std::getline(graph_file, line);) {
        std::istringstream in(line);
        Library l;
        std::string kind, folder, sees, links;
        if (!(in >> l.name >> kind >> folder >> sees >> links)) continue;
        l.folder = fs::path(folder).lexically_normal();
        const auto seen = split(sees);
        l.sees = {seen.begin(), seen.end()};
        l.links = split(links);
        l.window = kind == "window";
        libraries.push_back(std::move(l));
    }
    if (libraries.empty()) {
        std::cerr << argv[1] << ": no libraries\n";
        return 2;
    }
    const Graph graph(std::move(libraries));

    const std::regex include_line(
        R"re(^\s*(?:#|%:)\s*(?:include_next|include|import)\s*(?:"([^"]+)"|<([^>]+)>))re");
    int faults = 0, files = 0, includes = 0;
    auto fault = [&](const fs::path& file, int line, const std::string& text) {
        std::cout << file.string();
        if (line) std::cout << ":" << line;
        std::cout << ": " << text << "\n";
        ++faults;
    };
    for (const Library& library : graph.libraries()) {
        std::set<std::string> included;
        for (const auto& entry : fs::recursive_directory_iterator(library.folder)) {
            const fs::path file = entry.path().lexically_normal();
            if (!entry.is_regular_file() || !is_source(file) || graph.owner(file) != &library) continue;
            ++files;
            std::ifstream in(file, std::ios::binary);
            for (const auto& [number, line] : logical_lines(in)) {
                std::smatch m;
                if (!std::regex_search(line, m, include_line)) continue;
                const bool quoted = m[1].matched;
                const std::string name = quoted ? m[1] : m[2];
                const fs::path target = graph.resolve(file, name, quoted);
                if (written_around_the_path(name)) {
                    fault(file, number, "includes \"" + name + "\" by a path relative to the file or absolute" +
                                            (target.empty() ? std::string() : ": write \"" + graph.module_path(target) + "\""));
                    ++includes;
                    continue;
                }
                if (target.empty()) continue;  // a system or generated header
                ++includes;
                const Library* to = graph.owner(target);
                if (!to) {
                    fault(file, number, "includes \"" + name + "\" from outside the program's modules");
                    continue;
                }
                if (!graph.is_module(fs::path(name).begin()->string()))
                    fault(file, number, "includes \"" + name + "\" by a path relative to the file: write \"" +
                                            graph.module_path(target) + "\"");
                if (to == &library) continue;
                const std::string module = module_of(to->name);
                included.insert(to->name);
                if (!library.sees.count(module)) {
                    fault(file, number, "includes \"" + name + "\": " + library.name + " does not see " + module +
                                            " (a module above it or beside it)");
                } else if (!library.window && to->window) {
                    fault(file, number, "includes \"" + name + "\": logic includes window code of " + to->name);
                } else if (!graph.links(library, to->name)) {
                    fault(file, number, "includes \"" + name + "\": " + library.name + " does not link " + to->name);
                }
            }
        }
        for (const std::string& link : library.links)
            if (!included.count(link))
                fault(library.folder, 0, "korvan_" + library.name + " links korvan_" + link + " but includes nothing of it");
    }
    if (faults) {
        std::cout << faults << " place(s) against the module graph\n";
        return 1;
    }
    std::cout << files << " files, " << includes << " includes of the program's modules: all follow the graph\n";
    return 0;
}
