#pragma once
// Files as a test reads and makes them.
#include <QByteArray>
#include <QString>
#include <map>
#include <string>

// The bytes of a file (empty when it cannot be read); a file made to hold
// exactly these bytes, at the path's own bytes (a failure fails the test).
QByteArray Байты_файла(const std::string& путь);
void Записать_байты_файла(const std::string& путь, const QByteArray& байты);

// Everything below a folder by its path relative to it: a file its bytes, a
// folder "<path>/" with nothing, a link "-> <its target>" (never followed).
std::map<QString, QByteArray> Снимок_папки(const QString& папка);
