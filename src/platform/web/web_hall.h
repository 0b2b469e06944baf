#pragma once
// The hall the page came from: zorbles-hall serves the page under /play/ and takes its sessions
// at ../api/submissions. The page keeps each copy in the browser's storage until the hall has
// taken it (web_hall.js).
#include <string_view>

namespace kit {

// The page may be a hall's: served under /play/. Whether a hall answers there is the page's to
// find out; a session is recorded only where one may.
bool PageMayHaveHall();

// The session's journal as it stands, a later copy replacing the earlier: kept and sent.
void SendToHall(std::string_view journal);

}  // namespace kit
