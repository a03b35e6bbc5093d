#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QByteArray Байты_файла(const std::string& путь) {
    QFile f(QString::fromStdString(путь));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::map<QString, QByteArray> Снимок_папки(const QString& папка) {
    std::map<QString, QByteArray> снимок;
    QDirIterator обход(папка, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (обход.hasNext()) {
        const QFileInfo ф(обход.next());
        const QString имя = QDir(папка).relativeFilePath(ф.filePath());
        if (ф.isSymLink())
            снимок[имя] = "-> " + ф.symLinkTarget().toUtf8();
        else if (ф.isDir())
            снимок[имя + "/"] = {};
        else
            снимок[имя] = Байты_файла(ф.filePath().toStdString());
    }
    return снимок;
}

void Записать_байты_файла(const std::string& путь, const QByteArray& байты) {
    QFile f(QString::fromStdString(путь));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << путь;
    ASSERT_EQ(f.write(байты), байты.size()) << путь;
}
