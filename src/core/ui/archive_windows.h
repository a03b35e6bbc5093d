#pragma once
// The two modal windows that pack the data folder into a zip archive on a
// volume of the user's choice and unpack an archive over the data. The zip
// work runs on Qt's thread pool; the window refuses to close while it runs.
#include <QDialog>
#include <QFuture>
#include <QFutureWatcher>
#include <functional>
#include <string>
#include <vector>

#include "core/archive_data.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
namespace platform {
class ActivityIndicator;
}

class TMainFofm_arhivirovanie : public QDialog {
    Q_OBJECT
public:
    explicit TMainFofm_arhivirovanie(QWidget* parent = nullptr);
    ~TMainFofm_arhivirovanie() override;

    void FormShow();
    void Радиогруппа_установленных_дисковClick(int номер);
    void Радиогруппа_съемных_дисковClick(int номер);
    void Кнопка_архивировать_данныеClick();
    void Кнопка_закрытьClick();
    bool FormCloseQuery() const { return Идет_архивирование == 0; }
    // Esc: closes only when no task runs.
    void reject() override;
    // Waits for a running task (tests).
    void Дождаться_задачи();

    QGroupBox* Радиогруппа_установленных_дисков;
    QGroupBox* Радиогруппа_съемных_дисков;
    QLabel* Надпись_диск_выбранный_для_архивирования;
    QPushButton* Кнопка_архивировать_данные;
    QPushButton* Кнопка_закрыть;
    platform::ActivityIndicator* Индикатор;

    std::string Диск_для_архивирования;
    unsigned char Идет_архивирование = 0;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Заполнить_группу(QGroupBox* группа, QButtonGroup* кнопки, const std::vector<Том_для_архивирования>& тома);
    void Выбрать_диск(const std::string& корень);
    void Задача_архивирования_завершена();

    QLabel* картинка_;
    QButtonGroup* установленные_;
    QButtonGroup* съемные_;
    std::vector<Том_для_архивирования> несъемные_тома_;
    std::vector<Том_для_архивирования> съемные_тома_;
    QFutureWatcher<Итог_работы_с_архивом> задача_;
    bool показано_ = false;
};

class TMainForm_vosstanovlenie : public QDialog {
    Q_OBJECT
public:
    // после_восстановления runs on the main thread after a successful
    // restore; false ends the program (the restored data cannot be read).
    TMainForm_vosstanovlenie(std::string имя_архивного_файла, std::function<bool()> после_восстановления,
                             QWidget* parent = nullptr);
    ~TMainForm_vosstanovlenie() override;

    void FormShow();
    void Кнопка_восстановить_данныеClick();
    void Кнопка_закрытьClick();
    bool FormCloseQuery() const { return Идет_восстановление == 0; }
    void reject() override;
    void Дождаться_задачи();

    QLabel* Надпись_полное_имя_архивного_файла;
    QLabel* Надпись_предупреждение;
    QPushButton* Кнопка_восстановить_данные;
    QPushButton* Кнопка_закрыть;
    platform::ActivityIndicator* Индикатор;

    std::string Имя_архивного_файла;
    unsigned char Идет_восстановление = 0;
    // The restored data could not be read: the program must end.
    bool Завершить_программу = false;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Задача_восстановления_завершена();

    QLabel* картинка_;
    std::function<bool()> после_восстановления_;
    QFutureWatcher<Итог_работы_с_архивом> задача_;
    bool показано_ = false;
};

// Texts of the two windows' labels.
inline constexpr const char* ТЕКСТ_НЕТ_ПАПКИ_ДЛЯ_АРХИВИРОВАНИЯ =
    "На Вашем компьютере отсутствует папка с данными программы Korvan Scheduler для архивирования.";
inline constexpr const char* ТЕКСТ_ИДЕТ_АРХИВИРОВАНИЕ =
    "Идет архивирование данных. Дождитель успешного завершения операции ...";
inline constexpr const char* ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО =
    "Архивирование данных прошло успешно. Полное имя сохраненного файла: ";
inline constexpr const char* ТЕКСТ_АРХИВИРОВАНИЕ_НЕ_УДАЛОСЬ =
    "Данные не архивированы (не сохранены). В Вашей операционнй системе Windows архивирование на этот диск "
    "запрещено. Используйте флешку или другой диск.";
inline constexpr const char* ТЕКСТ_ИДЕТ_ВОССТАНОВЛЕНИЕ =
    "Идет процесс восстановления данных. Дождитель успешного завершения операции ...";
inline constexpr const char* ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО =
    "Данные успешно перенесены из архивного файла на жесткий диск Вашего компьютера для использования "
    "программой Korvan: Scheduler. Можно завершить рабоу с мастером восстановления данных.";
inline constexpr const char* ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ =
    "Данные НЕ восстановлены! Вероятно файл с данными или носитель испорчены ... Или данные были "
    "сформированы в другой операционной системе.";
