// A seeded mutation loop over the month and support records as read from
// their files: each mutated record goes through the program's reader (type,
// size and field validation); what is accepted then goes through the planning
// days' compaction, the twenty source-data checks and every tab's analysis,
// and the support record through what the start-up and the organisation tab
// take from it. Any exception other than a refusal of the reader is a finding.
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
#include "core/globals.h"
#include "core/month_defaults.h"
#include "core/support_defaults.h"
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long мутаций = argc > 1 ? std::stol(argv[1]) : 2000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 1u;
    QTemporaryDir папка;
    qputenv("XDG_DATA_HOME", папка.path().toUtf8());
    Установить_диалоги(std::make_shared<Сценарий_диалогов>());
    Установить_бросающий_обработчик_исключений();

    auto основа_месяца = std::make_unique<тип_Данные_группы_на_месяц>();
    auto основа_поддержки = std::make_unique<тип_Запись_поддержки_каталога>();
    std::memset(основа_месяца.get(), 0, sizeof *основа_месяца);
    Заполнить_запись_поддержки_по_умолчанию(*основа_поддержки, 1920);
    Первоначальная_инициализация_расписания(*основа_месяца, *основа_поддержки, 2026, 1, 0);
    const std::string путь_месяца = папка.path().toStdString() + "/202601.rspdat";
    const std::string путь_поддержки = папка.path().toStdString() + "/Support_file.rspdat";

    std::mt19937 r(seed);
    Счет месяцы, поддержка;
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
    }
    std::printf("month records:   %ld mutations, %ld accepted, %ld refused, %ld findings\n", месяцы.мутаций,
                месяцы.принято, месяцы.отказано, месяцы.находок);
    std::printf("support records: %ld mutations, %ld accepted, %ld refused, %ld findings\n", поддержка.мутаций,
                поддержка.принято, поддержка.отказано, поддержка.находок);
    return месяцы.находок + поддержка.находок == 0 ? 0 : 1;
}
