#pragma once
// The seven message dialogs as Qt windows, and the backend that shows them.
#include <QDialog>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/dialogs.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

// Common frame of the seven dialogs: a picture, a word-wrapped text and a row
// of buttons; Esc answers as the dialog's Esc button, closing by the frame
// leaves the answer set at show. A text longer than the label's three lines
// or so makes the label, and the window with it, taller: the width stays and
// the whole text shows whatever font stands in for Tahoma; a path longer
// than a line is broken at its slashes. A text too tall for the screen (a
// long list of files) keeps as many of its first lines as take half the room
// in the label and shows the rest in a scrolling area below it; one whose
// first line alone takes more (one long paragraph) scrolls whole, from its
// start. The window, its frame and its buttons stay on the screen, and the
// message is its accessible description, whole and unbroken.
class Окно_сообщения : public QDialog {
public:
    Окно_сообщения(Вид_диалога вид, const QString& заголовок);
    // Fits the window to the text, puts the answer to its value at show and
    // runs modally, above the window it comes from
    // (platform/ui/box_owner.h); a question opens with the focus on the
    // button of по_умолчанию (Enter presses it).
    void показать(Ответ_по_умолчанию по_умолчанию = Ответ_по_умолчанию::Да);
    Вид_диалога вид() const { return вид_; }
    QLabel* надпись() const { return надпись_; }
    QLabel* картинка() const { return картинка_; }
    const std::vector<QPushButton*>& кнопки() const { return кнопки_; }
    // The scrolling area of a text too tall for the screen (hidden otherwise)
    // and the rest of the text shown in it.
    QScrollArea* подробности() const { return подробности_; }
    QLabel* надпись_подробностей() const { return надпись_подробностей_; }

protected:
    QPushButton* добавить_кнопку(const QString& текст, int ширина, std::function<void()> действие);
    // A control below the text: it moves down by as much as the text grows.
    void под_текстом(QWidget* w, int верх);
    virtual void при_показе() {}
    virtual void при_Esc() {}
    // The button of a question's answer; nullptr in a dialog that keeps its
    // own default button.
    virtual QPushButton* кнопка_ответа(Ответ_по_умолчанию) const { return nullptr; }
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

    QLabel* картинка_;
    QLabel* надпись_;
    QScrollArea* подробности_;
    QLabel* надпись_подробностей_;
    std::vector<QPushButton*> кнопки_;
    int верх_кнопок_ = 105;
    std::vector<std::pair<QWidget*, int>> под_текстом_;

private:
    Вид_диалога вид_;
    QPushButton* кнопка_по_умолчанию_ = nullptr;
};

class TForma_soobschenie_ob_oschibke : public Окно_сообщения {
public:
    TForma_soobschenie_ob_oschibke();
};

class TForma_predupregdeniia : public Окно_сообщения {
public:
    TForma_predupregdeniia();
};

class TForma_informacionnogo_soobscheniia : public Окно_сообщения {
public:
    TForma_informacionnogo_soobscheniia();
};

class TForma_standartniy_vopros_da_net : public Окно_сообщения {
public:
    TForma_standartniy_vopros_da_net();

protected:
    void при_показе() override;
    void при_Esc() override;
    QPushButton* кнопка_ответа(Ответ_по_умолчанию ответ) const override;
};

class TForma_voprosa_s_variantami : public Окно_сообщения {
public:
    TForma_voprosa_s_variantami();
    QCheckBox* флажок() const { return флажок_; }
    void ФлажокClick();

protected:
    void при_показе() override;
    void при_Esc() override;

private:
    QCheckBox* флажок_;
};

class TForma_podtvergdenie_operacii : public Окно_сообщения {
public:
    TForma_podtvergdenie_operacii();
    // The picture file chosen for a text ("" keeps the picture last loaded).
    static QString Картинка_для_текста(const std::string& текст);

protected:
    void при_показе() override;
    void при_Esc() override;
    void showEvent(QShowEvent* e) override;
};

class TForma_predupregdeniia_s_variantami : public Окно_сообщения {
public:
    TForma_predupregdeniia_s_variantami();

protected:
    void при_показе() override;
    void при_Esc() override;
};

// The dialogs of the program: each window made once, shown modally on request.
// The plain message box (with the critical icon for a stop) and the Yes/Abort
// confirmation are the platform's box (platform/ui/platform_box.h).
class Qt_диалоги : public ДиалогиBackend {
public:
    Qt_диалоги();
    ~Qt_диалоги() override;
    void показать(Вид_диалога вид, Ответ_по_умолчанию по_умолчанию) override;
    Окно_сообщения* окно(Вид_диалога вид) const;

private:
    std::vector<std::unique_ptr<Окно_сообщения>> окна_;
};

// The program's exception reporter: the error box with the report's text, then
// the program ends.
void Установить_Qt_обработчик_исключений();
