// Runs group add, rename and delete over and over on the data folder under the
// given root (HOME and XDG_DATA_HOME inside it) until it is killed. The group
// kill test kills it at random moments and checks what a start then finds.
// Prints "ready" once the program's data are open. Any refused operation ends
// it with code 2 and the reason on standard error.
#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "core/dialogs.h"
#include "core/employee_groups.h"
#include "core/core_state.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"
#include "support/test_env.h"

namespace {

int Слот(const std::string& название) {
    const auto& п = Состояние_ядра.Запись_поддержки_каталога;
    for (int g = 1; g <= static_cast<int>(п.Количество_групп); ++g)
        if (п.Названия_групп[g].str() == название) return g;
    return 0;
}

[[noreturn]] void Отказ(const char* что, const Сценарий_диалогов& диалоги) {
    std::fprintf(stderr, "refused: %s\n", что);
    for (const auto& показ : диалоги.показы) std::fprintf(stderr, "  %s\n", показ.текст.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    korvan_isolate_home(argv[1]);
    QCoreApplication app(argc, argv);
    auto диалоги = std::make_shared<Сценарий_диалогов>();
    Установить_диалоги(диалоги);
    platform::set_today([] { return platform::Date{2025, 12, 15}; });
    if (Последовательность_запуска() != Итог_запуска::Продолжить) Отказ("start", *диалоги);
    Показ_главного_окна();
    std::printf("ready\n");
    std::fflush(stdout);

    const std::string первая = "Первая группа сотрудников", первая_иначе = "Первая группа А";
    const std::string новая = "Новая группа", новая_иначе = "Новая группа 2";
    Действия_главного_окна окно;
    // Each round takes the new group one step on from where it stands (a start
    // after a kill may have finished or undone the step before) and renames
    // the first group.
    for (;;) {
        if (Слот(новая_иначе) != 0) {
            if (!Можно_удалить_группу(Слот(новая_иначе)) || !Удалить_группу_сотрудников(окно)) Отказ("delete", *диалоги);
        } else if (Слот(новая) != 0) {
            if (!Можно_изменить_группу(Слот(новая)) || !Изменить_название_группы(новая_иначе))
                Отказ("rename new", *диалоги);
        } else if (!Добавить_группу_сотрудников(новая, окно)) {
            Отказ("add", *диалоги);
        }
        const bool по_умолчанию = Слот(первая) != 0;
        if (!Можно_изменить_группу(Слот(по_умолчанию ? первая : первая_иначе)) ||
            !Изменить_название_группы(по_умолчанию ? первая_иначе : первая))
            Отказ("rename first", *диалоги);
        диалоги->показы.clear();
    }
}
