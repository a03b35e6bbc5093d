// Runs clear -> check -> compose cycles through the main window and prints the
// resident set size after each cycle, to see whether the program keeps memory
// it no longer uses. The computation service is the one KORVAN_SERVICE_PORT
// names (a separate process, as in use), else one started in this process
// (whose own memory then counts too).
// Usage: korvan-memory-cycles [cycles]   (offscreen; a temporary home)
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

#include "app/main_window.h"
#include "app/program_state.h"
#include "app/startup.h"
#include "computation/ui/solve_form.h"
#include "core/dialogs.h"
#include "core/core_state.h"
#include "core/startup_sequence.h"
#include "platform/ui/veto_tab_widget.h"
#include "service/server.h"
#include "source_data/ui/check_frame.h"

namespace {

// Every question answered with yes, every message taken note of.
class Согласие : public ДиалогиBackend {
public:
    // Writes fixed answers into the core state for every kind of question, so no step of a cycle
    // waits for a person to reply.
    void показать(Вид_диалога, Ответ_по_умолчанию) override {
        Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ = 0;
        Состояние_ядра.Ответ_на_подтверждение_операции = 1;
        Состояние_ядра.Ответ_на_вопрос_да_прервать = 1;
        Состояние_ядра.Ответ_на_вопрос_с_вариантами = 0;
        Состояние_ядра.Ответ_на_предупреждение_с_вариантами = 0;
    }
};

// Reads the second field of /proc/self/statm (resident pages) and converts it to MiB; for example
// 25600 pages of 4096 bytes give 100.0. If the file cannot be read, resident stays 0 and the
// result is 0.
double RSS_MB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Polls the condition while pumping the event loop for up to 5 ms per pass with a 1 ms sleep, and
// returns false once more than мс milliseconds have passed. With a condition that is never true,
// it just keeps events flowing for that long.
bool Ждать(const std::function<bool()>& условие, int мс) {
    QElapsedTimer t;
    t.start();
    while (!условие()) {
        if (t.elapsed() > мс) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // As the program does (KORVAN_PLAIN_MALLOC=1 leaves the allocator as it is, for comparison).
    if (!std::getenv("KORVAN_PLAIN_MALLOC")) Настроить_распределитель_памяти();
    // The last argument 0 keeps a platform the caller already chose.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir дом;
    // Home and data directories live inside the temporary directory, which is removed when дом is
    // destroyed at the end of main.
    setenv("HOME", (дом.path() + "/home").toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (дом.path() + "/data").toLocal8Bit().constData(), 1);
    QDir().mkpath(дом.path() + "/home");
    QDir().mkpath(дом.path() + "/data");
    QApplication app(argc, argv);
    // A non-numeric argument gives 0 from atoi, and then no cycle runs.
    const int циклов = argc > 1 ? std::atoi(argv[1]) : 20;

    Служба_расчета служба;
    if (!std::getenv("KORVAN_SERVICE_PORT")) {
        тип_Настройки_службы н;
        // Port 0 lets the system pick a free port; the port actually bound is exported below so
        // the rest of the program connects to this service.
        н.порт = 0;
        if (!служба.запустить(н)) {
            std::fprintf(stderr, "service: %s\n", служба.ошибка().c_str());
            return 1;
        }
        setenv("KORVAN_SERVICE_PORT", std::to_string(служба.порт()).c_str(), 1);
    }
    Сбросить_состояние_программы();
    // The answering backend is installed before the startup sequence, which may already ask
    // questions.
    Установить_диалоги(std::make_shared<Согласие>());
    if (Последовательность_запуска() != Итог_запуска::Продолжить) return 1;

    auto окно = std::make_unique<TMainForm>();
    окно->resize(1366, 768);
    окно->show();
    QCoreApplication::processEvents();
    std::printf("employees %d\n", Состояние_ядра.Данные_текущей_группы.Количество_сотрудников);
    std::printf("cycle  rss_MB  rss_after_trim_MB\n");
    for (int цикл = 1; цикл <= циклов; ++цикл) {
        // Runs the button-control handler directly before each step rather than waiting for its
        // timer.
        окно->Таймер_управления_кнопкамиTimer();
        if (Состояние_ядра.Данные_текущей_группы.График_составлен)
            окно->Действие("Действие_очистить_график")->trigger();
        окно->Набор_страниц_с_вкладками_главной_формы->setCurrentIndex(1);
        auto* проверка = окно->Frame_vkladki_proverka_ishodnih_dannih1;
        окно->Таймер_управления_кнопкамиTimer();
        проверка->Кнопка_проверить_исходные_данные->click();
        проверка->Дождаться_окончания_проверки();
        if (Состояние_ядра.Исходные_данные_проверены != 1) {
            std::fprintf(stderr, "cycle %d: the check did not pass\n", цикл);
            return 1;
        }
        окно->Таймер_управления_кнопкамиTimer();
        // Queued before the trigger, this runs inside the event loop of the modal problem form
        // that composing opens. It solves, waits up to 30 s for communication to end, then closes
        // the form. If no such form is active, it does nothing.
        QTimer::singleShot(0, [] {
            auto* форма = qobject_cast<TForm_problem*>(QApplication::activeModalWidget());
            if (!форма) return;
            форма->Кнопка_решить_задачу->click();
            Ждать([&] { return !форма->Идет_связь(); }, 30000);
            форма->Дождаться_задачи();
            форма->Кнопка_закрой_меняClick();
        });
        окно->Действие("Действие_составить_график")->trigger();
        if (Состояние_ядра.Данные_текущей_группы.График_составлен != 1) {
            std::fprintf(stderr, "cycle %d: the schedule was not composed\n", цикл);
            return 1;
        }
        Ждать([] { return false; }, 300);  // let the result pages settle
        // The size is taken before and after malloc_trim(0). The gap shows freed heap memory that
        // the allocator had kept instead of returning it to the system.
        const double rss = RSS_MB();
        malloc_trim(0);
        std::printf("%5d  %6.1f  %6.1f\n", цикл, rss, RSS_MB());
        std::fflush(stdout);
    }
    окно->Таймер_управления_кнопкамиTimer();
    // The auto-answering backend is replaced before the window is destroyed.
    Установить_диалоги(std::make_shared<Сценарий_диалогов>());
    окно.reset();
    Освободить_единственный_экземпляр();
    служба.остановить();
    return 0;
}
