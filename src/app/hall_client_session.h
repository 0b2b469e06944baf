#pragma once
// A session played with --hall: it is recorded (to --record's file, else to a journal of its own in
// the data folder's hall/), and the journal as it stands goes to the hall after every run end
// that wrote the local table.
#include <memory>
#include <string>

#include "app/hall_client.h"
#include "app/options.h"

namespace zorbles::app {

class HallSession {
 public:
  // In the data folder: checks the address and chooses the journal (setting options.record).
  // Throws OptionError.
  explicit HallSession(Options& options);
  // Waits a moment for a send in flight, then removes the journal it chose itself (its copies are in
  // the outbox or with the hall).
  ~HallSession();
  HallSession(const HallSession&) = delete;
  HallSession& operator=(const HallSession&) = delete;

  // Once the run has its host: sends what the outbox held, first of all, then a copy of the
  // journal after each write of the local table.
  void Start();

 private:
  void RunEnded();

  std::string url_, outbox_, journal_, copyName_;
  bool ownJournal_ = false;
  std::unique_ptr<HallClient> client_;
};

}  // namespace zorbles::app
