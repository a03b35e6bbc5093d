#pragma once
// TMainForm: the program's main window — main menu, toolbar, the six main
// tabs with their container frames, the status bar and the state timer.
#include <QMainWindow>
#include <QUrl>
#include <memory>
#include <QMap>
#include <functional>
#include <string>

#include "app/archive_settings.h"
#include "core/month_navigation.h"
#include "source_data/tab_analyses.h"

class QAction;
class QLabel;
class QTabWidget;
class QTimer;
class QToolBar;
struct Состояние_управления;
class TabContainer;
class TabFrame;
class TFrame_vkladki_rezultati_rascheta;
class TFrame_vkladki_peshat_grafikov;
class TFrame_vkladki_proverka_ishodnih_dannih;
class TFrame_vkladki_kolichestvo_sotrudnikov;
class TFrame_vkladki_raboshie_mesta_i_smeni;
class TFrame_vkladki_potrebnost_v_sotrudnikah;
class TFrame_vkladki_tablisa_kompetentnosti;
class TFrame_vkladki_tablisa_glavnih_rabochih_mest;
class TFrame_vkladki_tablisa_dostupnosti;
class TForma_kalendar_na_planiruemiy_mesyac;
class TFrame_vkladki_vremya_raboti_organizasii;

namespace platform {
class VetoTabWidget;
}

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // настройки_архивирования: what the archive and restore commands hand the
    // archive (the program's own unless a test gives its).
    explicit TMainForm(Настройки_архива настройки_архивирования = Настройки_архива_программы(),
                       QWidget* parent = nullptr);
    ~TMainForm() override;

    // Commands by their names (Действие_...).
    QAction* Действие(const QString& имя) const { return действия_.value(имя); }

    // "Краткое руководство": the guide's file (empty: user_manual/schpora_Korvan_Scheduler.pdf
    // in the program folder, else in the working folder) and the opener of a document
    // with the desktop's viewer (empty: QDesktopServices); false when nothing opened it.
    QString Файл_руководства;
    std::function<bool(const QUrl&)> Открыть_документ;
    QString Путь_руководства() const;
    // "Восстановление данных" once the archive is chosen (an empty name: none
    // was): the restore window, then the data version test.
    void Восстановить_из_архива(const QString& файл);
    // What the archive and restore commands hand the archive.
    Настройки_архива Настройки_архивирования;

    platform::VetoTabWidget* Набор_страниц_с_вкладками_главной_формы = nullptr;
    // The container frames of the main tabs and their page controls.
    TabContainer* Frame_vkladki_podgotovka_ishodnih_dannih1 = nullptr;
    TFrame_vkladki_vremya_raboti_organizasii* Frame_vkladki_vremya_raboti_organizasii1 = nullptr;
    TFrame_vkladki_raboshie_mesta_i_smeni* Frame_vkladki_raboshie_mesta_i_smeni1 = nullptr;
    TFrame_vkladki_potrebnost_v_sotrudnikah* Frame_vkladki_potrebnost_v_sotrudnikah1 = nullptr;
    TFrame_vkladki_kolichestvo_sotrudnikov* Frame_vkladki_kolichestvo_sotrudnikov1 = nullptr;
    TFrame_vkladki_tablisa_kompetentnosti* Frame_vkladki_tablisa_kompetentnosti1 = nullptr;
    TFrame_vkladki_tablisa_dostupnosti* Frame_vkladki_tablisa_dostupnosti1 = nullptr;
    TFrame_vkladki_tablisa_glavnih_rabochih_mest* Frame_vkladki_tablisa_glavnih_rabochih_mest1 = nullptr;
    TForma_kalendar_na_planiruemiy_mesyac* Forma_kalendar_na_planiruemiy_mesyac = nullptr;
    TFrame_vkladki_proverka_ishodnih_dannih* Frame_vkladki_proverka_ishodnih_dannih1 = nullptr;
    TFrame_vkladki_rezultati_rascheta* Frame_vkladki_rezultati_rascheta1 = nullptr;
    TabContainer* Frame_vkladki_zameni_i_obmeni1 = nullptr;
    TabContainer* Frame_vkladki_izmenenie_parametrov1 = nullptr;
    TFrame_vkladki_peshat_grafikov* Frame_vkladki_peshat_grafikov1 = nullptr;
    QTabWidget* Набор_с_вкладками_фрейма_подготовка_исходных_данных = nullptr;
    QTabWidget* Набор_с_вкладками_фрейма_результаты_расчета = nullptr;
    QTabWidget* Набор_с_вкладками_фрейма_замены_и_обмены = nullptr;
    QTabWidget* Нобор_с_вкладками_фрейма_изменение_параметров = nullptr;
    QTabWidget* Набор_с_вкладками_фрейма_печать_графиков = nullptr;
    QTimer* Таймер_управления_кнопками = nullptr;

    // One tick of the state timer (public for tests).
    void Таймер_управления_кнопкамиTimer();

    // Goes to the first pages of the main and source-data page controls.
    void На_первые_страницы();
    // Goes to the results page and its first tab.
    void На_результаты();
    // The hooks the month commands call.
    Действия_главного_окна Действия_окна();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Создать_действия();
    void Создать_меню_и_панель();
    void Уместить_панель_управления();
    void Создать_вкладки();
    void Применить_состояние(const Состояние_управления& с);
    void Обновить_надпись_помощи();
    QAction* Добавить_действие(const QString& имя, const QString& текст, const QString& кнопка,
                               const QKeySequence& клавиши, void (TMainForm::*обработчик)());
    QAction* Добавить_действие(const QString& имя, const QString& текст, const QString& кнопка,
                               const QKeySequence& клавиши, std::function<void()> обработчик);
    void Установить_вкладки_исходных_данных();
    void Установить_диалоги_дополнительных_смен();
    void Установить_вкладки_исполнения_плана();
    void Установить_вкладки_изменения_параметров();
    void Зарегистрировать_вкладки();
    void Активировать_текущую_страницу();

    // Command handlers.
    void Действие_предыдущий_месяцExecute();
    void Действие_следующий_месяцExecute();
    void Действие_последний_месяцExecute();
    void Действие_удалить_последний_файл_с_даннымиExecute();
    void Действие_новый_месяцExecute();
    void Действие_очистить_графикExecute();
    void Действие_составить_графикExecute();
    void Действие_оптимальное_количествоExecute();
    void Действие_календарь_на_планируемый_месяцExecute();
    void Действие_запомнить_графикExecute();
    void Действие_вспомнить_грфикExecute();
    void Действие_экспорт_данныхExecute();
    void Действие_импорт_данныхExecute();
    void Действие_выход_из_программыExecute();
    void Действие_показать_окно_помощиExecute();
    void Действие_показать_руководство_пользователяExecute();
    void Действие_составить_график_на_7_днейExecute();
    void Действие_вызов_графика_пять_дваExecute();
    void Действие_вызов_мастера_составления_графиковExecute();
    void Не_готово();
    void Действие_группы_сотрудниковExecute();
    void Действие_архивация_данныхExecute();
    void Действие_восстановление_данныхExecute();
    // The main-thread steps after a restore; false: the program must end.
    bool После_восстановления_данных();
    // The views after the data folder was replaced: the window shows the
    // current group as at start-up.
    void После_чтения_новых_данных();
    // The pages as the first show opens them for the current group: the
    // merged pseudo-group on the results with the pages before them off,
    // any other group on its first source-data tab.
    void Открыть_страницы_группы(bool объединенная);
    // The merged pseudo-group's pages before the results: both disabled.
    void Закрыть_страницы_исходных_данных();

    // Page-control handlers.
    bool Главный_набор_перед_сменой(int к);
    // The analyses of the tab being left; false keeps the user on it.
    bool Анализ_при_уходе_с_вкладки();
    тип_Окно_анализа_вкладок Окно_анализа_вкладок() const;
    static void Предупреждение_о_незамененных();
    void Главный_набор_после_смены(int к);
    void Набор_результатов_после_смены();

    bool показано_ = false;

    QMap<QString, QAction*> действия_;
    QToolBar* Панель_управления = nullptr;
    QLabel* панель_состояния_[3] = {nullptr, nullptr, nullptr};
};

// Creates the main window (called by the start-up).
std::unique_ptr<QMainWindow> Создать_главное_окно(const Настройки_архива& настройки_архивирования);
