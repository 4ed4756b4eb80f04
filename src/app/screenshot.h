// Pictures of the canvas without a window or a display: a software
// renderer draws onto a 1920x1080 image in memory, saved as a PNG.
#pragma once

#include <cstddef>
#include <string>

#include "platform/engine.h"
#include "platform/object.h"

namespace wd {

// Draws the tree under `root` and writes it to `file`. False, with `error`
// set, when the picture cannot be made or written.
bool SaveScreenshot(Object& root, const std::string& file, std::string& error);

// The same for a running engine: texts are measured first and the layout
// brought up to date, so that the picture shows what the next frame would.
bool SaveScreenshot(Engine& engine, const std::string& file, std::string& error);

// Writes `size` bytes to `file`, checking every write and the close. On a
// failure `error` says why and a partly written file is removed.
bool WriteWholeFile(const std::string& file, const void* bytes, std::size_t size, std::string& error);

}  // namespace wd
