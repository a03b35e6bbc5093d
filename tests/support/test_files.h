#pragma once
// Files as a test reads and makes them.
#include <QByteArray>
#include <QString>
#include <linux/fs.h>
#include <map>
#include <string>

// The bytes of a file (empty when it cannot be read); a file made to hold
// exactly these bytes, at the path's own bytes (a failure fails the test).
QByteArray Байты_файла(const std::string& путь);
void Записать_байты_файла(const std::string& путь, const QByteArray& байты);

// Everything below a folder by its path relative to it: a file its bytes, a
// folder "<path>/" with nothing, a link "-> <its target>" (never followed).
std::map<QString, QByteArray> Снимок_папки(const QString& папка);

// While it lives the system protects the file or folder at путь from change
// and removal (chattr +i; or `флаги`, FS_APPEND_FL for chattr +a), as an
// administrator may; the protection is taken off again afterwards (or by
// снять(), which fails the test where it cannot be), so the test's folder can
// go. `взято`: the file system took it (root, on a file system that keeps
// the flag); else `причина` says why not, for the test to skip.
class Защита_от_изменения {
public:
    explicit Защита_от_изменения(const std::string& путь, int флаги = FS_IMMUTABLE_FL);
    explicit Защита_от_изменения(const QByteArray& путь, int флаги = FS_IMMUTABLE_FL);
    ~Защита_от_изменения();
    Защита_от_изменения(const Защита_от_изменения&) = delete;
    Защита_от_изменения& operator=(const Защита_от_изменения&) = delete;
    void снять();

    bool взято = false;
    std::string причина;

private:
    bool флаги(int флаги) const;
    QByteArray путь_;
};
