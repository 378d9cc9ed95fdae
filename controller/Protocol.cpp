#include "Protocol.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

std::function<void(int)>& PlPause() {
  static std::function<void(int)> pause;
  return pause;
}

void Pause(int milliseconds) {
  if (PlPause()) {
    PlPause()(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// One exchange: the request is sent up to four times; after each send the buffer is
// zero-filled and a reply of `receiveLength` bytes asked for; `accept` judges it.
// The results of SendData and ReceiveData are not looked at: the bytes decide.
template <std::size_t N, typename Accept>
bool Exchange(SL_HANDLE handle, const std::array<unsigned char, N>& request, unsigned char* buffer, int bufferSize,
              int receiveLength, bool pauseAfterSend, Accept accept) {
  for (int attempt = 0; attempt < kExchangeAttempts; ++attempt) {
    SendData(handle, request.data(), static_cast<int>(request.size()));
    if (pauseAfterSend) Pause(kPlPauseMilliseconds);
    std::memset(buffer, 0, bufferSize);
    ReceiveData(handle, buffer, receiveLength);
    if (accept(buffer)) return true;
  }
  return false;
}

}  // namespace

unsigned int ParseHexDigits(const char* text, int length) {
  unsigned int result = 0;
  for (int i = 0; text && i < length; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      result = result * 16u + static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      result = result * 16u + static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      result = result * 16u + static_cast<unsigned>(c - 'A' + 10);
    }
  }
  return result;
}

std::array<unsigned char, 6> MakeGpRequest(int parameterIndex) {
  unsigned index = static_cast<unsigned>(parameterIndex) & 0xFFu;
  return {kSoh,
          'G',
          'P',
          static_cast<unsigned char>(kHexDigits[index >> 4]),
          static_cast<unsigned char>(kHexDigits[index & 15]),
          kCr};
}

std::array<unsigned char, 10> MakeSpRequest(int parameterIndex, uint16_t value) {
  unsigned index = static_cast<unsigned>(parameterIndex) & 0xFFu;
  auto digit = [](unsigned v) { return static_cast<unsigned char>(kHexDigits[v & 15]); };
  return {
      kSoh,         'S', 'P', digit(index >> 4), digit(index), digit(value >> 12), digit(value >> 8), digit(value >> 4),
      digit(value), kCr};
}

std::array<unsigned char, 4> MakeOiRequest() { return {kSoh, 'O', 'I', kCr}; }
std::array<unsigned char, 4> MakePlRequest() { return {kSoh, 'P', 'L', kCr}; }
std::array<unsigned char, 4> MakeRsRequest() { return {kSoh, 'R', 'S', kCr}; }

bool CheckGpReply(const unsigned char* reply, uint16_t* word) {
  if (reply[0] != kSoh || reply[5] != kCr) return false;
  if (word) *word = static_cast<uint16_t>(ParseHexDigits(reinterpret_cast<const char*>(reply + 1), 4));
  return true;
}

bool CheckAckReply(const unsigned char* reply) { return reply[0] == kSoh && reply[1] == '0' && reply[2] == kCr; }

bool CheckOiReply(const unsigned char* reply, char* text) {
  int p = 0;
  while (p < kIdentityReplyLength && reply[p] != kCr) ++p;
  if (p <= 3 || reply[0] != kSoh) return false;
  int length = p - 1;
  if (length > kIdentityMaxLength) return false;
  if (text) {
    std::memset(text, 0, kIdentityBuffer);
    std::memcpy(text, reply + 1, length);
  }
  return true;
}

void SetPlPause(std::function<void(int milliseconds)> pause) { PlPause() = std::move(pause); }

bool ExchangeGp(SL_HANDLE handle, int parameterIndex, uint16_t* word) {
  unsigned char buffer[kWordReplyBuffer];
  return Exchange(handle, MakeGpRequest(parameterIndex), buffer, sizeof buffer, kWordReplyLength, false,
                  [word](const unsigned char* reply) { return CheckGpReply(reply, word); });
}

bool ExchangeSp(SL_HANDLE handle, int parameterIndex, uint16_t value) {
  unsigned char buffer[kWordReplyBuffer];
  return Exchange(handle, MakeSpRequest(parameterIndex, value), buffer, sizeof buffer, kWordReplyLength, false,
                  CheckAckReply);
}

bool ExchangePl(SL_HANDLE handle) {
  unsigned char buffer[kWordReplyBuffer];
  return Exchange(handle, MakePlRequest(), buffer, sizeof buffer, kWordReplyLength, true, CheckAckReply);
}

// A reset may be repeated: a second one finds RAM equal to the permanent block already.
bool ExchangeRs(SL_HANDLE handle) {
  unsigned char buffer[kWordReplyBuffer];
  return Exchange(handle, MakeRsRequest(), buffer, sizeof buffer, kWordReplyLength, false, CheckAckReply);
}

bool ExchangeOi(SL_HANDLE handle, char* text) {
  unsigned char buffer[kIdentityReplyLength];
  return Exchange(handle, MakeOiRequest(), buffer, sizeof buffer, kIdentityReplyLength, false,
                  [text](const unsigned char* reply) { return CheckOiReply(reply, text); });
}
