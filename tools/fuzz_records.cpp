// A seeded mutation loop over the month and support records as read from
// their files: each mutated record goes through the program's reader (type,
// size and field validation); what is accepted then goes through the planning
// days' compaction, the twenty source-data checks and every tab's analysis,
// and the support record through what the start-up and the organisation tab
// take from it. A third record is a neighbour month read through the readers
// of plan execution (the time sheet over it and its carry into the next month,
// the replacement candidates of day 1) and through the read by group number;
// a fourth is a five-two month read through the five-two window's reader and
// shown by its views. Any exception other than a refusal of the reader is a
// finding.
// Built with the Sanitize build type it also finds undefined behaviour.
//
//   korvan-fuzz-records [mutations] [seed]      (defaults 2000 and 1)
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "core/support_defaults.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_state.h"
#include "five_two/five_two_views.h"
#include "plan_execution/program_effects.h"
#include "plan_execution/replacement_candidates.h"
#include "plan_execution/replacement_tab.h"
#include "plan_execution/time_sheet.h"
#include "platform/exception_reporter.h"
#include "source_data/check_run.h"
#include "source_data/org_hours.h"
#include "source_data/planning_days.h"
#include "source_data/tab_analyses.h"

namespace {

constexpr i32 ЗНАЧЕНИЯ[] = {0, 1, -1, 2, 3, 4, 5, 7, 8, 12, 13, 28, 31, 32, 84, 85, 562, 563,
                            32767, -32768, 65535, INT_MAX, INT_MIN, 10000000, -99999};

// Where the counts and the small coded fields live: mutations favour them.
constexpr std::size_t СМЕЩЕНИЯ_МЕСЯЦА[] = {0, 1348, 1362, 1364, 1368, 1372, 1376, 4992, 26564, 26580,
                                           1067520, 1067524, 1102376, 1102380, 1105758, 1105760};
constexpr std::size_t СМЕЩЕНИЯ_ПОДДЕРЖКИ[] = {4, 8, 52, 56, 97, 372, 400, 428, 456, 496, 584, 588, 592, 596, 4824};
// An i32 is written at each: 118884 covers the computed flag and the sequence number.
constexpr std::size_t СМЕЩЕНИЯ_ПЯТЬ_ДВА[] = {0, 4, 1060, 1064, 1068, 1072, 1076, 1080, 7284, 10384, 13484, 16584,
                                            118884};

template <std::size_t N>
void мутировать(unsigned char* б, std::size_t размер, const std::size_t (&смещения)[N], std::mt19937& r) {
    const int шагов = 1 + static_cast<int>(r() % 6);
    for (int i = 0; i < шагов; ++i) {
        switch (r() % 5) {
            case 0: б[r() % размер] = static_cast<unsigned char>(r()); break;
            case 1: {  // an interesting i32 at a favoured offset
                const i32 v = ЗНАЧЕНИЯ[r() % std::size(ЗНАЧЕНИЯ)];
                std::memcpy(б + смещения[r() % N], &v, sizeof v);
                break;
            }
            case 2: {  // an interesting i16 anywhere (the matrices are i16 and u16)
                const i16 v = static_cast<i16>(ЗНАЧЕНИЯ[r() % std::size(ЗНАЧЕНИЯ)]);
                std::memcpy(б + (r() % (размер - 1)), &v, sizeof v);
                break;
            }
            case 3: {  // a run of 0x00 or 0xFF
                const std::size_t от = r() % размер, длина = std::min<std::size_t>(1 + r() % 4096, размер - от);
                std::memset(б + от, (r() & 1) ? 0xFF : 0x00, длина);
                break;
            }
            default: {  // a random byte near the head, where the counts are
                б[r() % 30000 % размер] = static_cast<unsigned char>(r());
                break;
            }
        }
    }
}

struct Счет {
    long мутаций = 0, принято = 0, отказано = 0, находок = 0;
};

template <typename F>
void найти(Счет& с, const char* что, long номер, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ++с.находок;
        std::fprintf(stderr, "finding: %s, mutation %ld: %s\n", что, номер, e.what());
    }
}

