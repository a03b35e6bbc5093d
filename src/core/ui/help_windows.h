#pragma once
// The three small windows of the help menu: the tips for users, the about
// window and the technical-support window. Each is modal, loads its picture
// (and the tips their text) at every show and closes by "Закрыть" or Esc.
#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

// Common part of the three windows: a modal dialog of fixed size that fills
// itself (FormShow) at every show.
class HelpMenuWindow : public QDialog {
public:
    HelpMenuWindow(QWidget* parent, const char* заголовок);
    virtual void FormShow() = 0;

protected:
    void showEvent(QShowEvent* event) override;
};

// "Советы для пользователей программы".
class TForma_soveti : public HelpMenuWindow {
    Q_OBJECT
public:
    explicit TForma_soveti(QWidget* parent = nullptr);
    void FormShow() override;

    QLabel* Картинка_формы_советы;
    QTextBrowser* Область_вывода_формы_советы;
    QPushButton* Кнопка_формы_советы_закрой_меня;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// "О программе Korvan: Scheduler".
class TForma_o_programme : public HelpMenuWindow {
    Q_OBJECT
public:
    explicit TForma_o_programme(QWidget* parent = nullptr);
    void FormShow() override;
    // Opens the product's web site in the default browser.
    void Надпись_адрес_сайтаClick();

    QLabel* Изображение_формы_о_программе;
    QLabel* Надпись_название_продукта;
    QLabel* Надпись_описание_продукта;
    QLabel* Третья_надпись;
    QLabel* Надпись_правообладатель;
    QLabel* Надпись_текущий_год;
    QLabel* Надпись_адрес_сайта;
    QPushButton* Кнопка_закрыть;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// "Техническая поддержна по электронной почте".
class TForma_tehnicheskaya_poddergka : public HelpMenuWindow {
    Q_OBJECT
public:
    explicit TForma_tehnicheskaya_poddergka(QWidget* parent = nullptr);
    void FormShow() override;

    QLabel* Изображение_формы_техническая_поддержка;
    QLabel* Надпись_о_технической_поддержке;
    QPushButton* Кнопка_закрыть;
};

// The main window's commands "Советы", "О программе Korvan: Scheduler" and
// "Техническая поддержка": each shows its window modally.
void Показать_форму_советы(QWidget* parent);
void Показать_форму_о_программе(QWidget* parent);
void Показать_форму_техническая_поддержка(QWidget* parent);
