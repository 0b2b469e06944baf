/*
 * Passes a yes-or-no question and a journal's bytes from the program to the page's script.
 */
#include "platform/web/web_hall.h"

#include <cstdint>

extern "C" {
// web_hall.js.
int zw_hall_may_be_there();
void zw_hall_send(const std::uint8_t* journal, std::size_t length);
}

namespace kit {

bool PageMayHaveHall() { return zw_hall_may_be_there() != 0; }

void SendToHall(std::string_view journal) {
  // The length goes along because a string_view need not end in a zero.
  zw_hall_send(reinterpret_cast<const std::uint8_t*>(journal.data()), journal.size());
}

}  // namespace kit
