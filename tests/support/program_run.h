#pragma once
// The program itself, korvan-scheduler, run as a process with this test's
// home folders and the dialog-answering plugin inside
// (support/dialog_answers_plugin.cpp).
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

struct Итог_программы {
    QProcess::ExitStatus статус = QProcess::CrashExit;
    int код = -1;
    // What the plugin reports: "dialog: <text>", "main window", "command: <name>", "status: <texts>".
    QStringList показано;
    QString вывод;
};

// Runs the program to its end. ответы answer its windows in turn. With
// команды (an empty list too) the main window runs these commands and reports
// its status bar before it is closed. сегодня, when given ("2029-12-15
// 12:00:00"), is the program's clock at its start, set by faketime.
// папка_выполнения, when given, is its runtime folder in place of this test's.
Итог_программы Запустить_программу(const QStringList& ответы, const std::optional<QStringList>& команды = {},
                                   const QString& сегодня = {}, const QString& папка_выполнения = {});

// The program's environment: this test's home folders, the plugin giving the
// answers to its windows; the runtime folder, when given, in place of this test's.
QProcessEnvironment Среда_программы(const QStringList& ответы, const QString& папка_выполнения = {});

// Starts the program with its main window left open once it shows (the
// plugin reports it and keeps it); what the plugin reports comes on the
// process's read channel.
void Начать_программу_с_окном(QProcess& программа, const QStringList& ответы,
                              const QString& папка_выполнения = {});

// A runtime folder of one program's own, `имя` in the folder `дом`, that only
// its owner may enter.
QString Своя_папка_выполнения(const std::string& дом, const QString& имя);

// The line the plugin reports for a window that showed this text.
QString Показ(const std::string& текст);
