// SDL's audio code calls two runtime helpers that this emscripten links in only when a library
// depends on them by name; this one does, and the build asks for it.
mergeInto(LibraryManager.library, {
  pf_sdl_runtime_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  pf_sdl_runtime_helpers: function () {},
});
