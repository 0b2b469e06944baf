#pragma once
// The first look at a submission, before anything is replayed: is it a whole journal of a version
// the hall verifies, recorded with the hall's pictures, within the limits? Costs no more than
// reading the bytes once.
#include <cstdint>
#include <string>
#include <string_view>

#include "hall/verify/verification.h"

namespace zorbles::hall {

struct SubmissionCheck {
  std::string reason;  // empty when the journal may be replayed
  Verdict marks;       // the session's marks, as far as the header could be read
};

SubmissionCheck ReadSubmission(std::string_view journal, const VerifyLimits& limits, std::uint64_t picturesDigest);

}  // namespace zorbles::hall
