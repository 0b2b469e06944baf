/*
 * The game's thread and one sending thread meet here through a small mailbox. Send puts a journal
 * into handedOver_ and wakes Work, which moves it to the outbox and then posts everything waiting
 * there. The mutex guards handedOver_, pending_, stopping_ and finished_; abandon_ is atomic
 * because a post reads it while running, and unkept_ and the told flags are touched by the sending
 * thread alone.
 */
#include "app/hall_client.h"

#include <curl/curl.h>

#include <cstdio>
#include <vector>

#include "app/hall_sender.h"

namespace zorbles::app {
namespace {

void TellOnStandardError(const std::string& line) { std::fprintf(stderr, "zorbles: %s\n", line.c_str()); }

}  // namespace

HallClient::HallClient(HallSetup setup) : setup_(std::move(setup)), outbox_(setup_.outbox) {
  if (!setup_.tell) setup_.tell = TellOnStandardError;
  // Before any thread: libcurl's global start is not safe beside other threads.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // Started last, because Work uses the setup and the outbox at once. pending_ begins true, so the
  // first round runs without any Send.
  thread_ = std::thread([this] { Work(); });
}

HallClient::~HallClient() {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  wake_.notify_one();
  if (!done_.wait_for(lock, setup_.exitWait, [this] { return finished_; })) abandon_ = true;
  // Work takes the mutex once more before it ends, so joining with it held would deadlock.
  lock.unlock();
  thread_.join();
  curl_global_cleanup();
}

void HallClient::Send(const std::string& name, std::string journal) {
  const std::lock_guard lock(mutex_);
  handedOver_[name] = std::move(journal);
  pending_ = true;
  wake_.notify_one();
}

void HallClient::Work() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return pending_ || stopping_; });
      // Pending work goes before stopping: with both flags set one more round runs, and the pass
      // after it leaves.
      const bool stop = !pending_;
      pending_ = false;
      if (stop) break;
    }
    KeepHandedOver();
    SendRound();
  }
  KeepHandedOver();  // a copy handed over while a send was abandoned still reaches the outbox
  const std::lock_guard lock(mutex_);
  finished_ = true;
  done_.notify_one();
}

void HallClient::KeepHandedOver() {
  std::map<std::string, std::string> copies;
  {
    const std::lock_guard lock(mutex_);
    // Swapped out under the lock and written after it, so Send never waits for the disk.
    copies.swap(handedOver_);
  }
  for (auto& [name, journal] : copies) {
    const std::string problem = outbox_.Keep(name, journal);
    if (problem.empty()) {
      unkept_.erase(name);
      continue;
    }
    TellOnce(toldUnkept_, "cannot keep a copy for the hall (" + problem + "); it is sent but not kept");
    unkept_[name] = std::move(journal);
  }
}

void HallClient::SendRound() {
  std::vector<std::string> names;
  // An unkept journal is newer than an outbox file of the same name, so that file is passed over
  // and the one in memory is sent.
  for (std::string& name : outbox_.Names())
    if (!unkept_.contains(name)) names.push_back(std::move(name));
  for (const auto& [name, journal] : unkept_) names.push_back(name);
  for (const std::string& name : names) {
    if (abandon_) return;
    std::string journal;
    if (const auto unkept = unkept_.find(name); unkept != unkept_.end()) {
      journal = unkept->second;
    } else {
      kit::FileRead read = outbox_.Read(name);
      if (read.status == kit::ReadStatus::kTooLarge) {
        TellOnce(toldRefused_, "a copy in " + outbox_.folder() + " is too large for the hall; it is dropped");
        outbox_.Remove(name);
      }
      if (read.status != kit::ReadStatus::kOk) continue;  // gone meanwhile (another copy of the game sent it)
      journal = std::move(read.bytes);
    }
    const HallAnswer answer = PostSubmission(setup_.url, journal, abandon_);
    if (answer.kind == HallAnswer::Kind::kUnreachable) {
      const std::string why = abandon_ ? "did not answer before the game ended"
                                       : "cannot take scores now (" + answer.reason + ")";
      TellOnce(toldUnreachable_,
               "the hall at " + setup_.url + " " + why + "; they wait in " + outbox_.folder() + " for the next start");
      return;  // the rest wait for the next round
    }
    if (answer.kind == HallAnswer::Kind::kRefused)
      TellOnce(toldRefused_, "the hall at " + setup_.url + " refused the scores: " + answer.reason);
    // Reached when the copy was taken or refused. Keep runs on this same thread, so no newer copy
    // can have replaced the file during the post.
    outbox_.Remove(name);
    unkept_.erase(name);
  }
}

void HallClient::TellOnce(bool& told, const std::string& line) {
  if (told) return;
  told = true;
  setup_.tell(line);
}

}  // namespace zorbles::app
