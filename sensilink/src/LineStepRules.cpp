#include "LineStepRules.h"

#include "Frames.h"

namespace sensilink {

namespace {

bool IsCommand(std::string_view request, char a, char b) {
  return request.size() >= 4 && static_cast<uint8_t>(request[0]) == kSoh && request[1] == a && request[2] == b;
}

}  // namespace

bool ReplyFits(std::string_view request, std::string_view reply) {
  if (!IsWholeFrame(reply)) return false;
  if (IsCommand(request, 'G', 'P')) return ParseWordReply(reply).has_value();  // "V1.2" is six bytes too
  if (IsCommand(request, 'S', 'P') || IsCommand(request, 'W', 'P') || IsCommand(request, 'P', 'L') ||
      IsCommand(request, 'R', 'S'))
    return reply.size() == 3;
  if (IsCommand(request, 'O', 'I') || IsCommand(request, 'N', 'M')) return reply.size() >= 3;
  return true;
}

LineStep::Before LineStep::BeforeRequest(std::string_view request, int64_t nowMs) const {
  switch (m_state) {
    case State::InStep:
      return Before::Send;
    case State::OutOfStep:
      return !m_owed.empty() && request == m_owed ? Before::Send : Before::Resync;
    case State::Gone:
      break;
  }
  return nowMs - m_goneAtMs >= kGoneRetryMs ? Before::Resync : Before::Refuse;
}

void LineStep::Exchanged(std::string_view request, std::string_view reply) {
  if (ReplyFits(request, reply)) return;  // its own reply, or (out of step) one of a repeat's
  if (m_state == State::InStep) {
    m_state = State::OutOfStep;
    m_owed.assign(request);
  } else if (request != m_owed) {
    m_owed.clear();  // replies of different requests are owed: only a resync sorts them out
  }
}

void LineStep::Resynced(bool inStep, int64_t nowMs) {
  m_state = inStep ? State::InStep : State::Gone;
  m_owed.clear();
  if (!inStep) m_goneAtMs = nowMs;
}

Resync::Next Resync::Start() {
  m_tries = 1;
  m_dropped = 0;
  return Next::SendRequest;
}

Resync::Next Resync::Took(std::string_view bytes) {
  // A silence, or a fragment the silence cut off: whatever was owed is not coming (or not
  // yet): ask again.
  if (bytes.empty() || static_cast<uint8_t>(bytes.back()) != kCr) {
    if (!bytes.empty()) ++m_dropped;
    if (m_tries >= kResyncTries) return Next::Gone;
    ++m_tries;
    return Next::SendRequest;
  }
  // The identity reply is the frame at the end of what came (a fragment before its SOH
  // is noise of the line).
  const size_t soh = bytes.rfind(static_cast<char>(kSoh));
  if (soh != std::string_view::npos && IsWholeFrame(bytes.substr(soh)) &&
      bytes.substr(soh + 1, bytes.size() - soh - 2) == m_identity && !m_identity.empty())
    return Next::InStep;
  if (++m_dropped >= kResyncFramesMax) return Next::Gone;
  return Next::Receive;
}

std::string IdentityRequest() { return CommandRequest('O', 'I'); }

}  // namespace sensilink
