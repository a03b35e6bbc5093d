/*
 * Runs the program as a child process under Qt's offscreen platform with the dialog-answering
 * plugin loaded, then reads what the plugin reports on standard error. Среда_программы builds the
 * environment both runs share. Запустить_программу adds the main-window commands and, for a given
 * date, faketime; it waits for the end and keeps the plugin's lines. Начать_программу_с_окном only
 * starts the process and leaves reading and ending it to the caller.
 */
#include "support/program_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <string>

namespace {
// A test run as another user runs from a copy of the build's programs and
// test plugins (test_env): the program and the plugins beside the running
// test where they stand there, else the ones the build made.
QString Рядом_или(const QString& имя, const QString& в_сборке) {
    const QString рядом = QCoreApplication::applicationDirPath() + "/" + имя;
    return QFileInfo::exists(рядом) ? рядом : в_сборке;
}
QString Программа() {
    // Only the file name of the build's program path is looked for beside the running test.
    return Рядом_или(QFileInfo(QStringLiteral(KORVAN_PROGRAM)).fileName(), QStringLiteral(KORVAN_PROGRAM));
}
QString Модули_теста() { return Рядом_или(QStringLiteral("test_plugins"), QStringLiteral(KORVAN_TEST_PLUGINS)); }
}  // namespace

QProcessEnvironment Среда_программы(const QStringList& ответы, const QString& папка_выполнения) {
    QProcessEnvironment среда = QProcessEnvironment::systemEnvironment();
    среда.insert("QT_QPA_PLATFORM", "offscreen");
    среда.insert("QT_QPA_GENERIC_PLUGINS", "korvandialoganswers");
    среда.insert("QT_PLUGIN_PATH", Модули_теста());
    // All answers travel in one variable, joined by '|'.
    среда.insert("KORVAN_DIALOG_ANSWERS", ответы.join('|'));
    // An empty folder leaves the inherited XDG_RUNTIME_DIR as it is.
    if (!папка_выполнения.isEmpty()) среда.insert("XDG_RUNTIME_DIR", папка_выполнения);
    return среда;
}

Итог_программы Запустить_программу(const QStringList& ответы, const std::optional<QStringList>& команды,
                                   const QString& сегодня, const QString& папка_выполнения) {
    QProcess программа;
    QProcessEnvironment среда = Среда_программы(ответы, папка_выполнения);
    // An empty list still sets the variable, to an empty value, which tells the plugin to run no
    // commands yet report the status bar.
    if (команды) среда.insert("KORVAN_MAIN_WINDOW_COMMANDS", команды->join('|'));
    программа.setProcessEnvironment(среда);
    Итог_программы итог;
    if (сегодня.isEmpty()) {
        программа.start(Программа(), {});
    } else {
        const QString faketime = QStandardPaths::findExecutable("faketime");
        if (faketime.isEmpty()) {
            итог.вывод = "faketime is not installed (scripts/setup installs it)";
            return итог;
        }
        // faketime preloads its library ahead of everything: a sanitizer
        // build would refuse to start without this.
        QProcessEnvironment с_часами = программа.processEnvironment();
        // Appending after ':' keeps any sanitizer options already set.
        с_часами.insert("ASAN_OPTIONS", с_часами.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        программа.setProcessEnvironment(с_часами);
        программа.start(faketime, {сегодня, Программа()});
    }
    // 120000 ms is two minutes; after a kill the process is waited for again, and статус stays
    // CrashExit and код -1.
    if (!программа.waitForFinished(120000)) {
        программа.kill();
        программа.waitForFinished();
        итог.вывод = "the program did not end";
        return итог;
    }
    итог.статус = программа.exitStatus();
    итог.код = программа.exitCode();
    // Only standard error is read; the program's standard output is dropped.
    итог.вывод = QString::fromUtf8(программа.readAllStandardError());
    // "main window" must be the whole line; the other reports match by their prefix, in the order
    // they came.
    for (const QString& строка : итог.вывод.split('\n'))
        if (строка.startsWith("dialog: ") || строка == "main window" || строка.startsWith("command: ") ||
            строка.startsWith("status: "))
            итог.показано << строка;
    return итог;
}

void Начать_программу_с_окном(QProcess& программа, const QStringList& ответы, const QString& папка_выполнения) {
    QProcessEnvironment среда = Среда_программы(ответы, папка_выполнения);
    среда.insert("KORVAN_KEEP_MAIN_WINDOW", "1");
    программа.setProcessEnvironment(среда);
    // A caller's readLine on the process then gets the plugin's reports.
    программа.setReadChannel(QProcess::StandardError);
    программа.start(Программа(), {});
}

QString Своя_папка_выполнения(const std::string& дом, const QString& имя) {
    const QString папка = QString::fromStdString(дом) + "/" + имя;
    QDir().mkpath(папка);
    QFile::setPermissions(папка, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return папка;
}

// The same "dialog: " prefix that Запустить_программу keeps in показано.
QString Показ(const std::string& текст) { return "dialog: " + QString::fromStdString(текст); }
