// Says where the files the compiler opened break the module graph that the
// build declares. It reads no source text: for every object file of the
// program's libraries, programs and tests it takes the files the compiler
// read to make it, as the build tool recorded them (`ninja -t deps`, or
// dependency files in the same form or in the compiler's own -MD form; a
// relative path is one from the build folder), and resolves each to the file
// it really is (links followed). So an include spelt any way the
// preprocessor accepts (through a macro, behind a comment, after a
// byte-order mark, under __has_include) or reached through a link is judged
// by the file it opened. A fault names the line of the unit's own files that
// names the file, where one does, else the unit's source.
//
// The graph, written by the build (korvan_write_graph in src/CMakeLists.txt),
// one line a target:
//
//   root <folder>      every file under it belongs to one of the libraries
//   generated <target> <folder or file>
//                      the build generates it (or every file under it) for the
//                      target, in the build folder: a library's own folder
//                      there, a build target's <target>_autogen/, a generated
//                      source the target lists
//   <target> <logic|window> <folder or -> <include view>
//            <modules it sees, comma-separated> <libraries it links, comma-separated or ->
//
// A library's folder holds its sources; a logic library's folder leaves out
// its ui/ folder, which is the window library's. A program or test has no
// folder ("-") and is held to what it sees. The objects, one line each:
//
//   <target of the graph> <build target> <object file> [own|headers|linked]
//
// (a library built here that a library of the graph links is judged as that
// library: its objects are listed under it, "linked").
//
// A file breaks the graph when it belongs to a module the target does not
// see (one above it, or beside it), when logic opens window code, when a
// library opens a library it does not link, directly or through the
// libraries it links, when it belongs to no library though it lies among
// the program's sources, when it was generated into the build folder for no
// target (a file the build generates is judged as a file of the target it is
// generated for, a library's as that library's, and one generated for a
// program or test belongs to it alone), and when a source of ours was
// reached other than through the target's include view: by a path relative
// to the including file, or an absolute one ("ui/tab_frame.h",
// "../core/month.h"). Only the
// generated sources of the target's own folder `<target>_autogen` (moc's,
// which name their header by a relative path) may do that. A linked library
// of which nothing is opened is named too. An object without a current
// record of what it read is a fault as well: build first. Exit status 1 when
// anything is wrong.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Target {
    std::string name;
    bool window = false;
    fs::path folder;  // empty for a program or test
    fs::path view;
    std::set<std::string> sees;
    std::vector<std::string> links;
    std::vector<std::pair<std::string, fs::path>> objects;  // build target, object file
    std::vector<fs::path> generated;                        // in the build folder, for this target

    bool library() const { return !folder.empty(); }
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
    return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

// The path a link-free path names: the folders of the graph may be given
// through links themselves.
fs::path real(const fs::path& path) {
    std::error_code error;
    const fs::path r = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : r;
}

// ---- What the compiler read ------------------------------------------------

struct Record {
    bool stale = false;
    std::vector<std::string> files;  // the source first, as the compiler read it
};

// "<output>: #deps <n>, deps mtime <t> (VALID|STALE)" and the files indented
// below it (ninja -t deps); or "<output>: <file> <file> \" (a -MD file), the
// spaces in a name escaped by a backslash.
std::map<fs::path, Record> read_records(std::istream& in, const fs::path& build) {
    std::map<fs::path, Record> records;
    auto key = [&](const std::string& output) { return (build / output).lexically_normal(); };
    Record* open = nullptr;
    std::string pending;  // a -MD rule continued by backslashes
    auto close_make_rule = [&]() {
        if (pending.empty()) return;
        std::vector<std::string> words;
        std::string word;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const char c = pending[i];
            if (c == '\\' && i + 1 < pending.size() && pending[i + 1] == ' ') {
                word += ' ';
                ++i;
            } else if (c == ' ' || c == '\t') {
                if (!word.empty()) words.push_back(word);
                word.clear();
            } else {
                word += c;
            }
        }
        if (!word.empty()) words.push_back(word);
        pending.clear();
        if (words.empty() || words[0].empty() || words[0].back() != ':') return;
        Record& r = records[key(words[0].substr(0, words[0].size() - 1))];
        r.files.assign(words.begin() + 1, words.end());
    };
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!pending.empty()) {
            const bool more = !line.empty() && line.back() == '\\';
            pending += ' ' + line.substr(0, line.size() - (more ? 1 : 0));
            if (!more) close_make_rule();
            continue;
        }
        if (line.empty()) {
            open = nullptr;
            continue;
        }
        const std::size_t head = line[0] == ' ' || line[0] == '\t' ? std::string::npos : line.find(": #deps ");
        if (head != std::string::npos && line.back() == ')') {
            open = &records[key(line.substr(0, head))];
            open->stale = line.ends_with("(STALE)");
            open->files.clear();
        } else if (open && (line[0] == ' ' || line[0] == '\t')) {
            open->files.push_back(line.substr(line.find_first_not_of(" \t")));
        } else {
            open = nullptr;
            const bool more = line.back() == '\\';
            pending = line.substr(0, line.size() - (more ? 1 : 0));
            if (!more) close_make_rule();
        }
    }
    close_make_rule();
    return records;
}

