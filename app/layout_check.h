#pragma once
// --check-layout: every scene of the game (every level) with each of its dialogs and panels
// opened, at a wide, a tall and a very wide screen, checked from the widgets' rectangles
// (platform/render/screen_layout.h). Prints each fault with its scene, screen size and widgets.
namespace app {

// The number of faults found (0: every screen is clean).
int RunLayoutCheck();

}  // namespace app
