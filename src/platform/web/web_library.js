// The page's side of the web backend: the canvas, pointer and key events, visibility,
// the persistent storage and Web Audio. Linked with --js-library; the C++ side declares
// these functions extern "C" (web_page.h). State lives on Module.goldiron, which the
// page (web/page.js) made before the program started.
mergeInto(LibraryManager.library, {
  // ---------------------------------------------------------------- canvas
  gi_web_present__deps: ['$gi_state'],
  gi_web_present: function (rgba, x, y, w, h) {
    const g = gi_state();
    if (!g.image || g.imageBuffer !== HEAPU8.buffer || g.imagePtr !== rgba) {
      // A view of the program's memory: made again when the memory grows (or moves).
      g.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 720 * 1280 * 4), 720, 1280);
      g.imageBuffer = HEAPU8.buffer;
      g.imagePtr = rgba;
    }
    g.context.putImageData(g.image, 0, 0, x, y, w, h);
  },

  // A frame was shown: the page's frame counter and the scene, for the page and its tests.
  gi_web_frame_shown__deps: ['$gi_state'],
  gi_web_frame_shown: function (frame, scene, workMs) {
    const g = gi_state();
    g.frames = frame;
    // What the last frames cost the page (events, the game's frame, the store, the copy).
    g.frameMs.push(workMs);
    if (g.frameMs.length > 600) g.frameMs.splice(0, g.frameMs.length - 600);
    const name = UTF8ToString(scene);
    if (name !== g.scene) {
      g.scene = name;
      g.sceneShownAt[name] = performance.now();
    }
    if (!g.firstFrameAt) g.firstFrameAt = performance.now();
    if (g.onFrame) g.onFrame(frame, name);
  },

  // ---------------------------------------------------------------- input
  // Takes the oldest queued event: [kind, id, x, y, areaW, areaH]; false when none.
  gi_web_take_event__deps: ['$gi_state'],
  gi_web_take_event: function (out) {
    const q = gi_state().events;
    if (!q.length) return 0;
    const e = q.shift();
    for (let i = 0; i < 6; ++i) HEAPF64[(out >> 3) + i] = e[i];
    return 1;
  },

  // ---------------------------------------------------------------- storage
  // Every item of localStorage under the prefix, as "name\0value\0..." in a malloc'ed
  // block; 0 and the reason in the log when the storage cannot be read.
  gi_web_storage_read_all: function (prefix, sizeOut) {
    const p = UTF8ToString(prefix);
    let text = '';
    try {
      const s = window.localStorage;
      for (let i = 0; i < s.length; ++i) {
        const name = s.key(i);
        if (name !== null && name.startsWith(p)) text += name + '\0' + s.getItem(name) + '\0';
      }
    } catch (e) {
      Module.goldiron.storageError = String(e && e.name ? e.name + ': ' + e.message : e);
      return 0;
    }
    const n = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(n);
    stringToUTF8(text, ptr, n);
    HEAP32[sizeOut >> 2] = n - 1;
    return ptr;
  },
  // 0 written, 1 the storage is full, 2 it refused otherwise (the reason kept for the log).
  gi_web_storage_write: function (name, value) {
    try {
      window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
      return 0;
    } catch (e) {
      Module.goldiron.storageError = String(e && e.name ? e.name + ': ' + e.message : e);
      const full = e && (e.name === 'QuotaExceededError' || e.code === 22);
      return full ? 1 : 2;
    }
  },
  gi_web_storage_remove: function (name) {
    try {
      window.localStorage.removeItem(UTF8ToString(name));
    } catch (e) {}
  },
  gi_web_storage_error: function () {
    const text = Module.goldiron.storageError || 'unknown';
    const n = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(n);
    stringToUTF8(text, ptr, n);
    return ptr;
  },

  // ---------------------------------------------------------------- the clipboard
  gi_web_clipboard_write: function (text) {
    const g = Module.goldiron;
    const t = UTF8ToString(text);
    const c = navigator.clipboard;
    if (!c || !c.writeText) return 0;  // an insecure page (plain http to another machine)
    g.clipboard = t;
    c.writeText(t).catch((e) => { g.errors.push('clipboard: ' + e); });
    return 1;
  },
  gi_web_clipboard_read: function () {
    const t = Module.goldiron.clipboard;
    if (t === undefined || t === null) return 0;
    const n = lengthBytesUTF8(t) + 1;
    const ptr = _malloc(n);
    stringToUTF8(t, ptr, n);
    return ptr;
  },

  // ---------------------------------------------------------------- the OS
  gi_web_open_url: function (url) {
    const w = window.open(UTF8ToString(url), '_blank', 'noopener');
    return w === null ? 0 : 1;
  },
  // A moment as the browser's language writes a date and a time (short date, time with
  // seconds), in its time zone; 0 when it cannot.
  gi_web_locale_date_time: function (unixMs) {
    let t;
    try {
      t = new Intl.DateTimeFormat(undefined, { dateStyle: 'short', timeStyle: 'medium' })
        .format(new Date(unixMs));
    } catch (e) {
      return 0;
    }
    const n = lengthBytesUTF8(t) + 1;
    const ptr = _malloc(n);
    stringToUTF8(t, ptr, n);
    return ptr;
  },
  // A headless run from a script ended with this exit code (its output went to Module.print).
  gi_web_script_done: function (code) {
    const g = Module.goldiron;
    g.exitCode = code;
    if (g.onScriptDone) g.onScriptDone(code);
  },
  gi_web_game_ended: function () {
    const g = Module.goldiron;
    g.ended = true;
    if (g.onEnded) g.onEnded();
  },

  // ---------------------------------------------------------------- sound
  // Clips go to the page once (as AudioBuffers, made when sound starts); voices are gain
  // nodes, muted by their gain. Before the first touch there is no AudioContext: a voice
  // remembers its looping clip and starts it then, one-shots are dropped.
  gi_web_audio_clip__deps: ['$gi_audio'],
  gi_web_audio_clip: function (samples, count, rate, channels) {
    const a = gi_audio();
    const id = a.clips.length;
    // A copy: the program frees or moves its memory.
    a.clips.push({ pcm: HEAP16.slice(samples >> 1, (samples >> 1) + count), rate: rate, channels: channels, buffer: null });
    return id;
  },
  gi_web_audio_drop_clip__deps: ['$gi_audio'],
  gi_web_audio_drop_clip: function (id) {
    const a = gi_audio();
    if (a.clips[id]) a.clips[id] = null;
  },
  gi_web_audio_play__deps: ['$gi_audio'],
  gi_web_audio_play: function (voice, clip, loop, once) {
    const a = gi_audio();
    const v = a.voice(voice);
    if (!once) {
      a.stopMain(v);
      v.mainClip = clip;
      v.mainLoop = !!loop;
    }
    if (!a.context) return;
    a.start(v, clip, !!loop, !!once);
  },
  gi_web_audio_stop__deps: ['$gi_audio'],
  gi_web_audio_stop: function (voice) {
    const a = gi_audio();
    const v = a.voice(voice);
    a.stopMain(v);
    v.mainClip = -1;
    for (const s of v.once) try { s.stop(); } catch (e) {}
    v.once = [];
  },
  gi_web_audio_mute__deps: ['$gi_audio'],
  gi_web_audio_mute: function (voice, muted) {
    const a = gi_audio();
    const v = a.voice(voice);
    v.muted = !!muted;
    if (v.gain) v.gain.gain.value = v.muted ? 0 : a.volume;
  },

  $gi_state: function () {
    return Module.goldiron;
  },

  $gi_audio__deps: ['$gi_state'],
  $gi_audio: function () {
    const g = gi_state();
    if (g.audio) return g.audio;
    const a = {
      context: null,
      clips: [],
      voices: [],
      volume: 58 / 128,  // as the desktop mixer: music and hits together stay below full scale
      onceMax: 6,
      voice: function (i) {
        while (a.voices.length <= i) a.voices.push({ gain: null, main: null, mainClip: -1, mainLoop: false, once: [], muted: false });
        const v = a.voices[i];
        if (a.context && !v.gain) {
          v.gain = a.context.createGain();
          v.gain.gain.value = v.muted ? 0 : a.volume;
          v.gain.connect(a.context.destination);
        }
        return v;
      },
      buffer: function (id) {
        const c = a.clips[id];
        if (!c) return null;
        if (!c.buffer) {
          const frames = Math.floor(c.pcm.length / c.channels);
          c.buffer = a.context.createBuffer(c.channels, Math.max(1, frames), c.rate);
          for (let ch = 0; ch < c.channels; ++ch) {
            const out = c.buffer.getChannelData(ch);
            for (let i = 0; i < frames; ++i) out[i] = c.pcm[i * c.channels + ch] / 32768;
          }
        }
        return c.buffer;
      },
      stopMain: function (v) {
        if (v.main) try { v.main.stop(); } catch (e) {}
        v.main = null;
      },
      start: function (v, clip, loop, once) {
        const b = a.buffer(clip);
        if (!b) return;
        v = a.voice(a.voices.indexOf(v));
        const s = a.context.createBufferSource();
        s.buffer = b;
        s.loop = loop;
        s.connect(v.gain);
        if (once) {
          if (v.once.length >= a.onceMax) try { v.once.shift().stop(); } catch (e) {}
          v.once.push(s);
          s.onended = function () { const i = v.once.indexOf(s); if (i >= 0) v.once.splice(i, 1); };
        } else {
          v.main = s;
        }
        s.start();
      },
      // The first touch or key: browsers start sound only then.
      unlock: function () {
        if (!a.context) {
          const Ctx = window.AudioContext || window.webkitAudioContext;
          if (!Ctx) return;
          a.context = new Ctx();
          for (let i = 0; i < a.voices.length; ++i) {
            const v = a.voice(i);
            if (v.mainClip >= 0) a.start(v, v.mainClip, v.mainLoop, false);
          }
        }
        if (a.context.state === 'suspended' && !g.hidden) a.context.resume();
      },
    };
    g.audio = a;
    return a;
  },
});
