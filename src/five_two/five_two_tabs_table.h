#pragma once
// The tabs of the five-two window: one enumerator per tab and one table that
// says everything the module knows about it. The window builds its pages and
// dispatches fills and help panels from it, the frames take their picture and
// help text from it. Code names a tab by its enumerator
// (Вкладка_52::Сводный_график), never by a text: a misspelt tab does not
// compile.
//
// A tab has a key and a caption. The key is its name for the module
// (Название_текущей_вкладки_графика_52 holds the key of the visible tab, and
// the month commands set it); the caption is what the user reads on the tab.
// The keys keep the module's own spelling ("Основные даднные") and name the
// schedule "5/2", the captions "7(2)".
#include <optional>
#include <string>
#include <string_view>

// The window's pages, in their order (the enumerator is the page's index).
enum class Страница_окна_52 {
    Подготовка_исходных_данных,
    Результаты_расчета,
    Печать_графиков,
};
inline constexpr int КОЛИЧЕСТВО_СТРАНИЦ_52 = 3;

// The tabs in the order they stand on their pages.
enum class Вкладка_52 {
    // "Подготовка исходных данных"
    Основные_данные,
    Таблица_доступности,
    // "Результаты расчета"
    Сводный_график,
    Ежедневные_графики,
    Профили_занятости,
    Очереди_прихода_и_ухода,
    Рабочие_выходные_отработанные,
    // "Печать графиков"
    Печать_для_руководителя,
    Печать_для_сотрудников,
};
inline constexpr int КОЛИЧЕСТВО_ВКЛАДОК_52 = 9;

struct тип_Описание_вкладки_52 {
    Вкладка_52 вкладка;
    const char* ключ;       // the module's name of the tab
    const char* заголовок;  // the caption on the page's tab
    const char* картинка;   // the picture's stem in the module's folder (see core/resources.h)
    const char* помощь;     // the help text's stem in the module's folder
    Страница_окна_52 страница;  // the window's page that holds it
};

inline constexpr тип_Описание_вкладки_52 ТАБЛИЦА_ВКЛАДОК_52[КОЛИЧЕСТВО_ВКЛАДОК_52] = {
    {Вкладка_52::Основные_данные, "Основные даднные", "Основные данные для графика 7(2)",
     "Картинка_вкладки_основные_данные", "Вкдадка_основные_данные_графика_52",
     Страница_окна_52::Подготовка_исходных_данных},
    {Вкладка_52::Таблица_доступности, "Таблица доступности для графика 5/2", "Таблица доступности сотрудников",
     "Картинка_вкладки_таблица_доступности", "Вкдадка_таблица_доступности",
     Страница_окна_52::Подготовка_исходных_данных},

    {Вкладка_52::Сводный_график, "Сводный график 5/2 на месяц", "Сводный график 7(2) на месяц",
     "Картинка_вкладки_сводный_график", "Вкладка_сводный_график_52", Страница_окна_52::Результаты_расчета},
    {Вкладка_52::Ежедневные_графики, "Ежедневные графики 5/2", "Ежедневные графики 7(2)",
     "Картинка_вкладки_ежедневные_графики", "Вкладка_ежедневные_графики_52", Страница_окна_52::Результаты_расчета},
    {Вкладка_52::Профили_занятости, "Ежедневные профили занятости", "Ежедневные профили занятости",
     "Картинка_вкладки_профили_занятости", "Вкладка_профили_занятости_52", Страница_окна_52::Результаты_расчета},
    {Вкладка_52::Очереди_прихода_и_ухода, "Ежедневные очереди прихода и ухода",
     "Ежедневные очереди прихода и ухода сотрудников", "Картинка_вкладки_очереди_прихода_и_ухода",
     "Вкладка_очереди_прихода_и_ухода_52", Страница_окна_52::Результаты_расчета},
    {Вкладка_52::Рабочие_выходные_отработанные, "Рабочие выходные отработанные",
     "Рабочие, выходные, отработанные, сверхурочные", "Картинка_вкладки_рабочие_выходные_отработанные",
     "Вкладка_рабочие_выходные_отработанные_52", Страница_окна_52::Результаты_расчета},

    {Вкладка_52::Печать_для_руководителя, "Печать для руководителя графиков 5/2", "Печать для руководителя",
     "Картинка_вкладки_печать_для_руководителя", "Вкладка_печать_для_руководителя_52",
     Страница_окна_52::Печать_графиков},
    {Вкладка_52::Печать_для_сотрудников, "Печать для сотрудников графиков 5/2", "Печать для сотрудников",
     "Картинка_вкладки_печать_для_сотрудников", "Вкладка_печать_для_сотрудников_52",
     Страница_окна_52::Печать_графиков},
};

// Each row stands at its enumerator's place, so a row is found by index.
constexpr bool Таблица_вкладок_52_по_порядку() {
    for (int i = 0; i < КОЛИЧЕСТВО_ВКЛАДОК_52; ++i)
        if (static_cast<int>(ТАБЛИЦА_ВКЛАДОК_52[i].вкладка) != i) return false;
    return static_cast<int>(Вкладка_52::Печать_для_сотрудников) + 1 == КОЛИЧЕСТВО_ВКЛАДОК_52;
}
static_assert(Таблица_вкладок_52_по_порядку(), "every five-two tab has its row, in the enumeration's order");

constexpr const тип_Описание_вкладки_52& Описание_вкладки_52(Вкладка_52 в) {
    return ТАБЛИЦА_ВКЛАДОК_52[static_cast<int>(в)];
}
constexpr int Номер_вкладки_52(Вкладка_52 в) { return static_cast<int>(в); }

// The tab's key, as Название_текущей_вкладки_графика_52 holds it.
const std::string& Ключ_вкладки_52(Вкладка_52 в);
// The tab whose key this is; nothing for a text that is no tab's key.
std::optional<Вкладка_52> Вкладка_52_по_ключу(std::string_view ключ);

// The names of the tab's picture and help text with the module's folder
// ("images_grafik_52\\Картинка_вкладки_сводный_график.png"): the main window
// has tabs of the same stems, the folder picks the module's.
std::string Картинка_вкладки_52(Вкладка_52 в);
std::string Помощь_вкладки_52(Вкладка_52 в);
inline constexpr const char* ПАПКА_КАРТИНОК_52 = "images_grafik_52";
inline constexpr const char* ПАПКА_ПОМОЩИ_52 = "help_grafik_52";

// The caption of a window's page.
const char* Заголовок_страницы_52(Страница_окна_52 с);
constexpr int Номер_страницы_52(Страница_окна_52 с) { return static_cast<int>(с); }