void анализ_месяца(const тип_Данные_группы_на_месяц& прочитанный, const тип_Запись_поддержки_каталога& п) {
    auto м = std::make_unique<тип_Данные_группы_на_месяц>(прочитанный);
    auto дп = Дни_планирования_месяца(*м);
    Выполнить_проверки_исходных_данных(*м, *дп);
    const тип_Окно_анализа_вкладок окно;
    const auto& времена = п.Времена_смен_групп[1];
    Анализ_вкладки_время_работы_организации(*м, времена);
    Нужно_ли_размечать_по_шаблону(*м, 2026, 1);
    Анализ_вкладки_потребность_в_сотрудниках(*м, окно);
    Анализ_вкладки_количество_сотрудников(*м, false);
    Анализ_вкладки_таблица_компетентности(*м);
    Анализ_вкладки_таблица_доступности(*м, *дп);
    Анализ_вкладки_таблица_главных_рабочих_мест(*м);
    Две_проверки_на_МСПС_и_РКС(*м);
    Анализ_вкладки_расширение_штата(*м);
    Анализ_вкладки_увеличение_рабочих_мест(*м);
    Разметить_матрицу_работы_организации(*м, времена);
}

void анализ_поддержки(const тип_Запись_поддержки_каталога& п) {
    const std::string папка = Папка_текущей_группы(п);
    if (QDir::cleanPath(QString::fromStdString(папка)).startsWith(QDir::cleanPath(В_путь(Папка_данных())) + "/") == false)
        throw std::runtime_error("group folder outside the data folder: " + папка);
    for (long g = 1; g <= static_cast<long>(п.Количество_групп); ++g) (void)Папка_группы(п.Названия_групп[g].str());
    Пункт_ночного_времени(п, false);
    Пункт_ночного_времени(п, true);
    (void)Действующая_ширина_панели_помощи(п);
    const auto& времена = п.Времена_смен_групп[п.Номер_текущей_группы];
    for (int s = 1; s <= 4; ++s) {
        Пункт_начала_смены(времена, s);
        Пункт_окончания_смены(времена, s);
    }
    Окно_суточного_планирования(времена, 4);
}

// The open month 2026-01 with the mutant as the month before it: the time
// sheet over both months and the replacement of day 1 read it.
void анализ_соседнего_месяца(const тип_Данные_группы_на_месяц& открытый, const тип_Запись_поддержки_каталога& п) {
    const auto читать = Чтение_месяца_программы();
    const auto параметры = Параметры_табеля(п, 1);
    const тип_Месяц_табеля месяцы[] = {{2025, 12, true}, {2026, 1, true}};
    тип_Табель_за_несколько_месяцев табель;
    Заполнение_табеля_за_несколько_месяцев(месяцы, параметры, 2025, 12, читать, табель);
    (void)Выходные_из_предыдущего_месяца(открытый, 2026, 1, 2025, 12, параметры, читать);
    auto предыдущий = std::make_unique<тип_Данные_группы_на_месяц>();
    auto следующий = std::make_unique<тип_Данные_группы_на_месяц>();
    if (Подготовить_соседний_месяц(открытый, {2026, 1, 2025, 12}, 1, *предыдущий, *следующий, читать))
        for (int a = 1; a <= std::min(открытый.Количество_сотрудников, 3); ++a)
            (void)Таблица_кандидатов_на_замену(открытый, *предыдущий, *следующий, a, 1);
}

