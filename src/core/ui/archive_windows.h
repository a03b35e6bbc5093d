#pragma once
// The two modal windows that pack the data folder into a zip archive on a
// volume of the user's choice and unpack an archive over the data. The zip
// work runs on Qt's thread pool; the window refuses to close while it runs.
#include <QDialog>
#include <QFuture>
#include <QFutureWatcher>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/backup/places.h"
#include "core/backup/result.h"
#include "core/backup/settings.h"

class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
namespace platform {
class ActivityIndicator;
class AspectPicture;
}  // namespace platform

// What both windows share: the fixed frame with the picture on the left and
// the right-hand column beside it, the zip task on Qt's thread pool, and the
// refusal to close while it runs. The window grows downwards for texts longer
// than its fixed height shows, never past its screen: what still does not fit
// scrolls in the column, above the buttons, which stay in view. A
// window runs its task once: after it, whatever its end, only "Закрыть" is
// enabled, and another archive or restore needs the window opened again. The
// archive's settings are the caller's.
class ArchiveTaskDialog : public QDialog {
    Q_OBJECT
public:
    ArchiveTaskDialog(const char* заголовок, const char* картинка, Настройки_архива настройки, QWidget* parent);
    ~ArchiveTaskDialog() override;

    virtual bool FormCloseQuery() const = 0;
    virtual void FormShow() = 0;
    void Кнопка_закрытьClick();
    // Esc: closes only when no task runs.
    void reject() override;
    // Waits for a running task and delivers its end (tests).
    virtual void Дождаться_задачи();

    QPushButton* Кнопка_закрыть = nullptr;
    // What the planner is told besides the result (the damaged files, what
    // was left out, what was kept aside), one name a line; scrolled when
    // there are more lines than the window shows. Hidden when there is nothing.
    QPlainTextEdit* Замечание = nullptr;

protected:
    // Shows the note of a result under it (nothing: hides the text).
    void Показать_замечание(const std::string& замечание);
    // Grows the window downwards until the right-hand column (its texts, the
    // places broken into many lines) and the picture's text have their room,
    // as far as the screen lets it. What is still longer scrolls in the
    // column, and a text the scroll bar narrows is broken again for it.
    void Дать_место_текстам();
    // A text that may name files, broken where a path would run past the
    // label's edge (Поставить_текст: the window does not grow for it yet).
    void Показать_текст(QLabel* надпись, const QString& текст);
    void Поставить_текст(QLabel* надпись, const QString& текст);
    // The caption with the path on the lines below it, broken after its
    // separators (and inside a name too long for a line).
    void Показать_подпись_и_путь(QLabel* надпись, const char* подпись, const std::string& путь);
    // Scrolls the column so that a widget in it is seen (from its top when
    // it is higher than what the column shows).
    void Прокрутить_к(QWidget* что);
    // Breaks the window's texts again where their width is another than they
    // were broken for (a label's text set since otherwise is left as it is);
    // whether any was.
    virtual bool Перенести_тексты_заново();
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Runs the zip work on the pool; its result comes back to
    // Задача_завершена on the main thread.
    void Запустить_задачу(std::function<Итог_работы_с_архивом()> работа);
    // The window's task has been started: it is not started again.
    bool Задача_запускалась() const { return задача_запускалась_; }
    virtual void Задача_завершена(const Итог_работы_с_архивом& итог) = 0;
    void Загрузить_картинку();
    // Lays the window and its column out now, as they stand.
    void Разложить();
    // Puts the right-hand column in place, what it shows in a scroll area
    // closed by the window's action button and "Закрыть" below it; returns
    // the action button. "Закрыть" is the default button and the action
    // button never is: Enter closes the window (when it may close) and never
    // starts the task.
    QPushButton* Завершить_разметку(QVBoxLayout* правая, const char* действие);

