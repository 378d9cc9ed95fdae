/*
 * Keeps the controller list as a value in the user's registry, where other programs read it.
 * Publish and SetListening each store their part under the lock and then call Show, which writes
 * or deletes the value from both parts together, so the two may come in either order.
 */
#include "ListPublisher.h"

#include "ServiceTrace.h"
#include "sensilink/src/ServiceList.h"

namespace touchservice {

ListPublisher::ListPublisher(HWND window) : m_window(window) {
  // Volatile: a list never outlives the log-on session, even when the service is killed.
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, sensilink::kServiceListKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_SET_VALUE,
                        nullptr, &m_key, nullptr) != ERROR_SUCCESS) {
    // A null key turns Show and the destructor into no-ops.
    m_key = nullptr;
    TraceNote("touch service", "the controller list cannot be published; programs ask the pipe");
  }
}

ListPublisher::~ListPublisher() {
  if (!m_key) return;
  ::RegDeleteValueW(m_key, sensilink::ServiceListValueName().c_str());
  ::RegCloseKey(m_key);
}

void ListPublisher::Publish(const std::vector<sensilink::ServiceController>& controllers) {
  std::lock_guard<std::mutex> l(m_lock);
  // Kept even while the pipe does not listen, so SetListening(true) can show it without another
  // Publish.
  m_controllers = controllers;
  Show();
}

void ListPublisher::SetListening(bool listening) {
  std::lock_guard<std::mutex> l(m_lock);
  m_listening = listening;
  Show();
}

void ListPublisher::Show() {
  if (!m_key) return;
  if (!m_listening) {
    ::RegDeleteValueW(m_key, sensilink::ServiceListValueName().c_str());
    return;
  }
  const std::string value = sensilink::EncodeServiceList(reinterpret_cast<uintptr_t>(m_window), m_controllers);
  // When the new list is too long or cannot be written, the value is deleted, or an earlier list
  // would stay readable.
  if (value.size() > sensilink::kServiceListMax ||
      ::RegSetValueExW(m_key, sensilink::ServiceListValueName().c_str(), 0, REG_BINARY,
                       reinterpret_cast<const BYTE*>(value.data()), static_cast<DWORD>(value.size())) != ERROR_SUCCESS)
    ::RegDeleteValueW(m_key, sensilink::ServiceListValueName().c_str());  // programs ask the pipe
}

}  // namespace touchservice