void анализ_графика_52(const тип_Данные_графика_пять_два& г) {
    const int N = static_cast<int>(г.Количество_сотрудников_графика_52), D = static_cast<int>(г.Количество_дней_в_месяце);
    for (int d = 1; d <= D; ++d) {
        (void)Доступно_сотрудников_52(г, d);
        (void)Столбцов_профиля_52(Профиль_занятости_52(г, d));
        (void)Очереди_на_день_52(г, d);
    }
    for (int e = 1; e <= N; ++e) {
        for (int d = 1; d <= D; ++d) (void)Часы_дня_текстом_52(г, e, d);
        (void)Текст_для_сотрудника_52(г, 2026, 1, e);
        (void)Сверхурочные_часы_сотрудника_52(г, 2026, 1, e);
    }
    for (int s = 1; s <= static_cast<int>(г.Время_работы_в_получасах); ++s) (void)Время_получаса_52(г, s);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long мутаций = argc > 1 ? std::stol(argv[1]) : 2000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 1u;
    QTemporaryDir папка;
    qputenv("XDG_DATA_HOME", папка.path().toUtf8());
    auto диалоги = std::make_shared<Сценарий_диалогов>();
    Установить_диалоги(диалоги);
    Установить_бросающий_обработчик_исключений();

    auto основа_месяца = std::make_unique<тип_Данные_группы_на_месяц>();
    auto основа_поддержки = std::make_unique<тип_Запись_поддержки_каталога>();
    std::memset(основа_месяца.get(), 0, sizeof *основа_месяца);
    Заполнить_запись_поддержки_по_умолчанию(*основа_поддержки, 1920);
    Первоначальная_инициализация_расписания(*основа_месяца, *основа_поддержки, 2026, 1, 0);
    const std::string путь_месяца = папка.path().toStdString() + "/202601.rspdat";
    const std::string путь_поддержки = папка.path().toStdString() + "/Support_file.rspdat";

    // The program's data folder for the readers that find their files by group and month.
    Состояние_ядра.Запись_поддержки_каталога = *основа_поддержки;
    Состояние_ядра.Запись_поддержки_каталога.Количество_групп = 2;
    Состояние_ядра.Запись_поддержки_каталога.Названия_групп[2].assign("Вторая");
    QDir().mkpath(В_путь(Папка_текущей_группы()));
    QDir().mkpath(В_путь(Папка_группы("Вторая")));
    QDir().mkpath(В_путь(Папка_графика_52()));
    Записать_файл_месяца(Путь_к_файлу_месяца(Папка_текущей_группы(), 2026, 1), *основа_месяца);
    Сбросить_состояние_графика_52();
    auto основа_52 = std::make_unique<тип_Данные_графика_пять_два>();
    Первоначальная_инициализация_графика_52(*основа_52, 2026, 1);
    // A computed month, so that the result views have queues and slots to show.
    основа_52->График_рассчитан = 1;
    for (int e = 1; e <= 17; ++e)
        for (int d = 1; d <= 31; ++d) {
            основа_52->Матрица_видов_дней_графика_52[e][d] = 1;
            основа_52->Очередь_прихода[e][d] = основа_52->Очередь_ухода[e][d] = static_cast<u16>(e);
            основа_52->Получас_прихода[e][d] = 1;
            основа_52->Получас_ухода[e][d] = 16;
            for (int s = 1; s <= 16; ++s) основа_52->Рабочие_получасы[e][s][d] = основа_52->Получасы_профиля_занятости[e][s][d] = 1;
        }

    std::mt19937 r(seed);
    Счет месяцы, поддержка, соседние, пять_два;
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    auto п = std::make_unique<тип_Запись_поддержки_каталога>();
    for (long i = 0; i < мутаций; ++i) {
        {
            auto мутант = std::make_unique<тип_Данные_группы_на_месяц>(*основа_месяца);
            мутировать(reinterpret_cast<unsigned char*>(мутант.get()), sizeof *мутант, СМЕЩЕНИЯ_МЕСЯЦА, r);
            Записать_файл_месяца(путь_месяца, *мутант);
            ++месяцы.мутаций;
            bool принят = false;
            try {
                принят = Читать_файл_месяца(путь_месяца, *м);
            } catch (const Ошибка_файла_данных&) {
                ++месяцы.отказано;
            }
            if (принят) {
                ++месяцы.принято;
                найти(месяцы, "month", i, [&] { анализ_месяца(*м, *основа_поддержки); });
            }
        }
        {
            auto мутант = std::make_unique<тип_Запись_поддержки_каталога>(*основа_поддержки);
            мутировать(reinterpret_cast<unsigned char*>(мутант.get()), sizeof *мутант, СМЕЩЕНИЯ_ПОДДЕРЖКИ, r);
            Записать_файл_поддержки(путь_поддержки, *мутант);
            ++поддержка.мутаций;
            bool принят = false;
            try {
                принят = Читать_файл_поддержки(путь_поддержки, *п);
            } catch (const Ошибка_файла_данных&) {
                ++поддержка.отказано;
            }
            if (принят) {
                ++поддержка.принято;
                найти(поддержка, "support", i, [&] { анализ_поддержки(*п); });
                найти(поддержка, "month with support", i, [&] { анализ_месяца(*основа_месяца, *п); });
            }
        }
        {
            // The mutant as December 2025 of the current group and as January 2026 of group 2.
            auto мутант = std::make_unique<тип_Данные_группы_на_месяц>(*основа_месяца);
            мутировать(reinterpret_cast<unsigned char*>(мутант.get()), sizeof *мутант, СМЕЩЕНИЯ_МЕСЯЦА, r);
            Записать_файл_месяца(Путь_к_файлу_месяца(Папка_текущей_группы(), 2025, 12), *мутант);
            Записать_файл_месяца(Путь_к_файлу_месяца(Папка_группы("Вторая"), 2026, 1), *мутант);
            ++соседние.мутаций;
            диалоги->показы.clear();
            найти(соседние, "neighbour month", i, [&] { анализ_соседнего_месяца(*основа_месяца, *основа_поддержки); });
            Состояние_ядра.Планируемый_год = 2026;
            Состояние_ядра.Планируемый_месяц = 1;
            bool принят = false;
            найти(соседние, "month by group number", i, [&] { принят = Читать_файл_с_данными_по_номеру_группы(2); });
            if (принят) {
                ++соседние.принято;
                найти(соседние, "month by group number", i,
                      [&] { анализ_месяца(Состояние_ядра.Данные_текущей_группы, *основа_поддержки); });
            } else {
                ++соседние.отказано;
            }
        }
        {
            auto мутант = std::make_unique<тип_Данные_графика_пять_два>(*основа_52);
            мутировать(reinterpret_cast<unsigned char*>(мутант.get()), sizeof *мутант, СМЕЩЕНИЯ_ПЯТЬ_ДВА, r);
            Записать_файл_целиком(В_путь(Путь_к_файлу_графика_52(2026, 1)), мутант.get(), sizeof *мутант);
            ++пять_два.мутаций;
            bool принят = false;
            найти(пять_два, "five-two month", i, [&] { принят = Читать_файл_с_данными_графика_52(2026, 1); });
            if (принят) {
                ++пять_два.принято;
                найти(пять_два, "five-two month", i,
                      [&] { анализ_графика_52(Состояние_пять_два.Данные_графика_пять_два); });
            } else {
                ++пять_два.отказано;
            }
            диалоги->показы.clear();
        }
    }
    std::printf("month records:   %ld mutations, %ld accepted, %ld refused, %ld findings\n", месяцы.мутаций,
                месяцы.принято, месяцы.отказано, месяцы.находок);
    std::printf("support records: %ld mutations, %ld accepted, %ld refused, %ld findings\n", поддержка.мутаций,
                поддержка.принято, поддержка.отказано, поддержка.находок);
    std::printf("neighbour months (time sheet, replacement, by group number): %ld mutations, %ld accepted, %ld "
                "refused, %ld findings\n",
                соседние.мутаций, соседние.принято, соседние.отказано, соседние.находок);
    std::printf("five-two months: %ld mutations, %ld accepted, %ld refused, %ld findings\n", пять_два.мутаций,
                пять_два.принято, пять_два.отказано, пять_два.находок);
    return месяцы.находок + поддержка.находок + соседние.находок + пять_два.находок == 0 ? 0 : 1;
}
