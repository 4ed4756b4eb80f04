// The main screen's controller. For now only what the wish roll reads: the
// video clips and the full-screen video player. The dispatcher, its panels
// and its timers are built later.
#pragma once

#include <vector>

#include "platform/video.h"

namespace wd {

class ButtonController {
public:
    // 0: the idle loop of the main screen; 1 to 5: the falling-star videos
    // (1 no 4-star or 5-star, 2 single 4-star, 3 multi 4-star, 4 single
    // 5-star, 5 multi 5-star).
    std::vector<const VideoClip*> Video;
    // The full-screen video of the main screen and of the wish.
    VideoPlayer* VideoBackGround = nullptr;
};

}  // namespace wd
