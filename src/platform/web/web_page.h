#pragma once
// The functions of web_library.js, the page's side of the web backend.
#include <cstddef>
#include <cstdint>

extern "C" {
void gi_web_present(const uint8_t* rgba, int x, int y, int w, int h);
void gi_web_frame_shown(double frame, const char* scene, double workMs);  // the frame's own time
int gi_web_take_event(double* out);  // kind, id, x, y, area w, area h
char* gi_web_storage_read_all(const char* prefix, int* size);  // malloc'ed; null: unreadable
int gi_web_storage_write(const char* name, const char* value);  // 0 ok, 1 full, 2 refused
void gi_web_storage_remove(const char* name);
char* gi_web_storage_error();  // malloc'ed
int gi_web_open_url(const char* url);
int gi_web_clipboard_write(const char* text);  // false: the page has no clipboard
char* gi_web_clipboard_read();                  // malloc'ed; null when none
char* gi_web_locale_date_time(double unixMs);  // malloc'ed; null when the page cannot say
void gi_web_game_ended();
void gi_web_script_done(int code);
int gi_web_audio_clip(const int16_t* samples, int count, int rate, int channels);
void gi_web_audio_drop_clip(int id);
void gi_web_audio_play(int voice, int clip, int loop, int once);
void gi_web_audio_stop(int voice);
void gi_web_audio_mute(int voice, int muted);
}

namespace gi {

// What gi_web_take_event hands over (page.js queues them).
enum class PageEvent { PointerDown = 1, PointerMove = 2, PointerUp = 3, PointerCancel = 4, Back = 5, Wheel = 6 };

}  // namespace gi
