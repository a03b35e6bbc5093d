#pragma once
// The program's read-only files beside the executable: pictures of tabs, forms,
// dialogs and grid cells, and the help texts (HTML) of tabs and forms.
//
// The program names each file by its Russian stem (for example
// "Картинка_вкладки_табель" or "Вкладка_табель"); the table below maps every
// stem to the ASCII file that is shipped (images/tab_time_sheet.png,
// help/tab_time_sheet.html). A name may carry its old folder and extension
// ("images_grafik_52\\Картинка_вкладки_таблица_доступности.png"): the folder
// picks between stems that two modules share, the extension is ignored.
#include <QString>
#include <optional>
#include <string>
#include <vector>

enum class тип_Вид_ресурса { Картинка, Помощь };

struct тип_Ресурс {
    тип_Вид_ресурса вид;
    const char* папка;  // the module's folder of the name: "images", "images_master",
                        // "images_grafik_7_dney", "images_grafik_52", "help", "help_grafik_52"
    const char* имя;    // the Russian stem, without folder and extension
    const char* файл;   // the shipped file, relative to the program folder
};

// Every resource name the program uses.
const std::vector<тип_Ресурс>& Таблица_ресурсов();

// The shipped file of a name, relative to the program folder ("images/tab_time_sheet.png").
// An unknown name gets a derived file: the stem transliterated into lower-case
// Latin letters in the default folder ("images/kartinka_novaya.png").
QString Файл_картинки(const std::string& имя);
QString Файл_помощи(const std::string& имя);

// The file beside the executable (its absolute path), or in the current folder
// (its path relative to it) when the file lies there and not beside the
// executable (or when no application object exists).
QString Путь_картинки(const std::string& имя);
QString Путь_помощи(const std::string& имя);

// The HTML help text of a name; nullopt when its file is missing or unreadable.
std::optional<QString> Текст_помощи(const std::string& имя);
// The style sheet shared by every help text (help/help.css); empty when missing.
QString Стиль_помощи();

// The folder the program's files are looked up in first.
QString Папка_программы();
