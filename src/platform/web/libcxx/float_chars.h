// Floating-point to_chars and from_chars for a standard library that has only the integer
// ones (the browser build's). They give what GCC's library gives, character for character:
// a record written in the browser reads the same on the desktop and back. The library's
// own <charconv> types are used, so the fill-in header can hand these out as std::'s.
#include <charconv>

// A guard after the include, not #pragma once: in the browser build <charconv> is the
// fill-in header, which includes this one for the declarations it hands out.
#ifndef GOLDIRON_FLOAT_CHARS_H
#define GOLDIRON_FLOAT_CHARS_H

namespace gi::fill {

// Shortest form that reads back to the same value; `fmt` null: fixed or scientific,
// whichever is shorter (fixed on a tie).
std::to_chars_result toChars(char* first, char* last, double value, const std::chars_format* fmt);
std::to_chars_result toChars(char* first, char* last, float value, const std::chars_format* fmt);
// At `precision` digits (after the point; significant for general; hex digits for hex).
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format fmt,
                             int precision);
std::to_chars_result toChars(char* first, char* last, float value, std::chars_format fmt,
                             int precision);

std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format fmt);
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format fmt);

}  // namespace gi::fill

#endif  // GOLDIRON_FLOAT_CHARS_H
