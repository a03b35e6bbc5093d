/*
 * Keeps the hooks that the archive and restore code calls out to. Each installer stores its
 * function under one shared mutex, and each getter returns a copy taken under that mutex, so a
 * hook can be replaced on one thread while another thread reads it. An empty hook keeps the
 * built-in behaviour: the disk writer falls back to Записать_на_диск and
 * Записать_на_диск_файловую_систему, and the stage reporters stay silent. The folder-swap switch
 * is an atomic flag kept apart from the mutex, and it stays on until it is turned off.
 */
#include "core/archive_data.h"

#include <QString>
#include <atomic>
#include <mutex>

#include "core/file_io.h"

namespace {

// All the hooks below share this one mutex. Function-local statics are built on their first call,
// so each exists by the time the first installer or getter reaches it.
std::mutex& замок_настроек() {
    static std::mutex m;
    return m;
}
std::function<Тома_для_архивирования()>& источник_томов() {
    static std::function<Тома_для_архивирования()> f;
    return f;
}
std::function<void(const std::string&)>& наблюдатель() {
    static std::function<void(const std::string&)> f;
    return f;
}
std::function<void(const std::string&)>& наблюдатель_архивирования() {
    static std::function<void(const std::string&)> f;
    return f;
}
std::function<bool(const std::string&)>& проверка_записи() {
    static std::function<bool(const std::string&)> f;
    return f;
}
Проверка_файлов_модуля& проверка_модуля() {
    static Проверка_файлов_модуля п;
    return п;
}
std::function<int(const std::string&, Что_записать_на_диск)>& запись_на_диск() {
    static std::function<int(const std::string&, Что_записать_на_диск)> f;
    return f;
}
std::atomic<bool> обмен_разрешен{true};

// The copy is taken under the lock, and the lock is released on return. Callers therefore run the
// hook unlocked, and a hook may itself install or read hooks without deadlocking.
template <typename T>
T Взять(T& что) {
    std::lock_guard lock(замок_настроек());
    return что;
}
template <typename T>
void Поставить(T& что, T значение) {
    std::lock_guard lock(замок_настроек());
    что = std::move(значение);
}

}  // namespace

void Установить_источник_томов(std::function<Тома_для_архивирования()> f) { Поставить(источник_томов(), std::move(f)); }
void Установить_проверку_записи(std::function<bool(const std::string&)> f) { Поставить(проверка_записи(), std::move(f)); }
void Установить_проверку_файлов_модуля(Проверка_файлов_модуля п) { Поставить(проверка_модуля(), std::move(п)); }
void Установить_запись_на_диск_архива(std::function<int(const std::string&, Что_записать_на_диск)> f) {
    Поставить(запись_на_диск(), std::move(f));
}
void Установить_наблюдателя_восстановления(std::function<void(const std::string&)> f) { Поставить(наблюдатель(), std::move(f)); }
void Установить_наблюдателя_архивирования(std::function<void(const std::string&)> f) {
    Поставить(наблюдатель_архивирования(), std::move(f));
}
void Разрешить_обмен_папок(bool разрешить) { обмен_разрешен = разрешить; }

std::function<Тома_для_архивирования()> Источник_томов() { return Взять(источник_томов()); }
std::function<bool(const std::string&)> Проверка_записи() { return Взять(проверка_записи()); }
Проверка_файлов_модуля Проверка_модуля() { return Взять(проверка_модуля()); }
bool Обмен_папок_разрешен() { return обмен_разрешен; }

int Записать_на_диск_архива(const QString& путь, Что_записать_на_диск что) {
    // An installed writer receives the path as UTF-8 and takes over all three kinds of write.
    if (const auto f = Взять(запись_на_диск())) return f(путь.toStdString(), что);
    switch (что) {
        case Что_записать_на_диск::Файл: return Записать_на_диск(путь, false);
        case Что_записать_на_диск::Папка: return Записать_на_диск(путь, true);
        case Что_записать_на_диск::Файловая_система: return Записать_на_диск_файловую_систему(путь);
    }
    // Reached only by a value outside the three enumerators, and it reports 0.
    return 0;
}

void Сообщить_этап(const std::string& этап) {
    // The observer runs on the reporting thread after the lock is released; with no observer
    // installed, the stage is dropped.
    if (const auto f = Взять(наблюдатель())) f(этап);
}
void Сообщить_этап_архивирования(const std::string& этап) {
    if (const auto f = Взять(наблюдатель_архивирования())) f(этап);
}
