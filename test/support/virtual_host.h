#pragma once
// A host for unit tests: the headless host with a virtual clock, attached for one test's length.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/headless/headless_host.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"

namespace testing_support {

class VirtualHostTest : public ::testing::Test {
 protected:
  void SetUp() override { Attach({}); }
  void TearDown() override { kit::Platform::Get().Reset(); }

  // Starts over with a host built from these options (script, start time, mouse, memory).
  void Attach(kit::headless::HeadlessOptions options) {
    kit::Platform::Get().Reset();
    if (!options.start) options.start = kit::CalendarStart{2026, 12, 20, 12LL * 3600 * 1'000'000};
    host_ = std::make_unique<kit::headless::HeadlessHost>(std::move(options));
    kit::Platform::Get().Attach(host_.get(), &trace_);
  }
  // Starts over with a script given as text.
  void AttachScript(const std::string& script) {
    std::istringstream in(script);
    kit::headless::HeadlessOptions options;
    options.script = kit::headless::ParseScript(in);
    Attach(std::move(options));
  }

  kit::headless::HeadlessHost& host() { return *host_; }
  std::string trace() const { return trace_.str(); }

  std::unique_ptr<kit::headless::HeadlessHost> host_;
  std::ostringstream trace_;
};

}  // namespace testing_support
