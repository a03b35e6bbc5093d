/*
 * Shows the planned month in a modeless calendar window that stays above the main window, and
 * keeps Состояние_ядра.Календарь_открыт at 1 while the window is up. Each showing goes through
 * showEvent to FormActivate. FormActivate rereads the planned year and month, limits the calendar
 * to that month and gives focus to Закрыть; showEvent then recentres the window on its screen.
 * done puts the flag back to 0.
 */
#include "source_data/ui/calendar_form.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "platform/ui/ui_text.h"
#include "source_data/workplace_edits.h"

TForma_kalendar_na_planiruemiy_mesyac::TForma_kalendar_na_planiruemiy_mesyac(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle("Календарь на планируемый месяц");
    setModal(false);
    auto* слой = new QVBoxLayout(this);
    // The 14-pixel side margins add up to the 28 taken off the title width below, so label plus
    // margins come to the width the title needs.
    слой->setContentsMargins(14, 10, 14, 10);
    Надпись_формы_календарь_на_планируемый_месяц = new QLabel(this);
    Надпись_формы_календарь_на_планируемый_месяц->setFont(Жирный(font()));
    Надпись_формы_календарь_на_планируемый_месяц->setAlignment(Qt::AlignCenter);
    // The window is as wide as its title needs, so the title bar does not cut it.
    Надпись_формы_календарь_на_планируемый_месяц->setMinimumWidth(Ширина_для_заголовка(*this) - 28);
    слой->addWidget(Надпись_формы_календарь_на_планируемый_месяц);
    Календарь_на_планируемый_месяц_панели = new QCalendarWidget(this);
    Календарь_на_планируемый_месяц_панели->setFirstDayOfWeek(Qt::Monday);
    Календарь_на_планируемый_месяц_панели->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Календарь_на_планируемый_месяц_панели->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    // The calendar takes no keyboard focus, so the focus given to Закрыть in FormActivate stays
    // there.
    Календарь_на_планируемый_месяц_панели->setFocusPolicy(Qt::NoFocus);
    Календарь_на_планируемый_месяц_панели->setFixedSize(300, 210);
    слой->addWidget(Календарь_на_планируемый_месяц_панели, 0, Qt::AlignHCenter);
    Кнопка_календаря_закрыть = new QPushButton("Закрыть", this);
    слой->addWidget(Кнопка_календаря_закрыть, 0, Qt::AlignHCenter);
    // SetFixedSize pins the window to the layout's size hint, so the user cannot resize it.
    слой->setSizeConstraint(QLayout::SetFixedSize);
    connect(Кнопка_календаря_закрыть, &QPushButton::clicked, this,
            &TForma_kalendar_na_planiruemiy_mesyac::Кнопка_календаря_закрытьClick);
}

void TForma_kalendar_na_planiruemiy_mesyac::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
    // Centred only after the base showEvent, when the window's size is known; with no screen the
    // window stays where it is.
    if (const QScreen* экран = screen()) move(экран->availableGeometry().center() - rect().center());
}

void TForma_kalendar_na_planiruemiy_mesyac::FormActivate() {
    Состояние_ядра.Календарь_открыт = 1;
    Надпись_формы_календарь_на_планируемый_месяц->setText(
        Текст(Надпись_планируемого_месяца(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц)));
    const QDate первый(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц, 1);
    // Only the planned month's days can be selected: for a 30-day month the range runs from day 1
    // to first.addDays(29), day 30.
    Календарь_на_планируемый_месяц_панели->setDateRange(первый, первый.addDays(первый.daysInMonth() - 1));
    Календарь_на_планируемый_месяц_панели->setSelectedDate(первый);
    // Turns the page to the planned month explicitly, not only through the range and the
    // selection.
    Календарь_на_планируемый_месяц_панели->setCurrentPage(первый.year(), первый.month());
    Кнопка_календаря_закрыть->setFocus(Qt::OtherFocusReason);
}

void TForma_kalendar_na_planiruemiy_mesyac::Кнопка_календаря_закрытьClick() { close(); }

// Esc, the button and the window's own close all end here.
void TForma_kalendar_na_planiruemiy_mesyac::done(int result) {
    // Cleared before the base done, so the flag is already 0 once the window has gone.
    Состояние_ядра.Календарь_открыт = 0;
    QDialog::done(result);
}
