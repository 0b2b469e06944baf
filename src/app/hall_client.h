#pragma once
// The game as a client of the hall: copies of the session's journal are kept in the outbox and
// sent from a thread of their own, so the game never waits for the network. What the outbox
// held at the start goes first. A refusal and an unreachable hall are each told once.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "app/hall_outbox.h"

namespace zorbles::app {

struct HallSetup {
  std::string url;     // the hall, "http://host:port"
  std::string outbox;  // the folder of unsent copies
  // How long leaving waits for a send in flight; the copy stays in the outbox after that.
  std::chrono::milliseconds exitWait{2000};
  // Where the lines for the player go; standard error unless a test listens.
  std::function<void(const std::string&)> tell;
};

class HallClient {
 public:
  explicit HallClient(HallSetup setup);
  ~HallClient();
  HallClient(const HallClient&) = delete;
  HallClient& operator=(const HallClient&) = delete;

  // Hands over the latest copy of a session's journal; it is kept and sent on the client's thread.
  void Send(const std::string& name, std::string journal);

 private:
  void Work();
  // Keeps the copies handed over; those that could not be kept are sent from memory.
  void KeepHandedOver();
  void SendRound();
  void TellOnce(bool& told, const std::string& line);

  HallSetup setup_;
  Outbox outbox_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::map<std::string, std::string> handedOver_;  // by name; a later copy replaces an earlier
  bool pending_ = true, stopping_ = false, finished_ = false;
  std::map<std::string, std::string> unkept_;  // the thread's own
  bool toldRefused_ = false, toldUnreachable_ = false, toldUnkept_ = false;
  std::atomic<bool> abandon_{false};
  std::thread thread_;
};

}  // namespace zorbles::app