// ---- The graph ---------------------------------------------------------------

class Graph {
public:
    Graph(std::vector<Target> targets, std::vector<fs::path> roots)
        : targets_(std::move(targets)), roots_(std::move(roots)) {
        for (const Target& t : targets_) by_name_[t.name] = &t;
    }

    // The library whose folder holds `file` (the window library before its logic).
    const Target* owner(const fs::path& file) const {
        const Target* found = nullptr;
        for (const Target& t : targets_)
            if (t.library() && inside(file, t.folder) && (!found || t.window)) found = &t;
        return found;
    }

    // The target `file` is generated for: the one whose generated folder or
    // file holds it most closely.
    const Target* generator(const fs::path& file) const {
        const Target* found = nullptr;
        std::size_t depth = 0;
        for (const Target& t : targets_)
            for (const fs::path& g : t.generated) {
                const std::size_t d = std::distance(g.begin(), g.end());
                if ((file == g || inside(file, g)) && (!found || d > depth)) {
                    found = &t;
                    depth = d;
                }
            }
        return found;
    }

    bool among_sources(const fs::path& file) const {
        for (const fs::path& root : roots_)
            if (inside(file, root)) return true;
        return false;
    }

    bool links(const Target& from, const std::string& to) const {
        std::set<std::string> seen;
        std::vector<std::string> open(from.links.begin(), from.links.end());
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            if (next == to) return true;
            if (!seen.insert(next).second) continue;
            if (const auto t = by_name_.find(next); t != by_name_.end())
                open.insert(open.end(), t->second->links.begin(), t->second->links.end());
        }
        return false;
    }

    // The rule of the graph `from` breaks by opening a file of `to`, or empty.
    std::string rule_broken(const Target& from, const Target& to) const {
        const std::string module = module_of(to.name);
        if (&to == &from) return {};
        if (!to.library()) return "generated for " + to.name + " alone, which is no library";
        if (!from.sees.count(module))
            return from.name + " does not see " + module + " (a module above it or beside it)";
        if (!from.window && to.window) return "logic opens window code of " + to.name;
        if (from.library() && !links(from, to.name)) return from.name + " does not link " + to.name;
        return {};
    }

    // How `file` is written through an include view: "core/ui/tab_frame.h".
    std::string module_path(const fs::path& file) const {
        if (const Target* t = owner(file)) {
            const auto logic = by_name_.find(module_of(t->name));
            const fs::path& module_folder = logic != by_name_.end() ? logic->second->folder : t->folder;
            return (fs::path(module_of(t->name)) / file.lexically_relative(module_folder)).string();
        }
        return file.string();
    }

    std::vector<Target>& targets() { return targets_; }
    Target* find(const std::string& name) {
        const auto t = by_name_.find(name);
        return t == by_name_.end() ? nullptr : const_cast<Target*>(t->second);
    }

private:
    std::vector<Target> targets_;
    std::vector<fs::path> roots_;
    std::map<std::string, const Target*> by_name_;
};

