/*
 * Reruns the current gtest test in a private mount namespace of its own by starting this same
 * executable under unshare, with a filter that names only that test and an environment variable
 * that marks the inner run. It first probes the unshare command with "true", so that a namespace
 * that cannot be made here becomes a skip reason rather than a failure. The inner run's merged
 * output gives the outer result. Смонтировано detaches its mount point when it goes.
 */
#include "support/mount_namespace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <sys/mount.h>
#include <unistd.h>

QStringList Своё_пространство() {
    // Without root, -U adds a user namespace in which the user is root, and that is what lets the
    // -m namespace be mounted in; root needs only -m.
    return ::geteuid() == 0 ? QStringList{"unshare", "-m", "--propagation", "private"}
                            : QStringList{"unshare", "-Urm", "--propagation", "private"};
}

std::optional<std::string> Не_запускается(const QStringList& как) {
    QProcess проба;
    проба.setProcessChannelMode(QProcess::MergedChannels);
    // The probe runs only "true", so any failure comes from making the namespace itself.
    проба.start(как.front(), как.mid(1) + QStringList{"true"});
    проба.waitForFinished(-1);
    // FailedToStart is reported as the command not being installed; any other failure quotes the
    // command and its merged output.
    if (проба.error() == QProcess::FailedToStart) return как.front().toStdString() + " is not installed";
    if (проба.exitStatus() != QProcess::NormalExit || проба.exitCode() != 0)
        return как.join(' ').toStdString() + " fails here: " + проба.readAll().trimmed().toStdString();
    return std::nullopt;
}

std::optional<std::string> Выполнить_в_своем_пространстве() {
    const QStringList как = Своё_пространство();
    if (auto причина = Не_запускается(как)) return "no mount namespace of its own can be made: " + *причина;
    // The running test's own suite and name make the filter, e.g. suite Mounts, test Bind gives
    // --gtest_filter=Mounts.Bind, so exactly one test runs inside.
    const ::testing::TestInfo* тест = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment окружение = QProcessEnvironment::systemEnvironment();
    // The marker sends the inner run down the mounting branch instead of starting yet another
    // namespace.
    окружение.insert(СВОЕ_ПРОСТРАНСТВО, "1");
    QProcess ребенок;
    ребенок.setProcessEnvironment(окружение);
    ребенок.setProcessChannelMode(QProcess::MergedChannels);
    ребенок.start(как.front(), как.mid(1) + QStringList{QCoreApplication::applicationFilePath(),
                                                          QString("--gtest_filter=%1.%2")
                                                              .arg(тест->test_suite_name(), тест->name())});
    ребенок.waitForFinished(-1);
    const std::string вывод = ребенок.readAll().toStdString();
    // A skip inside is passed back as the reason, so the outer test skips too.
    if (вывод.find("[  SKIPPED ] 1 test") != std::string::npos) return "skipped inside the namespace:\n" + вывод;
    // A failure inside is recorded here with EXPECT, and nullopt is still returned, so the caller
    // only returns.
    EXPECT_TRUE(ребенок.exitStatus() == QProcess::NormalExit && ребенок.exitCode() == 0 &&
                вывод.find("[  PASSED  ] 1 test.") != std::string::npos)
        << "the run in a mount namespace of its own:\n" << вывод;
    return std::nullopt;
}

void Смонтировано::снять() {
    // MNT_DETACH detaches the mount even while it is busy; clearing где makes a second call, such
    // as the destructor's after an explicit one, do nothing.
    if (!где.isEmpty()) ::umount2(QFile::encodeName(где).constData(), MNT_DETACH);
    где.clear();
}