    QHBoxLayout* разметка_;
    const Настройки_архива настройки_;

private:
    // A label's text as the window broke it into lines, and how to break it
    // for the label's width.
    struct Перенос {
        std::function<QString(const QLabel&)> перенести;
        QString показано;
        int ширина;
    };
    void Перенести_текст(QLabel* надпись, std::function<QString(const QLabel&)> перенести);
    // The most the window may be high on its screen, its title bar and frame
    // left room.
    int Наибольшая_высота() const;
    // Moves the window, its frame with it, back inside its screen.
    void Уместить_на_экране();

    platform::AspectPicture* картинка_;
    QScrollArea* прокрутка_ = nullptr;
    std::map<QLabel*, Перенос> переносы_;
    std::string имя_картинки_;
    QFutureWatcher<Итог_работы_с_архивом> задача_;
    bool задача_запускалась_ = false;
    bool показано_ = false;
};

class TMainFofm_arhivirovanie : public ArchiveTaskDialog {
    Q_OBJECT
public:
    explicit TMainFofm_arhivirovanie(Настройки_архива настройки, QWidget* parent = nullptr);

    void FormShow() override;
    void Радиогруппа_установленных_дисковClick(int номер);
    void Радиогруппа_съемных_дисковClick(int номер);
    void Кнопка_архивировать_данныеClick();
    bool FormCloseQuery() const override { return Идет_архивирование == 0; }

    QGroupBox* Радиогруппа_установленных_дисков;
    QGroupBox* Радиогруппа_съемных_дисков;
    QLabel* Надпись_диск_выбранный_для_архивирования;
    QPushButton* Кнопка_архивировать_данные;
    platform::ActivityIndicator* Индикатор;

    // The folder chosen for the archive (a volume's root or the home folder on it).
    std::string Диск_для_архивирования;
    unsigned char Идет_архивирование = 0;

protected:
    void Задача_завершена(const Итог_работы_с_архивом& итог) override;
    bool Перенести_тексты_заново() override;

private:
    void Заполнить_группу(QGroupBox* группа, QButtonGroup* кнопки, const std::vector<Том_для_архивирования>& тома);
    // Breaks the places on a group's buttons into lines for the width of the
    // group's columns, unless they are broken for it already; whether they were.
    bool Перенести_места(QGroupBox* группа, QButtonGroup* кнопки, const std::vector<Том_для_архивирования>& тома);
    void Выбрать_диск(const std::string& корень);

    // Shows the task's result; when it needs more room than is left below the
    // choice of the place (made and final by now), the choice gives way.
    void Показать_итог(const QString& текст);

    QButtonGroup* установленные_;
    QButtonGroup* съемные_;
    QLabel* или_;
    std::vector<Том_для_архивирования> несъемные_тома_;
    std::vector<Том_для_архивирования> съемные_тома_;
    // The column width each group's places are broken for.
    std::map<const QGroupBox*, int> ширина_мест_;
};

// How the old data a restore moved aside are removed (on a pool thread);
// what the planner is told of it (empty: nothing).
using Удаление_прежних_данных = std::function<std::string(const std::string& путь)>;

class TMainForm_vosstanovlenie : public ArchiveTaskDialog {
    Q_OBJECT
public:
    // после_восстановления runs on the main thread after a successful
    // restore; false ends the program (the restored data cannot be read).
    // убрать_прежние removes the old data; null: Убрать_прежние_данные.
    TMainForm_vosstanovlenie(std::string имя_архивного_файла, std::function<bool()> после_восстановления,
                             Настройки_архива настройки, QWidget* parent = nullptr,
                             Удаление_прежних_данных убрать_прежние = {});
    ~TMainForm_vosstanovlenie() override;

    void FormShow() override;
    void Кнопка_восстановить_данныеClick();
    // Neither while the restore runs nor while the old data are removed.
    bool FormCloseQuery() const override { return Идет_восстановление == 0 && !Удаляются_прежние_данные; }
    // Waits for the restore and delivers its end; the removal of the old
    // data may run on after it (tests).
    void Дождаться_восстановления() { ArchiveTaskDialog::Дождаться_задачи(); }
    // Waits for the removal of the old data and delivers its end (tests).
    void Дождаться_удаления_прежних_данных();
    // Waits for the restore and for the removal of the old data after it (tests).
    void Дождаться_задачи() override;

