#include "platform/ui/ui_text.h"

#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <algorithm>

namespace {

// The pieces joined in order, a line break instead of the joint wherever the
// line would grow wider than `ширина`.
QString Сложить_строки(const QStringList& куски, const QString& стык, const QFontMetrics& fm, int ширина) {
    QString текст, строка;
    for (const QString& кусок : куски) {
        if (строка.isEmpty()) {
            строка = кусок;
            continue;
        }
        if (fm.horizontalAdvance(строка + стык + кусок) <= ширина) {
            строка += стык + кусок;
            continue;
        }
        текст += строка + QLatin1Char('\n');
        строка = кусок;
    }
    return текст + строка;
}

}  // namespace

QString Перенести_по_словам(const QString& текст, const QFontMetrics& fm, int ширина) {
    return Сложить_строки(текст.split(QLatin1Char(' ')), QStringLiteral(" "), fm, ширина);
}

QString Перенести_путь(const QString& путь, const QFontMetrics& fm, int ширина) {
    // Each piece ends with its separator, so a line ends with one too.
    QStringList куски;
    qsizetype начало = 0;
    for (qsizetype i = 0; i < путь.size(); ++i)
        if (путь[i] == QLatin1Char('/') && i > начало) {
            куски << путь.mid(начало, i + 1 - начало);
            начало = i + 1;
        }
    if (начало < путь.size()) куски << путь.mid(начало);
    return Сложить_строки(куски, QString(), fm, ширина);
}

void Дать_кнопке_поля(QPushButton* кнопка) {
    const QStyle* стиль = кнопка->style();
    const int поле = стиль->pixelMetric(QStyle::PM_ButtonMargin, nullptr, кнопка) +
                     стиль->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, кнопка);
    const int нужно = QFontMetrics(кнопка->font()).horizontalAdvance(кнопка->text()) + 2 * поле;
    кнопка->setMinimumWidth(std::max(кнопка->minimumWidth(), нужно));
}
