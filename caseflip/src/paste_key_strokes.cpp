/*
 * Maps each paste-key choice to its four evdev strokes, with the main key's press and release
 * nested inside the modifier's.
 */
#include "paste_key_strokes.h"

namespace {

// Key codes of linux/input-event-codes.h.
constexpr int kLeftCtrl = 29;
constexpr int kLeftShift = 42;
constexpr int kV = 47;
constexpr int kInsert = 110;

}  // namespace

std::array<KeyStroke, 4> PasteKeyStrokes(PasteKey key)
{
    const int modifier = key == PasteKey::ShiftInsert ? kLeftShift : kLeftCtrl;
    // Only CtrlV uses V; both Insert choices differ in their modifier alone.
    const int main = key == PasteKey::CtrlV ? kV : kInsert;
    return {{{modifier, true}, {main, true}, {main, false}, {modifier, false}}};
}
