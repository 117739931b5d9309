#pragma once
// Currency and damage arithmetic that saturates instead of wrapping: a signed
// overflow is undefined, and a wrapped gold or damage would turn negative.
#include <cstdint>
#include <limits>
#include <type_traits>

namespace gi {

template <class T>
T addSat(T a, T b) {
  static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
  T r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
T subSat(T a, T b) {
  static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
  T r;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
T mulSat(T a, T b) {
  static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
  T r;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace gi
