#pragma once
// The employee-groups window and its three small windows: add a group, rename
// a group, delete a group. The windows bind the group operations of
// core/employee_groups.h; the main window's part (tabs, page controls) comes
// in as hooks.
#include <QDialog>
#include <functional>
#include <string>

#include "core/month_navigation.h"

class ColorGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QWidget;

// The small windows share a picture on the left and, on the right, their
// labels, the name edit (add and rename only) and two buttons. Enter in the
// edit confirms, Esc and the second button close without change.
class TForma_nazvanie_gruppi : public QDialog {
    Q_OBJECT
public:
    QLabel* Картинка;
    QLabel* Надпись;
    QLineEdit* Поле_ввода;  // null in the delete window
    QPushButton* Кнопка_подтвердить;
    QPushButton* Кнопка_отмена;

    // The operation behind the confirm button: true closes the window, false
    // (its message shown) keeps it open with the focus in the edit.
    std::function<bool(const std::string& название)> Подтверждение;
    void Кнопка_подтвердитьClick();

protected:
    TForma_nazvanie_gruppi(const QString& заголовок, const char* картинка, const QString& надпись,
                           const QString& подпись_поля, const QString& подтвердить, const QString& отмена,
                           QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;
};

class TForma_dobavit_gruppu_sotrudnikov : public TForma_nazvanie_gruppi {
    Q_OBJECT
public:
    explicit TForma_dobavit_gruppu_sotrudnikov(QWidget* parent = nullptr);
    QLineEdit* Поле_ввода_добавить_группу_сотрудников;
};

class TForma_izmenit_gruppu_sotrudnikov : public TForma_nazvanie_gruppi {
    Q_OBJECT
public:
    TForma_izmenit_gruppu_sotrudnikov(const std::string& старое_название, QWidget* parent = nullptr);
};

class TForma_udalit_gruppu_sotrudnikov : public TForma_nazvanie_gruppi {
    Q_OBJECT
public:
    TForma_udalit_gruppu_sotrudnikov(const std::string& название, QWidget* parent = nullptr);
};

class TForma_gruppi_sotrudnikov : public QDialog {
    Q_OBJECT
public:
    static constexpr int ШИРИНА = 766;
    static constexpr int ШИРИНА_С_ПОМОЩЬЮ = 1020;
    static constexpr int ШИРИНА_ПОМОЩИ = 260;
    static constexpr int СДВИГ_С_ПОМОЩЬЮ = 110;

    explicit TForma_gruppi_sotrudnikov(Действия_главного_окна окно, QWidget* parent = nullptr);

    QLabel* Картинка_формы;
    ColorGrid* Таблица_с_группами_сотрудников;
    QPushButton* Кнопка_выбрать;
    QPushButton* Кнопка_изменить;
    QPushButton* Кнопка_добавить;
    QPushButton* Кнопка_удалить;
    QPushButton* Кнопка_помощь;
    QPushButton* Кнопка_закрыть;
    QTextBrowser* Область_вывода_помощи;

    // How the small windows are shown (tests script them); exec by default.
    std::function<int(TForma_nazvanie_gruppi&)> Показать_окно;

    void FormShow();
    void Заполнить_таблицу_групп();
    bool Помощь_показана() const { return помощь_показана_; }

    void Кнопка_выбратьClick();
    void Кнопка_изменитьClick();
    void Кнопка_добавитьClick();
    void Кнопка_удалитьClick();
    void Кнопка_помощьClick();
    void Кнопка_закрытьClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Выбранный_слот() const;
    void Раскрасить_строки();

    Действия_главного_окна окно_;
    QWidget* панель_помощи_;
    bool помощь_показана_ = false;
    int прирост_ = 0;  // how much wider than asked the grid's columns are
};
