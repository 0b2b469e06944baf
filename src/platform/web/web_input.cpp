/*
 * Queues input that arrives between turns and passes it to the platform, in order of arrival, once
 * the next turn begins.
 */
#include "platform/web/web_input.h"

#include <vector>

#include "platform/kit/platform.h"

namespace kit::web_input {
namespace {

bool inTurn = false;
std::vector<HostInput> held;

}  // namespace

void Deliver(const HostInput& input) {
  if (inTurn)
    Platform::Get().DeliverInput(input);
  else
    held.push_back(input);
}

void BeginTurn() {
  inTurn = true;
  // Swapped out first, so `held` is already empty while the deliveries run.
  std::vector<HostInput> waiting;
  waiting.swap(held);
  for (const HostInput& input : waiting) Platform::Get().DeliverInput(input);
}

void EndTurn() { inTurn = false; }

}  // namespace kit::web_input
