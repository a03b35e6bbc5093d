#include "core/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::shared_ptr<Писатель_файлов>& writer_slot() {
    static std::shared_ptr<Писатель_файлов> w = std::make_shared<Писатель_файлов>();
    return w;
}

[[noreturn]] void ошибка(const QString& что, const QString& путь, const QString& причина = {}) {
    QString текст = что + ": " + QDir::toNativeSeparators(путь);
    if (!причина.isEmpty()) текст += " (" + причина + ")";
    throw Ошибка_файла_данных(текст.toStdString());
}

void sync_folder(const QString& папка) {
    int fd = ::open(QFile::encodeName(папка).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void Писатель_файлов::записать(const QString& путь, const QByteArray& данные) {
    QFile f(путь);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) ошибка("Не удалось создать файл", путь, f.errorString());
    if (f.write(данные) != данные.size() || !f.flush()) ошибка("Не удалось записать файл", путь, f.errorString());
    if (::fsync(f.handle()) != 0) ошибка("Не удалось записать файл", путь, QString::fromLocal8Bit(std::strerror(errno)));
    f.close();
}

void Писатель_файлов::заменить(const QString& временный, const QString& целевой) {
    if (std::rename(QFile::encodeName(временный).constData(), QFile::encodeName(целевой).constData()) != 0)
        ошибка("Не удалось заменить файл", целевой, QString::fromLocal8Bit(std::strerror(errno)));
    sync_folder(QFileInfo(целевой).absolutePath());
}

Писатель_файлов& Писатель() { return *writer_slot(); }

void Установить_писатель_файлов(std::shared_ptr<Писатель_файлов> писатель) {
    writer_slot() = писатель ? std::move(писатель) : std::make_shared<Писатель_файлов>();
}

QString Временный_файл(const QString& путь) { return путь + ".tmp"; }

void Записать_файл_целиком(const QString& путь, const void* данные, std::size_t размер) {
    const QString временный = Временный_файл(путь);
    const QByteArray байты(static_cast<const char*>(данные), static_cast<qsizetype>(размер));
    try {
        Писатель().записать(временный, байты);
        Писатель().заменить(временный, путь);
    } catch (...) {
        QFile::remove(временный);
        throw;
    }
}

namespace {
std::optional<QByteArray> прочитать_целиком(const QString& путь) {
    QFile f(путь);
    if (!f.exists()) return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) ошибка("Не удалось открыть файл", путь, f.errorString());
    QByteArray байты = f.readAll();
    if (f.error() != QFileDevice::NoError) ошибка("Не удалось прочитать файл", путь, f.errorString());
    return байты;
}
}  // namespace

bool Прочитать_запись(const QString& путь, void* куда, std::size_t размер) {
    auto байты = прочитать_целиком(путь);
    if (!байты) return false;
    if (static_cast<std::size_t>(байты->size()) != размер)
        ошибка("Файл данных поврежден", путь,
               QString("размер %1 байт вместо %2").arg(байты->size()).arg(static_cast<qulonglong>(размер)));
    std::memcpy(куда, байты->constData(), размер);
    return true;
}

std::optional<QByteArray> Прочитать_записи(const QString& путь, std::size_t размер_записи) {
    auto байты = прочитать_целиком(путь);
    if (байты && байты->size() % static_cast<qsizetype>(размер_записи) != 0)
        ошибка("Файл данных поврежден", путь,
               QString("размер %1 байт не кратен %2").arg(байты->size()).arg(static_cast<qulonglong>(размер_записи)));
    return байты;
}

void Удалить_файл(const QString& путь) {
    QFile f(путь);
    if (!f.exists()) ошибка("Отсутствует удаляемый файл", путь);
    if (!f.remove()) ошибка("Не удалось удалить файл", путь, f.errorString());
}
