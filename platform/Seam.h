#pragma once

namespace platform {

/// The process-wide instance of a seam (see platform/README.md): the real implementation
/// unless a test installed a replacement. Each seam's accessor and installer are written
/// with this, so every seam installs and restores the same way.
template <typename Interface> class Seam
{
public:
    static Interface& current(Interface& real) { return s_installed ? *s_installed : real; }
    /// nullptr restores the real one.
    static void install(Interface* replacement) { s_installed = replacement; }
    /// Restores the real one if replacement is what is installed now.
    static void release(Interface* replacement)
    {
        if (s_installed == replacement)
            s_installed = nullptr;
    }

private:
    static inline Interface* s_installed = nullptr;
};

/// Base of a fake or scripted implementation: installed for the fake's lifetime, so that a
/// test only declares it.
template <typename Interface> class InstalledWhileAlive : public Interface
{
public:
    InstalledWhileAlive() { Seam<Interface>::install(this); }
    ~InstalledWhileAlive() override { Seam<Interface>::release(this); }
    InstalledWhileAlive(const InstalledWhileAlive&) = delete;
    InstalledWhileAlive& operator=(const InstalledWhileAlive&) = delete;
};

} // namespace platform
