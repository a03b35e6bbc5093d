#pragma once
// What the planner reads in a text a window broke into lines to fit its
// widget (Перенести_длинные_слова and Перенести_путь in platform/ui/ui_text.h
// only add line breaks). Where a path breaks depends on the widget's width
// and on how long the path is, and a test's paths are as long as its
// temporary folder (TMPDIR) makes them: a test compares what the text says.
#include <gtest/gtest.h>

#include <QString>
#include <string>

// Whether `показано`, a widget's text as it holds it, reads as `ожидаемое`:
// the same characters, with line breaks added anywhere and nothing else
// changed. A line break `ожидаемое` has (one the window always puts, as before
// a path on the lines below its caption) must be there too.
inline ::testing::AssertionResult Читается_как(const QString& показано, const QString& ожидаемое) {
    // `показано` without its added line breaks, as far as it agrees.
    QString прочитано;
    qsizetype j = 0;
    for (qsizetype i = 0; i < показано.size(); ++i) {
        if (j < ожидаемое.size() && показано[i] == ожидаемое[j]) {
            прочитано += показано[i];
            ++j;
        } else if (показано[i] != QLatin1Char('\n')) {
            прочитано += показано.mid(i);
            break;
        }
    }
    if (прочитано == ожидаемое) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the text reads\n  " << прочитано.toStdString() << "\nnot\n  "
                                         << ожидаемое.toStdString() << "\nas shown:\n  "
                                         << показано.toStdString();
}

inline ::testing::AssertionResult Читается_как(const QString& показано, const std::string& ожидаемое) {
    return Читается_как(показано, QString::fromStdString(ожидаемое));
}
