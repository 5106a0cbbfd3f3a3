#pragma once
#include <array>

#include "paste_key.h"

// One press or release of a key, by its Linux input key code (evdev).
struct KeyStroke {
    int code;
    bool pressed;
    bool operator==(const KeyStroke&) const = default;
};

// The presses and releases that type `key`: modifier down, key down, key up,
// modifier up, so no key is left held.
std::array<KeyStroke, 4> PasteKeyStrokes(PasteKey key);
