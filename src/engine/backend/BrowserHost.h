// BrowserHost: the web build's host loop for a run, the browser's counterpart of FramePacer. The
// browser calls the run's frame step: in a page from its animation callback, paced to 60 frames a
// second (the game clock advances exactly 1000/60 ms a frame, so a display that refreshes faster
// gets a frame on only as many callbacks, and a late callback delays the next frame, skipping
// none); headless (under node) as fast as it can, letting its event loop run between frames. After
// each frame the page's Module.onFrame(frames, workMs) is called when it has one, and
// Module.onEnded(status) once the run is finished; then the program exits with the run's status.
// Only in the web build (emscripten); takes the run over and returns at once.
#pragma once

#include <memory>

namespace engine {

class ProgramRun;

void hostInBrowser(std::unique_ptr<ProgramRun> run);

}  // namespace engine
