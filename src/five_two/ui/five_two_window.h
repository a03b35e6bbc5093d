#pragma once
// "Составление графика работы 7(2) или 7(воскресенье + 1)": the modal window
// of the five-two module. A toolbar of month commands, three pages (source
// data, results, printing) with their inner tabs, a status bar and a 100 ms
// timer that applies the module's state function to the commands and pages.
//
// The tabs take part in the module's own fill protocol: a page change sets
// Счетчик_обновления_вкладки_графика_52 to 0, and the tab shown next records
// its key in Название_текущей_вкладки_графика_52 and fills itself. The pages
// and their tabs are built from the module's table of tabs
// (five_two/five_two_tabs_table.h), each tab's frame directly on its page;
// its fill and help panel are found by its enumerator.
#include <QDialog>
#include <QMap>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "five_two/five_two_tabs_table.h"

class QAction;
class QLabel;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
struct Состояние_графика_52;

class TMainForm_grafik_piat_dva : public QDialog {
    Q_OBJECT
public:
    explicit TMainForm_grafik_piat_dva(QWidget* parent = nullptr);
    ~TMainForm_grafik_piat_dva() override;

    QAction* Действие(const QString& имя) const { return действия_.value(имя); }
    // The guide's file; empty: user_manual_grafik_52/user_manual_Korvan_Vestaplan.pdf
    // in the program folder, else in the working folder.
    QString Файл_руководства;

    QToolBar* Панель_управления_графика_пять_два;
    QTabWidget* Панель_с_верхними_вкладками_графика_пять_два;
    QTabWidget* Набор_вкладок_исходных_данных;
    QTabWidget* Набор_вкладок_результатов;
    QTabWidget* Набор_вкладок_печати;
    QStatusBar* Строка_состояния_графика_пять_два;
    QLabel* Панель_строки_состояния;
    QTimer* Таймер_управления_кнопками_и_вкладками;

    // The page control that holds the tabs of that page.
    QTabWidget* Набор_вкладок(Страница_окна_52 с) const;
    // Refills the tab whose key is current.
    void Обновление_изображений_графика_52();
    // Shows the current tab's help panel exactly when the help is on.
    void Модуль_обновления_помощи_графика_52();

    void Таймер_управления_кнопками_и_вкладкамиTimer();

    void Действие_предыдущий_месяцExecute();
    void Действие_следующий_месяцExecute();
    void Действие_последний_месяцExecute();
    void Действие_новый_месяцExecute();
    void Действие_очистить_графикExecute();
    void Действие_удалить_последний_месяцExecute();
    void Действие_составить_графикExecute();
    void Действие_календарьExecute();
    void Действие_показать_руководствоExecute();
    void Действие_показать_убрать_помощьExecute();

    // Both page controls to their first pages.
    void На_первые_страницы();
    // The results page selectable and selected, on its first tab.
    void На_результаты();

    // The compose form as the command shows it; tests replace it.
    std::function<void(TMainForm_grafik_piat_dva&)> Показать_форму_составления;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* Добавить_действие(const QString& имя, const QString& текст, int значок,
                               void (TMainForm_grafik_piat_dva::*обработчик)());
    QTabWidget* Добавить_страницу(Страница_окна_52 страница);
    void Добавить_вкладки();
    void Применить_состояние(const Состояние_графика_52& с);
    void Активировать_текущую_вкладку();
    void Обновить_надпись_помощи();
    void FormShow();

    bool показано_ = false;
    QMap<QString, QAction*> действия_;
    std::array<std::function<void()>, КОЛИЧЕСТВО_ВКЛАДОК_52> заполнения_;
    std::array<std::function<void(bool)>, КОЛИЧЕСТВО_ВКЛАДОК_52> панели_помощи_;
    std::vector<std::function<void(bool)>> вводы_;  // the source-data inputs, enabled by the timer's state
};

// The main window's command "График 7(2)": creates the window, shows it
// modally and frees it.
void Показать_окно_графика_пять_два(QWidget* parent);
