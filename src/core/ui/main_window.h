#pragma once
// TMainForm: the program's main window — main menu, toolbar, the six main
// tabs with their container frames, the status bar and the state timer.
#include <QMainWindow>
#include <memory>
#include <QMap>
#include <functional>
#include <string>

class QAction;
class QLabel;
class QTabWidget;
class QTimer;
class QToolBar;
struct Состояние_управления;

namespace platform {
class VetoTabWidget;
}

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Commands by their names (Действие_...).
    QAction* Действие(const QString& имя) const { return действия_.value(имя); }

    platform::VetoTabWidget* Набор_страниц_с_вкладками_главной_формы = nullptr;
    // Inner page controls of the containers, by main tab index.
    QTabWidget* Набор_с_вкладками_фрейма_подготовка_исходных_данных = nullptr;
    QTabWidget* Набор_с_вкладками_фрейма_результаты_расчета = nullptr;
    QTabWidget* Набор_с_вкладками_фрейма_замены_и_обмены = nullptr;
    QTabWidget* Нобор_с_вкладками_фрейма_изменение_параметров = nullptr;
    QTabWidget* Набор_с_вкладками_фрейма_печать_графиков = nullptr;
    QTimer* Таймер_управления_кнопками = nullptr;

    // One tick of the state timer (public for tests).
    void Таймер_управления_кнопкамиTimer();
    // Puts a tab page into a container (replacing a placeholder with the same
    // tab name); used as the subsystems' tabs are built.
    void Установить_страницу(QTabWidget* набор, int индекс, QWidget* страница);

    // Goes to the first pages of the main and source-data page controls.
    void На_первые_страницы();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Создать_действия();
    void Создать_меню_и_панель();
    void Создать_вкладки();
    void Применить_состояние(const Состояние_управления& с);
    QAction* Добавить_действие(const QString& имя, const QString& текст, const QString& кнопка,
                               const QKeySequence& клавиши, void (TMainForm::*обработчик)());
    QWidget* Заготовка(const QString& заголовок, const std::string& название_вкладки);

    // Command handlers.
    void Действие_предыдущий_месяцExecute();
    void Действие_следующий_месяцExecute();
    void Действие_последний_месяцExecute();
    void Действие_удалить_последний_файл_с_даннымиExecute();
    void Действие_новый_месяцExecute();
    void Действие_очистить_графикExecute();
    void Действие_составить_графикExecute();
    void Действие_экспорт_данныхExecute();
    void Действие_импорт_данныхExecute();
    void Действие_выход_из_программыExecute();
    void Действие_показать_окно_помощиExecute();
    void Действие_показать_руководство_пользователяExecute();
    void Действие_составить_график_на_7_днейExecute();
    void Не_готово();

    // Page-control handlers.
    bool Главный_набор_перед_сменой(int к);
    void Главный_набор_после_смены(int к);
    void Внутренний_набор_после_смены(QTabWidget* набор);

    QMap<QString, QAction*> действия_;
    QToolBar* Панель_управления = nullptr;
    QLabel* панель_состояния_[3] = {nullptr, nullptr, nullptr};
};

// Creates the main window (called by the start-up).
std::unique_ptr<QMainWindow> Создать_главное_окно();
