/*
 * Helpers for a box whose text may be too tall for the screen: the greatest window height,
 * centring, line-end cleanup, label height, and a scrolling label. Разделить_высокий_текст uses
 * Конец_первых_строк with Высота_по_метрикам to keep in the label the first lines that fill at
 * most half the room. It sends the rest to the area's label, broken to its narrower width.
 */
#include "platform/ui/tall_text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

#include "platform/ui/ui_text.h"

namespace {

// The height a word-wrapping label takes for `текст` in `метрики`' font, `ширина` wide.
int Высота_по_метрикам(const QFontMetrics& метрики, const QString& текст, int ширина) {
    // The 100000-pixel rectangle leaves the height open, so only the width constrains the
    // wrapping.
    return метрики.boundingRect(QRect(0, 0, ширина, 100000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, текст)
        .height();
}

// Where the first lines of `текст` that take no more than `предел` (as
// `высота` measures them) end: the '\n' after them; -1 where the first alone
// takes more.
template <class Высота>
qsizetype Конец_первых_строк(const QString& текст, int предел, const Высота& высота) {
    qsizetype конец = -1;
    // Tries each prefix ending before a '\n' and stops at the first that is too tall, or when no
    // '\n' is left. Line heights 20, 40 and 60 under a limit of 50 end after the second line. A
    // text with no '\n', or one starting with '\n', gives -1.
    for (qsizetype следующий = текст.indexOf(QLatin1Char('\n')); следующий > 0 && высота(текст.left(следующий)) <= предел;
         следующий = текст.indexOf(QLatin1Char('\n'), следующий + 1))
        конец = следующий;
    return конец;
}

}  // namespace

int Наибольшая_высота_окна(const QWidget& окно) {
    const QScreen* экран = окно.screen();
    // A window without a screen falls back to 768 before ЗАПАС_РАМКИ_ОКНА is taken off.
    return (экран ? экран->availableGeometry().height() : 768) - ЗАПАС_РАМКИ_ОКНА;
}

void Поставить_посередине_экрана(QWidget& окно) {
    const QScreen* экран = окно.screen();
    if (!экран) return;
    const QRect r = экран->availableGeometry();
    const QPoint середина = r.center() - QPoint(окно.width() / 2, окно.height() / 2);
    // Clamps the top so the bottom plus ЗАПАС_РАМКИ_ОКНА stays on the screen, but never above the
    // screen's top.
    const int верх = std::max(r.top(), std::min(середина.y(), r.bottom() + 1 - окно.height() - ЗАПАС_РАМКИ_ОКНА));
    окно.move(std::max(r.left(), середина.x()), верх);
}

QString Строки_текста(QString текст) {
    // "\r\n" must go first, or each one would become two breaks.
    текст.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    текст.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return текст;
}

int Высота_надписи(const QLabel& надпись, int ширина) {
    // Takes the larger of the metrics estimate and the label's own heightForWidth.
    return std::max(Высота_по_метрикам(надпись.fontMetrics(), надпись.text(), ширина), надпись.heightForWidth(ширина));
}

QScrollArea* Новая_прокрутка_текста(QWidget* владелец) {
    auto* прокрутка = new QScrollArea(владелец);
    прокрутка->setWidgetResizable(true);
    // Without a horizontal scroll bar, the text must already be broken to the area's width.
    прокрутка->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* надпись = new QLabel;
    надпись->setTextFormat(Qt::PlainText);
    надпись->setWordWrap(true);
    надпись->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    надпись->setTextInteractionFlags(Qt::TextSelectableByMouse);
    надпись->setContentsMargins(4, 4, 4, 4);
    прокрутка->setWidget(надпись);
    return прокрутка;
}

int Разделить_высокий_текст(const QString& текст, int ширина, int место, QLabel& надпись, QScrollArea& прокрутка) {
    const QFontMetrics метрики = надпись.fontMetrics();
    const auto перенести = [&](const QString& т) { return Перенести_длинные_слова(т, метрики, ширина); };
    const qsizetype конец = Конец_первых_строк(
        текст, место / 2, [&](const QString& т) { return Высота_по_метрикам(метрики, перенести(т), ширина); });
    // With no line fitting, the label is emptied and hidden, and the whole text scrolls from its
    // start.
    надпись.setText(конец > 0 ? перенести(текст.left(конец)) : QString());
    надпись.setVisible(конец > 0);
    // What scrolls is broken for the width the area's frame, its scroll bar
    // and the label's margins leave it.
    auto& остаток = *static_cast<QLabel*>(прокрутка.widget());
    const QMargins отступы = остаток.contentsMargins();
    const int поля = 2 * прокрутка.frameWidth() + прокрутка.verticalScrollBar()->sizeHint().width() + отступы.left() +
                     отступы.right();
    остаток.setText(
        Перенести_длинные_слова(конец > 0 ? текст.mid(конец + 1) : текст, остаток.fontMetrics(), ширина - поля));
    прокрутка.verticalScrollBar()->setValue(0);
    return конец > 0 ? Высота_надписи(надпись, ширина) : 0;
}
