#pragma once
// How a navigation mesh is made from the static geometry of a scene.
#include <cstdint>

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;  // walkable ground keeps this far from walls and edges
  float agentHeight = 2.0f;  // headroom needed
  float agentClimb = 0.4f;   // highest step walked up
  float agentSlope = 45.0f;  // steepest slope walked, degrees
  float cellSize = 0;        // voxel width; 0: a third of the radius
  float cellHeight = 0;      // voxel height; 0: half the cell size
  float minRegionArea = 2;   // walkable islands smaller than this (square units) are dropped
  // Layers of the volumes that make the ground and obstacles.
  uint32_t layerMask = 0xFFFFFFFFu;
};

}  // namespace engine
