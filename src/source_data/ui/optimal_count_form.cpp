/*
 * Shows the recommended and the minimum staff count. The free function builds a local dialog,
 * sizes it, centres it on the primary screen and runs it modally. On show, FormShow loads the
 * picture and passes the month's data and the group's hours to
 * Рекомендованное_количество_сотрудников. It shows any refusal and writes both values when the
 * result carries them. Every close passes through done, which clears the two values.
 */
#include "source_data/ui/optimal_count_form.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "core/resources.h"
#include "platform/ui/ui_text.h"
#include "source_data/recommended.h"
#include "source_data/refusal.h"
#include "source_data/staff_count.h"

TForma_optimalnoe_kolochestvo_sotrudnikov::TForma_optimalnoe_kolochestvo_sotrudnikov(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Рассчет оптимального количество сотрудников");
    // Only the title and close hints are given alongside CustomizeWindowHint, so the frame offers
    // a close button and no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    Картинка_формы = new QLabel(this);
    Картинка_формы->setFixedSize(120, 120);
    Картинка_формы->setScaledContents(true);
    layout->addWidget(Картинка_формы);

    auto* правая = new QVBoxLayout;
    auto* значения = new QGridLayout;
    const QFont жирный = Жирный(font());
    Надпись_оптимальное = new QLabel("Оптимальное количество сотрудников в группе:", this);
    Значение_оптимальное = new QLabel(this);
    Надпись_минимальное = new QLabel("Минимальное количество сотрудников в группе:", this);
    Значение_минимальное = new QLabel(this);
    Значение_оптимальное->setFont(жирный);
    Значение_минимальное->setFont(жирный);
    значения->addWidget(Надпись_оптимальное, 0, 0);
    значения->addWidget(Значение_оптимальное, 0, 1);
    значения->addWidget(Надпись_минимальное, 1, 0);
    значения->addWidget(Значение_минимальное, 1, 1);
    правая->addLayout(значения);
    правая->addStretch(1);
    Кнопка_закрыть = new QPushButton("Закрыть", this);
    // As the default button, Закрыть also answers Enter.
    Кнопка_закрыть->setDefault(true);
    правая->addWidget(Кнопка_закрыть, 0, Qt::AlignRight);
    layout->addLayout(правая, 1);
    connect(Кнопка_закрыть, &QPushButton::clicked, this, &TForma_optimalnoe_kolochestvo_sotrudnikov::Кнопка_закрытьClick);
}

void TForma_optimalnoe_kolochestvo_sotrudnikov::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForma_optimalnoe_kolochestvo_sotrudnikov::FormShow() {
    Защищенно("FormShow", [&] {
        QPixmap картинка(Путь_картинки("Картинка_формы_расчет_оптимального_количества"));
        // A missing picture leaves the label empty.
        if (!картинка.isNull()) Картинка_формы->setPixmap(картинка);
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        // The weekly hours come from Часы_НРВ_группы of the support record; the other three inputs
        // are the month's own fields.
        const auto итог =
            Рекомендованное_количество_сотрудников(м, Часы_НРВ_группы(Состояние_ядра.Запись_поддержки_каталога),
                                                   м.Процент_сокращенного_времени, м.Дни_отпуска, м.Процент_больничных);
        // Any refusal is shown first. The values are written only when the result has one;
        // otherwise the labels stay as the last close left them.
        if (const auto отказ = Отказ_рекомендации(итог)) Показать_отказ(отказ);
        if (const auto значение = Значение_рекомендации(итог)) {
            Значение_оптимальное->setText(QString::number(значение->рекомендовано));
            Значение_минимальное->setText(QString::number(значение->минимум));
        }
        // With focus on Закрыть, Enter or Space closes the window.
        Кнопка_закрыть->setFocus(Qt::OtherFocusReason);
    });
}

void TForma_optimalnoe_kolochestvo_sotrudnikov::FormClose() {
    Значение_оптимальное->clear();
    Значение_минимальное->clear();
}

void TForma_optimalnoe_kolochestvo_sotrudnikov::Кнопка_закрытьClick() { close(); }

// Every way of closing (the button, Esc, the frame) empties the values.
void TForma_optimalnoe_kolochestvo_sotrudnikov::done(int result) {
    FormClose();
    QDialog::done(result);
}

void Показать_форму_оптимального_количества_сотрудников(QWidget* parent) {
    // The dialog lives on the stack only for this call, so each command builds and fills a fresh
    // one.
    TForma_optimalnoe_kolochestvo_sotrudnikov форма(parent);
    // The size is fixed before centring, so rect() already has the final size.
    форма.adjustSize();
    // The dialog is centred on the primary screen; if there is none, the default position is kept.
    if (const QScreen* экран = QGuiApplication::primaryScreen())
        форма.move(экран->availableGeometry().center() - форма.rect().center());
    форма.exec();
}