std::optional<Graph> read_graph(const fs::path& graph_file, const fs::path& objects_file) {
    std::ifstream graph_in(graph_file);
    std::vector<Target> targets;
    std::vector<fs::path> roots;
    std::vector<std::pair<std::string, fs::path>> generated;
    for (std::string line; std::getline(graph_in, line);) {
        std::istringstream in(line);
        std::string name, kind, folder, view, sees, links;
        if (!(in >> name >> kind)) continue;
        if (name == "root") {
            roots.push_back(real(kind));
            continue;
        }
        if (name == "generated") {
            if (in >> folder) generated.emplace_back(kind, real(folder));
            continue;
        }
        if (!(in >> folder >> view >> sees >> links)) continue;
        Target t;
        t.name = name;
        t.window = kind == "window";
        if (folder != "-") t.folder = real(folder);
        t.view = fs::path(view).lexically_normal();
        const auto seen = split(sees);
        t.sees = {seen.begin(), seen.end()};
        t.links = split(links);
        targets.push_back(std::move(t));
    }
    if (targets.empty()) {
        std::cerr << graph_file.string() << ": no targets\n";
        return std::nullopt;
    }
    for (const auto& [name, path] : generated) {
        const auto t = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.name == name; });
        if (t == targets.end()) {
            std::cerr << graph_file.string() << ": " << name << " has generated files but is not in the graph\n";
            return std::nullopt;
        }
        t->generated.push_back(path);
    }
    Graph graph(std::move(targets), std::move(roots));
    std::ifstream objects_in(objects_file);
    int objects = 0;
    for (std::string line; std::getline(objects_in, line);) {
        std::istringstream in(line);
        std::string name, target, object;
        if (!(in >> name >> target >> object)) continue;
        Target* t = graph.find(name);
        if (!t) {
            std::cerr << objects_file.string() << ": " << name << " is not in the graph\n";
            return std::nullopt;
        }
        t->objects.emplace_back(target, fs::path(object).lexically_normal());
        ++objects;
    }
    if (!objects) {
        std::cerr << objects_file.string() << ": no object files\n";
        return std::nullopt;
    }
    return graph;
}

// ---- Where a file is named -----------------------------------------------------

