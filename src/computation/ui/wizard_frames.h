#pragma once
// The nine steps of the schedule wizard, one frame each: a stretched picture
// over the whole window and the step's controls on its right. The frames
// hold their controls and handlers; the window switches between them.
#include <QFutureWatcher>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "computation/exchange_client.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class TForma_master_sostavleniia_grafikov;

namespace platform {
class ActivityIndicator;
}

// What every step has: the window it belongs to and its picture.
class Кадр_мастера : public QWidget {
public:
    Кадр_мастера(TForma_master_sostavleniia_grafikov* форма, const char* картинка);
    // Loads the step's picture (a missing file leaves the frame plain).
    void Загрузить_картинку();

    QLabel* Картинка;

protected:
    QPushButton* Кнопка(const char* текст, int x, int y, int w, int h);
    QLabel* Надпись(const char* текст, int x, int y, int w, int h);
    QComboBox* Список(int x, int y, int w);
    // The usual pair at the foot of the step.
    QPushButton* Кнопка_назад_внизу();
    QPushButton* Кнопка_дальше_внизу();

    TForma_master_sostavleniia_grafikov* форма_;
    const char* картинка_;
};

class TFrame_master_001 : public Кадр_мастера {
public:
    explicit TFrame_master_001(TForma_master_sostavleniia_grafikov* форма);
    void Кнопка_буду_составлять_графикClick();
    void Кнопка_спасибо_не_нужноClick();

    QPushButton* Кнопка_буду_составлять_график;
    QPushButton* Кнопка_спасибо_не_нужно;

protected:
    bool eventFilter(QObject* объект, QEvent* событие) override;  // swallows Alt on both buttons
};

class TFrame_master_002 : public Кадр_мастера {
public:
    explicit TFrame_master_002(TForma_master_sostavleniia_grafikov* форма);
    void Кнопка_дальшеClick();
    void Кнопка_назадClick();

    QGroupBox* Группа_переключателей_для_кого;
    QRadioButton* Переключатель_для_каждого_работника;
    QRadioButton* Переключатель_для_бригад;
    QPushButton* Кнопка_дальше;
    QPushButton* Кнопка_назад;
};

class TFrame_master_003 : public Кадр_мастера {
public:
    explicit TFrame_master_003(TForma_master_sostavleniia_grafikov* форма);
    void Кнопка_закрытьClick();
    void Кнопка_назадClick();

    QPushButton* Кнопка_закрыть;
    QPushButton* Кнопка_назад;
};

class TFrame_master_004 : public Кадр_мастера {
public:
    explicit TFrame_master_004(TForma_master_sostavleniia_grafikov* форма);
    void В_субботу_не_работаетClick();
    void В_воскресенье_не_работаетClick();
    void Кнопка_дальшеClick();
    void Кнопка_назадClick();

    QGroupBox* Группа_выходные_дни;
    QCheckBox* В_субботу_не_работает;
    QCheckBox* В_воскресенье_не_работает;
    QPushButton* Кнопка_дальше;
    QPushButton* Кнопка_назад;

private:
    void Выходной(QCheckBox* флажок, int день_недели);
};

class TFrame_master_005 : public Кадр_мастера {
public:
    explicit TFrame_master_005(TForma_master_sostavleniia_grafikov* форма);
    void Комбинированный_список_время_работы_организацииChange();
    void Кнопка_дальшеClick();
    void Кнопка_назадClick();

    QLabel* Надпись_продолжительность_работы;
    QComboBox* Комбинированный_список_время_работы_организации;
    QPushButton* Кнопка_дальше;
    QPushButton* Кнопка_назад;
};

class TFrame_master_006 : public Кадр_мастера {
public:
    explicit TFrame_master_006(TForma_master_sostavleniia_grafikov* форма);
    void Комбинированный_список_количество_смен_для_работыChange();
    void Комбинированный_список_количество_обязательных_выходныхChange();
    void Кнопка_дальшеClick();
    void Кнопка_назадClick();

    QLabel* Надпись_количество_смен_для_работы;
    QComboBox* Комбинированный_список_количество_смен_для_работы;
    QLabel* Надпись_количество_обязательных_выходных;
    QComboBox* Комбинированный_список_количество_обязательных_выходных;
    QPushButton* Кнопка_дальше;
    QPushButton* Кнопка_назад;
};

class TFrame_master_007 : public Кадр_мастера {
public:
    explicit TFrame_master_007(TForma_master_sostavleniia_grafikov* форма);
    void Комбинированный_список_количество_рабочих_мест_предприятияChange();
    void Кнопка_дальшеClick();
    void Кнопка_назадClick();

    QLabel* Надпись_количество_сотрудников_в_смене;
    QComboBox* Комбинированный_список_количество_рабочих_мест_предприятия;
    QPushButton* Кнопка_дальше;
    QPushButton* Кнопка_назад;
};

class TFrame_master_008 : public Кадр_мастера {
public:
    explicit TFrame_master_008(TForma_master_sostavleniia_grafikov* форма);
    // The field's check when it is left; true when its value is valid.
    bool Поле_редактирования_количества_сотрудниковExit();
    void Кнопка_дальшеClick();
    void Кнопка_назадClick();

    QLabel* Надпись_количество_сотрудников;
    QLineEdit* Поле_редактирования_количества_сотрудников;
    QLabel* Надпись_минимум;
    QPushButton* Кнопка_дальше;
    QPushButton* Кнопка_назад;

protected:
    // Key press in the field: only digits and Backspace enter it.
    bool eventFilter(QObject* объект, QEvent* событие) override;

private:
    // Set while the field's check runs: the error dialog takes the focus away.
    bool проверка_поля_идет_ = false;
};

class TFrame_master_009 : public Кадр_мастера {
public:
    explicit TFrame_master_009(TForma_master_sostavleniia_grafikov* форма);
    ~TFrame_master_009() override;

    // Step 8 leads here: picture, memo cleared, solve and back buttons enabled.
    void Подготовить();
    void Кнопка_решить_задачуClick();
    void Кнопка_закрой_меняClick();
    void Кнопка_назадClick();
    void Таймер_прерывания_связи_по_времениTimer();

    // Идет_связь_с_облаком of the wizard.
    bool Идет_связь() const { return Идет_связь_с_облаком_ == 1; }
    // Waits until the pool task has ended (its blocking calls are served meanwhile).
    void Дождаться_задачи();
    QStringList Строки_вывода() const;
    // The return code of the wizard's last exchange.
    i32 Код_возврата() const { return код_возврата_; }

    QWidget* Панель_для_картинки;
    platform::ActivityIndicator* Индикатор_активности;
    QPushButton* Кнопка_назад;
    QLabel* Надпись_область_вывода_сообщений;
    QPlainTextEdit* Область_вывода_мастера;
    QPushButton* Кнопка_решить_задачу;
    QPushButton* Кнопка_закрой_меня;
    QTimer* Таймер_прерывания_связи_по_времени;

private:
    using Итог = std::shared_ptr<тип_Итог_обмена>;
    void Вывести(const std::string& строка);
    void Строка_из_задачи(const std::string& строка);
    // Indicator hidden, only "Закрыть" enabled and focused.
    void Вернуть_окно_в_покой();
    void Обмен_завершен();

    u8 Идет_связь_с_облаком_ = 0;
    i32 код_возврата_ = 0;
    // Set by the time-out: the task's late lines and its result are dropped.
    bool прервано_ = false;
    std::shared_ptr<std::atomic<bool>> отмена_ = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<Итог> наблюдатель_;
};
