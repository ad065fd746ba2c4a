// A race planted in our own code, to show that ThreadSanitizer's suppressions let a real
// one through (README.md): a job's thread and the window's thread write one member with
// nothing ordering the writes. Both start from the event loop, as in the programs, so Qt's
// frames lie under both writes and under the job thread's start. Built only on demand, never
// into a program or the suite; it exits 0, and only ThreadSanitizer tells of the race.
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <thread>

#include "platform/jobs/Job.h"

namespace {

struct Tally
{
    int count = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Tally tally;
    QObject owner;
    platform::jobs::JobRunner job(&owner);
    QTimer::singleShot(0, &owner, [&] {
        job.start(
            [&tally](const platform::jobs::JobControl& control) {
                while (!control.cancelled()) {
                    ++tally.count;
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            },
            [] {});
    });
    QTimer::singleShot(100, &owner, [&tally] { tally.count = -1; });
    QTimer::singleShot(200, &app, &QCoreApplication::quit);
    const int status = app.exec();
    job.cancelAndWait();
    return status;
}
