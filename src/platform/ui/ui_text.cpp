#include "platform/ui/ui_text.h"

#include <QStringList>

namespace {

// The piece cut into parts each as wide as fits `ширина` (one character at
// least, never half of a pair of surrogates).
QStringList Разрезать(const QString& кусок, const QFontMetrics& fm, int ширина) {
    QStringList части;
    QString часть;
    for (qsizetype i = 0; i < кусок.size(); ++i) {
        QString знак(кусок[i]);
        if (кусок[i].isHighSurrogate() && i + 1 < кусок.size()) знак += кусок[++i];
        if (!часть.isEmpty() && fm.horizontalAdvance(часть + знак) > ширина) {
            части << часть;
            часть.clear();
        }
        часть += знак;
    }
    if (!часть.isEmpty()) части << часть;
    return части;
}

// The pieces joined in order, a line break instead of the joint wherever the
// line would grow wider than `ширина`; a piece wider than a line by itself is
// cut where the line is full.
QString Сложить_строки(const QStringList& куски, const QString& стык, const QFontMetrics& fm, int ширина) {
    QString текст, строка;
    for (const QString& кусок : куски) {
        if (!строка.isEmpty()) {
            if (fm.horizontalAdvance(строка + стык + кусок) <= ширина) {
                строка += стык + кусок;
                continue;
            }
            текст += строка + QLatin1Char('\n');
        }
        const QStringList части = Разрезать(кусок, fm, ширина);
        for (qsizetype i = 0; i + 1 < части.size(); ++i) текст += части[i] + QLatin1Char('\n');
        строка = части.value(части.size() - 1);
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

QString Перенести_длинные_слова(const QString& текст, const QFontMetrics& fm, int ширина) {
    QStringList строки = текст.split(QLatin1Char('\n'));
    for (QString& строка : строки) {
        const QStringList слова = строка.split(QLatin1Char(' '));
        строка.clear();
        for (qsizetype i = 0; i < слова.size(); ++i) {
            // A broken word starts a line of its own (the label would break
            // its first line anywhere it sees fit, at a hyphen, to put it
            // after the words before it); only line breaks are added, so
            // without them the text is the one given.
            const bool длинное = fm.horizontalAdvance(слова[i]) > ширина;
            if (i > 0) строка += QLatin1Char(' ');
            if (i > 0 && длинное) строка += QLatin1Char('\n');
            строка += длинное ? Перенести_путь(слова[i], fm, ширина) : слова[i];
        }
    }
    return строки.join(QLatin1Char('\n'));
}
