#include "app/startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QSocketNotifier>
#include <QTranslator>
#include <csignal>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/archive_settings.h"
#include "core/backup/restore_finish.h"
#include "core/data_files.h"
#include "core/core_state.h"
#include "core/dialogs.h"
#include "core/month_defaults.h"
#include "core/startup_sequence.h"
#include "core/support_defaults.h"
#include "app/main_window.h"
#include "app/program_state.h"
#include "app/qt_russian.h"
#include "core/ui/message_dialogs.h"
#include "core/ui/work_window.h"
#include "five_two/five_two_files.h"
#include "platform/ui/box_owner.h"

namespace {
constexpr const char* ТЕКСТ_ЗАВЕРШАЕТСЯ_ПРЕРВАННОЕ_ВОССТАНОВЛЕНИЕ =
    "Программа убирает то, что осталось от прерванного восстановления данных. Дождитесь окончания операции ...";

Фабрика_главного_окна& factory_slot() {
    static Фабрика_главного_окна f = [](const Настройки_архива& настройки) { return Создать_главное_окно(настройки); };
    return f;
}
// SIGTERM and SIGINT close the main window as the user would (unsaved data are
// saved); the handler only writes a byte that the event loop picks up.
int сигнальная_пара[2] = {-1, -1};

void при_сигнале(int) {
    const char байт = 1;
    [[maybe_unused]] auto n = ::write(сигнальная_пара[0], &байт, 1);
}

void закрывать_по_сигналу(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, сигнальная_пара) != 0) return;
    auto* уведомитель = new QSocketNotifier(сигнальная_пара[1], QSocketNotifier::Read, &app);
    QObject::connect(уведомитель, &QSocketNotifier::activated, &app, [&app] {
        char байт;
        [[maybe_unused]] auto n = ::read(сигнальная_пара[1], &байт, 1);
        app.closeAllWindows();
    });
    struct sigaction sa {};
    sa.sa_handler = при_сигнале;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}
}  // namespace

void Установить_фабрику_главного_окна(Фабрика_главного_окна фабрика) { factory_slot() = std::move(фабрика); }

void Загрузить_переводы_Qt(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* перевод = new QTranslator(&app);
    if (перевод->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(перевод);
    else
        delete перевод;
    // Installed last, asked first: the texts Qt's translation leaves in English.
    app.installTranslator(new Дополнение_перевода_Qt(&app));
}

void Настроить_распределитель_памяти() {
#ifdef __GLIBC__
    // A fixed threshold also stops glibc from raising it after the first
    // large block is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

namespace {
// The run's dialog windows and single-instance lock, given back on every way
// out of the run (an early end of the start as well as the end of the message
// loop): the windows go while the application object they belong to still
// exists, and the lock file is removed where this run took it.
class Окна_и_блокировка_запуска {
public:
    Окна_и_блокировка_запуска() { Установить_диалоги(std::make_shared<Qt_диалоги>()); }
    ~Окна_и_блокировка_запуска() {
        Установить_диалоги(std::make_shared<Сценарий_диалогов>());
        Освободить_единственный_экземпляр();
    }
    Окна_и_блокировка_запуска(const Окна_и_блокировка_запуска&) = delete;
    Окна_и_блокировка_запуска& operator=(const Окна_и_блокировка_запуска&) = delete;
};
}  // namespace

int Запуск_программы(QApplication& app) {
    Установить_Qt_обработчик_исключений();
    Загрузить_переводы_Qt(app);
    Сбросить_состояние_программы();
    if (QScreen* экран = QGuiApplication::primaryScreen())
        Состояние_ядра.Ширина_экрана_в_пикселях = экран->geometry().width();
    const Окна_и_блокировка_запуска окна_и_блокировка;
    const Настройки_архива настройки_архива = Настройки_архива_программы();
    // A restore cut off by a crash or a kill leaves its copies or the old data
    // beside the data folder; only the one running instance may finish it.
    // What it kept aside or could not clear is told once: it is not found
    // there again. Where Korvan_Lab or the data folder cannot be used the
    // start ends at its refusal, which names the folder and whose it is, and
    // nothing beside the data folder is looked for: it may not even be seen,
    // and nothing there could be cleared.
    if (Захватить_единственный_экземпляр() == Итог_блокировки_экземпляра::Взята && Папки_данных_пригодны()) {
        // A large folder takes seconds to remove: the program says it works.
        std::string замечание;
        Выполнить_показывая_работу(QString::fromUtf8(ТЕКСТ_ЗАВЕРШАЕТСЯ_ПРЕРВАННОЕ_ВОССТАНОВЛЕНИЕ), [&] {
            замечание = Завершить_прерванное_восстановление(Папка_данных(), настройки_архива);
        });
        if (!замечание.empty()) Показать_предупреждение(замечание);
    }
    if (Последовательность_запуска() == Итог_запуска::Завершить) return 0;
    std::unique_ptr<QMainWindow> окно = factory_slot()(настройки_архива);
    // A box with no other window of the program active stands above it.
    Установить_главное_окно_программы(окно.get());
    закрывать_по_сигналу(app);
    // Without a window manager (a bare X server) maximising does nothing: the
    // window takes the screen's available area itself first.
    if (QScreen* экран = QGuiApplication::primaryScreen()) окно->setGeometry(экран->availableGeometry());
    окно->showMaximized();
    return app.exec();
}
