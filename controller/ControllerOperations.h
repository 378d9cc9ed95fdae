// Controller operations: every read or change of a controller setting goes through
// one of these plain functions. Each takes the 0-based controller index, opens the
// controller anew, makes one library call or one command exchange inside a
// ServiceBracket (index check, OpenController, SkipServicePnp, call, EnterServicePnp)
// and returns a status or a value. Nothing is cached, nothing throws, nothing is
// shown; each function's failure value is part of its contract:
//
//   operation               success     range fail  open fail   exchange fail
//   ReadScreenNumber        value       -1          -1
//   ReadReportMode          value       -1          -1
//   WriteReportMode         1           0           0
//   ReadRightClickCount     value       0           0
//   WriteRightClickCount    1           0           0
//   ReadReportId            value       -1          -1
//   WriteReportId           1           0           0
//   ReadDoubleClickSpeed    value       0           0           (CloseController after)
//   ReadDoubleClickArea     value       0           0           (CloseController after)
//   WriteDoubleClickSpeed   1           1           1           (CloseController after)
//   WriteDoubleClickArea    1           1           1           (CloseController after)
//   WriteParameter          1           1           1           0
//   ReadParameter           word        1           1           -1
//   SendPlCommand           1           1           1           0
//   ResetController         1           0           0           0
//   ReadFirmwareVersion     1, filled   1, as was   1, as was   0, zeroed
//
// The typed settings are 16-bit signed and come back sign-extended. Parameter
// words are 16-bit unsigned. A parameter index outside 0..99 is refused before the
// library is touched, with the exchange-failure value (WriteParameter 0,
// ReadParameter -1).
#pragma once

#include <cstdint>

int ReadScreenNumber(int index);
int ReadReportMode(int index);
int WriteReportMode(int index, short mode);
int ReadRightClickCount(int index);
int WriteRightClickCount(int index, short count);
int ReadReportId(int index);
int WriteReportId(int index, short reportId);

int ReadDoubleClickSpeed(int index);
int ReadDoubleClickArea(int index);
int WriteDoubleClickSpeed(int index, int speed);
int WriteDoubleClickArea(int index, int area);

// `value` travels as its 16-bit two's complement: -1 is sent as FFFF.
int WriteParameter(int index, int parameterIndex, int value);
int ReadParameter(int index, int parameterIndex);
int SendPlCommand(int index);
// 'R''S': the controller's RAM becomes its permanent block again (a half-written table is
// undone) and a contact in progress is forgotten. Only an acknowledged reset gives 1.
int ResetController(int index);
// `buffer` holds 8 bytes; on success a zero-terminated identity of at most 7 characters.
int ReadFirmwareVersion(int index, char* buffer);

// Makes the controller keep its parameters. No ServiceBracket. Index < 0 gives 0;
// otherwise 1. In automatic HID mode with the controller not yet set automatically
// and the library's HID mode digitizer (3), the report ID is switched to mouse (2)
// around PermanentParameter and back to 3 afterwards.
int CommitParameters(int index);
// The same steps with the commit's answer: 1 only when the controller acknowledged
// PermanentParameter; 0 when it refused, did not answer, or was not there to ask (index
// < 0 included). For the callers that tell the user whether a change was kept;
// CommitParameters keeps its 1.
int KeepParameters(int index);

// The controller's name (ANSI, at most 19 characters) in the caller's UTF-16 buffer of
// at least 20 characters, terminator included. Always 1; no range check, no bracket.
int ReadControllerName(int index, wchar_t* buffer);
// The firmware identity in the caller's UTF-16 buffer of at least 8 characters; the
// result of ReadFirmwareVersion. The buffer stays empty when the controller is missing,
// does not open or does not answer.
int GetFirmwareVersionText(int index, wchar_t* buffer);
