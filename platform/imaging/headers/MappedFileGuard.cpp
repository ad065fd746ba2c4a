#include "platform/imaging/headers/MappedFileGuard.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace platform::imaging {

namespace {

// Read inside the signal handler: fixed slots of plain atomics, no allocation, no lock.
constexpr int kSlots = 512;
struct Slot
{
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::size_t> length{0};
};
Slot g_slots[kSlots];
constexpr std::uintptr_t kClaimed = 1; ///< a slot being filled in
struct sigaction g_previous = {};
std::uintptr_t g_pageSize = 4096; ///< read before the handler is installed

bool guarded(std::uintptr_t address)
{
    for (const Slot& slot : g_slots) {
        const std::uintptr_t start = slot.start.load(std::memory_order_acquire);
        if (start > kClaimed && address >= start && address - start < slot.length.load(std::memory_order_acquire))
            return true;
    }
    return false;
}

void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (guarded(address)) {
        // The page past the file's new end becomes a page of zeros; the read that faulted
        // runs again on it.
        const auto page = address & ~(g_pageSize - 1);
        if (mmap(reinterpret_cast<void*>(page), size_t(g_pageSize), PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS,
                 -1, 0)
            != MAP_FAILED)
            return;
    }
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) {
            g_previous.sa_sigaction(signal, info, context);
            return;
        }
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
        return;
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void installHandler()
{
    g_pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &g_previous);
}

} // namespace

bool GuardMapping(const void* start, std::size_t length)
{
    static std::once_flag installed;
    std::call_once(installed, installHandler);
    if (!start || length == 0)
        return false;
    for (Slot& slot : g_slots) {
        std::uintptr_t free = 0;
        // Claimed first, then the length, then the start: a handler that sees the start
        // sees its length.
        if (slot.start.compare_exchange_strong(free, kClaimed, std::memory_order_acq_rel)) {
            slot.length.store(length, std::memory_order_release);
            slot.start.store(reinterpret_cast<std::uintptr_t>(start), std::memory_order_release);
            return true;
        }
    }
    return false;
}

void UnguardMapping(const void* start)
{
    for (Slot& slot : g_slots) {
        auto expected = reinterpret_cast<std::uintptr_t>(start);
        if (expected > kClaimed && slot.start.compare_exchange_strong(expected, 0, std::memory_order_acq_rel))
            return;
    }
}

} // namespace platform::imaging
