#pragma once

#include <QDialog>
#include <functional>

namespace media {

/// How a window shows its own modal dialogs: the program runs them with exec(), a test
/// answers them (changes their controls, then accepts, rejects or closes them).
using ShowModal = std::function<int(QDialog&)>;

inline ShowModal ExecDialogs()
{
    return [](QDialog& dialog) { return dialog.exec(); };
}

} // namespace media
