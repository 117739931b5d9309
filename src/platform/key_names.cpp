/*
 * Maps an SDL keycode to a table name by range arithmetic first, then by single cases; the ranges
 * rely on SDL numbering each run consecutively.
 */
#include "platform/key_names.h"

namespace gi {

std::string keyNameOf(SDL_Keycode sym) {
  if (sym >= SDLK_0 && sym <= SDLK_9) return std::string(1, char('0' + (sym - SDLK_0)));
  if (sym >= SDLK_a && sym <= SDLK_z) return std::string(1, char('a' + (sym - SDLK_a)));
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return std::string(1, char('1' + (sym - SDLK_KP_1)));
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return "f" + std::to_string(1 + (sym - SDLK_F1));
  switch (sym) {
    // SDL numbers keypad 0 after keypad 9, so the range above cannot take it.
    case SDLK_KP_0: return "0";
    case SDLK_SPACE: return "space";
    case SDLK_ESCAPE: return "escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "enter";
    case SDLK_TAB: return "tab";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    default: return {};
  }
}

}  // namespace gi
