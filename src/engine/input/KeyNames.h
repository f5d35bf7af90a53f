// The names and native codes of keys. The desktop maps its keyboard to the names the game's code
// expects and to the native codes of the platform the game was first made on (the Mac's virtual
// key codes): left arrow "left" 123, right arrow "right" 124, up arrow "up" 126, down arrow "down"
// 125, space "space" 49, letters "a"..."z" (a 0, s 1, ...), digits "0"..."9", "enter" 36,
// "escape" 53, "tab" 48, "deleteBack" 51. Other keys get SDL's name in lower case and code -1.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct KeyName {
    std::string name;
    int nativeCode = -1;
};

// For an SDL key code (SDL_Keycode).
KeyName keyFromSdl(int sdlKeycode);
// Whether a key has that name: one of the names above, or SDL's name of a key in lower case
// (with '_' for a blank, as an input script writes it), or a character beyond ASCII.
bool isKeyName(std::string_view name);
// The native code of a key name, or -1.
int nativeKeyCode(std::string_view name);

}  // namespace engine
