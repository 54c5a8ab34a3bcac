/*
 * Keeps a list of named reset functions and runs them one after another in the order they were
 * added.
 */
#include "platform/core/run_state.h"

#include <utility>

namespace engine {
namespace {
struct Piece {
  std::string name;
  std::function<void()> reset;
};
std::vector<Piece>& Pieces() {
  static std::vector<Piece> pieces;
  return pieces;
}
}  // namespace

void RunState::Reset() {
  // Linked libraries add their pieces during the first such call; walking the list before it would
  // miss them.
  RegisterLinkedLibraries();
  for (const Piece& p : Pieces()) p.reset();
}

bool RunState::Add(std::string name, std::function<void()> reset) {
  Pieces().push_back({std::move(name), std::move(reset)});
  return true;
}

std::vector<std::string> RunState::Names() {
  RegisterLinkedLibraries();
  std::vector<std::string> out;
  for (const Piece& p : Pieces()) out.push_back(p.name);
  return out;
}

}  // namespace engine
