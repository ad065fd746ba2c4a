// Times loading a settings file of n keys in one section and a component registry of n
// sections, for n doubling: the time per entry stays flat when loading is linear.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/component/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"

namespace {

// For each size, main writes one generated file per format, has the matching class load it three
// times, and prints the fastest load in total and per entry. The text builders number entries from
// 0, so main can look up entry n - 1 to see that loading reached the end of the file.
QString ManyKeys(int count)
{
    QString text = QStringLiteral("[Big]\n");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("key%1=value %1\n").arg(i);
    return text;
}

// Backslashes are doubled in the file text, while main looks the section up with single ones.
QString ManySections(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("[CLSID\\\\{%1}\\\\InprocServer32]\n@=/usr/lib/control%1.so\n").arg(i);
    return text;
}

// A failure is only reported; the run goes on. The file closes on return, so buffered text is
// written out before a load begins.
void Save(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Milliseconds to construct a T on the file (which loads it), best of three.
template <typename T, typename Check> double LoadMilliseconds(const QString& path, Check check)
{
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        const T loaded(path);
        // Read before the check, so neither the lookup nor the destructor is timed.
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!check(loaded))
            std::fprintf(stderr, "%s did not load whole\n", qPrintable(path));
        best = std::min(best, ms);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 160000;
    QTemporaryDir dir;
    std::printf("%10s  %14s %10s  %14s %10s\n", "entries", "keys (ms)", "us/key", "sections (ms)", "us/section");
    // Five sizes: 160000 gives 10000, 20000, 40000, 80000 and 160000. The minimum of 1000 keeps
    // the first n above zero, where doubling would never end.
    for (int n = largest / 16; n <= largest; n *= 2) {
        const QString keys = dir.filePath(QStringLiteral("keys%1.ini").arg(n));
        const QString sections = dir.filePath(QStringLiteral("sections%1.ini").arg(n));
        Save(keys, ManyKeys(n));
        Save(sections, ManySections(n));
        const QString lastKey = QStringLiteral("key%1").arg(n - 1);
        const QString lastSection = QStringLiteral("CLSID\\{%1}\\InprocServer32").arg(n - 1);
        const double keyMs = LoadMilliseconds<platform::SettingsStore>(
            keys, [&](const auto& store) { return store.contains(QStringLiteral("Big"), lastKey); });
        const double sectionMs = LoadMilliseconds<platform::component::ComponentRegistry>(
            sections, [&](const auto& registry) { return registry.value(lastSection).has_value(); });
        // Milliseconds times 1000 over n is microseconds per entry: 80 ms for 160000 keys is 0.50.
        std::printf("%10d  %14.1f %10.2f  %14.1f %10.2f\n", n, keyMs, keyMs * 1000 / n, sectionMs,
                    sectionMs * 1000 / n);
    }
    return 0;
}
