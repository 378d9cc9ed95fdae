#include "MessageMap.h"

MessageMap::MessageMap(const MessageMap* baseMap, std::initializer_list<MessageMapEntry> list) : base(baseMap) {
  for (const MessageMapEntry& e : list)
    if (e.kind != MessageMapEntry::End) entries.push_back(e);
}

const MessageMapEntry* MessageMap::Find(MessageMapEntry::Kind kind, UINT message, UINT code, UINT id) const {
  for (const MessageMap* map = this; map; map = map->base) {
    for (const MessageMapEntry& e : map->entries) {
      if (e.kind != kind || e.message != message) continue;
      switch (kind) {
        case MessageMapEntry::Command:
        case MessageMapEntry::Notify:
          if (e.code == code && e.id == id) return &e;
          break;
        case MessageMapEntry::CommandRange:
          if (e.code == code && id >= e.id && id <= e.lastId) return &e;
          break;
        case MessageMapEntry::ReflectNotify:
          if (e.code == code) return &e;
          break;
        default:
          return &e;
      }
    }
  }
  return nullptr;
}
