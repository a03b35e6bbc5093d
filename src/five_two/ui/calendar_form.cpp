/*
 * The shown month's calendar dialog: the constructor lays out a bold centred label, a Russian,
 * Monday-first calendar of fixed size and a close button. Each time it is shown, showEvent calls
 * FormActivate, which reads the shown year and month from Состояние_пять_два and sets the label
 * and the calendar to them.
 */
#include "five_two/ui/calendar_form.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "five_two/five_two_state.h"

QString Надпись_календаря_графика_52(int год, int месяц) {
    // A month outside 1..12 gives an empty name, so (2027, 13) reads "Планируемый месяц:   2027
    // г.".
    const std::string имя = месяц >= 1 && месяц <= 12 ? Состояние_пять_два.Названия_месяцев[месяц] : std::string();
    return QString::fromStdString("Планируемый месяц: " + имя + "  " + std::to_string(год) + " г.");
}

TForma_kalendar_grafika::TForma_kalendar_grafika(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle("Календарь на планируемый месяц");
    auto* слой = new QVBoxLayout(this);
    слой->setContentsMargins(14, 10, 14, 10);
    Надпись_календаря = new QLabel(this);
    QFont шрифт = font();
    шрифт.setBold(true);
    Надпись_календаря->setFont(шрифт);
    Надпись_календаря->setAlignment(Qt::AlignCenter);
    слой->addWidget(Надпись_календаря);
    Календарь = new QCalendarWidget(this);
    Календарь->setFirstDayOfWeek(Qt::Monday);
    Календарь->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Календарь->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    Календарь->setFixedSize(300, 210);
    слой->addWidget(Календарь);
    Кнопка_закрыть = new QPushButton("Закрыть", this);
    слой->addWidget(Кнопка_закрыть, 0, Qt::AlignHCenter);
    // The dialog takes its layout's size and cannot be resized.
    слой->setSizeConstraint(QLayout::SetFixedSize);
    connect(Кнопка_закрыть, &QPushButton::clicked, this, &QDialog::accept);
}

void TForma_kalendar_grafika::showEvent(QShowEvent* event) {
    // Refreshing on every showing makes a reused dialog follow a month changed since its last
    // showing.
    QDialog::showEvent(event);
    FormActivate();
}

void TForma_kalendar_grafika::FormActivate() {
    Надпись_календаря->setText(
        Надпись_календаря_графика_52(Состояние_пять_два.Год_графика_52, Состояние_пять_два.Месяц_графика_52));
    const QDate первый(Состояние_пять_два.Год_графика_52, Состояние_пять_два.Месяц_графика_52, 1);
    // Year 0 or month 0, as before any month is shown, makes an invalid date; the label is still
    // set and the calendar keeps its previous page.
    if (!первый.isValid()) return;
    Календарь->setSelectedDate(первый);
    Календарь->setCurrentPage(первый.year(), первый.month());
    Календарь->setFocus(Qt::OtherFocusReason);
}
