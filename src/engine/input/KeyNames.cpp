#include "engine/input/KeyNames.h"

#include <SDL_keyboard.h>

#include <algorithm>

#include <cctype>
#include <string>
#include <vector>

namespace engine {

namespace {

struct Entry {
    int sdl;
    const char* name;
    int native;
};

// Codes and names each appear once; a duplicate row would be hidden by the earlier one.
constexpr Entry kKeys[] = {
    {SDLK_LEFT, "left", 123},    {SDLK_RIGHT, "right", 124},  {SDLK_UP, "up", 126},
    {SDLK_DOWN, "down", 125},    {SDLK_SPACE, "space", 49},   {SDLK_RETURN, "enter", 36},
    {SDLK_ESCAPE, "escape", 53}, {SDLK_TAB, "tab", 48},       {SDLK_BACKSPACE, "deleteBack", 51},
    {SDLK_a, "a", 0},            {SDLK_s, "s", 1},            {SDLK_d, "d", 2},
    {SDLK_f, "f", 3},            {SDLK_h, "h", 4},            {SDLK_g, "g", 5},
    {SDLK_z, "z", 6},            {SDLK_x, "x", 7},            {SDLK_c, "c", 8},
    {SDLK_v, "v", 9},            {SDLK_b, "b", 11},           {SDLK_q, "q", 12},
    {SDLK_w, "w", 13},           {SDLK_e, "e", 14},           {SDLK_r, "r", 15},
    {SDLK_y, "y", 16},           {SDLK_t, "t", 17},           {SDLK_1, "1", 18},
    {SDLK_2, "2", 19},           {SDLK_3, "3", 20},           {SDLK_4, "4", 21},
    {SDLK_6, "6", 22},           {SDLK_5, "5", 23},           {SDLK_9, "9", 25},
    {SDLK_7, "7", 26},           {SDLK_8, "8", 28},           {SDLK_0, "0", 29},
    {SDLK_o, "o", 31},           {SDLK_u, "u", 32},           {SDLK_i, "i", 34},
    {SDLK_p, "p", 35},           {SDLK_l, "l", 37},           {SDLK_j, "j", 38},
    {SDLK_k, "k", 40},           {SDLK_n, "n", 45},           {SDLK_m, "m", 46},
};

}  // namespace

KeyName keyFromSdl(int sdlKeycode) {
    for (const Entry& e : kKeys)
        if (e.sdl == sdlKeycode) return {e.name, e.native};
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    // tolower needs a value in unsigned char's range; a negative char would be undefined
    // behaviour.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Unknown is -1 because 0 is a real code, that of "a".
    return {name, -1};
}

bool isKeyName(std::string_view name) {
    if (name.empty()) return false;
    if (nativeKeyCode(name) != -1) return true;
    // A character key beyond ASCII is named by its character (UTF-8), which keyFromSdl passes on.
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) return true;
    // SDL's own names, as keyFromSdl gives them (lower case) and a script writes them ('_' for
    // a blank or a '#', which a script word cannot hold: "keypad #" is written "keypad__"); SDL
    // reads them in any case. Each '_' is tried as either.
    std::vector<size_t> marks;
    for (size_t i = 0; i < name.size(); ++i)
        if (name[i] == '_') marks.push_back(i);
    if (marks.size() > 8) return false;
    for (unsigned pick = 0; pick < (1u << marks.size()); ++pick) {
        std::string sdlName(name);
        for (size_t m = 0; m < marks.size(); ++m) sdlName[marks[m]] = (pick & (1u << m)) ? '#' : ' ';
        if (SDL_GetKeyFromName(sdlName.c_str()) != SDLK_UNKNOWN) return true;
    }
    return false;
}

// Matching is exact and case-sensitive: "a" gives 0, "A" gives -1.
int nativeKeyCode(std::string_view name) {
    for (const Entry& e : kKeys)
        if (name == e.name) return e.native;
    return -1;
}

}  // namespace engine
