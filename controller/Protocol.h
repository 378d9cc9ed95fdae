// The controller's ASCII command protocol, carried over the library's raw channel.
//
// Requests: SOH, two command letters, uppercase hexadecimal fields, CR.
//   'G''P' read a parameter word   01 'G' 'P' ii 0D                 (6 bytes)
//   'S''P' write a parameter word  01 'S' 'P' ii vvvv 0D            (10 bytes)
//   'O''I' read the firmware identity 01 'O' 'I' 0D                 (4 bytes)
//   'P''L'                         01 'P' 'L' 0D                    (4 bytes)
//   'R''S' reset: RAM back to the permanent block   01 'R' 'S' 0D   (4 bytes)
// Every exchange makes up to four attempts of send, (for 'P''L' a pause), zero-fill,
// receive, check; the first accepted reply ends it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "protocol/Vocabulary.h"
#include "sensilink.h"

using protocol::kCr;
using protocol::kSoh;
constexpr int kExchangeAttempts = 4;
constexpr int kPlPauseMilliseconds = 100;

// Parameter words 0..99 of the controller's parameter block.
constexpr int kParameterCount = protocol::kWordCount;
inline bool IsParameterIndex(int parameterIndex) { return parameterIndex >= 0 && parameterIndex < kParameterCount; }

// Size of the receive buffers and the lengths asked of ReceiveData.
constexpr int kWordReplyBuffer = 12;
constexpr int kWordReplyLength = 10;
constexpr int kIdentityReplyLength = 100;
// The firmware identity text: at most 7 characters in an 8-byte buffer.
constexpr int kIdentityBuffer = 8;
constexpr int kIdentityMaxLength = kIdentityBuffer - 1;

// Hexadecimal reader of 'G''P' replies: '0'..'9', 'a'..'f', 'A'..'F' shift the result
// one digit left and add; every other character is skipped. Arithmetic is modulo 2^32.
unsigned int ParseHexDigits(const char* text, int length);

// Request frames. The parameter index must be 0..99 (callers check IsParameterIndex).
std::array<unsigned char, 6> MakeGpRequest(int parameterIndex);
std::array<unsigned char, 10> MakeSpRequest(int parameterIndex, uint16_t value);
std::array<unsigned char, 4> MakeOiRequest();
std::array<unsigned char, 4> MakePlRequest();
std::array<unsigned char, 4> MakeRsRequest();

// Reply checks; `reply` points at the whole receive buffer (12 bytes for the word
// replies, 100 for the identity).
// 'G''P': SOH at 0, CR at 5; the word is bytes 1..4 read by ParseHexDigits.
bool CheckGpReply(const unsigned char* reply, uint16_t* word);
// 'S''P', 'P''L' and 'R''S': SOH, '0', CR.
bool CheckAckReply(const unsigned char* reply);
// 'O''I': with p the position of the first CR in bytes 0..99 (100 when none), accepted
// when byte 0 is SOH and p > 3 and the identity (bytes 1..p-1) fits the 7 characters of
// the identity buffer; a longer identity, or one with no CR at all, is refused.
// On acceptance `text` (8 bytes) is zero-filled and receives the identity.
bool CheckOiReply(const unsigned char* reply, char* text);

// Pause made after each 'P''L' send; by default it sleeps. Tests put in their own
// (pass an empty function to restore the default).
void SetPlPause(std::function<void(int milliseconds)> pause);

// The exchanges on an open handle (inside a ServiceBracket). Each returns true when
// an accepted reply came within the four attempts.
bool ExchangeGp(SL_HANDLE handle, int parameterIndex, uint16_t* word);
bool ExchangeSp(SL_HANDLE handle, int parameterIndex, uint16_t value);
bool ExchangePl(SL_HANDLE handle);
bool ExchangeRs(SL_HANDLE handle);
bool ExchangeOi(SL_HANDLE handle, char* text);
