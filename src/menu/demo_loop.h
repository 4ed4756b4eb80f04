// The demo loop (an attract mode): the controller Test plays the main menu
// by itself. Every 4 seconds it asks for a ten-wish, skips to the summary,
// closes it and moves on to the next banner kind, issuing exactly the
// commands a player's buttons issue, and never looks at what they did.
#pragma once

#include "platform/tasks.h"

namespace wd {

class Automation;
class Banners;
class ButtonController;
class CharactersSplash;
class Engine;

class Test {
public:
    // The waits of one pass: before "10", before "Skip", before "CloseWish".
    static constexpr double kBeforeWishSeconds = 1.5;
    static constexpr double kBeforeSkipSeconds = 1.0;
    static constexpr double kBeforeCloseSeconds = 1.5;

    explicit Test(Engine& engine);

    // Linked by the scene (scene/links.cpp).
    ButtonController* buttonController = nullptr;  // whose commands the loop issues
    CharactersSplash* charactersSplash = nullptr;  // linked, not used by the loop
    Banners* banners = nullptr;                    // selects the next banner kind

    // Starts one loop; a second call starts a second, interleaved one.
    void On();
    // Ends every loop of this controller after the step that last ran.
    void Stop();
    // Selects the next banner kind: 1, 2, 3, 0, 1, ... from a scene start.
    void Swap();
    // One pass of the loop; it starts the next pass at its end.
    Task TestTimer();

    // Field c (read-only), the references; operations On, Stop, Swap.
    void Register(Automation& console);

private:
    Engine& engine_;
    int c = 0;  // the banner kind last selected by the loop
};

}  // namespace wd
