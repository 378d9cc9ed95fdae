// Message maps: one static table per window class, chained to the table of its base class.
//
//   class CMyPage : public CTabPage {
//   public:
//       static const MessageMap messageMap;
//       const MessageMap* GetMessageMap() const override { return &messageMap; }
//   private:
//       void OnScan();
//       void OnItemChanged(NMHDR*, LRESULT*);
//       LRESULT OnPaint(WPARAM, LPARAM);
//   };
//
//   const MessageMap CMyPage::messageMap{ &CTabPage::messageMap, {
//       OnCommandEntry(BN_CLICKED, 1003, &CMyPage::OnScan),
//       OnNotifyEntry(LVN_ITEMCHANGED, 1010, &CMyPage::OnItemChanged),
//       OnMessageEntry(WM_PAINT, &CMyPage::OnPaint),
//       EndOfMessageMap() } };
//
// The table is defined in class scope, so private handlers may be named. Lookup walks the
// class's own table first, then its base's, and runs the first entry that matches.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <vector>

class CWnd;

struct MessageMapEntry {
  enum Kind {
    End,            // terminator of a table (optional in the braced form)
    Message,        // any message: LRESULT Handler(WPARAM, LPARAM)
    Command,        // WM_COMMAND from control id with notification code: void Handler()
    CommandRange,   // WM_COMMAND, ids first..last: void Handler(UINT id)
    Notify,         // WM_NOTIFY from control id with code: void Handler(NMHDR*, LRESULT*)
    ReflectNotify,  // the control's own WM_NOTIFY notification, reflected to it
  };
  // Runs the handler on the object; returns the message result.
  using Invoker = std::function<LRESULT(CWnd* self, WPARAM, LPARAM)>;

  Kind kind = End;
  UINT message = 0;  // window message (WM_COMMAND, WM_NOTIFY or the message itself)
  UINT code = 0;     // notification code for command and notify entries
  UINT id = 0;       // control id (first id of a range)
  UINT lastId = 0;   // last id of a range
  Invoker invoke;
};

struct MessageMap {
  const MessageMap* base = nullptr;
  std::vector<MessageMapEntry> entries;

  MessageMap(const MessageMap* baseMap, std::initializer_list<MessageMapEntry> list);

  // First matching entry of this table or of a base table; nullptr when none matches.
  const MessageMapEntry* Find(MessageMapEntry::Kind kind, UINT message, UINT code, UINT id) const;
};

inline MessageMapEntry EndOfMessageMap() { return MessageMapEntry{}; }

template <class C>
MessageMapEntry OnCommandEntry(UINT code, UINT id, void (C::*handler)()) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Command;
  e.message = WM_COMMAND;
  e.code = code;
  e.id = id;
  e.invoke = [handler](CWnd* self, WPARAM, LPARAM) -> LRESULT {
    (static_cast<C*>(self)->*handler)();
    return 0;
  };
  return e;
}

template <class C>
MessageMapEntry OnCommandRangeEntry(UINT code, UINT firstId, UINT lastId, void (C::*handler)(UINT)) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::CommandRange;
  e.message = WM_COMMAND;
  e.code = code;
  e.id = firstId;
  e.lastId = lastId;
  e.invoke = [handler](CWnd* self, WPARAM wParam, LPARAM) -> LRESULT {
    (static_cast<C*>(self)->*handler)(LOWORD(wParam));
    return 0;
  };
  return e;
}

template <class C>
MessageMapEntry OnNotifyEntry(UINT code, UINT id, void (C::*handler)(NMHDR*, LRESULT*)) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Notify;
  e.message = WM_NOTIFY;
  e.code = code;
  e.id = id;
  e.invoke = [handler](CWnd* self, WPARAM, LPARAM lParam) -> LRESULT {
    LRESULT result = 0;
    (static_cast<C*>(self)->*handler)(reinterpret_cast<NMHDR*>(lParam), &result);
    return result;
  };
  return e;
}

template <class C>
MessageMapEntry OnMessageEntry(UINT message, LRESULT (C::*handler)(WPARAM, LPARAM)) {
  MessageMapEntry e;
  e.kind = MessageMapEntry::Message;
  e.message = message;
  e.invoke = [handler](CWnd* self, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return (static_cast<C*>(self)->*handler)(wParam, lParam);
  };
  return e;
}

// Notifications a control sends about itself, handled by the control's own class
// (the parent reflects them to the child's object before looking at its own table).
template <class C>
MessageMapEntry OnNotifyReflectEntry(UINT code, void (C::*handler)(NMHDR*, LRESULT*)) {
  MessageMapEntry e = OnNotifyEntry(code, 0, handler);
  e.kind = MessageMapEntry::ReflectNotify;
  return e;
}
