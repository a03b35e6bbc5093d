#pragma once
// The main tab "Проверка исходных данных": a button that runs the twenty
// source-data checks in the background, an activity indicator while they run
// and the read-only log they write into. On its first paint in the group's
// first data month the tab compares the employee count with the recommended
// one.
#include <QFuture>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "core/ui/view_frame.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
struct тип_Снимок_проверки;

namespace platform {
class ActivityIndicator;
}

class TFrame_vkladki_proverka_ishodnih_dannih : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_proverka_ishodnih_dannih(QWidget* parent = nullptr);
    // Waits for a run still going on; its remaining reports are dropped.
    ~TFrame_vkladki_proverka_ishodnih_dannih() override;

    // The caption with the open month; the log keeps its lines.
    void fill() override;

    // Starts a run of the checks on a snapshot of the open month and returns
    // at once. Beyond the planning horizon it offers to delete the last month
    // instead.
    void Кнопка_проверить_исходные_данныеClick();
    // Empties the log.
    void Очистить_вывод();

    // The main window's command that deletes the last month (it asks for its
    // own confirmation); run after the planning-horizon stop.
    std::function<void()> Удалить_последний_месяц;

    // True from a click that started a run until the run's last report.
    bool Проверка_выполняется() const { return выполняется_; }
    // Serves the run's reports until it has ended (for tests).
    void Дождаться_окончания_проверки();

    QLabel* Надпись_результат_проверки_исходных_данных;
    QPushButton* Кнопка_проверить_исходные_данные;
    platform::ActivityIndicator* Индикатор_активности;
    QPlainTextEdit* Область_вывода_вкладки_проверка_данных;

protected:
    // The first paint: help panel and picture, the log emptied and the check
    // button freed after a failed run, the employee count compared with the
    // recommended one.
    void prepareActivation() override;
    QWidget* focusTarget() override;

private:
    // The body of the background task: checks the snapshot and reports every
    // line through blocking calls onto the main thread. Touches no widget.
    void Задача_проверки_исходных_данных(std::shared_ptr<const тип_Снимок_проверки> снимок);
    // Runs f on the main thread and waits for it; dropped once the frame goes.
    void На_главном_потоке(const std::function<void()>& f);
    // One line at the end of the log (a blank line too).
    void Добавить_строку(const QString& строка);

    QFuture<void> задача_;
    bool выполняется_ = false;
    int строк_в_журнале_ = 0;
    std::atomic<bool> закрывается_{false};
};
