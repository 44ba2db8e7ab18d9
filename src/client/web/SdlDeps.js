// What SDL2's emscripten backend calls in emscripten's JavaScript library (the audio device's resume
// on the first touch, its callbacks), pulled in as emscripten's own SDL2 port would.
mergeInto(LibraryManager.library, {
  fd_web_sdl_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  fd_web_sdl_deps: function() {},
});
