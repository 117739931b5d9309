/*
 * Converts a clip's samples with SDL into the byte layout the sound device plays. The input is
 * checked first, then SDL plans the conversion and runs it in a scratch buffer, which moves to out
 * only on success; after a failure, or for a clip without a whole frame, out is empty.
 */
#include "platform/clip_convert.h"

#include <cstdint>
#include <cstring>

namespace gi {

bool convertClip(const SoundClip& clip, const DeviceFormat& to, std::vector<uint8_t>& out,
                 std::string* error) {
  out.clear();
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot convert sound '" + clip.name + "': " + why;
    return false;
  };
  if (clip.channels <= 0 || clip.sampleRate <= 0) return fail("no channels or no sample rate");
  SDL_AudioCVT cvt;
  // The channel count is narrowed to 8 bits below, where 256 would turn into 0.
  if (clip.channels > 255) return fail("too many channels");
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip.channels), clip.sampleRate, to.format,
                        Uint8(to.channels), to.rate) < 0)
    return fail(SDL_GetError());
  size_t frames = clip.pcm().size() / size_t(clip.channels);  // a partial last frame is dropped
  size_t bytes = frames * size_t(clip.channels) * sizeof(int16_t);
  if (bytes == 0) return true;
  if (bytes > size_t(INT32_MAX) / size_t(cvt.len_mult > 0 ? cvt.len_mult : 1))
    return fail("too long");
  // SDL converts in place, so the buffer needs len_mult times the input size for the intermediate
  // steps.
  std::vector<uint8_t> buf(bytes * size_t(cvt.len_mult));
  std::memcpy(buf.data(), clip.pcm().data(), bytes);
  cvt.buf = buf.data();
  cvt.len = int(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return fail(SDL_GetError());
  size_t outBytes = cvt.needed ? size_t(cvt.len_cvt) : bytes;
  // The mixer plays whole frames only.
  outBytes -= outBytes % size_t(to.bytesPerFrame());
  buf.resize(outBytes);
  out = std::move(buf);
  return true;
}

}  // namespace gi