// The first line of `files` (the unit's own files read before the one named,
// in the order the compiler read them) that names `name`: the include or the
// macro that opened it. Empty when none does.
std::string naming_line(const std::vector<fs::path>& files, const std::string& name) {
    static std::map<fs::path, std::vector<std::string>> texts;
    for (const fs::path& file : files) {
        auto [text, fresh] = texts.try_emplace(file);
        if (fresh) {
            std::ifstream in(file, std::ios::binary);
            for (std::string line; std::getline(in, line);) text->second.push_back(line);
        }
        for (std::size_t i = 0; i < text->second.size(); ++i)
            if (text->second[i].find(name) != std::string::npos) return file.string() + ":" + std::to_string(i + 1);
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage =
        "usage: include_graph_check <graph file> <objects file> <build folder> --ninja <ninja>\n"
        "       include_graph_check <graph file> <objects file> <build folder> --deps <file>...\n";
    if (argc < 6) {
        std::cerr << usage;
        return 2;
    }
    const fs::path build = fs::path(argv[3]).lexically_normal();
    auto graph = read_graph(argv[1], argv[2]);
    if (!graph) return 2;

    std::map<fs::path, Record> records;
    const std::string source = argv[4];
    if (source == "--ninja" && argc == 6) {
        const std::string command = std::string("'") + argv[5] + "' -C '" + build.string() + "' -t deps";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            std::cerr << "cannot run " << command << "\n";
            return 2;
        }
        std::string text;
        char buffer[1 << 16];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        if (pclose(pipe) != 0) {
            std::cerr << command << " failed\n";
            return 2;
        }
        std::istringstream in(text);
        records = read_records(in, build);
    } else if (source == "--deps") {
        for (int i = 5; i < argc; ++i) {
            std::ifstream in(argv[i]);
            if (!in) {
                std::cerr << argv[i] << ": cannot read\n";
                return 2;
            }
            records.merge(read_records(in, build));
        }
    } else {
        std::cerr << usage;
        return 2;
    }

    // Each path as a record lists it: the file it really is and whose it is.
    struct Opened {
        fs::path listed;  // made absolute
        fs::path file;    // empty when it is not there
        const Target* owner = nullptr;
        bool among_sources = false;
        bool in_build = false;             // in the build folder
        const Target* generator = nullptr;  // there, the target it is generated for
        bool ours() const { return owner || among_sources || generator; }
    };
    const fs::path real_build = real(build);
    std::unordered_map<std::string, Opened> known;
    auto look_up = [&](const std::string& path) -> const Opened& {
        auto [o, fresh] = known.try_emplace(path);
        if (fresh) {
            Opened& opened = o->second;
            opened.listed = (build / path).lexically_normal();
            std::error_code error;
            opened.file = fs::canonical(opened.listed, error);
            if (error) {
                opened.file.clear();
            } else {
                opened.owner = graph->owner(opened.file);
                opened.among_sources = graph->among_sources(opened.file);
                opened.in_build = inside(opened.file, real_build);
                if (!opened.owner && opened.in_build) opened.generator = graph->generator(opened.file);
            }
        }
        return o->second;
    };

    int faults = 0, objects = 0, opened = 0;
    std::set<std::string> said;
    auto fault = [&](const std::string& where, const std::string& text, const std::string& key) {
        if (!said.insert(key).second) return;
        std::cout << where << ": " << text << "\n";
        ++faults;
    };
    for (const Target& target : graph->targets()) {
        std::set<std::string> included;
        for (const auto& [build_target, object] : target.objects) {
            const auto record = records.find(object);
            if (record == records.end() || record->second.files.empty()) {
                fault(object.string(), "no record of the files read to compile it: build first", object.string());
                continue;
            }
            if (record->second.stale)
                fault(object.string(), "its record of the files read is older than the object: build again",
                      object.string());
            ++objects;
            std::vector<const Opened*> read;
            for (const std::string& f : record->second.files) read.push_back(&look_up(f));
            const fs::path& unit = read.front()->file.empty() ? read.front()->listed : read.front()->file;
            // moc's sources in the target's own generated folder name their headers by relative paths.
            bool generated = false;
            if (inside(unit, real_build))
                for (const auto& part : unit.lexically_relative(real_build))
                    generated = generated || part == build_target + "_autogen";
            const std::string unit_text = " (compiling " + unit.string() + " for " + target.name + ")";
            const std::string view = target.view.string() + "/";
            for (std::size_t i = 0; i < read.size(); ++i) {
                const fs::path& file = read[i]->file;
                auto say = [&](const std::string& rule) {
                    // Its includer was read before it.
                    std::vector<fs::path> before;
                    for (std::size_t j = 0; j < i; ++j)
                        if (read[j]->ours()) before.push_back(read[j]->file);
                    std::string where = naming_line(before, read[i]->listed.filename().string());
                    if (where.empty()) where = naming_line(before, file.filename().string());
                    if (where.empty()) where = unit.string();
                    // Once a place: a header's own include, read in every unit that includes it, is said once.
                    fault(where, "opens " + file.string() + unit_text + ": " + rule,
                          where + " " + target.name + " " + file.string() + " " + rule);
                };
                if (file.empty()) {
                    fault(unit.string(),
                          "read " + read[i]->listed.string() + unit_text + ", which is not there: build again",
                          target.name + " " + read[i]->listed.string());
                    continue;
                }
                const Target* to = read[i]->owner ? read[i]->owner : read[i]->generator;
                if (!to) {
                    if (read[i]->among_sources) say("it belongs to none of the program's libraries");
                    // The unit itself may be one the build writes for the target (a header unit).
                    else if (read[i]->in_build && i > 0)
                        say("it lies in the build folder, generated for no target of the graph: generate it for "
                            "the library it belongs to, into its folder there");
                    continue;
                }
                ++opened;
                if (target.library() && to != &target && to->library()) included.insert(to->name);
                if (const std::string broken = graph->rule_broken(target, *to); !broken.empty())
                    say(broken);
                else if (i > 0 && !generated && read[i]->owner && !read[i]->listed.string().starts_with(view))
                    say("reached by a path relative to the including file or an absolute one, not through " +
                        target.name + "'s include path: write \"" + graph->module_path(file) + "\"");
            }
        }
        if (target.library() && !target.objects.empty())
            for (const std::string& link : target.links)
                if (!included.count(link))
                    fault(target.folder.string(),
                          "korvan_" + target.name + " links korvan_" + link + " but opens nothing of it",
                          target.name + " links " + link);
    }
    if (faults) {
        std::cout << faults << " place(s) against the module graph\n";
        return 1;
    }
    std::cout << objects << " object files, " << opened
              << " openings of files of the program's modules: all follow the graph\n";
    return 0;
}
