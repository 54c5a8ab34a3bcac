#pragma once
// The levels' navigation meshes, baked when the levels are made and checked with the content.

namespace app {

// Starts each level of the gameplay scene, builds its navigation mesh and writes it beside the
// level; 0 when every level's was written.
int BakeNavigation();
// The levels whose baked mesh is missing or no longer matches their geometry, each reported on
// stderr; the number of them.
int CheckNavigation();

}  // namespace app
