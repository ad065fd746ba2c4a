// What the module LumoraSane exports: the SANE scanner, made for ModuleScanner.
#include "platform/scanner/ModuleScanner.h"
#include "platform/scanner/SaneScanner.h"

extern "C" Q_DECL_EXPORT platform::scanner::Scanner* lumora_create_sane_scanner()
{
    return new platform::scanner::SaneScanner();
}
