// SDL's browser audio calls these two runtime functions without declaring them; this library
// entry brings them into the page (WebApp calls it once when it opens).
mergeInto(LibraryManager.library, {
  vantrel_sdl_audio_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  vantrel_sdl_audio_runtime: function() {},
});
