#pragma once
// Whether a window's texts show whole: each text measured in its widget's own
// font against the room the widget gives it. Each check gives what does not
// fit, one line each, empty when all fits.
#include <QFontMetrics>
#include <QScrollBar>
#include <QTableView>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/ui/color_grid.h"

inline QString Нехватка(const QString& где, const QString& текст, int нужно, int есть) {
    return QString("%1: «%2» %3 > %4").arg(где, текст).arg(нужно).arg(есть);
}

// A radio button's lines beside its circle (it breaks nowhere itself), and
// the button inside its frame.
inline QStringList Не_вмещаются(const QRadioButton* кнопка) {
    QStringList нехватки;
    QStyleOptionButton вид;
    вид.initFrom(кнопка);
    const QRect место = кнопка->style()->subElementRect(QStyle::SE_RadioButtonContents, &вид, кнопка);
    const QFontMetrics fm(кнопка->font());
    const QStringList строки = кнопка->text().split('\n');
    for (const QString& строка : строки)
        if (fm.horizontalAdvance(строка) > место.width())
            нехватки << Нехватка("переключатель", строка, fm.horizontalAdvance(строка), место.width());
    if (fm.lineSpacing() * строки.size() > место.height())
        нехватки << Нехватка("переключатель, строк", кнопка->text(), fm.lineSpacing() * строки.size(), место.height());
    if (auto* рамка = qobject_cast<QGroupBox*>(кнопка->parentWidget());
        рамка && !рамка->contentsRect().contains(кнопка->geometry()))
        нехватки << Нехватка("переключатель за рамкой", кнопка->text(), кнопка->geometry().right(),
                             рамка->contentsRect().right());
    return нехватки;
}

// A word-wrapping label breaks its lines at blanks: each word (a line of a
// path among them) must fit its width, and all its lines its height.
inline QStringList Не_вмещаются(const QLabel* надпись) {
    QStringList нехватки;
    const QFontMetrics fm(надпись->font());
    const int ширина = надпись->contentsRect().width();
    for (const QString& слово : надпись->text().split(QRegularExpression("[ \n]")))
        if (fm.horizontalAdvance(слово) > ширина)
            нехватки << Нехватка("надпись", слово, fm.horizontalAdvance(слово), ширина);
    if (надпись->heightForWidth(надпись->width()) > надпись->height())
        нехватки << Нехватка("надпись, высота", надпись->text(), надпись->heightForWidth(надпись->width()),
                             надпись->height());
    return нехватки;
}

// Every cell of a colour grid, headers included, in its column.
inline QStringList Не_вмещаются(const ColorGrid* таблица) {
    QStringList нехватки;
    const QFontMetrics fm(таблица->font());
    for (int r = 0; r < таблица->rowCount(); ++r)
        for (int c = 0; c < таблица->columnCount(); ++c) {
            const QString текст = таблица->text(r, c);
            if (текст.isEmpty()) continue;
            const bool заголовок = r < таблица->fixedRows() || c < таблица->fixedColumns();
            // The indent the text is drawn at, a free pixel and the grid line.
            const int нужно = (заголовок ? 2 : таблица->bodyTextIndent()) + fm.horizontalAdvance(текст) + 2;
            if (нужно > таблица->columnWidth(c))
                нехватки << Нехватка(QString("столбец %1").arg(c), текст, нужно, таблица->columnWidth(c));
        }
    // The columns are seen whole: the grid needs no horizontal scrolling.
    QTableView* тело = таблица->bodyView();
    if (тело->horizontalScrollBar()->maximum() > 0)
        нехватки << Нехватка("прокрутка", "", тело->horizontalScrollBar()->maximum(), 0);
    return нехватки;
}