    QLabel* Надпись_полное_имя_архивного_файла;
    QLabel* Надпись_предупреждение;
    QPushButton* Кнопка_восстановить_данные;
    platform::ActivityIndicator* Индикатор;
    // Beside the indicator while the old data are removed.
    QLabel* Надпись_удаление_прежних_данных;

    std::string Имя_архивного_файла;
    unsigned char Идет_восстановление = 0;
    // The planner has been told the result, and the old data are being
    // removed: the indicator turns, the window waits for the end to close.
    bool Удаляются_прежние_данные = false;
    // The restored data could not be read: the program must end.
    bool Завершить_программу = false;
    // The window closes only once the old data's removal has ended.
    void done(int r) override;

protected:
    void Задача_завершена(const Итог_работы_с_архивом& итог) override;

private:
    // Removes the old data the restore left on the pool, once the planner
    // has been told the result; the window shows it works meanwhile.
    void Убрать_прежние(const std::string& путь);
    void Прежние_данные_убраны();
    // The restore has ended (and the removal of the old data after it): only
    // "Закрыть" is enabled, with the focus on it.
    void Восстановление_закончено();

    std::function<bool()> после_восстановления_;
    Удаление_прежних_данных убрать_прежние_;
    QFutureWatcher<std::string> удаление_;
    // The note of the last restore, which what the removal tells joins.
    std::string замечание_;
};

// Texts of the two windows' labels.
inline constexpr const char* ТЕКСТ_НЕТ_ПАПКИ_ДЛЯ_АРХИВИРОВАНИЯ =
    "На Вашем компьютере отсутствует папка с данными программы Korvan Scheduler для архивирования.";
inline constexpr const char* ТЕКСТ_ИДЕТ_АРХИВИРОВАНИЕ =
    "Идет архивирование данных. Дождитель успешного завершения операции ...";
inline constexpr const char* ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО =
    "Архивирование данных прошло успешно. Полное имя сохраненного файла: ";
inline constexpr const char* ТЕКСТ_ПАПКА_ДЛЯ_АРХИВИРОВАНИЯ = "Папка, выбранная для архивирования: ";
inline constexpr const char* ТЕКСТ_АРХИВИРОВАНИЕ_НЕ_УДАЛОСЬ =
    "Данные не архивированы (не сохранены). Запись в эту папку запрещена или на диске не хватает места. "
    "Используйте флешку или другую папку.";
// The data folder holds what the restore would refuse; the reason follows.
inline constexpr const char* ТЕКСТ_ДАННЫЕ_НЕ_АРХИВИРОВАНЫ =
    "Данные не архивированы: из такого архива их нельзя было бы восстановить. Причина: ";
inline constexpr const char* ТЕКСТ_ИДЕТ_ВОССТАНОВЛЕНИЕ =
    "Идет процесс восстановления данных. Дождитель успешного завершения операции ...";
inline constexpr const char* ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО =
    "Данные успешно перенесены из архивного файла на жесткий диск Вашего компьютера для использования "
    "программой Korvan: Scheduler. Можно завершить рабоу с мастером восстановления данных.";
inline constexpr const char* ТЕКСТ_УДАЛЯЮТСЯ_ПРЕЖНИЕ_ДАННЫЕ =
    "Удаляются прежние данные. Окно можно будет закрыть, когда удаление закончится ...";
inline constexpr const char* ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ =
    "Данные НЕ восстановлены! Вероятно файл с данными или носитель испорчены ... Или данные были "
    "сформированы в другой операционной системе.";
// A restore refused for a cause that is not the archive (its copy cannot be
// made beside the data folder, …): the reason follows at once.
inline constexpr const char* ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ_ПРИЧИНА = "Данные НЕ восстановлены: ";
// After such a refusal: the window restores no more, the planner fixes the
// cause, opens the restore again and chooses the archive again.
inline constexpr const char* ТЕКСТ_ВОССТАНОВИТЬ_ПОСЛЕ_ИСПРАВЛЕНИЯ =
    "Когда причина будет устранена, закройте это окно и выберите архивный файл для восстановления снова.";
