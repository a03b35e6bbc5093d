#pragma once
// "Связь с «Облаком» расчета расписаний": the open month's task goes to the
// computation service (service code 111) and its schedule comes back. The
// exchange runs on a copy of the month, and the main thread puts the composed
// month in place. A refused task leaves the month cleared when the window
// closes.
#include <QFuture>
#include <functional>
#include <memory>

#include "computation/ui/exchange_form.h"

namespace platform {
class AspectPicture;
}

// The exchange a window task runs on its copy of the month.
using тип_Обмен_задачи = std::function<тип_Итог_обмена(const тип_Данные_группы_на_месяц&, const тип_Параметры_обмена&)>;

class TForm_problem : public CloudExchangeForm {
    Q_OBJECT
public:
    explicit TForm_problem(QWidget* parent = nullptr);

    // The exchange the task runs (Обмен_с_облаком_расчета when empty).
    тип_Обмен_задачи Обмен;

    void FormClose();

    platform::AspectPicture* Картинка;

protected:
    void Показ() override;
    void Нет_сети() override;
    QFuture<void> Начать_обмен() override;
    void Обмен_выполнен() override;
    void Прервано_по_времени() override;
    void Закрытие() override { FormClose(); }

private:
    QFuture<std::shared_ptr<тип_Итог_обмена>> задача_;
};

// The main window's command "Составить график": creates the window, shows it
// modally and frees it.
void Показать_форму_решения(QWidget* parent, std::function<void()> на_результаты);

// Starts обмен as a task of the thread pool on a copy of the open month, its
// parameters tied to окно (Связать_с_окном).
QFuture<std::shared_ptr<тип_Итог_обмена>> Начать_задачу_обмена(QObject* окно, тип_Параметры_обмена п,
                                                              std::chrono::milliseconds предел_окна,
                                                              const std::shared_ptr<std::atomic<bool>>& отмена,
                                                              std::function<void(const std::string&)> строка,
                                                              тип_Обмен_задачи обмен);
// The same with parameters already tied to a window.
QFuture<std::shared_ptr<тип_Итог_обмена>> Задача_обмена_месяца(тип_Параметры_обмена п, тип_Обмен_задачи обмен);
