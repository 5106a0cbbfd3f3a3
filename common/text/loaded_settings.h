#pragma once
#include <QString>

namespace kvero {

// Where the values of a program's settings came from at the start.
enum class SettingsState {
    Read,       // every value from the settings files
    Missing,    // no file: the defaults
    Damaged,    // a file of ours cut short or badly formed: what it gave, the defaults for the rest
    BadNumber,  // a number that cannot be read: the values before it, the defaults from it on
    Foreign,    // a file that holds no settings of the program (binary, another text): the defaults
    Unusable,   // a link, folder, FIFO, device, another user's file, or unreadable: the defaults
};

// A program's settings as read at the start: the values and where they came from.
template <typename Values>
struct LoadedSettings {
    Values values;
    SettingsState state = SettingsState::Missing;
    QString unusablePath;  // with Unusable: the file that was not used
};

}  // namespace kvero
