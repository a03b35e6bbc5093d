#pragma once
// Mount tests. A test that mounts runs again in a private mount namespace of
// its own, where it may mount and nothing it mounts is seen outside:
//     if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
//         if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
//         return;
//     }
// Every test executable has these (its main's library builds them), those
// that link the platform module alone too.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

// Set in the run of a test inside a mount namespace of its own.
inline constexpr const char* СВОЕ_ПРОСТРАНСТВО = "KORVAN_TEST_OWN_MOUNT_NAMESPACE";
// The command that runs a program in a private mount namespace of its own:
// root's own, or, for another user, inside a user namespace of the user's,
// where the user may mount.
QStringList Своё_пространство();
// Why `как` cannot run a program here; nullopt when it can.
std::optional<std::string> Не_запускается(const QStringList& как);
// Runs the current test again in a private mount namespace of its own and
// takes its result; why it was skipped, when no such namespace can be made
// here or the run inside could not mount.
std::optional<std::string> Выполнить_в_своем_пространстве();
// What a test mounted: unmounted wherever it went (`где`, the mount point's
// place now) before the test's folders are removed.
struct Смонтировано {
    QString где;
    void снять();
    ~Смонтировано() { снять(); }
};
